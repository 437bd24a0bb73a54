// The grid a book picture is cut into.
#include <gtest/gtest.h>

#include "shell/frame_grid.h"

TEST(FrameGrid, Table) {
  const struct {
    const char* what;
    int w, h, count, shortSide;
    int columns, rows, pieces, minSide;
  } cases[] = {
      {"4:3 landscape, 48", 400, 300, 48, 0, 8, 6, 48, 6},
      {"4:3 landscape, amount missing", 400, 300, 0, 0, 4, 3, 12, 3},
      {"square counts as portrait", 300, 300, 48, 0, 7, 7, 49, 7},
      {"3:4 portrait, 48", 300, 400, 48, 0, 6, 8, 48, 6},
      {"count that does not factor", 400, 300, 50, 0, 8, 6, 48, 6},
      {"negative amount", 400, 300, -5, 0, 4, 3, 12, 3},
      {"tiny amount keeps two a side", 400, 300, 1, 0, 2, 2, 4, 2},
      {"very wide thumbnail", 2000, 30, 12, 0, 28, 2, 56, 2},
      {"very tall thumbnail", 30, 2000, 12, 0, 2, 28, 56, 2},
      {"thumbnail without size", 0, 0, 12, 0, 3, 4, 12, 3},
      {"huge amount is clamped", 400, 300, 2000000000, 0, 20, 15, 300, 15},
      {"saved puzzle, landscape", 400, 300, 48, 6, 8, 6, 48, 6},
      {"saved puzzle, portrait", 300, 400, 48, 6, 6, 8, 48, 6},
      {"saved puzzle, short side above count", 400, 300, 3, 5, 5, 2, 3, 5},
  };
  for (const auto& c : cases) {
    const FRAME_GRID g = FRAME_GRID::Compute(c.w, c.h, c.count, c.shortSide);
    EXPECT_EQ(g.columns, c.columns) << c.what;
    EXPECT_EQ(g.rows, c.rows) << c.what;
    EXPECT_EQ(g.count, c.pieces) << c.what;
    EXPECT_EQ(g.shortSide, c.minSide) << c.what;
    EXPECT_FLOAT_EQ(g.aspect, float(std::min(g.columns, g.rows)) / float(std::max(g.columns, g.rows))) << c.what;
  }
}
