/*
 * Builds a jigsaw cut for a w x h picture in stages. Sanitise repairs the inputs, ComputeGrid
 * takes the grid from CUT_GRID and sizes the cells, ComputeLattice displaces the corners, and
 * ComputeEdges maps the tab template onto each inner edge and writes every piece's contour.
 * Compute runs them in that order on cleared results, and each stage reads what the one before
 * wrote.
 */
#include "board/cut_layout.h"

#include <cmath>
#include <cstdio>

#include "engine/jrandom.h"

namespace GAME {

namespace {

// The tab: (along, across) in percent of the edge. Points 0 and 6 only shape the drawn line's shoulders.
const CUT_POINT kTabTemplate[7] = {{25, -3}, {48, 0}, {35, 16}, {50, 25}, {65, 16}, {52, 0}, {75, -3}};

int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

void CUT_LAYOUT::GetTabTemplate(CUT_POINT out[7]) {
  for (int i = 0; i < 7; ++i) out[i] = kTabTemplate[i];
}

void CUT_LAYOUT::MapTabToEdge(int x0, int y0, int x1, int y1, const CUT_POINT in[7], CUT_POINT out[7], bool flip) {
  const int dx = x1 - x0;
  const int dy = y1 - y0;
  // The edge vector turned by 1.57 rad (not exactly a right angle; the cut's look is tuned to it).
  const float px = static_cast<float>(dx * 0.0007963267107332633 - dy * 0.9999996829318346);
  const float py = static_cast<float>(dx * 0.9999996829318346 + dy * 0.0007963267107332633);
  for (int i = 0; i < 7; ++i) {
    const float a = static_cast<float>(in[i].x);
    const float b = static_cast<float>(flip ? -in[i].y : in[i].y);
    // For the edge (0,0) to (0,100), (px, py) is about (-100, 0.08), so template point (50, 25)
    // lands at (-25, 50), left of the downward edge; flip puts it at (25, 50).
    const float x = static_cast<float>(x0) + static_cast<float>(dx) * a / 100.0f + (b / 100.0f) * px;
    const float y = static_cast<float>(y0) + static_cast<float>(dy) * a / 100.0f + (b / 100.0f) * py;
    out[i] = {static_cast<int>(x), static_cast<int>(y)};
  }
}

void CUT_LAYOUT::Sanitise(int w, int h) {
  if (Min < kMinPieces || Min > kMaxMinPieces) {
    std::fprintf(stderr, "cut: piece count %d along the short side is out of range, using %d\n", Min,
                 ClampInt(Min, kMinPieces, kMaxMinPieces));
    Min = ClampInt(Min, kMinPieces, kMaxMinPieces);
  }
  if (!(distort >= 0.0f)) {  // negative or NaN
    std::fprintf(stderr, "cut: deformation %g is invalid, cutting straight\n", static_cast<double>(distort));
    distort = 0.0f;
  }
  if (!(aspect > 0.0f && aspect <= 1.0f)) {  // zero, negative, above 1, infinite or NaN
    // Compute has already turned away a picture below the least size, so w and h are positive
    // here.
    const float own = static_cast<float>(w < h ? w : h) / static_cast<float>(w > h ? w : h);
    std::fprintf(stderr, "cut: aspect %g is invalid, using the picture's own %g\n", static_cast<double>(aspect),
                 static_cast<double>(own));
    aspect = own;
  }
}

void CUT_LAYOUT::ComputeGrid(int w, int h) {
  const CUT_GRID asked = CUT_GRID::ForShortSide(w, h, Min, aspect);
  // asked serves only the log: OfCut shrinks the grid when it would pass CUT_GRID::Largest or make
  // cells under kMinCellPixels.
  const CUT_GRID grid = CUT_GRID::OfCut(w, h, Min, aspect);
  if (grid.cols != asked.cols || grid.rows != asked.rows)
    std::fprintf(stderr, "cut: a %d x %d grid is more than a %d x %d picture is cut into, cut %d x %d\n", asked.cols,
                 asked.rows, w, h, grid.cols, grid.rows);
  cols = grid.cols;
  rows = grid.rows;
  // Rounded: 1000 px over 7 columns gives 142.86, so 143; the lattice pins the last corners to w
  // and h whatever the cells add up to.
  cellW = static_cast<int>(static_cast<float>(w) / static_cast<float>(cols) + 0.5f);
  cellH = static_cast<int>(static_cast<float>(h) / static_cast<float>(rows) + 0.5f);
  f = (distort < 1.0f ? distort : 1.0f) / 5.0f;
}

void CUT_LAYOUT::ComputeLattice(int w, int h) {
  lattice.assign(static_cast<size_t>((rows + 1) * (cols + 1)), CUT_POINT{0, 0});
  const float reach = static_cast<float>(cellW) * f;  // cellW for both axes, as the cut has always done
  for (int row = 0; row <= rows; ++row) {
    for (int col = 0; col <= cols; ++col) {
      const int i = row * (cols + 1) + col;
      float d = 0.0f;
      // The scaled hash lies in [0, 0.9999], so a corner moves less than reach: cellW 100 and f
      // 0.1 give at most 9.999 px.
      if (f != 0.0f) d = (static_cast<float>(JRANDOM::Hash15(i) % 10000) * 0.0001f) * reach;
      const float sign = JRANDOM::HashBit(i) == 0 ? 1.0f : -1.0f;
      CUT_POINT& p = Corner(row, col);
      p.x = static_cast<int>(static_cast<float>(cellW * col) + sign * d);
      p.y = static_cast<int>(static_cast<float>(cellH * row) + sign * d);
      // Both axes take the same signed offset, so a corner slides along the cell diagonal; border
      // corners are then pinned only on the axis that crosses the border.
      if (col == cols) p.x = w;
      if (row == rows) p.y = h;
      if (col == 0) p.x = 0;
      if (row == 0) p.y = 0;
    }
  }
}

void CUT_LAYOUT::ComputeEdges() {
  edges.clear();
  // Vertical edges come first, then horizontal, and k counts across both loops, so edge index k
  // and its flip bit HashBit(k) stay paired.
  edges.reserve(static_cast<size_t>((cols - 1) * rows + (rows - 1) * cols));
  contours.assign(static_cast<size_t>(cols * rows * kContourPoints), CUT_POINT{0, 0});
  CUT_POINT tab[7];
  GetTabTemplate(tab);
  const int halfW = cellW / 2;
  const int halfH = cellH / 2;
  auto rel = [this](CUT_POINT p, int col, int row) {
    const CUT_POINT c = CellCentre(col, row);
    return CUT_POINT{p.x - c.x, p.y - c.y};
  };
  int k = 0;
  for (int c = 1; c <= cols - 1; ++c) {
    for (int r = 1; r <= rows; ++r, ++k) {
      CUT_EDGE e;
      e.start = Corner(r - 1, c);
      e.end = Corner(r, c);
      MapTabToEdge(e.start.x, e.start.y, e.end.x, e.end.y, tab, e.points, JRANDOM::HashBit(k) == 0);
      edges.push_back(e);
      // Contours run clockwise on screen with corners at 0, 6, 12 and 18: top 1..5, right 7..11,
      // bottom 13..17, left 19..23. This edge is the right side of the cell to its left and, read
      // backwards, the left side of the cell to its right.
      CUT_POINT* left = ContourOf(c - 1, r - 1);
      CUT_POINT* right = ContourOf(c, r - 1);
      left[6] = rel(e.start, c - 1, r - 1);
      for (int j = 1; j <= 5; ++j) left[6 + j] = rel(e.points[j], c - 1, r - 1);
      left[12] = rel(e.end, c - 1, r - 1);
      right[0] = rel(e.start, c, r - 1);
      for (int j = 1; j <= 5; ++j) right[24 - j] = rel(e.points[j], c, r - 1);
      right[18] = rel(e.end, c, r - 1);
      // The outer side of the first and last column has no edge, so it is written straight at
      // -halfW or +halfW, its inner points at the centre's height.
      if (c == 1) {
        const int cy = CellCentre(0, r - 1).y;
        left[18] = {-halfW, Corner(r, 0).y - cy};
        for (int j = 19; j <= 23; ++j) left[j] = {-halfW, 0};
        left[0] = {-halfW, Corner(r - 1, 0).y - cy};
      }
      if (c == cols - 1) {
        const int cy = CellCentre(c, r - 1).y;
        right[6] = {halfW, Corner(r - 1, cols).y - cy};
        for (int j = 7; j <= 11; ++j) right[j] = {halfW, 0};
        right[12] = {halfW, Corner(r, cols).y - cy};
      }
    }
  }
  for (int r = 1; r <= rows - 1; ++r) {
    for (int c = 1; c <= cols; ++c, ++k) {
      CUT_EDGE e;
      e.start = Corner(r, c - 1);
      e.end = Corner(r, c);
      MapTabToEdge(e.start.x, e.start.y, e.end.x, e.end.y, tab, e.points, JRANDOM::HashBit(k) == 0);
      edges.push_back(e);
      CUT_POINT* upper = ContourOf(c - 1, r - 1);
      CUT_POINT* lower = ContourOf(c - 1, r);
      for (int j = 1; j <= 5; ++j) upper[18 - j] = rel(e.points[j], c - 1, r - 1);
      for (int j = 1; j <= 5; ++j) lower[j] = rel(e.points[j], c - 1, r);
      // The outer side of the top and bottom row is five points at its midpoint, so the corners
      // alone draw it straight.
      if (r == 1)
        for (int j = 1; j <= 5; ++j) upper[j] = {0, -halfH};
      if (r == rows - 1)
        for (int j = 13; j <= 17; ++j) lower[j] = {0, halfH};
    }
  }
}

bool CUT_LAYOUT::Compute(int w, int h) {
  width = w;
  height = h;
  cols = rows = cellW = cellH = 0;
  lattice.clear();
  edges.clear();
  contours.clear();
  if (w < kMinPieces * CUT_GRID::kMinCellPixels || h < kMinPieces * CUT_GRID::kMinCellPixels) {
    std::fprintf(stderr, "cut: a %d x %d picture is too small to cut\n", w, h);
    return false;
  }
  // Order matters: the grid needs sanitised inputs, the lattice needs cols, rows, cellW and f, and
  // the edges need the lattice.
  Sanitise(w, h);
  ComputeGrid(w, h);
  ComputeLattice(w, h);
  ComputeEdges();
  return true;
}

// Room for the tabs and the lattice's wobble, on every side of the cell (both margins on both axes).
int CUT_LAYOUT::BitmapMargins() const {
  // cellW = cellH = 100 and f = 0.1 give 2*10 + 2*30 = 80, so a 180 x 180 bitmap.
  return 2 * static_cast<int>(static_cast<float>(cellW) * f) + 2 * static_cast<int>(static_cast<float>(cellH) * 0.3f);
}

int CUT_LAYOUT::BitmapWidth() const { return cellW + BitmapMargins(); }

int CUT_LAYOUT::BitmapHeight() const { return cellH + BitmapMargins(); }

CUT_POINT CUT_LAYOUT::SeedOf(int col, int row) const {
  const CUT_POINT* p = Contour(col, row);
  const CUT_POINT c = CellCentre(col, row);
  // Points 7, 23, 1 and 13 are each side's tab point 1, on the straight edge 48% along, or a
  // border side's midpoint, so no tab shifts the seed.
  return {c.x + (p[7].x + p[23].x) / 2, c.y + (p[1].y + p[13].y) / 2};
}

}  // namespace GAME
