/*
 * Builds and runs the in-play options window. The constructor copies music, sound, cursor and
 * background colour out of the player's record into working values and builds the controls, and
 * Place sets every part relative to the window's centre. Update reports each live change as its
 * own result code so the caller can play or show it at once. OK or Enter copies the working values
 * back into the record, and Cancel or Escape leaves the record untouched. KeepAbove can lift the
 * whole window later by calling Place again.
 */
#include "shell/puzzle_options_game.h"

#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "engine/jbuttonchk.h"
#include "engine/jbuttonmap4.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/jslider_e.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"
#include "shell/color_swatches.h"
#include "shell/globals.h"
#include "shell/settings_look.h"

namespace GAME {

// The working copies are taken before the controls are built, so the sliders, box and swatches
// open at the record's values. The slider length is the window width divided by 2.5: a 600-pixel
// window gives 240-pixel tracks.
PUZZLE_OPTIONS_GAME::PUZZLE_OPTIONS_GAME(PUZZLE_PLAYER_PROFILE* record) : m_record(record) {
  const auto& gui = GAME_CATALOGUE::gui;
  m_music = record->musicVolume;
  m_sound = record->soundVolume;
  m_cursor = record->gameCursor;
  m_background = record->backgroundColor;
  m_window = std::make_unique<JSPRITE>(gui.window);
  const float length = m_window->GetWidth(1) / 2.5f;
  m_musicSlider = MakeVolumeSlider(length, m_music);
  m_soundSlider = MakeVolumeSlider(length, m_sound);
  m_cursorBox = std::make_unique<JBUTTONCHK>(gui.check_box);
  m_cursorBox->SetChecked(m_cursor != 0);
  m_ok = std::make_unique<JBUTTONMAP4>(gui.ok_button);
  m_cancel = std::make_unique<JBUTTONMAP4>(gui.cancel_button);
  m_swatches = std::make_unique<COLOR_SWATCHES>(m_background);
  m_gear = std::make_unique<JSPRITE>(GAME_CATALOGUE::window_settings.gear);
  m_fortepiano = std::make_unique<JSPRITE>(GAME_CATALOGUE::window_settings.fortepiano);
  m_violin = std::make_unique<JSPRITE>(GAME_CATALOGUE::window_settings.violin);
  // Placed once at the centre point here; after that only KeepAbove moves the window.
  Place(GetGame()->GetCenterX(), GetGame()->GetCenterY());
}

PUZZLE_OPTIONS_GAME::~PUZZLE_OPTIONS_GAME() = default;

// OK and Cancel reach lowest, below the window's bottom edge: at 1024 x 768 the window stands at the centre
// point with them right on the tool bar's buttons, and rises by the few pixels they lack.
void PUZZLE_OPTIONS_GAME::KeepAbove(int lowest) {
  // over is how far OK's bottom edge (its centre plus half its height) reaches below lowest. For
  // example, OK centred at 740 with height 40 and lowest 750 gives 740 + 20 - 750 = 10, so
  // everything rises 10 pixels. A result of zero or less leaves the layout as it is.
  const int over = static_cast<int>(m_ok->pos.y) + m_ok->GetHeight(1) / 2 - lowest;
  // The window keeps its x, and Place moves every part with it. Only OK is measured because Cancel
  // shares its y.
  if (over > 0) Place(static_cast<int>(m_window->pos.x), static_cast<int>(m_window->pos.y) - over);
}

void PUZZLE_OPTIONS_GAME::Place(int x, int y) {
  m_window->SetPosInt(x, y);
  const int h = m_window->GetHeight(1);
  // The sliders sit 20% and 5% of the window height above its centre, cut to whole pixels. With h
  // = 500 and y = 384, music lands at 284 and sound at 359.
  m_musicSlider->SetPos(static_cast<float>(x - 50), static_cast<float>(static_cast<int>(y - 0.2f * h)));
  m_soundSlider->SetPos(static_cast<float>(x - 50), static_cast<float>(static_cast<int>(y - 0.05f * h)));
  m_cursorBox->SetPosInt(x - 50, y + 46);
  // On the window's bottom edge.
  const int buttonY = static_cast<int>(y + h / 2 - 0.25f * m_ok->GetHeight(1));
  // 4 * frame width / 8 is half a frame, so OK ends and Cancel starts at the centre line.
  m_ok->SetPosInt(x - 4 * m_ok->GetFrameWidth() / 8, buttonY);
  m_cancel->SetPosInt(x + 4 * m_cancel->GetFrameWidth() / 8, buttonY);
  PlaceIcons(*m_gear, *m_fortepiano, *m_violin, x, y, h, GAME_CATALOGUE::texts.options_txt_level_header, 20);
  m_swatches->SetPos(x - 50, static_cast<int>(y + 0.2f * h));
}

// Checks run in a fixed order and the first hit returns: swatches, then live controls, then OK or
// Enter, then Cancel or Escape. So at most one result comes out per pass.
int PUZZLE_OPTIONS_GAME::Update(int, float) {
  // A picked swatch comes back as an index of 0 or more, and a negative value means none. Only the
  // working colour changes here.
  const int swatch = m_swatches->Update();
  if (swatch >= 0) {
    m_background = m_swatches->Colour(swatch);
    return kBackgroundChanged;
  }
  // Any nonzero result is a change code, and it ends the pass unchanged.
  if (const int changed = UpdateLiveControls(*m_musicSlider, *m_soundSlider, *m_cursorBox, m_music, m_sound, m_cursor))
    return changed;
  JINPUT* input = GetGame()->GetInput();
  // This is the only place the record is written: all four working values at once, then 1.
  if (m_ok->Update(0, 0.0f) == JST::RESULT_CLICKED || input->Key(JVK_RETURN) == JINPUT::kPressed) {
    m_record->gameCursor = m_cursor;
    m_record->musicVolume = m_music;
    m_record->soundVolume = m_sound;
    m_record->backgroundColor = m_background;
    return 1;
  }
  // The record is not touched, so every live change since opening is left out of it.
  if (m_cancel->Update(0, 0.0f) == JST::RESULT_CLICKED || input->Key(JVK_ESCAPE) == JINPUT::kPressed) return -1;
  return 0;
}

int PUZZLE_OPTIONS_GAME::Draw(int) {
  // The white sprite goes under the window and is skipped when absent.
  if (g_whiteSprite) g_whiteSprite->Draw(0);
  m_window->Draw(0);
  m_gear->Draw(0);
  m_violin->Draw(0);
  m_fortepiano->Draw(0);
  const uint32_t colour = static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color);
  const auto& texts = GAME_CATALOGUE::texts;
  const float x = m_window->pos.x, y = m_window->pos.y;
  if (g_bigFont) {
    g_bigFont->SetColor(colour);
    g_bigFont->align = 0;
    // The header sits 37% of the window height above its centre.
    g_bigFont->Print(static_cast<int>(x), static_cast<int>(y - 0.37f * m_window->GetHeight(1)),
                     texts.options_txt_level_header);
  }
  // Every label shares the x from LabelLeft and takes its control's y, so labels and controls line
  // up row by row.
  const int labelX = LabelLeft(*m_window);
  DrawLabel(g_font, colour, labelX, m_musicSlider->GetY(), texts.options_txt_music);
  m_musicSlider->Draw(0);
  DrawLabel(g_font, colour, labelX, m_soundSlider->GetY(), texts.options_txt_sound);
  m_soundSlider->Draw(0);
  DrawLabel(g_font, colour, labelX, m_cursorBox->pos.y, texts.options_txt_cursor);
  m_cursorBox->Draw(0);
  m_ok->Draw(0);
  m_cancel->Draw(0);
  if (g_font) {
    g_font->SetColor(colour);
    g_font->align = 1;
    // The background label is drawn at the label column, on the swatches' row.
    g_font->Print(labelX, m_swatches->GetY(), texts.options_txt_background);
  }
  m_swatches->Draw();
  return 0;
}

}  // namespace GAME
