#include "board/cut_grid.h"

#include <algorithm>
#include <cmath>

namespace GAME {

namespace {

// The smaller side over the larger, as a 32-bit float.
float ShapeOf(int w, int h) { return static_cast<float>(std::min(w, h)) / static_cast<float>(std::max(w, h)); }

// The most book pieces a picture of shape a takes: the largest short side's count by as many as that gives
// along the long side.
double MostBookCount(float a) {
  constexpr int most = PIECE_COUNT_RANGE::kMost;
  return static_cast<double>(most) * std::max<double>(most, std::floor(most / a));
}

// The narrowest aspect a book grid of a w x h picture has at any count: a small count rounds its sides
// coarsely (5 x 3 for 16 pieces on a 4 : 3 picture), so it may lie well below the picture's own shape.
float NarrowestBookAspect(int w, int h) {
  const double most = std::min<double>(MostBookCount(ShapeOf(w, h)), CUT_GRID::kMostBookCountLooked);
  float narrowest = 1.0f;
  for (int count = 1; count <= static_cast<int>(most); ++count)
    narrowest = std::min(narrowest, CUT_GRID::ForCount(w, h, count).aspect);
  return narrowest;
}

}  // namespace

CUT_GRID CUT_GRID::ForCount(int w, int h, int count) {
  if (w <= 0 || h <= 0) w = h = 1;
  const bool landscape = w > h;
  if (count <= 0) count = kDefaultCount;
  const float a = ShapeOf(w, h);
  const double most = MostBookCount(a);
  if (count > most) count = static_cast<int>(most);

  const float t = static_cast<float>(static_cast<double>(a) * 4.0 * count);
  const float s = static_cast<float>(std::sqrt(static_cast<double>(t)) / static_cast<double>(a + a));
  int p = static_cast<int>(static_cast<double>(s) + 0.5);  // along the longer side
  p = std::max(p, 1);
  int q = static_cast<int>(static_cast<double>(count) / p + 0.5);
  p = std::max(p, PIECE_COUNT_RANGE::kLeast);
  q = std::max(q, PIECE_COUNT_RANGE::kLeast);

  CUT_GRID g;
  g.cols = landscape ? std::max(p, q) : std::min(p, q);
  g.rows = landscape ? std::min(p, q) : std::max(p, q);
  g.aspect = static_cast<float>(std::min(p, q)) / static_cast<float>(std::max(p, q));
  return g;
}

CUT_GRID CUT_GRID::ForShortSide(int w, int h, int shortSide, float aspect) {
  // Bounded before the conversion: a tiny aspect would overflow the count.
  constexpr float kLongest = 1 << 24;
  const float alongF = static_cast<float>(shortSide) / aspect + 0.5f;
  const int along = alongF < kLongest ? static_cast<int>(alongF) : static_cast<int>(kLongest);
  CUT_GRID g;
  g.cols = h < w ? along : shortSide;
  g.rows = h < w ? shortSide : along;
  g.aspect = aspect;
  return g;
}

float CUT_GRID::AspectOf(int shortSide, int longSide) {
  return static_cast<float>(shortSide) / static_cast<float>(longSide);
}

CUT_GRID CUT_GRID::Largest(int w, int h) {
  if (w <= 0 || h <= 0) return CUT_GRID();
  return ForShortSide(w, h, PIECE_COUNT_RANGE::kMost, NarrowestBookAspect(w, h));
}

CUT_GRID CUT_GRID::OfCut(int w, int h, int shortSide, float aspect) {
  constexpr int least = PIECE_COUNT_RANGE::kLeast;
  if (w < least * kMinCellPixels || h < least * kMinCellPixels) return CUT_GRID();
  CUT_GRID g = ForShortSide(w, h, std::clamp(shortSide, least, PIECE_COUNT_RANGE::kMost), aspect);
  const CUT_GRID most = Largest(w, h);
  const int maxCols = std::max(least, std::min(w / kMinCellPixels, most.cols));
  const int maxRows = std::max(least, std::min(h / kMinCellPixels, most.rows));
  g.cols = std::clamp(g.cols, least, maxCols);
  g.rows = std::clamp(g.rows, least, maxRows);
  return g;
}

}  // namespace GAME
