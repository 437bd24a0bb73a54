#pragma once
// The settings window of the main menu: music and sound volume, the game cursor, the pieces-fix option, and
// the ways to the screen-mode chooser and the credits. It edits working copies of the player's record and
// writes them only on OK; the controller plays volume and cursor changes at once and applies the record again
// when the window closes, so Cancel undoes what was heard and seen.
#include <cstdint>
#include <memory>

#include "shell/screen_slots.h"

class JBUTTONCHK;
class JBUTTONMAP4;
class JFONT;
class JSPRITE;
struct PUZZLE_PLAYER_PROFILE;
namespace JIN {
class JSLIDER_E;
}

namespace GAME {

class PUZZLE_AUTHORS;
class PUZZLE_RESOLUTION;

class PUZZLE_SETTINGS : public LIVE_SETTINGS_SCREEN {
 public:
  // Update's results (besides 0, 1 accepted and -1 cancelled).
  static constexpr int kMusicChanged = SETTINGS_MUSIC_CHANGED;
  static constexpr int kSoundChanged = SETTINGS_SOUND_CHANGED;
  static constexpr int kCursorChanged = SETTINGS_CURSOR_CHANGED;
  static constexpr int kPiecesFixChanged = SETTINGS_PIECES_FIX_CHANGED;
  static constexpr int kFullScreenToggled = SETTINGS_FULL_SCREEN_TOGGLED;
  static constexpr int kModeChanged = SETTINGS_MODE_CHANGED;  // a new mode to apply, or the old one back
  static constexpr int kModeKept = SETTINGS_MODE_KEPT;        // the new mode was confirmed: time to write it
  static constexpr int kRelayout = SETTINGS_RELAYOUT;         // the code that lays the window out for a new screen size

  // From the gui pack (the caller selects it). The record is the current player's and must outlive the window.
  PUZZLE_SETTINGS(const char* checkBoxImage, JFONT* labelFont, PUZZLE_PLAYER_PROFILE* record);
  ~PUZZLE_SETTINGS() override;

  int Update(int code, float step) override;
  int Draw(int code) override;  // 0
  void Layout();
  int OnDeactivate() override;

  bool GetCursor() const override { return m_cursor != 0; }
  float GetMusicVolume() const override { return m_music; }
  float GetSoundVolume() const override { return m_sound; }

  // Widgets, for tests.
  JIN::JSLIDER_E& MusicSlider() { return *m_musicSlider; }
  JIN::JSLIDER_E& SoundSlider() { return *m_soundSlider; }
  JBUTTONCHK& CursorBox() { return *m_cursorBox; }
  JBUTTONCHK& PiecesFixBox() { return *m_piecesFixBox; }
  JBUTTONMAP4& ResolutionButton() { return *m_resolutionButton; }
  JBUTTONMAP4& CreditsButton() { return *m_creditsButton; }
  JBUTTONMAP4& OkButton() { return *m_ok; }
  JBUTTONMAP4& CancelButton() { return *m_cancel; }
  PUZZLE_RESOLUTION* Resolution() const { return m_resolution.get(); }
  PUZZLE_AUTHORS* Authors() const { return m_authors.get(); }

 private:
  int UpdateResolution();
  int UpdateOwnControls();

  PUZZLE_PLAYER_PROFILE* m_record;
  JFONT* m_font;
  std::unique_ptr<JSPRITE> m_window;
  std::unique_ptr<JIN::JSLIDER_E> m_musicSlider, m_soundSlider;
  std::unique_ptr<JBUTTONCHK> m_cursorBox, m_piecesFixBox;
  std::unique_ptr<JBUTTONMAP4> m_resolutionButton, m_creditsButton;
  std::unique_ptr<JBUTTONMAP4> m_ok, m_cancel;
  std::unique_ptr<JSPRITE> m_gear, m_fortepiano, m_violin;
  std::unique_ptr<PUZZLE_AUTHORS> m_authors;
  std::unique_ptr<PUZZLE_RESOLUTION> m_resolution;
  float m_music = 0.0f, m_sound = 0.0f;
  uint8_t m_cursor = 0, m_piecesFix = 0;
};

}  // namespace GAME
