// The play clocks of the whole game across a rest of its loop and across a pause. The board runs on the fake
// clock (tests/fake_time.h), which the test moves on at once, so a rest of half a minute takes no time to run and the
// figures do not depend on how busy the machine is: a board left alone for 30 s counts those 30 s into the time played
// ("regTa") and the time since the last join ("regT"), a join after the rest scores with that "regT", a piece held
// through such a rest counts it as held (no quick join), and a minute in the background adds no more than one capped
// frame step.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_steps.h"
#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "engine/st_game.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/puzzle.h"
#include "tests/fake_time.h"
#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

using namespace game_driver;

namespace {

constexpr uint32_t kRestMs = 30000;
constexpr uint32_t kPauseMs = 60000;

std::unique_ptr<FAKE_TIME> s_time;  // from the board on: the loading runs in real time

STEP_PLAYER s_player;

// What a step saw of the play field and the loop in the pass it last ran.
struct SEEN {
  double regTa = 0;
  float regT = 0;
  uint32_t at = 0;  // the loop's clock at the pass
};
SEEN s_before;
bool s_moved = false;  // the clock was moved on, and the check runs in the next pass
int s_scoreBefore = 0;
float s_regTAtJoin = 0;
int s_gained = 0, s_expected = 0;
double s_restPlayed = 0, s_restTaken = 0, s_pausePlayed = 0, s_pauseTaken = 0;
float s_sinceJoinAfterRest = 0;
float s_heldBefore = 0, s_heldDuring = 0;
double s_heldTaken = 0;

GAME::PUZZLE_PIECES_SYSTEM& Field() { return *in_game::Field(); }

SEEN Look() { return {Field().Counters().regTa, Field().Counters().regT, GetGame()->GetTimer()->GetTime()}; }

// The game loses the focus for a minute and gets it back: the clock moves on while it is in the background.
void DeactivateForAMinute() {
  OnDeactivate();
  FAKE_TIME::MoveOn(kPauseMs);
}

void Send(bool gain) {
  SDL_Event e{};
  e.type = SDL_ACTIVEEVENT;
  e.active.gain = gain ? 1 : 0;
  e.active.state = SDL_APPACTIVE;
  SDL_PushEvent(&e);
}

void Script() {
  AddStartFromBook(s_player);
  s_player.Add("the mouse off the pieces, on the fake clock", [] {
    s_time = std::make_unique<FAKE_TIME>();
    in_game::MouseTo(5, 5);
    return true;
  });
  // The board comes to rest; the clock moves on 30 s at once, as if the loop had waited that long for input.
  s_player.Add("30 s at rest", [] {
    if (!s_moved) {
      if (!GetGame()->IsResting()) return false;
      s_before = Look();
      FAKE_TIME::MoveOn(kRestMs);
      s_moved = true;
      return false;
    }
    const SEEN after = Look();
    s_restTaken = (after.at - s_before.at) / 1000.0;
    s_restPlayed = after.regTa - s_before.regTa;
    s_sinceJoinAfterRest = after.regT - s_before.regT;
    s_moved = false;
    return true;
  });
  // Two loose pieces joined by the field's own join: its score comes from the time since the last join.
  s_player.Add("a join after the rest", [] {
    GAME::PUZZLE_PIECES_SYSTEM& f = Field();
    const int a = f.Steps().IndexOf(f.Pieces().grid[0]), b = f.Steps().IndexOf(f.Pieces().grid[1]);
    if (f.Pieces().grid[0]->group != 0 || f.Pieces().grid[1]->group != 0) return s_player.Fail("the pieces are joined");
    s_scoreBefore = f.Counters().regSc;
    s_regTAtJoin = f.Counters().regT;
    f.Steps().GluePieces(a, b);
    s_gained = f.Counters().regSc - s_scoreBefore;
    s_expected = static_cast<int>(std::trunc(2.0 * 2.0 / static_cast<double>(s_regTAtJoin) + 12.0));
    return true;
  });
  // A piece held while the player thinks: the time it was held, which tells a quick join from a slow one,
  // runs on through the rest.
  s_player.Add("pick up a loose piece", [] {
    GAME::PUZZLE_PIECES_SYSTEM& f = Field();
    for (const PUZZLE_PIECE* p : f.Pieces().grid) {
      int x = 0, y = 0;
      if (p->group != 0 || p->inPocket || !GrabPoint(f, p, x, y)) continue;
      in_game::MouseTo(static_cast<float>(x), static_cast<float>(y));
      in_game::Button(true, static_cast<float>(x), static_cast<float>(y));
      return true;
    }
    return s_player.Fail("no loose piece to pick up");
  });
  s_player.Add("held 30 s at rest", [] {
    if (!s_moved) {
      if (Field().Play().held == 0) return s_player.Fail("no piece in hand");
      if (!GetGame()->IsResting()) return false;
      s_heldBefore = Field().Play().holdTimer;
      s_before = Look();
      FAKE_TIME::MoveOn(kRestMs);
      s_moved = true;
      return false;
    }
    s_heldTaken = (Look().at - s_before.at) / 1000.0;
    s_heldDuring = Field().Play().holdTimer - s_heldBefore;
    s_moved = false;
    in_game::Button(false, 5, 5);
    return true;
  });
  s_player.Add("a minute in the background", [] {
    if (!s_moved) {
      s_before = Look();
      Send(false);
      Send(true);
      s_moved = true;
      return false;
    }
    const SEEN after = Look();
    if (after.at - s_before.at < kPauseMs) return false;  // the pass that ended the pause
    s_pauseTaken = (after.at - s_before.at) / 1000.0;
    s_pausePlayed = after.regTa - s_before.regTa;
    return true;
  });
  s_player.Add("quit", [] {
    GetGame()->Quit();
    return true;
  });
}

}  // namespace

TEST(GamePlayClock, TheClocksRunThroughARestAndStandStillInAPause) {
  UseGameData();
  JIN::ST_GAME* game = GetGame();
  HookGame(game, UpdateThenPlay<s_player>, OnPostDraw, true);
  game->SetDeactivateCallback(DeactivateForAMinute);
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
  HavePlayerOnRecord();
  Script();
  game->Run();
  s_time.reset();
  ASSERT_TRUE(s_player.Done()) << s_player.Log();

  // The pass that ended the rest played the whole of it, to the millisecond of the loop's clock.
  EXPECT_GE(s_restTaken, kRestMs / 1000.0);
  EXPECT_NEAR(s_restPlayed, s_restTaken, 0.002);
  EXPECT_NEAR(s_sinceJoinAfterRest, s_restTaken, 0.002);
  // The join's factor is 2 / regT, with the rest in regT: two pieces give trunc(2 × 2 / regT + 12) points.
  EXPECT_GE(s_regTAtJoin, kRestMs / 1000.0f);
  EXPECT_EQ(s_gained, s_expected);
  EXPECT_GE(s_heldTaken, kRestMs / 1000.0);
  EXPECT_NEAR(s_heldDuring, s_heldTaken, 0.002);
  // The pause: the minute is gone from the loop's clock, and the game played one capped step of it at most.
  EXPECT_GE(s_pauseTaken, kPauseMs / 1000.0);
  EXPECT_LE(s_pausePlayed, JIN::ST_GAME::kMaxStep + 0.001);
}
