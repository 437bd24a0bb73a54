#include "shell/lider_board.h"

#include <algorithm>

#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/jslider_e.h"
#include "engine/st_game.h"

namespace GAME {

namespace {

constexpr int kRowGap = 5;
// The row's columns, from the row's centre.
constexpr int kPlaceX = -260;
constexpr int kNameX = -78;
constexpr int kScoreX = 190;
constexpr int kMedalPlaces = 3;

}  // namespace

LIDER_BOARD::LIDER_BOARD(JFONT* font)
    : JSPRITE(GAME_CATALOGUE::gui.window),
      m_font(font),
      m_scrollBar(std::make_unique<JVSLIDER_E>(GAME_CATALOGUE::gui.slider, GAME_CATALOGUE::gui.slider_minus,
                                               GAME_CATALOGUE::gui.slider_plus)),
      m_close(std::make_unique<JBUTTONMAP4>(GAME_CATALOGUE::gui.ok_button)),
      m_back(std::make_unique<JSPRITE>(GAME_CATALOGUE::window_liders.back)),
      m_row(std::make_unique<JSPRITE>(GAME_CATALOGUE::window_liders.table)),
      m_medalRow(std::make_unique<JSPRITE>(GAME_CATALOGUE::window_liders.under_table)) {
  const int cx = GetGame()->GetCenterX();
  const int cy = GetGame()->GetCenterY();
  const float h = static_cast<float>(GetHeight(1));
  SetPosInt(cx, cy);
  m_back->SetPosInt(cx + 55, static_cast<int>(cy - h * 0.35f));
  const int backY = static_cast<int>(m_back->pos.y);
  m_row->SetPosInt(cx, backY + 100);
  m_scrollBar->SetRange(0, 0);
  m_scrollBar->SetLength(static_cast<float>(m_row->GetHeight(1) * kVisibleRows));
  m_scrollBar->SetPos(static_cast<float>(static_cast<int>(cx + m_row->GetWidth(1) / 1.8f)),
                      static_cast<float>(backY + 80));
  m_close->SetPosInt(cx, static_cast<int>(cy + h / 2 - m_close->GetHeight(1) * 0.25f));
}

LIDER_BOARD::~LIDER_BOARD() = default;

void LIDER_BOARD::AddEntry(const LEADER_ENTRY& entry) {
  m_entries.push_back(entry);
  m_scrollBar->SetMax(std::max(0, static_cast<int>(m_entries.size()) - kVisibleRows));
  std::stable_sort(m_entries.begin(), m_entries.end(), [](const LEADER_ENTRY& a, const LEADER_ENTRY& b) {
    return a.score != b.score ? a.score > b.score : a.name < b.name;
  });
}

int LIDER_BOARD::Update(int, float) {
  if (m_close->Update(0, 0.0f) == 1 || GetGame()->GetInput()->Key(JVK_RETURN) == 1) {
    PlayShared(g_sndClick);
    return -1;
  }
  if (Scrolls() && m_scrollBar->Update(0, 0.0f) == 1) m_firstRow = m_scrollBar->GetValueInt();
  return 0;
}

std::vector<LIDER_BOARD::ROW> LIDER_BOARD::VisibleRows() const {
  std::vector<ROW> rows(kVisibleRows);
  const int step = m_row->GetHeight(1) + kRowGap;
  for (int r = 0; r < kVisibleRows; ++r) {
    const int k = m_firstRow + r;
    rows[r].place = k + 1;
    rows[r].medal = k + 1 <= kMedalPlaces;
    rows[r].y = static_cast<int>(m_row->pos.y) + step * r;
    if (k < static_cast<int>(m_entries.size())) rows[r].entry = &m_entries[k];
  }
  return rows;
}

int LIDER_BOARD::Draw(int) {
  if (g_whiteSprite) g_whiteSprite->Draw(0);
  JSPRITE::Draw(0);
  m_back->Draw(0);
  if (g_bigFont) {
    g_bigFont->align = 0;
    g_bigFont->SetColor(static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color));
    const char* header = GAME_CATALOGUE::texts.leaderboard_txt_header;
    g_bigFont->Print(static_cast<int>(pos.x), static_cast<int>(m_back->pos.y - 10), header ? header : "");
  }
  m_close->Draw(0);
  m_scrollBar->Draw(0);
  const std::vector<ROW> rows = VisibleRows();
  for (const ROW& row : rows) {
    if (row.medal) m_medalRow->DrawAt(pos.x, static_cast<float>(row.y));
    m_row->DrawAt(pos.x, static_cast<float>(row.y));
  }
  for (const ROW& row : rows)
    if (row.entry) DrawRow(row);
  return 1;
}

// The name is a folder name from disk: printed as it stands, never as a format.
void LIDER_BOARD::DrawRow(const ROW& row) {
  if (!m_font) return;
  const int x = static_cast<int>(m_row->pos.x);
  m_font->align = 0;
  m_font->Print(x + kPlaceX, row.y, "%i", "%i", row.place);
  m_font->align = 0;
  m_font->Print(x + kNameX, row.y, row.entry->name.c_str());
  m_font->align = 0;
  m_font->Print(x + kScoreX, row.y, "%lli", "%lli", row.entry->score);
}

}  // namespace GAME
