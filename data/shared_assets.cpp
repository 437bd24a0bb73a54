/*
 * Defines the shared font, sprite, cursor, emitter and sound pointers, each starting null.
 * PlayShared plays a sound only when its pointer is set. FreeSharedAssets deletes the fonts,
 * sprites, cursor and sounds through Free, which nulls each global, so a second call deletes
 * nothing.
 */
#include "data/shared_assets.h"

#include "engine/jfont.h"
#include "engine/jmouseb.h"
#include "engine/jsound.h"
#include "engine/jsprite.h"

JFONT* g_loadingFont = nullptr;
JFONT* g_font = nullptr;
JFONT* g_bigFont = nullptr;
JFONT* g_expenseFont = nullptr;

JSPRITE* g_slotShadowSprite = nullptr;
JSPRITE* g_slotSprite = nullptr;
JSPRITE* g_rotationYesSprite = nullptr;
JSPRITE* g_rotationNoSprite = nullptr;
JSPRITE* g_badgeBackSprite = nullptr;
JSPRITE* g_whiteSprite = nullptr;
JMOUSEB* g_cursor = nullptr;

// The emitters appear in none of FreeSharedAssets' lists, so this module never deletes them.
JIN::PARTIC* g_hintEmitter = nullptr;
JIN::PARTIC* g_joinEmitter = nullptr;
JIN::PARTIC* g_trailEmitter = nullptr;

JSOUND* g_sndButtonDisabled = nullptr;
JSOUND* g_sndButtonOver = nullptr;
JSOUND* g_sndButtonPlayPress = nullptr;
JSOUND* g_sndClick = nullptr;
JSOUND* g_sndClosePocket = nullptr;
JSOUND* g_sndElementArrive = nullptr;
JSOUND* g_sndConnectionHigh = nullptr;
JSOUND* g_sndConnectionMed = nullptr;
JSOUND* g_sndConnectionLow = nullptr;
JSOUND* g_sndPickup = nullptr;
JSOUND* g_sndPut = nullptr;
JSOUND* g_sndRotation = nullptr;
JSOUND* g_sndRotationWrong = nullptr;
// Only the two music pointers are atomic; FreeSharedAssets clears them with exchange instead of
// Free.
std::atomic<JSOUND*> g_musicGame1{nullptr};
std::atomic<JSOUND*> g_musicGame2{nullptr};
JSOUND* g_sndGroupsArrive = nullptr;
JSOUND* g_sndGuiClick = nullptr;
JSOUND* g_sndLevelWin = nullptr;
JSOUND* g_sndPuzzleOver = nullptr;
JSOUND* g_sndPuzzleSelection = nullptr;
JSOUND* g_sndToolsHint = nullptr;
JSOUND* g_sndToolsSort = nullptr;
JSOUND* g_sndUsePocket = nullptr;
JSOUND* g_sndWindowClose = nullptr;
JSOUND* g_sndWindowOpen = nullptr;
JSOUND* g_sndToolsOn = nullptr;
JSOUND* g_sndToolsOff = nullptr;

// A null pointer, whether the sound failed to load or was already freed, is skipped.
void PlayShared(JSOUND* sound) {
  if (sound) sound->Play(0);
}

namespace {

// Free takes a reference to the pointer, so the global itself becomes null. Deleting null does
// nothing, which keeps a repeated FreeSharedAssets harmless.
template <typename T>
void Free(T*& object) {
  delete object;
  object = nullptr;
}

}  // namespace

void FreeSharedAssets() {
  // Each loop walks the addresses of the globals, not copies of their values, so Free can null the
  // variables themselves.
  for (JFONT** font : {&g_loadingFont, &g_font, &g_bigFont, &g_expenseFont}) Free(*font);
  for (JSPRITE** sprite : {&g_slotShadowSprite, &g_slotSprite, &g_rotationYesSprite, &g_rotationNoSprite,
                           &g_badgeBackSprite, &g_whiteSprite})
    Free(*sprite);
  Free(g_cursor);
  for (JSOUND** sound : {&g_sndButtonDisabled, &g_sndButtonOver,    &g_sndButtonPlayPress,
                         &g_sndClick,          &g_sndClosePocket,   &g_sndElementArrive,
                         &g_sndConnectionHigh, &g_sndConnectionMed, &g_sndConnectionLow,
                         &g_sndPickup,         &g_sndPut,           &g_sndRotation,
                         &g_sndRotationWrong,  &g_sndGroupsArrive,  &g_sndGuiClick,
                         &g_sndLevelWin,       &g_sndPuzzleOver,    &g_sndPuzzleSelection,
                         &g_sndToolsHint,      &g_sndToolsSort,     &g_sndUsePocket,
                         &g_sndWindowClose,    &g_sndWindowOpen,    &g_sndToolsOn,
                         &g_sndToolsOff})
    Free(*sound);
  // exchange reads and clears each music pointer in one atomic step, so the object deleted is the
  // one that was stored; a later call gets null and deletes nothing.
  delete g_musicGame1.exchange(nullptr);
  delete g_musicGame2.exchange(nullptr);
}
