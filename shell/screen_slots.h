#pragma once
// How the controller sees the screens it opens and closes. Each screen is a JST::ST whose Update returns a
// result code; a few expose what the controller reads from them. The screens themselves are made by
// factories installed by the code that builds them: while a factory is empty, that screen simply never
// opens and the controller's walk passes over its slot.

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/jpaint.h"
#include "engine/st.h"

namespace GAME {

// What the settings window and the in-game options window report from Update, and the codes the controller
// hands them.
enum SETTINGS_RESULT : int {
  SETTINGS_OPEN = 0,
  SETTINGS_ACCEPTED = 1,
  SETTINGS_CANCELLED = -1,
  SETTINGS_FULL_SCREEN_TOGGLED = 3,  // the settings window only
  SETTINGS_MUSIC_CHANGED = 5,
  SETTINGS_SOUND_CHANGED = 6,
  SETTINGS_CURSOR_CHANGED = 7,
  SETTINGS_PIECES_FIX_CHANGED = 8,  // the settings window only
  SETTINGS_BACKGROUND_CHANGED = 8,  // the options window only
  SETTINGS_MODE_CHANGED = -15,      // the settings window: a new screen mode to try, or the old one back
  SETTINGS_RELAYOUT = 15,           // given to Update, never returned: lay the window out for the new mode
  SETTINGS_MODE_KEPT = 16,          // the settings window: the player confirmed the new screen mode
};

// The settings window and the in-game options window: their live values, applied while they are open.
class LIVE_SETTINGS_SCREEN : public JST::ST {
 public:
  virtual bool GetCursor() const { return true; }
  virtual float GetMusicVolume() const { return 0.0f; }
  virtual float GetSoundVolume() const { return 0.0f; }
  virtual uint32_t GetBackgroundColor() const { return 0xFFFFFFFF; }
  // The window lost the focus. -15 when an unconfirmed screen mode went back (apply the record), else 0.
  virtual int OnDeactivate() { return 0; }
  // Over the table: the window rises, whole, until none of its parts reaches below this row.
  virtual void KeepAbove(int) {}
};

// A help page: once drawn (or from the start for the help event's page) it takes every pass until closed.
class HELP_PAGE : public JST::ST {
 public:
  virtual bool IsShown() const = 0;
};

// The in-game tool bar as the controller drives it. Update returns a PLAY_TOOL code (shell/play_tool.h):
// the tool clicked, TOOL_HELD while a tool button is held down, TOOL_NONE otherwise. A switched-on tool shows
// as a disabled button.
class TOOL_BAR {
 public:
  // Where the bar's centre stands on a screen of this size: centred, near the bottom edge.
  static JST::VEC2I Home(int screenW, int screenH) { return {screenW / 2, static_cast<int>(screenH * 0.97f)}; }

  virtual ~TOOL_BAR() = default;
  virtual int Update() = 0;
  virtual void Draw() = 0;
  virtual void DrawToolTips() = 0;
  virtual void SetPosition(int x, int y) = 0;
  virtual void EnableButton(int tool) = 0;
  virtual void DisableButton(int tool) = 0;
  virtual void Disable() = 0;  // takes no more input (the puzzle is complete)
  // Every button at rest, unlit and without its tip: a window or question over the table takes the passes, and
  // a button left swollen or lit under the mouse of the last update would stand over it.
  virtual void Rest() {}
  virtual bool IsAnimating() const { return false; }  // see JST::ST::IsAnimating
  virtual JPAINT::BOX Bounds() const { return {}; }   // what it covers of the table with its buttons at rest
  // The top of its buttons at rest: a window over the table keeps its own buttons kWindowClearance above it.
  virtual int ButtonsTop() const { return INT_MAX; }
};

// Between a window's parts over the table and the tool bar's resting buttons, at the least.
constexpr int kWindowClearance = 3;

struct SCREEN_FACTORIES {
  using MAKE = std::function<std::unique_ptr<JST::ST>()>;
  MAKE quitQuestion;  // 1 yes, -1 no
  MAKE saveQuestion;  // 1 yes, -1 no
  MAKE leaderBoard;   // -1 closes
  MAKE scoreBoard;    // -1 closes
  MAKE trophies;      // -1 closes
  std::function<std::unique_ptr<LIVE_SETTINGS_SCREEN>()> settings;
  std::function<std::unique_ptr<LIVE_SETTINGS_SCREEN>()> options;
  // mode 1: the page shown when a puzzle starts (page 0 with rotation, 1 without); 2: the help event's page.
  std::function<std::unique_ptr<HELP_PAGE>(int mode, int page)> help;
  // The tool bar, made at every puzzle start from the level pack.
  std::function<std::unique_ptr<TOOL_BAR>()> toolBar;
};

}  // namespace GAME
