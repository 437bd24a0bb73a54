#pragma once
// The options window of the tool bar during play: the table colour, music and sound volume and the game
// cursor. Like the settings window it edits working copies of the player's record and writes them only on OK;
// the controller shows and plays each change at once and applies the record again when the window closes.
#include <cstdint>
#include <memory>

#include "shell/screen_slots.h"

class COLOR_SWATCHES;
class JBUTTONCHK;
class JBUTTONMAP4;
class JSPRITE;
struct PUZZLE_PLAYER_PROFILE;
namespace JIN {
class JSLIDER_E;
}

namespace GAME {

class PUZZLE_OPTIONS_GAME : public LIVE_SETTINGS_SCREEN {
 public:
  static constexpr int kMusicChanged = SETTINGS_MUSIC_CHANGED;
  static constexpr int kSoundChanged = SETTINGS_SOUND_CHANGED;
  static constexpr int kCursorChanged = SETTINGS_CURSOR_CHANGED;
  static constexpr int kBackgroundChanged = SETTINGS_BACKGROUND_CHANGED;

  // From the gui pack (the caller selects it), placed once at the centre point.
  explicit PUZZLE_OPTIONS_GAME(PUZZLE_PLAYER_PROFILE* record);
  ~PUZZLE_OPTIONS_GAME() override;

  // kBackgroundChanged, kMusicChanged, kSoundChanged, kCursorChanged, 1 (OK or Enter: the record was written),
  // -1 (Cancel or Escape), or 0.
  int Update(int code, float step) override;
  int Draw(int code) override;  // 0

  bool GetCursor() const override { return m_cursor != 0; }
  float GetMusicVolume() const override { return m_music; }
  float GetSoundVolume() const override { return m_sound; }
  uint32_t GetBackgroundColor() const override { return m_background; }
  void KeepAbove(int lowest) override;

  COLOR_SWATCHES& Swatches() { return *m_swatches; }
  JIN::JSLIDER_E& MusicSlider() { return *m_musicSlider; }
  JIN::JSLIDER_E& SoundSlider() { return *m_soundSlider; }
  JBUTTONCHK& CursorBox() { return *m_cursorBox; }
  JBUTTONMAP4& OkButton() { return *m_ok; }
  JBUTTONMAP4& CancelButton() { return *m_cancel; }
  const JSPRITE& Window() const { return *m_window; }

 private:
  void Place(int x, int y);  // the window's centre, and every part round it

  PUZZLE_PLAYER_PROFILE* m_record;
  std::unique_ptr<JSPRITE> m_window;
  std::unique_ptr<JIN::JSLIDER_E> m_musicSlider, m_soundSlider;
  std::unique_ptr<JBUTTONCHK> m_cursorBox;
  std::unique_ptr<JBUTTONMAP4> m_ok, m_cancel;
  std::unique_ptr<COLOR_SWATCHES> m_swatches;
  std::unique_ptr<JSPRITE> m_gear, m_fortepiano, m_violin;
  uint32_t m_background = 0;
  float m_music = 0.0f, m_sound = 0.0f;
  uint8_t m_cursor = 0;
};

}  // namespace GAME
