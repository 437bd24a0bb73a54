#pragma once
// The small badge at a thumbnail's lower right: the piece count and a rotation icon, and optionally (saved
// puzzles) the completion percent at the upper right.
#include <cstdint>

class FRAME;

class FRAME_BADGE {
 public:
  FRAME_BADGE(int count, int percent, uint8_t rotation);
  void SetPercent(int percent);
  void Draw(const FRAME& frame) const;

  int percent;  // -1: none
  int count;
  uint8_t rotation;
  int height = 0;        // text height of "9990" + 8
  int countWidth = 0;    // text width of "9990" + 25
  int percentWidth = 0;  // 0 without a percent
};
