#include "shell/frame_grid.h"

#include <algorithm>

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
  if (count <= 0) count = kDefaultCount;
  if (shortSide > 0) return FromShortSide(width > height, count, shortSide);
  // A book picture: the grid the board decides for its count, which the preview and the cut go on from.
  const GAME::CUT_GRID grid = GAME::CUT_GRID::ForCount(width, height, count);
  FRAME_GRID g;
  g.columns = grid.cols;
  g.rows = grid.rows;
  g.count = grid.Count();
  g.aspect = grid.aspect;
  g.shortSide = grid.ShortSide();
  return g;
}
