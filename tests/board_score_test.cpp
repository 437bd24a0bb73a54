// The score: the counter in the sign, the join effects, and the score of each join on a small cut field.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "board/board_effects.h"
#include "board/score_counter.h"
#include "data/game_catalogue.h"
#include "engine/jsprite.h"
#include "engine/partic.h"
#include "engine/st_game.h"
#include "tests/board_fixture.h"

using namespace board_test;

namespace {

// Runs n frames of dt seconds through one Update.
template <typename UPDATE>
void Frames(int n, float dt, UPDATE update) {
  GetGame()->GetTimer()->SetDelta(dt);
  for (int i = 0; i < n; ++i) update();
}

}  // namespace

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

  counter.SetTarget(0);  // nothing to count to
  EXPECT_EQ(counter.GetTarget(), 120);
  counter.SetTarget(40);
  counter.Update();
  EXPECT_EQ(counter.GetShown(), 40);

  // A long frame (the loop caps steps at 0.18 s) still stops on the target.
  counter.SetTarget(1000);
  Frames(1, 5.0f, [&] { counter.Update(); });
  EXPECT_EQ(counter.GetShown(), 1000);
}

TEST(ScoreCounter, ScoreTextIsFormattedOnlyWhenItTakesExactlyOneNumber) {
  SetUpGame();
  const char* saved = GAME_CATALOGUE::texts.game_txt_score;
  struct CASE {
    const char* text;
    const char* shown;
  } cases[] = {{"Score: %i", "Score: 120"},      {"%i points", "120 points"}, {"Score: %s", "Score: %s"},
               {"Score: %i %i", "Score: %i %i"}, {"Score: %n", "Score: %n"},  {"Score", "Score"}};
  SCORE_COUNTER counter(nullptr);
  counter.SetTarget(120);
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
  int frames = 0;
  GetGame()->GetTimer()->SetDelta(1.0f / 60.0f);
  while (popUp.Update() == 0 && frames < 1000) ++frames;
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 62);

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
  frames = 0;
  while (upward.Update() == 0 && frames < 1000) ++frames;
  EXPECT_LT(frames, 60);
}
