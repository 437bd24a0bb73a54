#pragma once
// How many pieces a cut may have along the picture's shorter side ("Min"); no side of the grid has fewer than
// the least of them. The cut, the .pzl reader, the book's grid and the difficulty panel all keep to this one
// range.

namespace GAME {

struct PIECE_COUNT_RANGE {
  static constexpr int kLeast = 2;
  static constexpr int kMost = 15;  // the largest grid the difficulty panel offers

  static constexpr bool Contains(int n) { return n >= kLeast && n <= kMost; }
};

}  // namespace GAME
