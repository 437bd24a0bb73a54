#pragma once
// The play field's last hit test, kept so that a mouse standing still over a still table is not tested again in
// every pass (a test walks the outline of every piece down to the one hit). What a test depends on is its point
// and, for every piece in draw order, the piece, its outline (which turns with it), where that outline lies and
// whether the piece can be hit at all; the answer kept stands only while every one of them is as it was.
//
//     std::vector<HIT_MEMO::TARGET>& targets = memo.Begin(x, y);
//     for (...) targets.push_back({piece, piece->outlineSerial, at.x, at.y, hittable});
//     int answer = 0;
//     if (!memo.Recall(answer)) { ...test the targets...; memo.Keep(answer); }
#include <cstdint>
#include <vector>

class PUZZLE_PIECE;

class HIT_MEMO {
 public:
  struct TARGET {
    const PUZZLE_PIECE* piece;
    uint32_t outline;  // PUZZLE_PIECE::outlineSerial
    int x, y;          // where the outline is tested
    bool hittable;
    bool operator==(const TARGET& o) const {
      return piece == o.piece && outline == o.outline && x == o.x && y == o.y && hittable == o.hittable;
    }
  };

  // A test at (x, y): the caller fills the list it returns with the pieces in draw order.
  std::vector<TARGET>& Begin(int x, int y);
  // The answer kept from a test of the same point and the same targets; false when the test must be made.
  bool Recall(int& answer) const;
  void Keep(int answer);
  int TestsMade() const { return m_tests; }  // tests not answered from memory

 private:
  std::vector<TARGET> m_now, m_kept;
  int m_x = 0, m_y = 0, m_keptX = 0, m_keptY = 0;
  int m_answer = 0;
  bool m_valid = false;
  int m_tests = 0;
};
