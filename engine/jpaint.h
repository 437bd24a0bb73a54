#pragma once
// Painting into the 32-bit ARGB pixels of a texture (bytes B, G, R, A in memory; pixel (x, y) at word
// x + y * width): the jigsaw edge and its curves, lines, the flood-fill cut of a piece out of the picture,
// brightening, filling, and an even-odd point-in-polygon test on a piece's outline. Functions that take a
// texture lock it themselves; functions that take pixels expect the caller to hold the texture locked.
// Every write is bounded by the buffer's width and height.
#include <cstdint>

#include "engine/jrender.h"
#include "engine/st.h"

namespace JPAINT {

// One point of an outline.
struct POINT_NODE {
  int index = 0;
  float x = 0.0f, y = 0.0f;
  POINT_NODE* next = nullptr;
};

// An outline: a singly linked list that owns its nodes.
struct POINT_LIST {
  POINT_NODE* head = nullptr;

  POINT_LIST() = default;
  ~POINT_LIST() { Clear(); }
  POINT_LIST(const POINT_LIST&) = delete;
  POINT_LIST& operator=(const POINT_LIST&) = delete;
  POINT_LIST(POINT_LIST&& o) noexcept : head(o.head) { o.head = nullptr; }
  POINT_LIST& operator=(POINT_LIST&& o) noexcept {
    if (this != &o) {
      Clear();
      head = o.head;
      o.head = nullptr;
    }
    return *this;
  }
  void Clear() {
    while (head) {
      POINT_NODE* n = head->next;
      delete head;
      head = n;
    }
  }
};

JST::VEC2I Bezier2(int x0, int y0, int x1, int y1, int x2, int y2, double t);
JST::VEC2I Midpoint(int x0, int y0, int x1, int y1, int x2, int y2, double t);
void DrawBezier2(int x0, int y0, int x1, int y1, int x2, int y2, int width, int height, uint32_t* pixels,
                 uint32_t color);
void DrawBezier3(int x0, int y0, int x1, int y1, int x2, int y2, int width, int height, uint32_t* pixels,
                 uint32_t color);
void Line(int x0, int y0, int x1, int y1, int width, int height, uint32_t* pixels, uint32_t color);
// One tabbed edge from (x0, y0) to (x1, y1) through the seven mapped template points p[0..6].
void DrawPieceEdge(int x0, int y0, int x1, int y1, const JST::VEC2I p[7], int width, int height, uint32_t* pixels,
                   uint32_t color, int min);
void Fill(uint32_t color, JTEXTURE* texture);
// A rectangle of a bitmap: left and top inclusive, right and bottom exclusive; empty when right <= left.
struct BOX {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
};

// Cuts one piece out of the picture by a flood fill from the seed, bounded by the mask's outline (alpha 0).
// Consumes the picture: every taken pixel's alpha becomes 0 there. Returns the box of the piece pixels it
// wrote (outside it the piece bitmap is untouched). The mask's outer rows and columns are closed first
// (alpha 0); closeBorder false skips that when an earlier cut of the same picture did it already.
BOX CutPiece(int seedX, int seedY, JTEXTURE* picture, JTEXTURE* piece, JTEXTURE* mask, int pieceWidth, int pieceHeight,
             int centerX, int centerY, bool closeBorder = true);
// Adds amount to blue, green and red of pixel (x, y), clamped to 0..255; alpha-0 pixels and pixels outside
// width x height stay untouched.
void Brighten(int x, int y, uint32_t* pixels, int width, int height, int amount);
// Brighten on a pixel known to be in the bitmap: the cut's bevel calls it for every edge pixel.
inline void BrightenPixel(uint32_t& p, int amount) {
  if ((p >> 24) == 0) return;
  uint32_t result = p & 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    int c = static_cast<int>((p >> shift) & 0xFF) + amount;
    c = c < 0 ? 0 : (c > 255 ? 255 : c);
    result |= static_cast<uint32_t>(c) << shift;
  }
  p = result;
}
inline int Max(int a, int b) { return a > b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }
// Puts the first count points at the head of the list one by one (so the list holds them reversed).
void MakePointList(const JST::VEC2I* points, POINT_LIST& list, int count);
// 1 when (x, y) lies inside the outline placed at (originX, originY), else 0 (even-odd rule).
int PointInPolygon(const POINT_LIST& list, int originX, int originY, int x, int y);

}  // namespace JPAINT
