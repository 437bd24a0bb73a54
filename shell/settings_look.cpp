/*
 * Helpers for the settings window and the in-game options window. They keep no state of their own:
 * callers own every slider, button and sprite, and the working values that UpdateLiveControls
 * writes back. Each window makes its sliders with MakeVolumeSlider, places its icons once with
 * PlaceIcons, polls UpdateLiveControls each pass, and prints with LabelLeft, DrawLabel and
 * DrawButtonText.
 */
#include "shell/settings_look.h"

#include <cmath>

#include "data/game_catalogue.h"
#include "engine/jbuttonchk.h"
#include "engine/jbuttonmap4.h"
#include "engine/jfont.h"
#include "engine/jslider_e.h"
#include "engine/jsprite.h"
#include "shell/globals.h"
#include "shell/screen_slots.h"

namespace GAME {

std::unique_ptr<JIN::JSLIDER_E> MakeVolumeSlider(float length, float volume) {
  const auto& gui = GAME_CATALOGUE::gui;
  auto slider = std::make_unique<JIN::JSLIDER_E>(gui.slider, gui.slider_minus, gui.slider_plus);
  slider->SetRange(0, 100);
  slider->SetLength(length);
  // Truncation rather than rounding: a volume of 0.567 gives 56.7, so the slider shows 56, not 57.
  slider->SetPercent(std::trunc(volume * 100.0f));  // the slider keeps any value, NaN too, inside 0 to 100
  return slider;
}

int LabelLeft(const JSPRITE& window) {
  constexpr int kMargin = 20;
  // For example, a window centred at x 400 and 600 wide gives 400 - 270 = 130, plus the margin:
  // 150.
  return static_cast<int>(window.pos.x - 0.45f * window.GetWidth(1)) + kMargin;
}

void DrawLabel(JFONT* font, uint32_t colour, int x, float y, const char* text) {
  if (!font) return;
  font->SetColor(colour);
  font->align = 7;
  font->Print(x, static_cast<int>(y), text);
}

void DrawButtonText(JBUTTONMAP4& button, JFONT* font, const char* text) {
  button.Draw(0);
  if (!font) return;
  font->SetColor(static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color));
  font->align = 0;
  font->Print(static_cast<int>(button.pos.x), static_cast<int>(button.pos.y), text);
}

void PlaceIcons(JSPRITE& gear, JSPRITE& fortepiano, JSPRITE& violin, int x, int y, int h, const char* header, int gap) {
  // Without the big font the width counts as 0, so the gear stands gap pixels plus its own half
  // width right of x.
  const int headerWidth = g_bigFont ? g_bigFont->GetTextWidth(JFONT::Format(header).c_str()) : 0;
  gear.SetPosInt(static_cast<int>(gear.GetWidth(1) / 2 + 0.5f * headerWidth + x + gap),
                 static_cast<int>(y - 0.37f * h));
  fortepiano.SetPosInt(x - 130, static_cast<int>(y - 0.05f * h));
  violin.SetPosInt(x - 130, static_cast<int>(y - 0.2f * h));
}

int UpdateLiveControls(JIN::JSLIDER_E& music, JIN::JSLIDER_E& sound, JBUTTONCHK& cursor, float& musicVolume,
                       float& soundVolume, uint8_t& gameCursor) {
  // The early returns mean that in a pass where the music slider changed, neither the sound slider
  // nor the box gets its Update call.
  if (music.Update(0, 0.0f) == JST::RESULT_CLICKED) {
    // The slider runs 0 to 100, so a value of 75 stores 0.75.
    musicVolume = music.GetValue() / 100.0f;
    return SETTINGS_MUSIC_CHANGED;
  }
  if (sound.Update(0, 0.0f) == JST::RESULT_CLICKED) {
    soundVolume = sound.GetValue() / 100.0f;
    PlayShared(g_sndPuzzleSelection);
    return SETTINGS_SOUND_CHANGED;
  }
  if (cursor.Update(0, 0.0f) == JST::RESULT_CLICKED) {
    gameCursor = cursor.IsChecked();
    return SETTINGS_CURSOR_CHANGED;
  }
  return 0;
}

}  // namespace GAME
