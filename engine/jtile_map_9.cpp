/*
 * Builds a nine-piece frame from nine sprites and lays them out in pixels. SetPos places every
 * piece around a centre point and then shifts the whole set so its bounding box is centred there;
 * SetRect then stretches the edges and centre between corner 11 as it already stands and a far
 * corner. FitSize runs both in that order, and Draw paints the pieces that have a texture and a
 * non-zero size.
 */
#include "engine/jtile_map_9.h"

#include <algorithm>

#include "engine/jsprite.h"

namespace GAME {

namespace {
// Index i holds the grid code of CELL i, so IndexOf(22) gives 4, which is C22.
constexpr int kCodes[9] = {11, 12, 13, 21, 22, 23, 31, 32, 33};
}  // namespace

// A linear search over the nine codes; a code such as 14 or 0 finds nothing and gives -1.
int JTILE_MAP_9::IndexOf(int code) {
  for (int i = 0; i < 9; ++i)
    if (kCodes[i] == code) return i;
  return -1;
}

JTILE_MAP_9::JTILE_MAP_9(const char* n11, const char* n12, const char* n13, const char* n21, const char* n22,
                         const char* n23, const char* n31, const char* n32, const char* n33) {
  const char* names[9] = {n11, n12, n13, n21, n22, n23, n31, n32, n33};
  Build(names);
}

JTILE_MAP_9::JTILE_MAP_9(const char* const names[9]) { Build(names); }

void JTILE_MAP_9::Build(const char* const names[9]) {
  // A null name becomes an empty one, so all nine slots hold a sprite and P() can dereference any
  // CELL without a check.
  for (int i = 0; i < 9; ++i) m_pieces[i] = std::make_unique<JSPRITE>(names[i] ? names[i] : "", 0);
}

JTILE_MAP_9::~JTILE_MAP_9() = default;

JSPRITE* JTILE_MAP_9::GetPiece(int code) const {
  const int i = IndexOf(code);
  return i < 0 ? nullptr : m_pieces[i].get();
}

int JTILE_MAP_9::W(CELL c) const {
  const JSPRITE& p = P(c);
  // Width is the x distance from quad corner 0 to corner 3; H takes the y distance from corner 0
  // to corner 1.
  return static_cast<int>(p.Corner(3).x - p.Corner(0).x);
}

int JTILE_MAP_9::H(CELL c) const {
  const JSPRITE& p = P(c);
  return static_cast<int>(p.Corner(1).y - p.Corner(0).y);
}

float JTILE_MAP_9::X(CELL c) const { return P(c).pos.x; }
float JTILE_MAP_9::Y(CELL c) const { return P(c).pos.y; }

// Moves only the sprite's position; the size and texture mapping stay as they are.
void JTILE_MAP_9::Place(CELL c, float x, float y) { P(c).pos = JST::VEC2(x, y); }

void JTILE_MAP_9::Stretch(CELL c, int w, int h) {
  JSPRITE& p = P(c);
  p.SetQuadSize(static_cast<float>(w), static_cast<float>(h));
  p.SetHotSpot(0);
  p.FitUV();
}

void JTILE_MAP_9::SetPos(int x, int y) {
  // Neighbours sit so their halves meet the centre's halves: with a 100-wide centre and a 20-wide
  // corner 11, left = x - (50 + 10) = x - 60.
  const int a = W(C22) / 2, b = H(C22) / 2;
  pos = JST::VEC2(static_cast<float>(x), static_cast<float>(y));
  Place(C22, x, y);

  const int left = x - (a + W(C11) / 2);
  const int right = x + (a + W(C13) / 2);
  const int top = y - (b + H(C11) / 2);
  const int bottom = y + (b + H(C31) / 2);
  Place(C11, left, top);
  Place(C12, x, top);
  Place(C13, right, top);
  Place(C21, left, y);
  Place(C23, right, y);
  Place(C31, left, bottom);
  Place(C32, x, bottom);
  Place(C33, right, bottom);

  // Centre the bounding box on (x, y): corners of different sizes would shift it.
  const int boxLeft = static_cast<int>(X(C11) - W(C11) / 2.0f);
  const int boxRight = static_cast<int>(X(C33) + W(C33) / 2.0f);
  const int boxTop = static_cast<int>(Y(C11) - H(C11) / 2.0f);
  const int boxBottom = static_cast<int>(Y(C33) + H(C33) / 2.0f);
  // Example: with a 100-wide centre and 20-wide corners 11 and 13, a 30-wide corner 33 puts the
  // box from x - 70 to x + 75. Integer halving gives a middle of x + 2 and dx = -2.
  const int dx = static_cast<int>(X(C22) - (boxRight + boxLeft) / 2);
  const int dy = static_cast<int>(Y(C22) - (boxBottom + boxTop) / 2);
  for (auto& p : m_pieces) p->pos = JST::VEC2(p->pos.x + dx, p->pos.y + dy);
}

void JTILE_MAP_9::SetRect(int x1, int y1, int x2, int y2) {
  // Only corner 33 is placed from the arguments; corners 13 and 31 copy coordinates from 11 and
  // 33, so corner 11 must already stand at (x1, y1).
  Place(C33, static_cast<int>(x2 - W(C33) / 2.0f), static_cast<int>(y2 - H(C33) / 2.0f));
  Place(C13, X(C33), Y(C11));
  Place(C31, X(C11), Y(C33));

  // A rectangle smaller than two corners leaves the edges and the centre empty, never negative.
  const int iw = std::max(0, x2 - W(C13) - (x1 + W(C11)));
  // Example: x1 = 0, x2 = 200, corner widths 20 and 30 give iw = 200 - 30 - 20 = 150.
  const int ih = std::max(0, y2 - H(C31) - (y1 + H(C11)));

  Stretch(C22, iw, ih);
  Place(C22, (x1 + W(C11) + x2 - W(C13)) / 2, (y1 + H(C11) + y2 - H(C31)) / 2);

  // The edges are centred on pos, the point SetPos last used, not on the new centre; FitSize
  // re-lays the pieces with SetPos afterwards.
  const int px = static_cast<int>(pos.x), py = static_cast<int>(pos.y);
  Stretch(C12, iw, H(C12));
  Place(C12, px, static_cast<int>(Y(C11)));
  Stretch(C21, W(C21), ih);
  Place(C21, static_cast<int>(X(C11)), py);
  Stretch(C23, W(C23), ih);
  Place(C23, static_cast<int>(X(C33)), py);
  Stretch(C32, iw, H(C32));
  Place(C32, px, static_cast<int>(Y(C31)));

  for (auto& p : m_pieces)
    if (p != m_pieces[C22]) p->ClampUV();
}

void JTILE_MAP_9::FitSize(int w, int h) {
  // The size is never less than two corners side by side, so the stretched pieces are never given
  // a negative size.
  w = std::max(w, W(C11) + W(C13));
  h = std::max(h, H(C11) + H(C31));
  const JSPRITE& corner = P(C11);
  // The panel's top-left is corner 11's position less its hot spot, so the panel grows right and
  // down from there before SetPos re-centres it.
  const int l = static_cast<int>(corner.pos.x) - corner.GetHotSpot().x;
  const int t = static_cast<int>(corner.pos.y) - corner.GetHotSpot().y;
  SetRect(l, t, l + w, t + h);
  SetPos(static_cast<int>(pos.x), static_cast<int>(pos.y));
}

void JTILE_MAP_9::SetColor(uint32_t argb) {
  m_color = argb;
  for (auto& p : m_pieces) p->SetColor(argb);
}

void JTILE_MAP_9::DropPiece(int code) {
  // Codes outside the nine do nothing; a piece without a texture is then skipped by Draw.
  if (JSPRITE* p = GetPiece(code)) p->FreeTexture();
}

int JTILE_MAP_9::Draw(int) {
  // Bottom row first, then the top row, then the middle row, with the centre drawn after edge 21
  // and before edge 23.
  for (CELL c : {C31, C32, C33, C11, C12, C13, C21, C22, C23}) {
    JSPRITE& p = P(c);
    if (p.GetTexture() && W(c) > 0 && H(c) > 0) p.Draw(0);
  }
  return 0;
}

}  // namespace GAME
