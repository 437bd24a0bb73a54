#pragma once
// The record of one finished puzzle. The play field fills one at the finish for the win dialog; the controller
// fills one per row of the player's results file for the score board (which leaves the date, the hours, the
// two counters, the rotation flag and the levels 0, and counts every minute of play in minutes).

#include <cstdint>

struct PUZZLE_RESULT {
  static constexpr int kLevelCount = 7;

  int32_t day = 0;    // of the month of the finish, local time
  int32_t month = 0;  // 1 to 12
  int32_t year = 0;   // four digits
  int32_t hours = 0;  // play time
  int32_t minutes = 0;
  int32_t seconds = 0;
  int32_t pieces = 0;  // columns x rows
  int32_t score = 0;
  int32_t factorSum = 0;  // the play field's "regPf"
  int32_t hints = 0;      // the play field's "regH"
  int32_t rotation = 0;   // 1 when pieces could be turned
  // The trophy levels newly reached with this puzzle, 0 where none, in the order of the player record's level
  // bytes: pieces joined, total score, puzzle size, play time, finished puzzles, fast joins, hard mode.
  int32_t levels[kLevelCount] = {};
};

static_assert(sizeof(PUZZLE_RESULT) == 18 * sizeof(int32_t), "a puzzle result is eighteen 32-bit integers");
