/*
 * Builds the yes/no question window on the gui pack's small window: an icon on the left, the
 * question text, and OK and Cancel buttons serving as yes and no. Layout centres it all on the
 * game's centre point. The constructor calls Layout once, and it must be called again if the
 * centre moves.
 */
#include "shell/puzzle_quest.h"

#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/st_game.h"

PUZZLE_QUEST::PUZZLE_QUEST(const char* iconImage, const char* text)
    : JSPRITE(GAME_CATALOGUE::gui.window_mini),
      m_icon(std::make_unique<JSPRITE>(iconImage)),
      m_yes(std::make_unique<JBUTTONMAP4>(GAME_CATALOGUE::gui.ok_button)),
      m_no(std::make_unique<JBUTTONMAP4>(GAME_CATALOGUE::gui.cancel_button)),
      m_text(text ? text : "") {
  Layout();
}

PUZZLE_QUEST::~PUZZLE_QUEST() = default;

int PUZZLE_QUEST::Update(int, float) {
  const JINPUT* input = GetGame()->GetInput();
  if (m_yes->Update(0, 0.0f) == JST::RESULT_CLICKED || input->Key(JVK_RETURN) == JINPUT::kPressed) {
    PlayShared(g_sndClick);
    return 1;
  }
  if (m_no->Update(0, 0.0f) == JST::RESULT_CLICKED || input->Key(JVK_ESCAPE) == JINPUT::kPressed) {
    PlayShared(g_sndClick);
    return -1;
  }
  return 0;
}

int PUZZLE_QUEST::Draw(int) {
  if (g_whiteSprite) g_whiteSprite->Draw(0);
  JSPRITE::Draw(0);
  m_icon->Draw(0);
  if (g_bigFont) {
    g_bigFont->align = 7;
    g_bigFont->SetColor(static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color));
    // The text starts at the icon's right edge (its centre plus half its width), on the window's
    // middle row.
    g_bigFont->Print(static_cast<int>(m_icon->pos.x + m_icon->GetWidth(1) / 2), static_cast<int>(pos.y), m_text);
  }
  m_yes->Draw(0);
  m_no->Draw(0);
  return 1;
}

void PUZZLE_QUEST::Layout() {
  const float cx = static_cast<float>(GetGame()->GetCenterX());
  const float cy = static_cast<float>(GetGame()->GetCenterY());
  const float w = static_cast<float>(GetWidth(1));
  const float h = static_cast<float>(GetHeight(1));
  SetPosInt(static_cast<int>(cx), static_cast<int>(cy));
  // The icon goes a quarter of the window width left of centre: a 400-wide window centred at 512
  // puts it at 412.
  m_icon->SetPosInt(static_cast<int>(cx - w / 4), static_cast<int>(cy));
  // The buttons' widths are those of their whole four-frame strips: the two meet at the centre line.
  m_yes->SetPosInt(static_cast<int>(cx - m_yes->GetWidth(1) / 8.0f),
                   static_cast<int>(h / 2 + cy - m_yes->GetHeight(1) * 0.25f));
  // Both buttons share one y: their centres sit a quarter of their height above the window's
  // bottom edge.
  m_no->SetPosInt(static_cast<int>(cx + m_no->GetWidth(1) / 8.0f),
                  static_cast<int>(h / 2 + cy - m_no->GetHeight(1) * 0.25f));
}

PUZZLE_QUIT_QUEST::PUZZLE_QUIT_QUEST()
    : PUZZLE_QUEST(GAME_CATALOGUE::exit_question.exit_question, GAME_CATALOGUE::texts.menu_dlg_exit_confirm) {}

PUZZLE_SAVE_QUEST::PUZZLE_SAVE_QUEST()
    : PUZZLE_QUEST(GAME_CATALOGUE::save_question.save_question, GAME_CATALOGUE::texts.game_dlg_save) {}
