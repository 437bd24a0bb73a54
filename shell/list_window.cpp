/*
 * Centres the panel on the game and keeps the scroll bar's range in step with the row count. Each
 * update checks the close button and Enter before the scroll bar, so a closing frame never moves
 * the list.
 */
#include "shell/list_window.h"

#include <algorithm>

#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/jslider_e.h"
#include "engine/st_game.h"

namespace GAME {

LIST_WINDOW::LIST_WINDOW(const char* headerImage, int visibleRows)
    : JSPRITE(GAME_CATALOGUE::gui.window),
      m_scrollBar(std::make_unique<JVSLIDER_E>(GAME_CATALOGUE::gui.slider, GAME_CATALOGUE::gui.slider_minus,
                                               GAME_CATALOGUE::gui.slider_plus)),
      m_close(std::make_unique<JBUTTONMAP4>(GAME_CATALOGUE::gui.ok_button)),
      m_back(std::make_unique<JSPRITE>(headerImage)),
      m_visibleRows(visibleRows) {
  const int cx = GetGame()->GetCenterX();
  const int cy = GetGame()->GetCenterY();
  SetPosInt(cx, cy);
  // The bar has no travel until SetRowCount gives it a maximum.
  m_scrollBar->SetRange(0, 0);
  // The button's centre sits a quarter of its own height above the panel's lower edge, so the
  // button straddles that edge.
  m_close->SetPosInt(cx, static_cast<int>(cy + GetHeight(1) / 2.0f - m_close->GetHeight(1) * 0.25f));
}

LIST_WINDOW::~LIST_WINDOW() = default;

void LIST_WINDOW::SetRowCount(int rows) {
  m_rowCount = rows;
  // With 12 rows and 8 visible, the bar runs 0..4, so the last first row shows rows 4 to 11; fewer
  // rows than visible clamp the maximum to 0.
  m_scrollBar->SetMax(std::max(0, rows - m_visibleRows));
}

int LIST_WINDOW::Update(int, float) {
  if (m_close->Update(0, 0.0f) == JST::RESULT_CLICKED || GetGame()->GetInput()->Key(JVK_RETURN) == JINPUT::kPressed) {
    PlayShared(g_sndClick);
    return -1;
  }
  // When every row fits, the bar is not asked at all, and m_firstRow changes only on a clicked
  // result.
  if (Scrolls() && m_scrollBar->Update(0, 0.0f) == JST::RESULT_CLICKED) m_firstRow = m_scrollBar->GetValueInt();
  return 0;
}

void LIST_WINDOW::DrawFrame(const char* header, int headerY) {
  // The dimmer goes first so the panel lies over it, and only once the shared white sprite exists.
  if (g_whiteSprite) g_whiteSprite->Draw(0);
  JSPRITE::Draw(0);
  m_back->Draw(0);
  if (g_bigFont) {
    g_bigFont->align = 0;
    g_bigFont->SetColor(static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color));
    g_bigFont->Print(static_cast<int>(pos.x), headerY, header ? header : "");
  }
  m_close->Draw(0);
  m_scrollBar->Draw(0);
}

}  // namespace GAME
