// The grid a book picture is cut into, and the range of piece counts it shares with the cut and its readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/cut_layout.h"
#include "board/pzl_document.h"
#include "shell/difficulty_panel.h"
#include "shell/frame_grid.h"

TEST(FrameGrid, Table) {
  // Each row gives the picture's size, the piece count asked for and a saved short side, then the
  // grid expected back; the rows with short side 0 stand for a fresh book picture, the others for
  // a saved puzzle.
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
  // Every row is checked on its own, and its label goes with each failure so the row that broke is
  // named.
  for (const auto& c : cases) {
    // A count that does not factor drops to a grid that fits: asking for 50 on 400 x 300 gives 8 x
    // 6, so 48 pieces.
    const FRAME_GRID g = FRAME_GRID::Compute(c.w, c.h, c.count, c.shortSide);
    EXPECT_EQ(g.columns, c.columns) << c.what;
    EXPECT_EQ(g.rows, c.rows) << c.what;
    EXPECT_EQ(g.count, c.pieces) << c.what;
    EXPECT_EQ(g.shortSide, c.minSide) << c.what;
    // The aspect is the shorter side over the longer, so an 8 x 6 grid should give 0.75.
    EXPECT_FLOAT_EQ(g.aspect, float(std::min(g.columns, g.rows)) / float(std::max(g.columns, g.rows))) << c.what;
  }
}

// The cut, the .pzl reader, the book's grid and the difficulty panel keep to one range of pieces along the
// short side: a value one past either end is what each of them refuses or pulls back.
TEST(PieceCountRange, EveryReaderKeepsToIt) {
  using GAME::PIECE_COUNT_RANGE;
  // A one-element save whose Min is the value under test and whose piece_amount is its square,
  // with a picture pack that is in the list of known packs.
  const auto parses = [](int min) {
    const std::string text = "<Save ImgAdr=\"pictures/p.jpg\" ImgPkAdr=\"DATA/low\" Min=\"" + std::to_string(min) +
                             "\" piece_amount=\"" + std::to_string(min * min) + "\" />";
    GAME::PZL_FILE file;
    std::string why;
    return GAME::ParsePzl(text.data(), text.size(), {"DATA/low"}, true, file, why);
  };
  // Both ends of the range are accepted, and one past either end is refused.
  EXPECT_FALSE(parses(PIECE_COUNT_RANGE::kLeast - 1));
  EXPECT_TRUE(parses(PIECE_COUNT_RANGE::kLeast));
  EXPECT_TRUE(parses(PIECE_COUNT_RANGE::kMost));
  EXPECT_FALSE(parses(PIECE_COUNT_RANGE::kMost + 1));

  const struct {
    int min, kept;
  } cuts[] = {{PIECE_COUNT_RANGE::kLeast - 1, PIECE_COUNT_RANGE::kLeast},
              {PIECE_COUNT_RANGE::kMost + 1, PIECE_COUNT_RANGE::kMost}};
  // The cut pulls an out-of-range Min back to the nearer end, both in Min itself and in the
  // shorter side of its square grid.
  for (const auto& c : cuts) {
    GAME::CUT_LAYOUT layout;
    layout.Min = c.min;
    ASSERT_TRUE(layout.Compute(400, 400));
    EXPECT_EQ(layout.Min, c.kept) << c.min;
    EXPECT_EQ(std::min(layout.cols, layout.rows), c.kept) << c.min;
  }

  EXPECT_EQ(FRAME_GRID::Compute(400, 400, 1000000, 0).shortSide, PIECE_COUNT_RANGE::kMost);
  EXPECT_EQ(FRAME_GRID::Compute(400, 400, 1, 0).shortSide, PIECE_COUNT_RANGE::kLeast);
  // The panel's smallest choice sits above the range's least, while its largest is the range's
  // most.
  EXPECT_GT(DIFFICULTY_PANEL::kMinPieces, PIECE_COUNT_RANGE::kLeast);
  EXPECT_EQ(DIFFICULTY_PANEL::kMaxPieces, PIECE_COUNT_RANGE::kMost);
}
