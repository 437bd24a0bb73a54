/*
 * Adds one finished puzzle to a player record. AddFinishedPuzzle saturates the four totals, then,
 * with trophies on, RaiseLevels reads the new totals and this puzzle's facts to set the seven
 * trophy levels and report the changed ones in reached. TakeBackFinish restores exactly those
 * fields from a copy taken before the call.
 */
#include "board/finish_totals.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"

namespace {

void AddSaturating(uint32_t& total, double value) {
  if (!std::isfinite(value) || value <= 0.0) return;
  // Fractions are dropped and the sum is taken in double, so it cannot wrap: a total of 4294967290
  // plus 10.7 gives 4294967300, which is capped at 4294967295.
  const double sum = static_cast<double>(total) + std::trunc(value);
  constexpr double kMax = std::numeric_limits<uint32_t>::max();
  total = sum >= kMax ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(sum);
}

// How many thresholds the value has reached: 0 below the first, k from the last of k.
int LevelOf(int64_t value, std::initializer_list<int> thresholds) {
  // Counting stops at the first threshold not reached, so thresholds must ascend: 150 against
  // {100, 200, 300} gives 1.
  int level = 0;
  for (int t : thresholds)
    if (value >= t)
      ++level;
    else
      break;
  return level;
}

struct LEVELS {
  PUZZLE_PLAYER_PROFILE& player;
  int32_t* reached;

  // Kept levels follow the totals both ways; best-of levels only rise.
  void SetWhenDifferent(int trophy, int level) {
    if (player.trophyLevels[trophy] == level) return;
    player.trophyLevels[trophy] = static_cast<uint8_t>(level);
    reached[trophy] = level;
  }
  void SetWhenHigher(int trophy, int level) {
    if (level <= player.trophyLevels[trophy]) return;
    player.trophyLevels[trophy] = static_cast<uint8_t>(level);
    reached[trophy] = level;
  }
};

void RaiseLevels(PUZZLE_PLAYER_PROFILE& player, const FINISH_FACTS& facts, int32_t reached[TROPHY_COUNT]) {
  const GAME_CATALOGUE::TROPHY_LEVELS& t = GAME_CATALOGUE::trophy_levels;
  LEVELS levels{player, reached};
  levels.SetWhenDifferent(
      TROPHY_PIECES_JOINED,
      LevelOf(player.piecesJoined, {t.collector_1, t.collector_2, t.collector_3, t.collector_4, t.collector_5}));
  levels.SetWhenDifferent(TROPHY_SCORE,
                          LevelOf(player.totalScore, {t.jigsaw_master_1, t.jigsaw_master_2, t.jigsaw_master_3}));
  // Puzzle size and fast joins are judged on this puzzle alone, so they only rise, and a level of
  // 0 leaves them as they are.
  const int size = LevelOf(facts.pieces, {t.endurence_1, t.endurence_2, t.endurence_3, t.endurence_4});
  if (size > 0) levels.SetWhenHigher(TROPHY_PUZZLE_SIZE, size);
  levels.SetWhenDifferent(TROPHY_PLAY_TIME,
                          LevelOf(player.totalTime, {t.meditation_1, t.meditation_2, t.meditation_3, t.meditation_4}));
  levels.SetWhenDifferent(TROPHY_FINISHED, LevelOf(player.finishedCount, {t.inconstancy_1, t.inconstancy_2,
                                                                          t.inconstancy_3, t.inconstancy_4}));
  const int fast = LevelOf(facts.fastJoins, {t.sage_1, t.sage_2, t.sage_3, t.sage_4, t.sage_5, t.sage_6});
  if (fast > 0) levels.SetWhenHigher(TROPHY_FAST_JOINS, fast);
  const bool hard = facts.pieces >= kHardModePieces && !facts.pocketUsed && !facts.hintUsed && !facts.sortUsed;
  if (hard) levels.SetWhenHigher(TROPHY_HARD_MODE, 1);
}

}  // namespace

void AddFinishedPuzzle(PUZZLE_PLAYER_PROFILE& player, const FINISH_FACTS& facts, bool trophiesOn,
                       int32_t reached[TROPHY_COUNT]) {
  // Cleared even when trophies are off, so reached never carries a previous puzzle's levels.
  for (int i = 0; i < TROPHY_COUNT; ++i) reached[i] = 0;
  AddSaturating(player.piecesJoined, facts.piecesJoined);
  AddSaturating(player.totalScore, facts.score);
  AddSaturating(player.totalTime, facts.playSeconds);
  AddSaturating(player.finishedCount, 1.0);
  // Runs after the additions, because the kept levels read the player's new totals.
  if (trophiesOn) RaiseLevels(player, facts, reached);
}

void TakeBackFinish(PUZZLE_PLAYER_PROFILE& player, const PUZZLE_PLAYER_PROFILE& before) {
  player.piecesJoined = before.piecesJoined;
  player.totalScore = before.totalScore;
  player.totalTime = before.totalTime;
  player.finishedCount = before.finishedCount;
  for (int i = 0; i < TROPHY_COUNT; ++i) player.trophyLevels[i] = before.trophyLevels[i];
}
