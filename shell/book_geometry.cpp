/*
 * Turns the catalogue's book-layout fractions into pixel positions for a game size: BookRect
 * scales the corner fractions, ListRect insets that rectangle, and the slots, badges and sheet and
 * delete buttons all follow from the list rectangle, so one fraction moves them together.
 */
#include "shell/book_geometry.h"

#include <algorithm>
#include <cmath>

#include "data/game_catalogue.h"

namespace BOOK_GEOMETRY {

namespace {
const GAME_CATALOGUE::BOOK_LAYOUT& Book() { return GAME_CATALOGUE::book_layout; }
int Trunc(float v) { return static_cast<int>(v); }
}  // namespace

RECT ListRect(int w, int h) {
  RECT r;
  // The list is BookRect inset by offset_from_page at each side and 40 pixels top and bottom.
  r.left = Book().offset_from_page + Trunc(Book().opt_size_ULX * w);
  r.top = Trunc(Book().opt_size_ULY * h) + 40;
  r.right = Trunc(Book().opt_size_DRX * w) - Book().offset_from_page;
  r.bottom = Trunc(Book().opt_size_DRY * h) - 40;
  return r;
}

JST::VEC2 SlotPosition(int k, const RECT& rect) {
  // Four columns by two rows; x is column c's centre nudged a tenth of a column right for odd k,
  // left for even: left 100 and right 500 give cw 100, so k = 1 lands at 160 and k = 2 at 240.
  const int cw = (rect.right - rect.left) / 4;
  const int ch = (rect.bottom - rect.top) / 2;
  const bool top = k <= 4;
  const int c = top ? k : k - 4;
  const float nudgeX = (k % 2 == 1 ? 0.1f : -0.1f) * cw;
  const float x = static_cast<float>(c * cw + rect.left - cw / 2) + nudgeX;
  const float offset = static_cast<float>(Book().count_pixel_for_frames_offset);
  // Each row's centre moved a tenth of a row toward the list's middle, plus the frame offset.
  const float y = top ? offset + static_cast<float>(rect.top + ch - ch / 2) + 0.1f * ch
                      : offset + static_cast<float>(rect.top + 2 * ch - ch / 2) - 0.1f * ch;
  return JST::VEC2(x, y);
}

JST::VEC2I SlotSize(int iw, int ih, const RECT& rect) {
  const int cw = (rect.right - rect.left) / 4;
  const float s = Book().size_of_frames_in_percent * static_cast<float>(cw);
  // Unknown sizes give the full square; otherwise the longer side takes s and the shorter keeps
  // the aspect, so s = 80 with 400 x 300 gives 80 x 60; a square image gets s x s.
  if (iw <= 0 || ih <= 0) return JST::VEC2I(Trunc(s), Trunc(s));
  if (ih < iw) return JST::VEC2I(Trunc(s), Trunc(s / iw * ih));
  return JST::VEC2I(Trunc(s / ih * iw), Trunc(s));
}

int LowestBadgeBottom(const RECT& rect) {
  const JST::VEC2I tallest = SlotSize(0, 0, rect);  // a portrait thumbnail's height is the slot's longer side
  // The bottom row shares slot 5's y, so its centre plus half the full square is the lowest
  // thumbnail edge.
  return Trunc(SlotPosition(5, rect).y + static_cast<float>(tallest.y) / 2 + kBadgeBelowFrame);
}

// The sheet buttons sit low on the page, and lower still where a badge of the bottom row (a portrait
// picture's reaches furthest down) would touch them.
int SheetButtonY(const RECT& rect) {
  return std::max(Trunc(0.93f * rect.bottom), LowestBadgeBottom(rect) + kSheetButtonGap + kSheetButtonHalfHeight);
}

JST::VEC2I NextSheetButton(const RECT& rect) { return JST::VEC2I(Trunc(0.78f * rect.right), SheetButtonY(rect)); }
JST::VEC2I PrevSheetButton(const RECT& rect) { return JST::VEC2I(Trunc(0.38f * rect.right), SheetButtonY(rect)); }

// Where the layout puts it, or lower where the bottom row's badges (the last one lies right above it) reach.
JST::VEC2I DeleteButton(const RECT& rect, int halfHeight) {
  const int y = std::max(Trunc(0.9f * rect.bottom), LowestBadgeBottom(rect) + kSheetButtonGap + halfHeight);
  return JST::VEC2I(Trunc(0.95f * rect.right), y);
}

JST::VEC2 PercentPlateCorner(float w, float h, float pw, float ph, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  // A point of the screen, relative to the photo's centre, lies on the photo when turned back it lies inside.
  const auto onPhoto = [&](float x, float y) {
    const float u = x * c + y * s, v = y * c - x * s;
    constexpr float kSlack = 0.01f;
    return std::fabs(u) <= w / 2 + kSlack && std::fabs(v) <= h / 2 + kSlack;
  };
  const float most = std::min(w, h) / 2;
  // Steps the corner in one pixel along both axes at once until all four plate corners lie on the
  // photo; upright, a 200 x 100 photo with a 40 x 20 plate fits at once at (100, -50).
  for (float in = 0.0f; in < most; in += 1.0f) {
    const float right = w / 2 - in, top = -h / 2 + in;
    if (onPhoto(right, top) && onPhoto(right - pw, top) && onPhoto(right, top + ph) && onPhoto(right - pw, top + ph))
      return JST::VEC2(right, top);
  }
  return JST::VEC2(w / 2, -h / 2);  // a plate larger than the photo: the corner, as for an upright photo
}
JST::VEC2I SheetText(const RECT& rect, int buttonWidth, int textWidth, int textHeight) {
  constexpr int kGap = 12;
  const JST::VEC2I next = NextSheetButton(rect);
  return JST::VEC2I(next.x - buttonWidth / 2 - kGap - textWidth, next.y - textHeight / 2);
}

RECT BookRect(int w, int h) {
  RECT r;
  r.left = Trunc(Book().opt_size_ULX * w);
  r.right = Trunc(Book().opt_size_DRX * w);
  r.top = Trunc(Book().opt_size_ULY * h);
  r.bottom = Trunc(Book().opt_size_DRY * h);
  return r;
}

JST::VEC2I HalfSize(int w, int h, int spineWidth) {
  const RECT b = BookRect(w, h);
  return JST::VEC2I(w / 2 - b.left + spineWidth / 2, b.bottom - b.top);
}

JST::VEC2I LeftHalfCentre(int w, int h, int spineWidth, int cy) {
  const RECT b = BookRect(w, h);
  return JST::VEC2I(w / 2 - (b.right - b.left) / 4 + spineWidth / 4, cy);
}

JST::VEC2I RightHalfCentre(int w, int h, int spineWidth, int cx, int cy) {
  const RECT b = BookRect(w, h);
  return JST::VEC2I(cx + (b.right - b.left) / 4 - spineWidth / 4 - 1, cy);
}

std::vector<JST::VEC2I> PageButtons(int w, int h, int count, int bw, int bh) {
  std::vector<JST::VEC2I> out;
  if (count <= 0) return out;  // an empty column has no step to divide
  const RECT b = BookRect(w, h);
  // The even share of the book's height, capped at the button height: height 600, count 4 and bh
  // 120 give step 120 and centres 100, 220, 340 and 460 below the top.
  int step = static_cast<int>(static_cast<unsigned>(b.bottom - b.top) / static_cast<unsigned>(count));
  step = std::min(step, bh);
  const int x = Book().offset_from_page + b.left - bw / 8 + 47;
  for (int i = 0; i < count; ++i) out.emplace_back(x, Trunc(static_cast<float>(i * step + b.top) + 100.0f));
  return out;
}

JST::VEC2I SavedPageButton(int w, int h, int bw) {
  const RECT b = BookRect(w, h);
  return JST::VEC2I(Book().offset_from_page + b.left - bw / 8 + 47, b.bottom - 100);
}

JST::VEC2I MenuButton(int w, int h, float factor, int panelHeight, int playFrameWidth) {
  // A play frame 100 wide gives step 80, so on a 1024-wide game factor -3.2 centres at 512 - 256 =
  // 256.
  const int step = Trunc(playFrameWidth * 0.8f);
  return JST::VEC2I(Trunc(static_cast<float>(w / 2) + factor * step), h - panelHeight / 2);
}

float CornerScale(int h, int imageHeight) {
  if (imageHeight <= 0 || h / 2 >= imageHeight) return 1.0f;
  // Percent division floors to a hundredth: h = 768 with an image 500 high gives 384 * 100 / 500 =
  // 76, so 0.76.
  return static_cast<float>((h / 2 * 100) / imageHeight) / 100.0f;
}

float CornerFitScale(int w, int h, int imageWidth, int imageHeight, int panelWidth, int frame) {
  constexpr int kGap = 6;
  const float scale = CornerScale(h, imageHeight);
  if (imageWidth <= 0 || imageHeight <= 0) return scale;
  const RECT b = BookRect(w, h);
  const float beside = static_cast<float>(std::min(b.left, w - b.right) - frame - kGap);
  const float below = static_cast<float>(h - frame - b.bottom - kGap);
  // The book's corner lies outside the triangle while beside / legW + below / legH >= 1.
  const float clearOfBook = beside / imageWidth + below / imageHeight;
  const float clearOfPanel = static_cast<float>(w / 2 - panelWidth / 2 - frame) / imageWidth;
  // Negative room clamps to 0; the result truncates to a hundredth like CornerScale's.
  const float fit = std::max(0.0f, std::min({scale, clearOfBook, clearOfPanel}));
  return static_cast<float>(static_cast<int>(fit * 100.0f)) / 100.0f;
}

}  // namespace BOOK_GEOMETRY
