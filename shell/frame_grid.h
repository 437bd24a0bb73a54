#pragma once
// The grid of pieces (columns x rows) that a picture of the book is cut into, from its thumbnail's size and
// its piece count (the board's CUT_GRID::ForCount decides it), or a saved puzzle's from its count and Min. The
// play field cuts exactly this grid when the picture is started, and the cut preview its aspect.

#include "board/cut_grid.h"
#include "board/piece_count_range.h"

struct FRAME_GRID {
  // The largest number of pieces along the shorter side that the difficulty panel offers; a count from the
  // book is kept within what that allows for the picture's shape.
  static constexpr int kMaxShortSide = GAME::PIECE_COUNT_RANGE::kMost;
  static constexpr int kMinSide = GAME::PIECE_COUNT_RANGE::kLeast;
  static constexpr int kDefaultCount = GAME::CUT_GRID::kDefaultCount;

  int columns = 0;
  int rows = 0;
  float aspect = 0.0f;  // smaller grid dimension / larger
  int count = 0;        // columns x rows for book pictures
  int shortSide = 0;    // "Min": pieces along the shorter side

  // width, height: the thumbnail's image size. shortSide 0 (book pictures) computes the grid from the
  // picture's shape; a saved puzzle's shortSide and count give it directly.
  static FRAME_GRID Compute(int width, int height, int count, int shortSide);
};
