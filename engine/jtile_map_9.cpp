#include "engine/jtile_map_9.h"

#include <algorithm>

#include "engine/jsprite.h"

namespace GAME {

namespace {
constexpr int kCodes[9] = {11, 12, 13, 21, 22, 23, 31, 32, 33};
constexpr int kDrawOrder[9] = {31, 32, 33, 11, 12, 13, 21, 22, 23};
}  // namespace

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
  for (int i = 0; i < 9; ++i) m_pieces[i] = std::make_unique<JSPRITE>(names[i] ? names[i] : "", 0);
}

JTILE_MAP_9::~JTILE_MAP_9() = default;

JSPRITE* JTILE_MAP_9::GetPiece(int code) const {
  const int i = IndexOf(code);
  return i < 0 ? nullptr : m_pieces[i].get();
}

int JTILE_MAP_9::W(int code) const {
  const JSPRITE& p = P(code);
  return static_cast<int>(p.Corner(3).x - p.Corner(0).x);
}

int JTILE_MAP_9::H(int code) const {
  const JSPRITE& p = P(code);
  return static_cast<int>(p.Corner(1).y - p.Corner(0).y);
}

float JTILE_MAP_9::X(int code) const { return P(code).pos.x; }
float JTILE_MAP_9::Y(int code) const { return P(code).pos.y; }

void JTILE_MAP_9::Place(int code, float x, float y) { P(code).pos = JST::VEC2(x, y); }

void JTILE_MAP_9::Stretch(int code, int w, int h) {
  JSPRITE& p = P(code);
  p.SetQuadSize(static_cast<float>(w), static_cast<float>(h));
  p.SetHotSpot(0);
  p.FitUV();
}

void JTILE_MAP_9::SetPos(int x, int y) {
  const int a = W(22) / 2, b = H(22) / 2;
  pos = JST::VEC2(static_cast<float>(x), static_cast<float>(y));
  Place(22, x, y);

  const int left = x - (a + W(11) / 2);
  const int right = x + (a + W(13) / 2);
  const int top = y - (b + H(11) / 2);
  const int bottom = y + (b + H(31) / 2);
  Place(11, left, top);
  Place(12, x, top);
  Place(13, right, top);
  Place(21, left, y);
  Place(23, right, y);
  Place(31, left, bottom);
  Place(32, x, bottom);
  Place(33, right, bottom);

  // Centre the bounding box on (x, y): corners of different sizes would shift it.
  const int boxLeft = static_cast<int>(X(11) - W(11) / 2.0f);
  const int boxRight = static_cast<int>(X(33) + W(33) / 2.0f);
  const int boxTop = static_cast<int>(Y(11) - H(11) / 2.0f);
  const int boxBottom = static_cast<int>(Y(33) + H(33) / 2.0f);
  const int dx = static_cast<int>(X(22) - (boxRight + boxLeft) / 2);
  const int dy = static_cast<int>(Y(22) - (boxBottom + boxTop) / 2);
  for (auto& p : m_pieces) p->pos = JST::VEC2(p->pos.x + dx, p->pos.y + dy);
}

void JTILE_MAP_9::SetRect(int x1, int y1, int x2, int y2) {
  Place(33, static_cast<int>(x2 - W(33) / 2.0f), static_cast<int>(y2 - H(33) / 2.0f));
  Place(13, X(33), Y(11));
  Place(31, X(11), Y(33));

  // A rectangle smaller than two corners leaves the edges and the centre empty, never negative.
  const int iw = std::max(0, x2 - W(13) - (x1 + W(11)));
  const int ih = std::max(0, y2 - H(31) - (y1 + H(11)));

  Stretch(22, iw, ih);
  Place(22, (x1 + W(11) + x2 - W(13)) / 2, (y1 + H(11) + y2 - H(31)) / 2);

  const int px = static_cast<int>(pos.x), py = static_cast<int>(pos.y);
  Stretch(12, iw, H(12));
  Place(12, px, static_cast<int>(Y(11)));
  Stretch(21, W(21), ih);
  Place(21, static_cast<int>(X(11)), py);
  Stretch(23, W(23), ih);
  Place(23, static_cast<int>(X(33)), py);
  Stretch(32, iw, H(32));
  Place(32, px, static_cast<int>(Y(31)));

  for (int code : kCodes)
    if (code != 22) P(code).ClampUV();
}

void JTILE_MAP_9::FitSize(int w, int h) {
  w = std::max(w, W(11) + W(13));
  h = std::max(h, H(11) + H(31));
  const JSPRITE& corner = P(11);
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
  if (JSPRITE* p = GetPiece(code)) p->FreeTexture();
}

int JTILE_MAP_9::Draw(int) {
  for (int code : kDrawOrder) {
    JSPRITE& p = P(code);
    if (p.GetTexture() && W(code) > 0 && H(code) > 0) p.Draw(0);
  }
  return 0;
}

}  // namespace GAME
