/*
 * Implements the leaderboard window on top of LIST_WINDOW, which keeps the row count and the first
 * visible row. The constructor places the header, the row sprite and the scroll bar relative to
 * the window's position. AddEntry keeps m_entries sorted, VisibleRows maps the first visible row
 * to five drawn rows, and Draw paints those rows.
 */
#include "shell/lider_board.h"

#include <algorithm>

#include "data/game_catalogue.h"
#include "engine/jfont.h"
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
    : LIST_WINDOW(GAME_CATALOGUE::window_liders.back, kVisibleRows),
      m_font(font),
      m_row(std::make_unique<JSPRITE>(GAME_CATALOGUE::window_liders.table)),
      m_medalRow(std::make_unique<JSPRITE>(GAME_CATALOGUE::window_liders.under_table)) {
  const int cx = static_cast<int>(pos.x);
  const float h = static_cast<float>(GetHeight(1));
  // The header sits 55 pixels right of centre and 35% of the window height above it; the rows
  // start 100 pixels below the header, and the scroll bar spans five row heights.
  HeaderImage().SetPosInt(cx + 55, static_cast<int>(pos.y - h * 0.35f));
  const int backY = static_cast<int>(HeaderImage().pos.y);
  m_row->SetPosInt(cx, backY + 100);
  ScrollBar().SetLength(static_cast<float>(m_row->GetHeight(1) * kVisibleRows));
  ScrollBar().SetPos(static_cast<float>(static_cast<int>(cx + m_row->GetWidth(1) / 1.8f)),
                     static_cast<float>(backY + 80));
}

LIDER_BOARD::~LIDER_BOARD() = default;

void LIDER_BOARD::AddEntry(const LEADER_ENTRY& entry) {
  m_entries.push_back(entry);
  SetRowCount(static_cast<int>(m_entries.size()));
  // The order is score first, then name: scores 300 "b", 300 "a" and 500 "c" sort as c, a, b.
  // Entries with the same score and the same name keep the order they were added in.
  std::stable_sort(m_entries.begin(), m_entries.end(), [](const LEADER_ENTRY& a, const LEADER_ENTRY& b) {
    return a.score != b.score ? a.score > b.score : a.name < b.name;
  });
}

std::vector<LIDER_BOARD::ROW> LIDER_BOARD::VisibleRows() const {
  std::vector<ROW> rows(kVisibleRows);
  const int step = m_row->GetHeight(1) + kRowGap;
  for (int r = 0; r < kVisibleRows; ++r) {
    // Rows past the last entry still get a place and a y position but a null entry. Scrolled to
    // first row 2, the places shown are 3 to 7, and only place 3 gets a medal.
    const int k = GetFirstRow() + r;
    rows[r].place = k + 1;
    rows[r].medal = k + 1 <= kMedalPlaces;
    rows[r].y = static_cast<int>(m_row->pos.y) + step * r;
    if (k < static_cast<int>(m_entries.size())) rows[r].entry = &m_entries[k];
  }
  return rows;
}

int LIDER_BOARD::Draw(int) {
  DrawFrame(GAME_CATALOGUE::texts.leaderboard_txt_header, static_cast<int>(HeaderImage().pos.y - 10));
  const std::vector<ROW> rows = VisibleRows();
  // All backgrounds are drawn before any text, so no row's background covers another row's text.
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
