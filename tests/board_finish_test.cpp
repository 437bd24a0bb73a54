// Finishing a puzzle: the player's totals and trophy levels, the finishing sparkles and the events the play
// field reports until the win dialog closes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "board/finish_totals.h"
#include "board/jdialogwin.h"
#include "board/pieces_pocket.h"
#include "board/puzzle_pieces_steps.h"
#include "board/puzzle_result.h"
#include "board/trofei.h"
#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "engine/jinput.h"
#include "tests/board_fixture.h"

using namespace board_test;

namespace {

// Sets every trophy threshold in the global catalogue back to its default and turns trophies on.
// Each test calls it first because the thresholds are shared global state.
void DefaultThresholds() {
// JIGSAW_CFG_TROFY calls the macro once per entry with type, key and default. Only key and default
// are used, giving one assignment per threshold.
#define JIGSAW_TEST_SET_DEFAULT(type, key, def) GAME_CATALOGUE::trophy_levels.key = def;
  JIGSAW_CFG_TROFY(JIGSAW_TEST_SET_DEFAULT)
#undef JIGSAW_TEST_SET_DEFAULT
  GAME_CATALOGUE::settings.trofei_enable = 1;
}

// Facts for a finish of the given piece count. The 600.7 seconds let the tests check that time is
// truncated: totalTime becomes 600, not 601.
FINISH_FACTS Puzzle(int pieces) {
  FINISH_FACTS f;
  f.piecesJoined = pieces;
  f.score = 1000;
  f.playSeconds = 600.7;
  f.pieces = pieces;
  return f;
}

}  // namespace

// Levels come back two ways: reached holds only the levels newly crossed by this call, and
// player.trophyLevels keeps the standing levels.
TEST(FinishTotals, TrophyTable) {
  DefaultThresholds();
  PUZZLE_PLAYER_PROFILE player;
  int32_t reached[TROPHY_COUNT];

  // A 300-piece puzzle without hint, pocket or sort: hard mode, size level 2 (from 100), one finished puzzle.
  AddFinishedPuzzle(player, Puzzle(300), true, reached);
  EXPECT_EQ(player.piecesJoined, 300u);
  EXPECT_EQ(player.totalScore, 1000u);
  EXPECT_EQ(player.totalTime, 600u);
  EXPECT_EQ(player.finishedCount, 1u);
  // Expected levels by trophy index after the first 300-piece finish: hard mode, size level 2 and
  // one finished puzzle, as the comment above says.
  const int first[TROPHY_COUNT] = {2, 0, 2, 0, 1, 0, 1};
  for (int i = 0; i < TROPHY_COUNT; ++i) {
    EXPECT_EQ(reached[i], first[i]) << "trophy " << i;
    EXPECT_EQ(player.trophyLevels[i], first[i]) << "trophy " << i;
  }

  // The same again: nothing new but what the totals crossed.
  AddFinishedPuzzle(player, Puzzle(300), true, reached);
  // A repeat of the same puzzle crosses no new threshold, so reached is zero everywhere while
  // trophyLevels keeps the levels from the first call.
  const int second[TROPHY_COUNT] = {0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < TROPHY_COUNT; ++i) EXPECT_EQ(reached[i], second[i]) << "trophy " << i;

  // A smaller puzzle keeps the size level; hint, pocket or sort each forbid hard mode on a fresh player.
  PUZZLE_PLAYER_PROFILE fresh;
  // Three 250-piece finishes on a fresh player, each using one aid: the hint, then the pocket,
  // then the sort. Each aid alone keeps hard mode at 0.
  for (int used = 0; used < 3; ++used) {
    FINISH_FACTS f = Puzzle(250);
    f.hintUsed = used == 0;
    f.pocketUsed = used == 1;
    f.sortUsed = used == 2;
    AddFinishedPuzzle(fresh, f, true, reached);
    EXPECT_EQ(reached[TROPHY_HARD_MODE], 0);
  }
  // This is fresh's fourth finish: three from the loop plus this one.
  FINISH_FACTS small = Puzzle(12);
  small.fastJoins = 12;  // sage: 10 ≤ 12 < 15 → 2
  AddFinishedPuzzle(fresh, small, true, reached);
  // Twelve pieces reach no size level above the 2 already held, so nothing new is reported and the
  // standing level stays 2.
  EXPECT_EQ(reached[TROPHY_PUZZLE_SIZE], 0);
  EXPECT_EQ(fresh.trophyLevels[TROPHY_PUZZLE_SIZE], 2);
  EXPECT_EQ(reached[TROPHY_FAST_JOINS], 2);
  EXPECT_EQ(reached[TROPHY_FINISHED], 0);  // the fourth puzzle: still level 1 (from 1, next from 5)
  EXPECT_EQ(fresh.trophyLevels[TROPHY_FINISHED], 1);
  EXPECT_EQ(fresh.trophyLevels[TROPHY_HARD_MODE], 0);
}

// With trophies off (third argument false), the totals and finish count still grow. No level is
// reported or stored.
TEST(FinishTotals, TrophiesOffStillCountTheTotals) {
  DefaultThresholds();
  PUZZLE_PLAYER_PROFILE player;
  int32_t reached[TROPHY_COUNT];
  AddFinishedPuzzle(player, Puzzle(300), false, reached);
  EXPECT_EQ(player.finishedCount, 1u);
  EXPECT_EQ(player.piecesJoined, 300u);
  for (int i = 0; i < TROPHY_COUNT; ++i) {
    EXPECT_EQ(reached[i], 0);
    EXPECT_EQ(player.trophyLevels[i], 0);
  }
}

// Each total saturates within uint32 instead of wrapping. Negative, NaN and infinite figures add
// nothing. 1e30, or 20 added to 0xFFFFFFF0, stops at 0xFFFFFFFF. 2.9 adds 2, so 1 becomes 3.
TEST(FinishTotals, DamagedFiguresNeverWrapTheTotals) {
  DefaultThresholds();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct CASE {
    double figure;
    uint32_t before, after;
  } cases[] = {{-500, 100, 100}, {nan, 100, 100},          {inf, 100, 100},
               {-inf, 100, 100}, {1e30, 100, 0xFFFFFFFFu}, {20, 0xFFFFFFF0u, 0xFFFFFFFFu},
               {2.9, 1, 3}};
  for (const CASE& c : cases) {
    PUZZLE_PLAYER_PROFILE player;
    player.totalScore = player.piecesJoined = player.totalTime = c.before;
    FINISH_FACTS f;
    // The same figure feeds score, pieces and time, so one case checks all three totals.
    f.score = f.piecesJoined = f.playSeconds = c.figure;
    int32_t reached[TROPHY_COUNT];
    AddFinishedPuzzle(player, f, true, reached);
    EXPECT_EQ(player.totalScore, c.after) << c.figure;
    EXPECT_EQ(player.piecesJoined, c.after) << c.figure;
    EXPECT_EQ(player.totalTime, c.after) << c.figure;
  }
}

// ---- the finish on a small cut field ---------------------------------------------------------------------

namespace {

// Builds a cut field of 60-pixel pieces. For 3x3 the picture is 180x180 with min 3 and aspect 1.0,
// giving 9 pieces. Buttons are reset first so one left down by an earlier test cannot press the
// field.
std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> Field(int cols, int rows) {
  SetUpGame();
  GetGame()->GetInput()->ResetButtons();
  auto field = MakeCutField({60 * cols, 60 * rows, std::min(cols, rows),
                             static_cast<float>(std::min(cols, rows)) / std::max(cols, rows), 0.0f, 0});
  Settle(*field);
  return field;
}

// Glues each other grid piece to grid piece 0 in turn, so n pieces end as one body after n-1
// glues.
void JoinAll(GAME::PUZZLE_PIECES_SYSTEM& field) {
  for (size_t k = 1; k < field.Pieces().grid.size(); ++k) {
    field.Steps().Counters().regT = 1.0f;
    field.Steps().GluePieces(field.Steps().IndexOf(field.Pieces().grid[0]),
                             field.Steps().IndexOf(field.Pieces().grid[k]));
  }
}

}  // namespace

TEST(Finish, EventsFromTheLastJoinToTheClosedDialog) {
  DefaultThresholds();
  auto field = Field(3, 3);
  PUZZLE_PLAYER_PROFILE player;
  field->Steps().Parts().settings = &player;
  JoinAll(*field);
  // regF falls by one per join. In the input tests 12 pieces with one join leave 11; here 9 pieces
  // in one body leave 1. finishIndex 0 means the finishing sparkles have begun.
  ASSERT_EQ(field->Counters().regF, 1);
  ASSERT_EQ(field->Play().finishIndex, 0);
  MOUSE mouse{*field};
  GetGame()->GetTimer()->SetDelta(1.0f / 60.0f);
  int frames = 0, finished = 0, sparkling = 0;
  std::set<int> sparkled;
  // The 1000-frame cap turns a finish that never opens the dialog into a failure instead of a
  // hang.
  while (!field->Parts().winDialog && frames < 1000) {
    const int event = mouse.Frame();
    ++frames;
    if (field->Play().finishIndex >= 0) {
      ++sparkling;
      sparkled.insert(field->Play().finishIndex);
    }
    // Every frame reports ALL_JOINED except exactly one, which reports FINISHED.
    if (event == GAME::BOARD_EVENT_FINISHED)
      ++finished;
    else
      EXPECT_EQ(event, GAME::BOARD_EVENT_ALL_JOINED) << "frame " << frames;
  }
  ASSERT_NE(field->Parts().winDialog, nullptr);
  EXPECT_EQ(finished, 1);
  // At 60 frames a second, 13 sparkles of about 0.3 s each come to 3.9 s, about 234 frames.
  EXPECT_NEAR(frames / 60.0, 3.9, 0.2) << "grid piece 0 and twelve random pieces, about 0.3 s each";
  EXPECT_GT(sparkled.size(), 1u);
  EXPECT_EQ(player.finishedCount, 1u);
  EXPECT_EQ(player.totalScore, static_cast<uint32_t>(field->Counters().regSc));
  const PUZZLE_RESULT& r = field->Parts().winDialog->GetResult();
  EXPECT_EQ(r.pieces, 9);
  EXPECT_EQ(r.score, field->Counters().regSc);
  EXPECT_EQ(r.levels[TROPHY_FINISHED], 1);
  EXPECT_GE(r.year, 2024);
  EXPECT_FALSE(field->Parts().pocket->IsOpen());

  // Once the dialog is up, further frames keep reporting ALL_JOINED and the finish is not recorded
  // a second time.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(mouse.Frame(), GAME::BOARD_EVENT_ALL_JOINED);
  EXPECT_EQ(player.finishedCount, 1u) << "recorded once";
  JINPUT* in = GetGame()->GetInput();
  in->KeyDown(JVK_RETURN);
  EXPECT_EQ(mouse.Frame(), GAME::BOARD_EVENT_LEAVE);
  // Releasing the key and ageing the input keep RETURN from staying down for later tests.
  in->KeyUp(JVK_RETURN);
  in->Update();
}

// Seconds are split by truncation. 3725.9 gives 1 h, 2 min, 5 s (3600 + 120 + 5, with .9 dropped);
// 59.99 gives 59 s; a negative time gives all zeros.
TEST(Finish, PlayTimeOfTheResult) {
  DefaultThresholds();
  struct CASE {
    double seconds;
    int hours, minutes, secs;
  } cases[] = {{3725.9, 1, 2, 5}, {307.0, 0, 5, 7}, {59.99, 0, 0, 59}, {-4.0, 0, 0, 0}};
  for (const CASE& c : cases) {
    auto field = Field(2, 2);
    JoinAll(*field);
    field->Steps().Counters().regTa = c.seconds;
    field->Steps().RecordFinishedPuzzle();
    const PUZZLE_RESULT& r = field->Parts().winDialog->GetResult();
    EXPECT_EQ(r.hours, c.hours) << c.seconds;
    EXPECT_EQ(r.minutes, c.minutes) << c.seconds;
    EXPECT_EQ(r.seconds, c.secs) << c.seconds;
  }
}

// The trophy icons of a result: one row up to three, four above and the rest below from four on, under the
// badge; the stack of header, badge and icons stands in the middle of the room above OK.
TEST(Finish, WinDialogLaysOutTheNewTrophies) {
  SetUpGame();
  struct CASE {
    int count;
    std::vector<std::pair<int, int>> at;  // x offsets from the panel's centre, and rows
  } cases[] = {
      {0, {}},
      {1, {{0, 0}}},
      {2, {{95, 0}, {-95, 0}}},
      {3, {{0, 0}, {190, 0}, {-190, 0}}},
      {5, {{95, 0}, {-95, 0}, {285, 0}, {-285, 0}, {0, 1}}},
      {7, {{95, 0}, {-95, 0}, {285, 0}, {-285, 0}, {190, 1}, {-190, 1}, {0, 1}}},
  };
  // Starts very large so the first case passes the check that the badge never moves down.
  int lastBadgeY = 1 << 30;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.count);
    auto result = std::make_unique<PUZZLE_RESULT>();
    for (int i = 0; i < c.count; ++i) result->levels[i] = 1;
    GAME::JDIALOGWIN dialog("window.png", "", nullptr, std::move(result), 25, 10, 10, 50);
    const int x = static_cast<int>(dialog.pos.x);
    ASSERT_EQ(dialog.GetIcons().size(), c.at.size());
    const int badgeY = static_cast<int>(dialog.GetBadge().pos.y);
    for (size_t i = 0; i < c.at.size(); ++i) {
      // Icons in a row sit 95 pixels from the centre for even counts and at 0 and ±190 for odd
      // ones. Rows are 70 pixels apart.
      EXPECT_EQ(static_cast<int>(dialog.GetIcons()[i]->pos.x), x + c.at[i].first) << i;
      const int firstRow = static_cast<int>(dialog.GetIcons()[0]->pos.y);
      EXPECT_EQ(static_cast<int>(dialog.GetIcons()[i]->pos.y), firstRow + 70 * c.at[i].second) << i;
      EXPECT_GT(firstRow, badgeY + 280) << "below the badge";
    }
    EXPECT_LE(badgeY, lastBadgeY) << "more rows of icons lift the badge";
    lastBadgeY = badgeY;
  }
}

// Negative score, piece and time counters add nothing to the totals, yet the finish still counts
// once.
TEST(Finish, NegativeCountersFromADamagedSaveAddNothing) {
  DefaultThresholds();
  auto field = Field(2, 2);
  PUZZLE_PLAYER_PROFILE player;
  player.totalScore = player.piecesJoined = player.totalTime = 100;
  field->Steps().Parts().settings = &player;
  JoinAll(*field);
  field->Steps().Counters().regSc = -500;
  field->Steps().Counters().regFinishP = -3;
  field->Steps().Counters().regTa = -1.0;
  field->Steps().RecordFinishedPuzzle();
  EXPECT_EQ(player.totalScore, 100u);
  EXPECT_EQ(player.piecesJoined, 100u);
  EXPECT_EQ(player.totalTime, 100u);
  EXPECT_EQ(player.finishedCount, 1u);
}
