/*
 * Runs the menu's settings window: working copies of music, sound, cursor and pieces-fix with
 * their controls, plus buttons that open the screen-mode chooser and the credits. While a
 * sub-screen exists, Update and Draw serve it alone: credits first, then the chooser, then the
 * window's own controls. OK or Enter writes the working copies into the record, while the chooser
 * writes its mode into the record itself. Layout centres everything and runs again whenever Update
 * gets kRelayout.
 */
#include "shell/puzzle_settings.h"

#include <cstdio>

#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "engine/asset_bracket.h"
#include "engine/jbuttonchk.h"
#include "engine/jbuttonmap4.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/jslider_e.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"
#include "shell/globals.h"
#include "shell/puzzle_authors.h"
#include "shell/puzzle_resolution.h"
#include "shell/settings_look.h"

namespace GAME {

PUZZLE_SETTINGS::PUZZLE_SETTINGS(const char* checkBoxImage, JFONT* labelFont, PUZZLE_PLAYER_PROFILE* record)
    : m_record(record), m_font(labelFont) {
  const auto& gui = GAME_CATALOGUE::gui;
  m_window = std::make_unique<JSPRITE>(gui.window);
  const float length = m_window->GetWidth(1) / 2.5f;
  // The sliders are built from the record's values; the working copies are taken just after.
  m_musicSlider = MakeVolumeSlider(length, record->musicVolume);
  m_soundSlider = MakeVolumeSlider(length, record->soundVolume);
  m_music = record->musicVolume;
  m_sound = record->soundVolume;
  m_cursor = record->gameCursor;
  m_piecesFix = record->piecesFix;
  // The check box image comes from the caller, unlike the other controls, which use the gui pack.
  m_cursorBox = std::make_unique<JBUTTONCHK>(checkBoxImage);
  m_cursorBox->SetChecked(m_cursor != 0);
  m_piecesFixBox = std::make_unique<JBUTTONCHK>(checkBoxImage);
  m_piecesFixBox->SetChecked(m_piecesFix != 0);
  m_resolutionButton = std::make_unique<JBUTTONMAP4>(gui.flat);
  m_creditsButton = std::make_unique<JBUTTONMAP4>(gui.flat);
  m_ok = std::make_unique<JBUTTONMAP4>(gui.ok_button);
  m_cancel = std::make_unique<JBUTTONMAP4>(gui.cancel_button);
  m_gear = std::make_unique<JSPRITE>(GAME_CATALOGUE::window_settings.gear);
  m_fortepiano = std::make_unique<JSPRITE>(GAME_CATALOGUE::window_settings.fortepiano);
  m_violin = std::make_unique<JSPRITE>(GAME_CATALOGUE::window_settings.violin);
  Layout();
}

PUZZLE_SETTINGS::~PUZZLE_SETTINGS() = default;

int PUZZLE_SETTINGS::Update(int code, float) {
  if (code == kRelayout) {  // laid out for the new size; nothing else runs in this call
    Layout();
    return 0;
  }
  if (m_authors) {
    // Credits closes only on RESULT_ACCEPTED. While it is open the caller always sees 0.
    if (m_authors->Update(0, 0.0f) == JST::RESULT_ACCEPTED) m_authors.reset();
    return 0;
  }
  if (m_resolution) return UpdateResolution();
  return UpdateOwnControls();
}

int PUZZLE_SETTINGS::UpdateResolution() {
  // Closed and Cancelled drop the chooser silently, and Kept drops it and reports kModeKept.
  // Full-screen toggles and mode changes pass through so the controller applies the record while
  // the chooser stays open. Any unknown result becomes 0.
  const int result = m_resolution->Update(0, 0.0f);
  switch (result) {
    case PUZZLE_RESOLUTION::kClosed:
    case PUZZLE_RESOLUTION::kCancelled:
      m_resolution.reset();
      return 0;
    case PUZZLE_RESOLUTION::kKept:
      m_resolution.reset();
      return kModeKept;
    case PUZZLE_RESOLUTION::kFullScreenToggled:
    case PUZZLE_RESOLUTION::kModeChanged:
      return result;
    default:
      return 0;
  }
}

int PUZZLE_SETTINGS::UpdateOwnControls() {
  if (const int changed = UpdateLiveControls(*m_musicSlider, *m_soundSlider, *m_cursorBox, m_music, m_sound, m_cursor))
    return changed;
  if (m_piecesFixBox->Update(0, 0.0f) == JST::RESULT_CLICKED) {
    // Only the working value changes; the record waits for OK.
    m_piecesFix = m_piecesFixBox->IsChecked();
    return kPiecesFixChanged;
  }
  if (m_resolutionButton->Update(0, 0.0f) == JST::RESULT_CLICKED) {
    PlayShared(g_sndButtonDisabled);
    // The gui pack is current while the chooser is built from the desktop size and game.xml's
    // full-screen flag. From the next pass, Update goes to the chooser.
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    JIN::ST_GAME* game = GetGame();
    m_resolution = std::make_unique<PUZZLE_RESOLUTION>(m_font, m_record, game->GetDesktopWidth(),
                                                       game->GetDesktopHeight(), game->GetConfigFullScreen());
  }
  if (m_creditsButton->Update(0, 0.0f) == JST::RESULT_CLICKED) {
    PlayShared(g_sndButtonDisabled);
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    m_authors = std::make_unique<PUZZLE_AUTHORS>();
  }
  JINPUT* input = GetGame()->GetInput();
  if (m_ok->Update(0, 0.0f) == JST::RESULT_CLICKED || input->Key(JVK_RETURN) == JINPUT::kPressed) {
    // The screen mode is not copied here, because the chooser has already written it into the
    // record.
    m_record->gameCursor = m_cursor;
    m_record->musicVolume = m_music;
    m_record->soundVolume = m_sound;
    m_record->piecesFix = m_piecesFix;
    return 1;
  }
  if (m_cancel->Update(0, 0.0f) == JST::RESULT_CLICKED || input->Key(JVK_ESCAPE) == JINPUT::kPressed) return -1;
  return 0;
}

// Only an open chooser can revert an unconfirmed mode; otherwise the result is 0.
int PUZZLE_SETTINGS::OnDeactivate() { return m_resolution ? m_resolution->OnDeactivate() : 0; }

int PUZZLE_SETTINGS::Draw(int) {
  if (g_whiteSprite) g_whiteSprite->Draw(0);
  // The white sprite lies under the sub-screens too. An open sub-screen replaces the window's
  // drawing and its result is returned.
  if (m_authors) return m_authors->Draw(0);
  if (m_resolution) return m_resolution->Draw(0);
  m_window->Draw(0);
  m_gear->Draw(0);
  m_violin->Draw(0);
  m_fortepiano->Draw(0);
  const uint32_t colour = static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color);
  const auto& texts = GAME_CATALOGUE::texts;
  const float x = m_window->pos.x, y = m_window->pos.y;
  const float h = static_cast<float>(m_window->GetHeight(1));
  if (g_bigFont) {
    g_bigFont->SetColor(colour);
    g_bigFont->align = 0;
    g_bigFont->Print(static_cast<int>(x), static_cast<int>(y - 0.37f * h), texts.options_txt_game_header);
  }
  const int labelX = LabelLeft(*m_window);
  DrawLabel(m_font, colour, labelX, m_musicSlider->GetY(), texts.options_txt_music);
  m_musicSlider->Draw(0);
  DrawLabel(m_font, colour, labelX, m_soundSlider->GetY(), texts.options_txt_sound);
  m_soundSlider->Draw(0);
  DrawLabel(m_font, colour, labelX, m_cursorBox->pos.y, texts.options_txt_cursor);
  m_cursorBox->Draw(0);
  if (g_font) {
    // Its right edge's middle on the box's middle, in line with the labels down the left side.
    g_font->SetColor(colour);
    g_font->align = 8;
    g_font->Print(static_cast<int>(m_piecesFixBox->pos.x - 50), static_cast<int>(m_piecesFixBox->pos.y),
                  texts.options_txt_pieces_fix);
  }
  m_piecesFixBox->Draw(0);
  DrawButtonText(*m_resolutionButton, m_font, texts.options_btn_resolution);
  DrawButtonText(*m_creditsButton, m_font, texts.options_btn_credits);
  m_ok->Draw(0);
  m_cancel->Draw(0);
  return 0;
}

void PUZZLE_SETTINGS::Layout() {
  const int x = GetGame()->GetCenterX(), y = GetGame()->GetCenterY();
  m_window->SetPosInt(x, y);
  const int w = m_window->GetWidth(1), h = m_window->GetHeight(1);
  m_musicSlider->SetPos(static_cast<float>(x - 50), static_cast<float>(static_cast<int>(y - 0.2f * h)));
  m_soundSlider->SetPos(static_cast<float>(x - 50), static_cast<float>(static_cast<int>(y - 0.05f * h)));
  m_cursorBox->SetPosInt(x - 50, y + 46);
  // The pieces-fix box sits 115 pixels in from the window's right edge, on the cursor row: w = 600
  // at x = 512 gives 697.
  m_piecesFixBox->SetPosInt(w / 2 + x - 115, y + 46);
  // Half a frame each side, so the two flat buttons meet at the centre line, a quarter of the
  // window height below centre.
  const int flatX = 4 * m_resolutionButton->GetFrameWidth() / 8;
  m_resolutionButton->SetPosInt(x - flatX, static_cast<int>(y + 0.25f * h));
  m_creditsButton->SetPosInt(x + flatX, static_cast<int>(y + 0.25f * h));
  const int buttonY = static_cast<int>(y + GAME_CATALOGUE::settings.button_sokand_cancel_identy * h);
  m_ok->SetPosInt(x - 4 * m_ok->GetFrameWidth() / 8, buttonY);
  m_cancel->SetPosInt(x + 4 * m_cancel->GetFrameWidth() / 8, buttonY);
  // The gear stands right of the header this window prints.
  PlaceIcons(*m_gear, *m_fortepiano, *m_violin, x, y, h, GAME_CATALOGUE::texts.options_txt_game_header, 40);
  // The open chooser is re-laid as well, which also re-centres its question.
  if (m_resolution) m_resolution->Layout();
}

}  // namespace GAME
