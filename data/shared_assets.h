#pragma once
// The objects every part of the game above the data layer shares: fonts, sprites, the play field's three
// emitters and the 27 shared sounds. The shell's loader creates them behind the loading screen; this module
// owns them from then on and FreeSharedAssets deletes them when the game ends (the emitters excepted: each
// play field makes and deletes its own). Every pointer is 0 until made; a sound that failed to load stays 0,
// and the sound object's operations are safe to skip on 0 (test before calling).

#include <atomic>

class JSOUND;
class JSPRITE;
class JFONT;
class JMOUSEB;
namespace JIN {
class PARTIC;
}  // namespace JIN

// Fonts: loading screen, main text, headers, score pop-ups.
extern JFONT* g_loadingFont;
extern JFONT* g_font;
extern JFONT* g_bigFont;
extern JFONT* g_expenseFont;

// Shared sprites.
extern JSPRITE* g_slotShadowSprite;   // shadow under the selected thumbnail; the pocket panel
extern JSPRITE* g_slotSprite;         // white slot behind a thumbnail; frame behind the picture
extern JSPRITE* g_rotationYesSprite;  // rotation-on icon
extern JSPRITE* g_rotationNoSprite;   // rotation-off icon
extern JSPRITE* g_badgeBackSprite;    // background of a thumbnail's badge
extern JSPRITE* g_whiteSprite;        // the dimmer behind dialogs and screens (game size after the first layout)
extern JMOUSEB* g_cursor;             // the game cursor

// The play field's three emitters: each play field creates, updates and deletes its own; these name them.
extern JIN::PARTIC* g_hintEmitter;
extern JIN::PARTIC* g_joinEmitter;
extern JIN::PARTIC* g_trailEmitter;

// The 27 shared sounds, in the order of resource.xml's "sound" group.
extern JSOUND* g_sndButtonDisabled;        //  0 "button_disabled"
extern JSOUND* g_sndButtonOver;            //  1 "button_over"
extern JSOUND* g_sndButtonPlayPress;       //  2 "button_play_press": a puzzle is started
extern JSOUND* g_sndClick;                 //  3 "button_press": the click of every button and dialog
extern JSOUND* g_sndClosePocket;           //  4 "close_pocket"
extern JSOUND* g_sndElementArrive;         //  5 "element_arrive"
extern JSOUND* g_sndConnectionHigh;        //  6 "element_connection_high"
extern JSOUND* g_sndConnectionMed;         //  7 "element_connection_med"
extern JSOUND* g_sndConnectionLow;         //  8 "element_connection_low"
extern JSOUND* g_sndPickup;                //  9 "element_pickup"
extern JSOUND* g_sndPut;                   // 10 "element_put"
extern JSOUND* g_sndRotation;              // 11 "element_rotation"
extern JSOUND* g_sndRotationWrong;         // 12 "element_rotation_wrong"
extern std::atomic<JSOUND*> g_musicGame1;  // 13 "game_01": menu music, loops
extern std::atomic<JSOUND*> g_musicGame2;  // 14 "game_02": puzzle music, loops
extern JSOUND* g_sndGroupsArrive;          // 15 "groups_arrive"
extern JSOUND* g_sndGuiClick;              // 16 "gui_click"
extern JSOUND* g_sndLevelWin;              // 17 "level_win"
extern JSOUND* g_sndPuzzleOver;            // 18 "puzzle_over"
extern JSOUND* g_sndPuzzleSelection;       // 19 "puzzle_selection" (plays once at a time)
extern JSOUND* g_sndToolsHint;             // 20 "tools_hint"
extern JSOUND* g_sndToolsSort;             // 21 "tools_sort"
extern JSOUND* g_sndUsePocket;             // 22 "use_pocket"
extern JSOUND* g_sndWindowClose;           // 23 "window_close"
extern JSOUND* g_sndWindowOpen;            // 24 "window_open"
extern JSOUND* g_sndToolsOn;               // 25 "tools_on"
extern JSOUND* g_sndToolsOff;              // 26 "tools_off"

// Plays a shared sound when it was loaded.
void PlayShared(JSOUND* sound);

// Deletes every shared font, sprite, cursor and sound and sets its pointer back to 0; after the loader has
// finished, on the main thread. Safe to call again.
void FreeSharedAssets();
