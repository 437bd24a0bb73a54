// The score: the counter in the sign, the join effects, and the score of each join on a small cut field.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/board_effects.h"
#include "board/puzzle_pieces_steps.h"
#include "board/score_counter.h"
#include "data/game_catalogue.h"
#include "engine/jsprite.h"
#include "engine/partic.h"
#include "engine/st_game.h"
#include "tests/board_fixture.h"
#include "tests/board_sound_probe.h"

using namespace board_test;

namespace {

// Runs n frames of dt seconds through one Update.
template <typename UPDATE>
void Frames(int n, float dt, UPDATE update) {
  GetGame()->GetTimer()->SetDelta(dt);
  for (int i = 0; i < n; ++i) update();
}

}  // namespace

// 119 frames of 1/60 s come to about 1.98 s, so the shown value must sit just short of 120,
// between 100 and 120. Thirty more frames pass two seconds, and it must then rest exactly on 120.
// `highest` tracks every frame to prove the climb never overshoots.
TEST(ScoreCounter, ClimbsToAHigherScoreInTwoSecondsAndDropsToALowerOneAtOnce) {
  SetUpGame();
  SCORE_COUNTER counter(nullptr);
  counter.SetTarget(120);
  int highest = 0;
  Frames(119, 1.0f / 60.0f, [&] {
    counter.Update();
    highest = std::max(highest, counter.GetShown());
  });
  EXPECT_GT(counter.GetShown(), 100);
  EXPECT_LT(counter.GetShown(), 120);
  Frames(30, 1.0f / 60.0f, [&] {
    counter.Update();
    highest = std::max(highest, counter.GetShown());
  });
  EXPECT_EQ(counter.GetShown(), 120);
  EXPECT_EQ(highest, 120) << "the sign never shows more than the score";
  EXPECT_FALSE(counter.IsCounting());

  // A target of 0 must leave the target at 120. A lower nonzero target such as 40 must show after
  // a single Update, with no counting down.
  counter.SetTarget(0);  // nothing to count to
  EXPECT_EQ(counter.GetTarget(), 120);
  counter.SetTarget(40);
  counter.Update();
  EXPECT_EQ(counter.GetShown(), 40);

  // A long frame (the loop caps steps at 0.18 s) still stops on the target.
  counter.SetTarget(1000);
  // One 5 s frame is far longer than the climb, and the shown value must still end exactly on
  // 1000.
  Frames(1, 5.0f, [&] { counter.Update(); });
  EXPECT_EQ(counter.GetShown(), 1000);
}

// Only text holding exactly one %i is expected to come back formatted. %s, two %i, %n and text
// with no conversion must be returned as written.
TEST(ScoreCounter, ScoreTextIsFormattedOnlyWhenItTakesExactlyOneNumber) {
  SetUpGame();
  // The catalogue text is global: it is saved here and put back after the cases, so later tests
  // read the original string.
  const char* saved = GAME_CATALOGUE::texts.game_txt_score;
  struct CASE {
    const char* text;
    const char* shown;
  } cases[] = {{"Score: %i", "Score: 120"},      {"%i points", "120 points"}, {"Score: %s", "Score: %s"},
               {"Score: %i %i", "Score: %i %i"}, {"Score: %n", "Score: %n"},  {"Score", "Score"}};
  SCORE_COUNTER counter(nullptr);
  counter.SetTarget(120);
  // 200 frames of 0.05 s is 10 s, well past the climb, so Text() formats the settled 120.
  Frames(200, 0.05f, [&] { counter.Update(); });
  for (const CASE& c : cases) {
    GAME_CATALOGUE::texts.game_txt_score = c.text;
    EXPECT_EQ(counter.Text(), c.shown) << c.text;
  }
  GAME_CATALOGUE::texts.game_txt_score = saved;
}

TEST(ScoreEffects, PopUpLastsASecondAndTheBonusFliesToTheSignInHalfASecond) {
  SetUpGame();
  GAME::PUZZLE_EXPENSE popUp(nullptr, 1.0f, "+12", 300, 400);
  // `frames` counts the Update calls that return 0. The 1000 cap ends the loop if the effect never
  // finishes, so a failure shows as a count and not a hang.
  int frames = 0;
  GetGame()->GetTimer()->SetDelta(1.0f / 60.0f);
  while (popUp.Update() == 0 && frames < 1000) ++frames;
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 62);

  // A blank 8×8 texture is enough sprite for the bonus to carry.
  JSPRITE bonus(Render()->CreateTexture(8, 8));
  JIN::PARTIC trail("none.png", 0, 0);
  GAME::PARTICLE_BULLET bullet(&trail, &bonus, 300, 400, 512, 1);
  frames = 0;
  while (bullet.Update() == 0 && frames < 1000) ++frames;
  EXPECT_GE(frames, 29);
  EXPECT_LE(frames, 33);
  EXPECT_GT(trail.GetCount(), 0) << "the flight leaves a trail";

  // A flight that starts above its target (a join in the sign's row) still ends.
  GAME::PARTICLE_BULLET upward(nullptr, &bonus, 300, 0, 512, 1);
  // This flight has no trail, so it also checks that a null trail is accepted.
  frames = 0;
  while (upward.Update() == 0 && frames < 1000) ++frames;
  EXPECT_LT(frames, 60);
}

// ---- the score of joins on a small cut field ------------------------------------------------------------

namespace {

// Pieces are 60 px square. The cut count is min(cols, rows) and the ratio is min/max, so 4×3 gives
// {240, 180, 3, 0.75}. The expectation checks the cut made exactly cols × rows pieces.
std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> Field(int cols, int rows) {
  SetUpGame();
  GetGame()->GetInput()->ResetButtons();
  auto field = MakeCutField({60 * cols, 60 * rows, std::min(cols, rows),
                             static_cast<float>(std::min(cols, rows)) / std::max(cols, rows), 0.0f, 0});
  EXPECT_EQ(field->Cols() * field->Rows(), cols * rows);
  Settle(*field);
  return field;
}

// Joins two grid pieces as a drop would, after `seconds` since the last join; returns the points gained.
int Join(GAME::PUZZLE_PIECES_SYSTEM& field, int gridA, int gridB, float seconds) {
  // regT is written through Steps() just before the glue; each case checks afterwards that the
  // join set it back to 0.
  field.Steps().Counters().regT = seconds;
  const int before = field.Counters().regSc;
  field.Steps().GluePieces(field.Steps().IndexOf(field.Pieces().grid[gridA]),
                           field.Steps().IndexOf(field.Pieces().grid[gridB]));
  // Taking the difference keeps earlier joins' points out of the result.
  return field.Counters().regSc - before;
}

}  // namespace

// The table's points fit trunc(pieces × factor + 12), with factor 2 / seconds capped at 2. Two
// groups of two at 1 s give 4 × 2 + 12 = 20. Eleven pieces at 5 s give trunc(4.4 + 12) = 16. A
// loose pair at 20 s gives trunc(0.4 + 12) = 12.
TEST(Score, JoinPointsAndSounds) {
  SOUND_PROBE sounds;
  ASSERT_TRUE(sounds.AudioOn());
  struct CASE {
    const char* what;
    int cols, rows;
    std::vector<std::pair<int, int>> before;  // joins made at once beforehand (silent)
    int a, b;
    float seconds;
    int points;
    const char* sound;  // nullptr: silent
  } cases[] = {
      {"two loose pieces 20 s apart", 3, 3, {}, 0, 1, 20.0f, 12, "element_connection_low"},
      {"a piece joins a group of ten",
       4,
       3,
       {{0, 1}, {1, 2}, {2, 3}, {0, 4}, {4, 5}, {5, 6}, {6, 7}, {4, 8}, {8, 9}},
       9,
       10,
       5.0f,
       16,
       "element_connection_high"},
      {"two groups of two", 4, 3, {{0, 1}, {2, 3}}, 1, 2, 1.0f, 20, "element_connection_med"},
      {"a group and a loose piece", 4, 3, {{0, 1}}, 1, 2, 1.0f, 18, "element_connection_low"},
      {"a second join in the same frame", 3, 3, {{0, 1}}, 1, 2, 0.0f, 18, nullptr},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    auto field = Field(c.cols, c.rows);
    // The earlier joins run at 0 s and before Clear(), so their points and sounds never count
    // toward the case.
    for (const auto& j : c.before) Join(*field, j.first, j.second, 0.0f);
    sounds.Clear();
    EXPECT_EQ(Join(*field, c.a, c.b, c.seconds), c.points);
    // A case with no sound expects the empty set, so any sound at all fails it.
    const std::set<std::string> expected = c.sound ? std::set<std::string>{c.sound} : std::set<std::string>{};
    EXPECT_EQ(sounds.Played(), expected);
    EXPECT_EQ(field->Counters().regT, 0.0f);
    // After each join the counter's target must follow the score.
    EXPECT_EQ(field->Parts().scoreCounter->GetTarget(), field->Counters().regSc);
  }
}

// Two pairs, then the join that makes one group. Only that last join moves finishIndex from -1 to
// 0 and adds level_win beside the join sound. regF ends at 1 group and regCg at 3 after the three
// joins.
TEST(Score, LastJoinAddsThePieceCountAndStartsTheFinishOnce) {
  SOUND_PROBE sounds;
  ASSERT_TRUE(sounds.AudioOn());
  auto field = Field(2, 2);
  Join(*field, 0, 1, 1.0f);
  Join(*field, 2, 3, 1.0f);
  EXPECT_EQ(field->Play().finishIndex, -1);
  sounds.Clear();
  EXPECT_EQ(Join(*field, 0, 2, 2.0f), 16 + 4);  // trunc(4 × 1 + 12), then cols × rows
  EXPECT_EQ(field->Counters().regF, 1);
  EXPECT_EQ(field->Play().finishIndex, 0);
  EXPECT_EQ(sounds.Played(), (std::set<std::string>{"element_connection_med", "level_win"}));
  EXPECT_EQ(field->Counters().regCg, 3);
}

TEST(Score, FactorsBelowOneStillAddUp) {
  auto field = Field(4, 3);
  // Four joins at 4 s add 0.5 each, and regPf must reach 2, so the halves are summed and not each
  // dropped.
  for (int k = 0; k < 4; ++k) Join(*field, k, k + 4, 4.0f);  // factor 0.5 each
  EXPECT_EQ(field->Counters().regPf, 2);
}

// What only a damaged saved puzzle can hold before a join never lowers or wraps the score.
TEST(Score, DamagedTimeSinceTheLastJoinNeverLowersOrWrapsTheScore) {
  // The values are a tiny positive, a negative, NaN, both infinities and the smallest denormal.
  const float values[] = {1e-30f,
                          -3.0f,
                          std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::denorm_min()};
  // 100 leaves room for normal points; INT_MAX − 5 sits where any addition beyond 5 would
  // overflow.
  for (int start : {100, std::numeric_limits<int>::max() - 5}) {
    for (float t : values) {
      SCOPED_TRACE(testing::Message() << "regT " << t << ", score " << start);
      auto field = Field(3, 3);
      field->Steps().Counters().regSc = start;
      field->Steps().Counters().regPf = start;
      Join(*field, 0, 1, t);
      // From 100 the join must still add at least the base 12. Near INT_MAX it need only not drop,
      // so a wrapped negative score fails.
      EXPECT_GE(field->Counters().regSc, start + (start == 100 ? 12 : 0));
      EXPECT_GE(field->Counters().regPf, start);
    }
  }
}

// Two joins make four effects. Forty frames at 1/60 s (about 0.67 s) outlast the bonus flight of
// about 30 frames but not the pop-up of about 60, leaving two. Thirty more frames (about 1.17 s in
// all) end every effect.
TEST(Score, EachJoinShowsItsEffectsForAboutASecond) {
  auto field = Field(3, 3);
  field->Steps().Play().state = GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY;
  Join(*field, 0, 1, 1.0f);
  Join(*field, 3, 4, 1.0f);
  EXPECT_EQ(field->Parts().effects.size(), 4u) << "a pop-up and a flying bonus per join";
  MOUSE mouse{*field};
  GetGame()->GetTimer()->SetDelta(1.0f / 60.0f);
  for (int i = 0; i < 40; ++i) mouse.Frame();
  EXPECT_EQ(field->Parts().effects.size(), 2u) << "the bonuses arrived, the pop-ups still grow";
  for (int i = 0; i < 30; ++i) mouse.Frame();
  EXPECT_TRUE(field->Parts().effects.empty());
  // Leaving the puzzle while effects fly frees them (the leak checker watches).
  Join(*field, 6, 7, 1.0f);
  EXPECT_FALSE(field->Parts().effects.empty());
}
