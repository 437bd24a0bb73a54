#pragma once
// Which grid of pieces a picture is cut into, decided here and nowhere else:
// - a book picture's grid for its piece count, from the picture's shape (its thumbnail has the same shape);
// - the cut's grid: Min pieces along the picture's shorter side, and along the longer side as many as the
//   aspect the cut is handed gives. The difficulty panel hands it the book grid's aspect, so the same Min cuts
//   one picture into more pieces than another of the same shape when their book counts differ;
// - from those two, the largest grid the game cuts a picture into: the most pieces along the short side at
//   the narrowest aspect any book count gives the picture's shape. The cut never goes beyond it, and a save
//   within it is resumed.

#include "board/piece_count_range.h"

namespace GAME {

struct CUT_GRID {
  static constexpr int kDefaultCount = 12;  // a book picture without a count
  static constexpr int kMinCellPixels = 4;  // a narrower cell cannot hold a piece's outline and fill
  // The largest book count looked at for the narrowest aspect: far beyond any save (kPzlMaxPieces) and any
  // ordinary picture's largest book count, so only a picture thinner than about 1 : 440 is looked at in part.
  static constexpr int kMostBookCountLooked = 100000;

  int cols = 0;
  int rows = 0;
  float aspect = 0.0f;  // the smaller side's count over the larger side's

  int Count() const { return cols * rows; }
  int ShortSide() const { return cols < rows ? cols : rows; }

  // The grid of a w x h book picture with about `count` pieces (0 or less: kDefaultCount), in the picture's
  // shape; a count above the most the short side's largest count gives for that shape is lowered to it. A
  // picture without size counts as square.
  static CUT_GRID ForCount(int w, int h, int count);
  // The cut's grid on a w x h picture: shortSide pieces along the shorter side (a square one counts as
  // portrait), shortSide / aspect rounded along the longer; aspect within (0, 1]. Not bounded by the picture.
  static CUT_GRID ForShortSide(int w, int h, int shortSide, float aspect);
  // The aspect that cuts shortSide by longSide pieces: a save's grid stands for it.
  static float AspectOf(int shortSide, int longSide);
  // The largest grid the game cuts a w x h picture into; empty for a picture without size.
  static CUT_GRID Largest(int w, int h);
  // What the cut makes of shortSide and aspect on a w x h picture: ForShortSide, kept within Largest and to
  // cells of at least kMinCellPixels (never fewer than PIECE_COUNT_RANGE::kLeast a side). Empty for a picture
  // too small to cut at all.
  static CUT_GRID OfCut(int w, int h, int shortSide, float aspect);
};

}  // namespace GAME
