#pragma once
// What a finished puzzle adds to its player: the totals (pieces joined, score, play time, puzzles finished)
// and the seven trophy levels, raised against config.xml's trophy thresholds.

#include <cstdint>

struct PUZZLE_PLAYER_PROFILE;

// The finished puzzle as the totals and trophies see it.
struct FINISH_FACTS {
  double piecesJoined = 0;  // the frame group's pieces ("regFinishP")
  double score = 0;
  double playSeconds = 0;
  int pieces = 0;  // cols × rows
  int fastJoins = 0;
  bool pocketUsed = false;
  bool hintUsed = false;
  bool sortUsed = false;
};

// Trophy indices, in the order of the player record's level bytes.
enum TROPHY : int {
  TROPHY_PIECES_JOINED = 0,
  TROPHY_SCORE = 1,
  TROPHY_PUZZLE_SIZE = 2,
  TROPHY_PLAY_TIME = 3,
  TROPHY_FINISHED = 4,
  TROPHY_FAST_JOINS = 5,
  TROPHY_HARD_MODE = 6,
  TROPHY_COUNT = 7,
};

// The fewest pieces a puzzle needs to count for the hard-mode trophy.
constexpr int kHardModePieces = 200;

// Adds the puzzle to the player's totals, each saturating at its largest value (a negative or non-finite
// figure adds nothing), and, when trophies are on, raises the levels. reached[i] is the level set for
// trophy i by this puzzle, 0 when none was.
void AddFinishedPuzzle(PUZZLE_PLAYER_PROFILE& player, const FINISH_FACTS& facts, bool trophiesOn,
                       int32_t reached[TROPHY_COUNT]);

// Puts the player's totals and trophy levels back as `before` holds them: a finish that could not be recorded
// counts nothing, not even in memory.
void TakeBackFinish(PUZZLE_PLAYER_PROFILE& player, const PUZZLE_PLAYER_PROFILE& before);
