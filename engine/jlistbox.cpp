/*
 * A scrollable list of text rows, drawn over a background sprite, with a row sprite as the
 * selection highlight and a vertical slider for scrolling. Rows are shown newest first:
 * StoredIndex maps a screen row plus the scroll offset m_firstRow to an index counted from the end
 * of m_rows. Update reads the slider into m_firstRow and selects the row under the mouse whenever
 * the left button is not up. Draw paints the background, the slider, the highlight, a 1-based
 * number and each row's text cut to fit. The visible row count depends on m_rowPitch, so the pitch
 * must be known before SetSize runs.
 */
#include "engine/jlistbox.h"

#include <algorithm>

#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/st_game.h"

JLISTBOX_ITEM::JLISTBOX_ITEM(JFONT* f, const char* t) : font(f), text(t ? t : "") {}

void JLISTBOX_ITEM::DrawText(int x, int y, int maxWidth) const {
  if (!font) return;
  // The colour is saved and put back so that printing this row leaves the font as it was.
  const uint32_t colour = font->GetColor();
  font->align = 7;
  font->DrawText(x, y, font->FitToWidth(text, maxWidth).c_str());  // the text as it stands, never a format
  font->SetColor(colour);
}

JLISTBOX::JLISTBOX(const char* backImage, const char* rowImage, const char* barStrip, const char* barUp,
                   const char* barDown)
    : m_back(std::make_unique<JSPRITE>(backImage)),
      m_row(std::make_unique<JSPRITE>(rowImage)),
      m_bar(std::make_unique<JVSLIDER_E>(barStrip, barUp, barDown)) {
  m_input = GetGame()->GetInput();
  // SetSize divides the list height by this pitch, so it has to be set first.
  m_rowPitch = m_row->GetHeight(1);
  m_back->SetHotSpot(1);
  // PlaceBar reads pos, so pos is set before SetSize calls it.
  pos = JST::VEC2(100, 100);
  m_bar->SetRange(0, 0);
  SetSize(100, 100);
  m_bar->SetLength(m_height);
  SetPos(100, 100);
}

JLISTBOX::~JLISTBOX() = default;

void JLISTBOX::PlaceBar(float yShift) { m_bar->SetPos(pos.x + m_width + m_bar->GetHeight(1) / 2, pos.y + yShift); }

void JLISTBOX::SetPos(float x, float y) {
  pos = JST::VEC2(x, y);
  m_back->SetPosInt(static_cast<int>(x), static_cast<int>(y));
  PlaceBar(static_cast<float>(m_bar->GetWidth(1) / 8));
}

void JLISTBOX::SetSize(int width, int height) {
  m_width = static_cast<float>(width);
  m_height = static_cast<float>(height);
  m_back->SetQuadSize(m_width, m_height);
  m_visible = GetVisibleRows();
  const int shift = m_bar->GetWidth(1) / 6;
  PlaceBar(static_cast<float>(shift));
  // As long as the list: the down button's lower edge meets the list's bottom.
  const JBUTTONMAP4& down = m_bar->MoreButton();
  // E.g. height 200, shift 4, a button frame 16 wide and 20 high give 200 − 4 − 4 − 10 = 182; a
  // short list clamps the length at 0.
  m_bar->SetLength(std::max(0.0f, m_height - shift - down.GetFrameWidth() / 4 - down.GetHeight(1) / 2));
}

int JLISTBOX::SetTextScale(float s) {
  m_textScale = s;
  return 1;
}

// E.g. height 100 and pitch 20 give 5 rows. A partial row is not counted, and a zero pitch gives
// 0.
int JLISTBOX::GetVisibleRows() const { return m_rowPitch > 0 ? static_cast<int>(m_height / m_rowPitch) : 0; }

int JLISTBOX::StoredIndex(int screenRow) const {
  const int count = GetCount();
  // With 5 rows and m_firstRow 0, screen row 0 is stored index 4; scrolled by 1, it is index 3.
  // Results outside the list give -1.
  const int k = count - (screenRow + m_firstRow) - 1;
  return k >= 0 && k < count ? k : -1;
}

const JLISTBOX_ITEM* JLISTBOX::ScreenItem(int i) const {
  if (i < 0 || i >= std::min(GetCount(), m_visible)) return nullptr;
  const int k = StoredIndex(i);
  return k >= 0 ? m_rows[static_cast<size_t>(k)].get() : nullptr;
}

void JLISTBOX::Select(int index) {
  // Every row is cleared first, so an index outside the list, such as -1, highlights nothing while
  // m_selected keeps that index.
  for (auto& row : m_rows) row->selected = 0;
  m_selected = index;
  if (index >= 0 && index < GetCount()) m_rows[static_cast<size_t>(index)]->selected = 1;
}

int JLISTBOX::AddItem(JFONT* font, const char* text) {
  if (font) m_textHeight = static_cast<int>(font->size * font->GetScale());
  m_rows.push_back(std::make_unique<JLISTBOX_ITEM>(font, text));
  // The new row becomes selected, which puts it at screen row 0 when the list is not scrolled.
  Select(GetCount() - 1);
  return 0;
}

int JLISTBOX::DeleteSelected() {
  if (m_rows.empty()) return 1;
  // An out-of-range selection is clamped so that a row is still removed; the selection then moves
  // to the previous stored row.
  const int index = std::clamp(m_selected, 0, GetCount() - 1);
  m_rows.erase(m_rows.begin() + index);
  m_selected = index > 0 ? index - 1 : 0;
  // Scrolling back one step stops the view from running past the shorter list, and m_firstRow is
  // clamped again at once instead of waiting for Update.
  if (m_bar->GetValue() > m_bar->GetMin()) m_bar->SetValue(m_bar->GetValue() - 1);
  m_firstRow = std::clamp(m_bar->GetValueInt(), 0, std::max(0, GetCount() - m_visible));
  if (!m_rows.empty()) Select(m_selected);
  return 0;
}

int JLISTBOX::SelectText(const std::string& text) {
  for (int i = 0; i < GetCount(); ++i) {
    // The match must be exact; among equal texts, the first stored one is selected.
    if (m_rows[static_cast<size_t>(i)]->text != text) continue;
    Select(i);
    return 1;
  }
  return 0;
}

std::string JLISTBOX::GetSelectedText() const {
  if (m_selected < 0 || m_selected >= GetCount()) return std::string();
  return m_rows[static_cast<size_t>(m_selected)]->text;
}

int JLISTBOX::Contains(const char* text) const {
  if (!text) return 0;
  for (const auto& row : m_rows)
    if (row->text == text) return 1;
  return 0;
}

int JLISTBOX::Update(int, float) {
  const int count = GetCount();
  m_visible = GetVisibleRows();
  const int hidden = std::max(0, count - m_visible);
  m_bar->SetMax(hidden);  // 0 while everything fits: the bar then stays hidden
  if (hidden > 0) m_bar->Update(0, 0.0f);
  // Clamped to the hidden count, so a list that shrank never shows past its end.
  m_firstRow = std::clamp(m_bar->GetValueInt(), 0, hidden);
  if (m_input->GetLeftButton() == JINPUT::kUp) return 0;
  // Pressed, held or released this pass: the row under the mouse becomes the selected one.
  const int shown = std::min(count, m_visible);
  for (int i = 0; i < shown; ++i) {
    // Rows are hit-tested at whole pixels with strict edges: with pos.y 100 and pitch 20, row 2
    // covers y from 140 to 160, both edges excluded.
    const float top = static_cast<float>(static_cast<int>(pos.y + m_rowPitch * i));
    if (!m_input->MouseInRect(static_cast<float>(static_cast<int>(pos.x)), top, static_cast<float>(m_row->GetWidth(1)),
                              static_cast<float>(m_rowPitch)))
      continue;
    const int k = StoredIndex(i);
    if (k >= 0) Select(k);
  }
  return 0;
}

int JLISTBOX::Draw(int) {
  m_back->Draw(0);
  m_bar->Draw(0);
  const int shown = std::min(GetCount(), m_visible);
  for (int i = 0; i < shown; ++i) {
    const int k = StoredIndex(i);
    if (k < 0) break;
    const JLISTBOX_ITEM& row = *m_rows[static_cast<size_t>(k)];
    const float rowY = pos.y + static_cast<float>(m_rowPitch * i);
    if (row.selected) m_row->DrawAt(pos.x + highlightX, rowY + highlightY);
    if (!row.font) continue;
    const int textTop = static_cast<int>(rowY + textY);
    row.font->align = 7;
    row.font->SetColor(textColor);
    // The number is the row's 1-based place in the scrolled list, e.g. screen row 0 with
    // m_firstRow 3 shows 4. The text "%i" holds exactly the listed conversion, so it is formatted.
    row.font->Print(static_cast<int>(pos.x + numberX), textTop, "%i", "%i", i + m_firstRow + 1);
    // A name wider than its row (one read from a file may be) is cut short inside it.
    const int room = highlightX + static_cast<int>(m_row->GetWidth(1) * m_row->scale.x) / 2 - nameX - 10;
    // E.g. highlightX 0, a row sprite 300 wide at scale 1 and nameX 40 leave 150 − 40 − 10 = 100
    // pixels for the name.
    row.DrawText(static_cast<int>(pos.x + nameX), textTop, room);
  }
  // The shared font goes back to opaque white for whoever prints next.
  if (!m_rows.empty() && m_rows.front()->font) m_rows.front()->font->SetColor(0xFFFFFFFF);
  return 0;
}
