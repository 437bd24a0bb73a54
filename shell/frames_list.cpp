/*
 * Holds one page of book pictures, either read from a page element or filled through Append, and
 * shows them eight at a time as sheets. The fields selected, sheet and sheetCount are shared by
 * every method: Update polls only the current sheet's frames and then the sheet buttons, GoToSheet
 * moves sheet and selected together, and Draw paints only the frames from sheet * kSheetSize up to
 * SheetEnd. LayoutFrames or Relayout must run before Draw, since they set each frame's position,
 * size and hit box as well as the place of the buttons and the counter.
 */
#include "shell/frames_list.h"

#include <algorithm>
#include <cstdio>
#include <pugixml.hpp>

#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/jbuttonmap4.h"
#include "engine/jfont.h"
#include "engine/jrender.h"
#include "engine/jsound.h"
#include "engine/st_game.h"
#include "shell/globals.h"

FRAMES_LIST::FRAMES_LIST() { CreateSheetButtons(); }

FRAMES_LIST::FRAMES_LIST(const pugi::xml_node& page) {
  CreateSheetButtons();
  int pictures = 0;
  {
    // The preview pack stays current only while the frames are built, so the buttons made earlier
    // come from the menu pack.
    ASSET_BRACKET pre(GAME_CATALOGUE::packs.pre_pack);
    for (pugi::xml_node picture = page.first_child(); picture; picture = picture.next_sibling()) {
      // Only element children are counted, and the count keeps going past the cap, so a page of
      // 410 pictures builds 400 frames and the message reports 410.
      if (picture.type() != pugi::node_element || ++pictures > kMaxPictures) continue;
      m_frames.push_back(
          std::make_unique<FRAME>(picture.attribute("adrFm").as_string(), picture.attribute("adrSm").as_string(),
                                  picture.attribute("amount").as_int(), picture.attribute("rot").as_bool() ? 1 : 0, 0));
    }
  }
  if (pictures > kMaxPictures)
    std::fprintf(stderr, "book: a page of pzls.xml has %d pictures; it shows the first %d\n", pictures, kMaxPictures);
  // A new page shows its second picture selected; a page of one picture selects that one.
  selected = std::min(1, std::max(0, Size() - 1));
  UpdatePageButtons();
  // This is a rounded-up division: 17 frames give 2 + 1 = 3 sheets, while 16 give exactly 2.
  sheetCount = Size() / kSheetSize + (Size() % kSheetSize != 0 ? 1 : 0);
}

FRAMES_LIST::~FRAMES_LIST() = default;

// Both constructors make the buttons first, because UpdatePageButtons, UpdateSheetButtons,
// LayoutFrames and Draw use them without a null check.
void FRAMES_LIST::CreateSheetButtons() {
  ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
  m_next = std::make_unique<JBUTTONMAP4>(GAME_CATALOGUE::main_screen.next_page);
  m_prev = std::make_unique<JBUTTONMAP4>(GAME_CATALOGUE::main_screen.prev_page);
}

// Appending leaves selected and sheet as they are; only the sheet count and the buttons' enabled
// state follow the new size.
void FRAMES_LIST::Append(std::unique_ptr<FRAME> frame) {
  m_frames.push_back(std::move(frame));
  sheetCount = Size() / kSheetSize + (Size() % kSheetSize != 0 ? 1 : 0);
  UpdatePageButtons();
}

// Remove recomputes the sheet count but leaves selected, sheet and the buttons unchanged.
void FRAMES_LIST::Remove(int i) {
  if (i < 0 || i >= Size()) return;
  m_frames.erase(m_frames.begin() + i);
  sheetCount = Size() / kSheetSize + (Size() % kSheetSize != 0 ? 1 : 0);
}

void FRAMES_LIST::Clear() {
  m_frames.clear();
  sheetCount = 0;
}

FRAME* FRAMES_LIST::GetSelectedFrame() const {
  // This also covers a selection left past the end by Remove or Clear.
  if (selected < 0 || selected >= Size()) return nullptr;
  return m_frames[selected].get();
}

void FRAMES_LIST::UpdatePageButtons() {
  // With 9 frames on sheet 0, the last sheet index is (9 - 1) / 8 = 1, so next is enabled and prev
  // is not; with exactly 8 frames both stay disabled.
  if (Size() < kSheetSize) {
    m_next->SetEnabled(0);
    m_prev->SetEnabled(0);
    return;
  }
  m_prev->SetEnabled(sheet >= 1 ? 1 : 0);
  m_next->SetEnabled(sheet < (Size() - 1) / kSheetSize ? 1 : 0);
}

// For example, sheet 2 of 20 frames ends at min(20, 24) = 20.
int FRAMES_LIST::SheetEnd() const { return std::min(Size(), sheet * kSheetSize + kSheetSize); }

// The sheet is not range-checked; callers reach it only through an enabled button.
void FRAMES_LIST::GoToSheet(int s) {
  sheet = s;
  selected = sheet * kSheetSize;
  UpdatePageButtons();
}

// The first frame on the sheet that reports a press or a double click ends the pass, so the sheet
// buttons are polled only when no frame reacted; a double click selects the frame without the
// selection sound.
int FRAMES_LIST::Update() {
  if (m_frames.empty()) return -1;
  for (int i = sheet * kSheetSize; i < SheetEnd(); ++i) {
    const int hit = m_frames[i]->Update(0, 0.0f);
    if (hit == JBUTTON::kLeftPress || hit == JBUTTON::kRightPress) {
      selected = i;
      PlayShared(g_sndPuzzleSelection);
      return i;
    }
    if (hit == JBUTTON::kDoubleClick) {
      selected = i;
      return kActivated;
    }
  }
  UpdateSheetButtons();
  return 0;
}

void FRAMES_LIST::UpdateSheetButtons() {
  // Each button's Update runs even while it is disabled, and a click counts only when the button
  // is enabled.
  if (m_next->Update(0, 0.0f) == JST::RESULT_CLICKED && m_next->IsEnabled()) GoToSheet(sheet + 1);
  if (m_prev->Update(0, 0.0f) == JST::RESULT_CLICKED && m_prev->IsEnabled()) GoToSheet(sheet - 1);
}

void FRAMES_LIST::Relayout(int width, int height) {
  if (m_frames.empty()) return;
  LayoutFrames(BOOK_GEOMETRY::ListRect(width, height));
}

void FRAMES_LIST::LayoutFrames(const BOOK_GEOMETRY::RECT& rect) {
  const float extra = GAME_CATALOGUE::book_layout.frames_extra_boundbox;
  for (int i = 0; i < Size(); ++i) {
    FRAME& f = *m_frames[i];
    // Slots are numbered from 1 and repeat on every sheet, and frames off the current sheet are
    // placed as well, so turning a sheet needs no new layout.
    f.pos = BOOK_GEOMETRY::SlotPosition(i % kSheetSize + 1, rect);
    const JST::VEC2I size = BOOK_GEOMETRY::SlotSize(f.GetWidth(1), f.GetHeight(1), rect);
    f.SetSize(size.x, size.y);
    f.drawnWidth = size.x;
    f.drawnHeight = size.y;
    f.SetHotSpot(0);
    // The frame reacts in a rectangle larger than its picture.
    f.SetHitSize(static_cast<int>(size.x * extra), static_cast<int>(size.y * extra));
  }
  const JST::VEC2I next = BOOK_GEOMETRY::NextSheetButton(rect);
  const JST::VEC2I prev = BOOK_GEOMETRY::PrevSheetButton(rect);
  m_next->SetPosInt(next.x, next.y);
  m_prev->SetPosInt(prev.x, prev.y);
  char counter[24];
  // The sheet count is printed twice because the shown number is never larger than it, so this
  // text has as many digits as any counter Draw will print.
  std::snprintf(counter, sizeof counter, "%i/%i", sheetCount, sheetCount);
  const int textWidth = g_font ? g_font->GetTextWidth(counter) : 0;
  const int textHeight = g_font ? g_font->GetTextHeight(counter) : 0;
  sheetText = BOOK_GEOMETRY::SheetText(rect, m_next->GetFrameWidth(), textWidth, textHeight);
}

void FRAMES_LIST::Draw(bool withSheetCounter) {
  if (m_frames.empty()) return;
  JRENDER* render = GetGame()->GetRender();
  render->SetSmoothing(1);
  // The slot sprite is drawn this many pixels larger than the frame it holds.
  const float e = static_cast<float>(GAME_CATALOGUE::book_layout.count_pixel_for_frame);
  for (int i = sheet * kSheetSize; i < SheetEnd(); ++i) {
    FRAME& f = *m_frames[i];
    const float w = e + f.drawnWidth;
    const float h = e + f.drawnHeight;
    // The shadow is drawn first and offset by 10 pixels, so the slot covers all of it except the
    // lower right edge of the selected frame.
    if (i == selected && g_slotShadowSprite) {
      // Sizes and positions are cut to whole pixels before drawing.
      g_slotShadowSprite->SetQuadSize(static_cast<float>(static_cast<int>(w)), static_cast<float>(static_cast<int>(h)));
      g_slotShadowSprite->SetHotSpot(0);
      g_slotShadowSprite->DrawAtAngle(static_cast<float>(static_cast<int>(f.pos.x + 10)),
                                      static_cast<float>(static_cast<int>(f.pos.y + 10)), f.angle);
    }
    if (g_slotSprite) {
      g_slotSprite->SetQuadSize(static_cast<float>(static_cast<int>(w)), static_cast<float>(static_cast<int>(h)));
      g_slotSprite->SetHotSpot(0);
      const JST::VEC2 shared = g_slotSprite->scale;  // the board draws the same sprite at its own scale
      g_slotSprite->scale = JST::VEC2(1.0f, 1.0f);
      g_slotSprite->DrawAtAngle(static_cast<float>(static_cast<int>(f.pos.x)),
                                static_cast<float>(static_cast<int>(f.pos.y)), f.angle);
      // The board's scale is restored after drawing.
      g_slotSprite->scale = shared;
    }
    f.Draw(0);
    f.DrawBadge();
  }
  m_next->Draw(0);
  m_prev->Draw(0);
  if (withSheetCounter && sheetCount > 1 && g_font)
    g_font->Print(sheetText.x, sheetText.y, "%i/%i", "%i%i", sheet + 1, sheetCount);
  render->SetSmoothing(0);
  // The shared slot sprites are left at angle 0 for their other users.
  if (g_slotSprite) g_slotSprite->angle = 0.0f;
  if (g_slotShadowSprite) g_slotShadowSprite->angle = 0.0f;
}
