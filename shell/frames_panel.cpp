/*
 * Builds the main menu's open book: two nine-piece halves taken from the book pack, and a column
 * of page buttons. All the buttons live in m_owned, and m_row is the column as currently shown, so
 * ShowSavedPageButton adds the saved-puzzles button to the column or takes it away without freeing
 * it. Each click runs the onPage callback with the button's id, while Update separately records
 * the clicked button's position. The constructor lays everything out once for the game's size;
 * Layout runs again on a size change.
 */
#include "shell/frames_panel.h"

#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/buttonact.h"
#include "engine/jfont.h"
#include "engine/jsprite.h"
#include "engine/jtile_map_9.h"
#include "engine/st_game.h"
#include "shell/book_geometry.h"
#include "shell/globals.h"

namespace {
// DrawNumbers names a page only when both this limit and the catalogue's label list reach that
// page.
constexpr int kNamedPages = 20;  // the catalogue holds 20 page labels
}

FRAMES_PANEL::FRAMES_PANEL(int pageCount, PAGE_CALLBACK onPage) {
  using namespace GAME_CATALOGUE;
  {
    ASSET_BRACKET bookPack(packs.book_pack);
    // Both halves include the third piece column: the left half takes columns 1 to 3 and the right
    // half columns 3 to 5.
    m_left = std::make_unique<GAME::JTILE_MAP_9>(book.b1_1, book.b2_1, book.b3_1, book.b1_2, book.b2_2, book.b3_2,
                                                 book.b1_3, book.b2_3, book.b3_3);
    m_right = std::make_unique<GAME::JTILE_MAP_9>(book.b3_1, book.b4_1, book.b5_1, book.b3_2, book.b4_2, book.b5_2,
                                                  book.b3_3, book.b4_3, book.b5_3);
  }
  // The spine column is drawn once, by the right half.
  m_left->DropPiece(13);
  m_left->DropPiece(23);
  m_left->DropPiece(33);
  {
    ASSET_BRACKET menu(packs.menu_pack);
    // This builds pageCount + 1 buttons with ids 1 to pageCount + 1, so with 6 pages the
    // saved-puzzles button has id 7.
    for (int i = 0; i <= pageCount; ++i) {
      auto button = std::make_unique<BUTTONACT>(
          gallery_button.gallery_button, [onPage](void* clicked) { onPage(static_cast<BUTTONACT*>(clicked)->id); },
          i + 1);
      button->SetHoverSound(g_sndButtonOver);
      m_owned.push_back(std::move(button));
    }
  }
  // The column starts with the book pages only.
  for (int i = 0; i < pageCount; ++i) m_row.push_back(m_owned[i].get());
  m_savedButton = m_owned.back().get();
  Layout(GetGame()->GetWidth(), GetGame()->GetHeight());
}

FRAMES_PANEL::~FRAMES_PANEL() = default;

int FRAMES_PANEL::Update() {
  // m_row keeps m_owned's order, so the position plus 1 is the page number. Only the first clicked
  // button counts, and the method always returns 1.
  for (size_t i = 0; i < m_row.size(); ++i) {
    if (m_row[i]->Update(0, 0.0f) == JST::RESULT_CLICKED) {
      m_selected = static_cast<int>(i) + 1;
      break;
    }
  }
  return 1;
}

void FRAMES_PANEL::Draw() {
  m_left->Draw(0);
  m_right->Draw(0);
  for (BUTTONACT* button : m_row) button->Draw(0);
}

void FRAMES_PANEL::DrawNumbers() {
  if (!g_font) return;
  for (size_t i = 0; i < m_row.size(); ++i) {
    const BUTTONACT* b = m_row[i];
    const int x = static_cast<int>(b->pos.x);
    const int y = static_cast<int>(b->pos.y - 5.0f);
    g_font->align = 0;
    // When it is shown, the saved-puzzles button is the last in the column and gets a text label
    // instead of a page name.
    if (m_savedShown && i + 1 == m_row.size()) {
      const char* saves = GAME_CATALOGUE::texts.menu_btn_saves_name;
      g_font->Print(x, y, saves ? saves : "");
    } else if (i < GAME_CATALOGUE::pack_names.size() && i < static_cast<size_t>(kNamedPages)) {
      g_font->PrintW(x, y, GAME_CATALOGUE::pack_names[i].c_str());
    } else {
      g_font->Print(x, y, "%i", "%i", static_cast<int>(i) + 1);  // pages past the named ones show their number
    }
  }
  // The font is left in the catalogue's main colour.
  g_font->SetColor(static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color));
}

void FRAMES_PANEL::Layout(int width, int height) {
  const int cx = GetGame()->GetCenterX();
  const int cy = GetGame()->GetCenterY();
  const JSPRITE* spine = m_left->GetPiece(13);
  // The spine width is 0 when the left half has no piece 13.
  const int spineWidth = spine ? spine->GetWidth(1) : 0;
  const JST::VEC2I half = BOOK_GEOMETRY::HalfSize(width, height, spineWidth);
  m_left->FitSize(half.x, half.y);
  m_right->FitSize(half.x, half.y);
  const JST::VEC2I l = BOOK_GEOMETRY::LeftHalfCentre(width, height, spineWidth, cy);
  const JST::VEC2I r = BOOK_GEOMETRY::RightHalfCentre(width, height, spineWidth, cx, cy);
  m_left->SetPos(l.x, l.y);
  m_right->SetPos(r.x, r.y);

  if (!m_row.empty()) {
    // Every page button has the same image: its width sets the column's x, its height caps the step.
    const std::vector<JST::VEC2I> places = BOOK_GEOMETRY::PageButtons(width, height, static_cast<int>(m_row.size()),
                                                                      m_row[0]->GetWidth(1), m_row[0]->GetHeight(1));
    for (size_t i = 0; i < m_row.size(); ++i) m_row[i]->SetPosInt(places[i].x, places[i].y);
  }
  // The saved-puzzles button always stands at the bottom of the column, in the row or not.
  const JST::VEC2I saved = BOOK_GEOMETRY::SavedPageButton(width, height, m_savedButton->GetWidth(1));
  m_savedButton->SetPosInt(saved.x, saved.y);
}

void FRAMES_PANEL::ShowSavedPageButton(bool on) {
  // This guard stops the button being pushed twice or the wrong one being popped.
  if (on == m_savedShown) return;
  m_savedShown = on;
  if (on) {
    m_row.push_back(m_savedButton);
  } else {
    m_row.pop_back();
    // Hiding the saved page moves the recorded selection back to page 1.
    m_selected = 1;
  }
}

void FRAMES_PANEL::Select(int page) {
  for (BUTTONACT* button : m_row) button->SetEnabled(1);
  // A page outside 1 to ButtonCount(), such as 0, leaves every button enabled.
  if (page >= 1 && page <= static_cast<int>(m_row.size())) m_row[page - 1]->SetEnabled(0);
}
