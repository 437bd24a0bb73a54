#include "shell/frame_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// The saved puzzle keeps its own count and Min; only the grid is derived.
FRAME_GRID FromShortSide(bool landscape, int count, int shortSide) {
  FRAME_GRID g;
  g.count = count;
  g.shortSide = shortSide;
  const int q = count / shortSide;
  g.columns = landscape ? std::max(shortSide, q) : std::min(shortSide, q);
  g.rows = landscape ? std::min(shortSide, q) : std::max(shortSide, q);
  g.columns = std::max(g.columns, FRAME_GRID::kMinSide);
  g.rows = std::max(g.rows, FRAME_GRID::kMinSide);
  g.aspect = landscape ? static_cast<float>(g.rows) / g.columns : static_cast<float>(g.columns) / g.rows;
  return g;
}

}  // namespace

FRAME_GRID FRAME_GRID::Compute(int width, int height, int count, int shortSide) {
  if (width <= 0 || height <= 0) width = height = 1;  // a thumbnail without size counts as square
  const bool landscape = width > height;
  if (count <= 0) count = kDefaultCount;
  if (shortSide > 0) return FromShortSide(landscape, count, shortSide);

  const float a = static_cast<float>(std::min(width, height)) / static_cast<float>(std::max(width, height));
  // No more pieces than the panel's largest setting gives for this shape.
  const double maxCount =
      static_cast<double>(kMaxShortSide) * std::max<double>(kMaxShortSide, std::floor(kMaxShortSide / a));
  if (count > maxCount) count = static_cast<int>(maxCount);

  const float t = static_cast<float>(static_cast<double>(a) * 4.0 * count);
  const float s = static_cast<float>(std::sqrt(static_cast<double>(t)) / static_cast<double>(a + a));
  int p = static_cast<int>(static_cast<double>(s) + 0.5);  // along the longer side
  p = std::max(p, 1);
  int q = static_cast<int>(static_cast<double>(count) / p + 0.5);
  p = std::max(p, kMinSide);
  q = std::max(q, kMinSide);

  FRAME_GRID g;
  g.columns = landscape ? std::max(p, q) : std::min(p, q);
  g.rows = landscape ? std::min(p, q) : std::max(p, q);
  g.count = g.columns * g.rows;
  g.aspect = static_cast<float>(std::min(p, q)) / static_cast<float>(std::max(p, q));
  g.shortSide = std::min(g.columns, g.rows);
  return g;
}
