// The loop's clock of play: the step each pass hands the game's real-time clocks (GetClockStep) and the time
// played up to any moment, which a save or a finish record takes between passes, around rests and pauses. First
// the clock alone on timelines of passes, rests and pauses; then an owner's share of it (PLAY_TIME_METER), taken
// in its updates and by saves; then the real loop on the fake clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop_clock.h"
#include "engine/play_time_meter.h"
#include "engine/st_game.h"
#include "tests/engine_loop_fixture.h"

using namespace loop_test;

namespace {

constexpr float kCap = JIN::ST_GAME::kMaxStep;

// What happens at a moment of a timeline. A pass is an update and maybe a frame: PLAY finds the game busy
// and draws, IDLE finds it idle and draws (the frame shows it at rest), QUIET finds it idle and draws nothing.
enum KIND { PLAY, IDLE, QUIET, PAUSE, RESUME, LOOK };
struct MOMENT {
  uint32_t at;  // ms from the clock's start
  KIND kind;
  double expect;  // a pass: its step; LOOK: the time played up to `at`
};
struct TIMELINE {
  const char* name;
  std::vector<MOMENT> moments;
};

const TIMELINE kTimelines[] = {
    {"a rest is counted whole by the pass that ends it",
     {{10, PLAY, 0.01}, {20, IDLE, 0.01}, {15020, LOOK, 15.02}, {30020, PLAY, 30.0}, {30030, PLAY, 0.01}}},
    {"a pass at once after the resting frame (a message was waiting) still ends the rest",
     {{10, PLAY, 0.01}, {20, IDLE, 0.01}, {20, PLAY, 0.0}, {30020, PLAY, kCap}}},
    {"a requested frame at rest (a blink) gets the rest so far, and the rest goes on",
     {{20, IDLE, 0.02}, {520, QUIET, 0.5}, {1020, IDLE, 0.5}, {31020, LOOK, 31.02}, {31020, PLAY, 30.0}}},
    {"a slow pass under load finds its requested frame due at once: it still counts the time since",
     {{20, IDLE, 0.02}, {450, IDLE, 0.43}, {900, IDLE, 0.45}, {900, LOOK, 0.9}}},
    {"a pause during play stops the clock: the pass after it gets one capped step",
     {{10, PLAY, 0.01},
      {15, PAUSE, 0},
      {30000, LOOK, 0.015},
      {60010, RESUME, 0},
      {60010, PLAY, kCap},
      {60020, PLAY, 0.01}}},
    {"a rest broken off by a pause keeps the rest before the pause",
     {{10, PLAY, 0.01},
      {20, IDLE, 0.01},
      {20020, PAUSE, 0},
      {50000, LOOK, 20.02},
      {80020, RESUME, 0},
      {80020, LOOK, 20.02 + kCap},
      {80020, PLAY, 20.0 + kCap}}},
    {"a pause, back and a pause again before any pass: one capped step and the rest",
     {{20, IDLE, 0.02},
      {10020, PAUSE, 0},
      {20000, RESUME, 0},
      {20000, PAUSE, 0},
      {40000, RESUME, 0},
      {40000, PLAY, 10.0 + kCap}}},
    {"a quit during a rest: the time played up to then has the rest so far",
     {{10, PLAY, 0.01}, {20, IDLE, 0.01}, {30020, LOOK, 30.02}}},
};

TEST(LoopClock, StepsAndTimePlayedAlongTimelines) {
  for (const TIMELINE& line : kTimelines) {
    SCOPED_TRACE(line.name);
    LOOP_CLOCK clock(kCap);
    const uint32_t start = 0u - 30000u;  // the millisecond counter wraps 30 s in
    clock.Reset(start);
    clock.Start();
    double said = 0.0;  // the time played as last read: it never goes back
    for (const MOMENT& m : line.moments) {
      SCOPED_TRACE(m.at);
      const uint32_t now = start + m.at;
      switch (m.kind) {
        case PAUSE:
          clock.Pause(now);
          break;
        case RESUME:
          clock.Resume();
          break;
        case LOOK:
          EXPECT_NEAR(clock.PlayedUpToNow(now), m.expect, 1e-4);
          break;
        default:
          clock.BeginPass(now);
          EXPECT_NEAR(clock.Step(), m.expect, 1e-4);
          clock.AfterUpdate(m.kind != PLAY);
          if (m.kind != QUIET) clock.FrameDrawn(m.kind == IDLE);
          break;
      }
      EXPECT_GE(clock.PlayedUpToNow(now), said - 1e-9);
      said = clock.PlayedUpToNow(now);
    }
  }
}

// Before the loop runs and after it ended, no time is owed between passes: a test stepping the game by hand
// gets nothing from the clock's own idea of now.
TEST(LoopClock, OnlyARunningLoopOwesTheTimeSinceItsLastPass) {
  LOOP_CLOCK clock(kCap);
  clock.Reset(1000);
  clock.BeginPass(1010);
  clock.AfterUpdate(true);
  clock.FrameDrawn(true);
  EXPECT_DOUBLE_EQ(clock.PlayedUpToNow(61010), clock.PlayedThroughPass());
  clock.Start();
  EXPECT_NEAR(clock.PlayedUpToNow(61010), clock.PlayedThroughPass() + 60.0, 1e-4);
  clock.Stop();
  EXPECT_DOUBLE_EQ(clock.PlayedUpToNow(61010), clock.PlayedThroughPass());
}

// A rest's start gives memory back only after play: the first one, then each after the game was busy.
TEST(LoopClock, PlaySinceTheLastRestIsTakenOnce) {
  LOOP_CLOCK clock(kCap);
  clock.Reset(0);
  EXPECT_TRUE(clock.TakePlayedSinceRest());
  EXPECT_FALSE(clock.TakePlayedSinceRest());
  clock.BeginPass(10);
  clock.AfterUpdate(true);  // a blink at rest
  EXPECT_FALSE(clock.TakePlayedSinceRest());
  clock.BeginPass(20);
  clock.AfterUpdate(false);
  EXPECT_TRUE(clock.TakePlayedSinceRest());
}

// An owner's share, on loop times written out by hand: each take adds what the owner's clocks lack, and the sum
// over a run is the time played while the owner was updated, whatever came before its update.
enum TAKE { IN_UPDATE, UP_TO_NOW };
struct READING {
  TAKE take;
  LOOP_TIME time;  // pass, step, played through the pass, played up to now, stepped by hand
  double expect;
};
struct SHARE {
  const char* name;
  std::vector<READING> readings;
};

const SHARE kShares[] = {
    {"a save before the update of the pass that ends a rest takes the rest; the update adds nothing more",
     {{IN_UPDATE, {1, 0.01f, 0.01, 0.01}, 0.01},
      {UP_TO_NOW, {2, 30.0f, 30.01, 30.01}, 30.0},
      {IN_UPDATE, {2, 30.0f, 30.01, 30.01}, 0.0},
      {IN_UPDATE, {3, 0.01f, 30.02, 30.02}, 0.01}}},
    {"a save between passes, during a rest: the pass after counts the rest of its step",
     {{IN_UPDATE, {1, 0.01f, 0.01, 0.01}, 0.01},
      {UP_TO_NOW, {1, 0.01f, 0.01, 15.01}, 15.0},
      {IN_UPDATE, {2, 30.0f, 30.01, 30.01}, 15.0}}},
    {"a second save counts only what went by since the first",
     {{IN_UPDATE, {1, 0.01f, 0.01, 0.01}, 0.01},
      {UP_TO_NOW, {2, 5.0f, 5.01, 5.01}, 5.0},
      {UP_TO_NOW, {2, 5.0f, 5.01, 5.02}, 0.01},
      {IN_UPDATE, {2, 5.0f, 5.01, 5.02}, 0.0},
      {IN_UPDATE, {3, 0.01f, 5.02, 5.02}, 0.0}}},
    {"the owner stood still while other screens took the passes: a save then adds nothing, nor does the pause",
     {{IN_UPDATE, {1, 0.01f, 0.01, 0.01}, 0.01},
      {UP_TO_NOW, {9, 0.01f, 40.0, 40.0}, 0.0},
      {IN_UPDATE, {10, 0.01f, 40.01, 40.01}, 0.01}}},
    {"before its first update the owner has played nothing",
     {{UP_TO_NOW, {4, 30.0f, 30.0, 30.0}, 0.0}, {IN_UPDATE, {4, 30.0f, 30.0, 30.0}, 30.0}}},
    {"stepped by hand without a loop (one pass, its time standing): each update counts its step",
     {{IN_UPDATE, {0, 0.02f, 0.0, 0.0, true}, 0.02},
      {IN_UPDATE, {0, 0.02f, 0.0, 0.0, true}, 0.02},
      {UP_TO_NOW, {0, 0.02f, 0.0, 0.0, true}, 0.0},
      {IN_UPDATE, {0, 0.02f, 0.0, 0.0, true}, 0.02}}},
    {"a pass of the running loop is counted once, however often it is handed over",
     {{IN_UPDATE, {1, 0.01f, 0.01, 0.01}, 0.01},
      {IN_UPDATE, {2, 30.0f, 30.01, 30.01}, 30.0},
      {IN_UPDATE, {2, 30.0f, 30.01, 30.01}, 0.0},
      {UP_TO_NOW, {2, 30.0f, 30.01, 30.02}, 0.01},
      {IN_UPDATE, {2, 30.0f, 30.01, 30.02}, 0.0}}},
};

TEST(PlayTimeMeter, TakesInUpdatesAndSavesNeverCountTheSameTimeTwice) {
  for (const SHARE& share : kShares) {
    SCOPED_TRACE(share.name);
    PLAY_TIME_METER meter;
    for (size_t i = 0; i < share.readings.size(); ++i) {
      const READING& r = share.readings[i];
      const double got = r.take == IN_UPDATE ? meter.TakePass(r.time) : meter.TakeUpToNow(r.time);
      EXPECT_NEAR(got, r.expect, 1e-5) << "reading " << i;
    }
  }
}

// ---- the real loop on the fake clock ----

struct PASS {
  uint32_t at;
  float clockStep;
  double played;  // the time played up to the pass, as a save in its update would take it
};
std::vector<PASS> g_passes;
bool g_animating = false;
JIN::ST_GAME* g_under = nullptr;

void RecordPass() { g_passes.push_back({Now(), g_under->GetClockStep(), g_under->GetLoopTime().playedUpToNow}); }
bool Animating() { return g_animating; }

class LoopClockRun : public LoopTest {
 protected:
  void SetUp() override {
    g_passes.clear();
    g_animating = false;
    game_.SetUpdateCallback(RecordPass);
    game_.SetAnimatingQuery(Animating);
    game_.atWait = [this](LoopGame& g) {
      if (Now() >= endAt_) g.Quit();
    };
    game_.script = [this](LoopGame& g, int) {
      if (Now() >= endAt_) g.Quit();
    };
    g_under = &game_;
  }

  // The last pass before `t` and the first at or after it.
  const PASS& Before(uint32_t t) const {
    const PASS* last = &g_passes.front();
    for (const PASS& p : g_passes)
      if (p.at < t) last = &p;
    return *last;
  }
  const PASS* After(uint32_t t) const {
    for (const PASS& p : g_passes)
      if (p.at >= t) return &p;
    return nullptr;
  }

  LoopGame game_;
  uint32_t endAt_ = 0;
};

}  // namespace

// A game left alone rests from 2 s on; a minute in the background begins 20 s in. The rest until then was
// played, the minute was not: neither the step of the pass after it nor the time played at a look mid-pause
// has it.
TEST_F(LoopClockRun, APauseThatBreaksOffARestHandsTheRestOnAndAddsOneCappedStep) {
  const uint32_t t = Now();
  game_.Activate(t + 20000, false);
  game_.Activate(t + 80000, true);
  double playedInPause = -1.0;
  game_.atWait = [&](LoopGame& g) {
    if (g.IsPaused() && Now() >= t + 50000 && playedInPause < 0.0) playedInPause = g.GetLoopTime().playedUpToNow;
    if (Now() >= endAt_) g.Quit();
  };
  endAt_ = t + 81000;
  game_.Run();
  const PASS& before = Before(t + 20000);
  ASSERT_LT(before.at, t + 3000);  // no pass ran during the rest
  const PASS* after = After(t + 20000);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->at, t + 80000);  // nor during the pause
  const float rest = (t + 20000 - before.at) / 1000.0f;
  EXPECT_NEAR(after->clockStep, rest + kCap, 0.002f);
  EXPECT_NEAR(playedInPause, before.played + rest, 0.002);
  EXPECT_NEAR(after->played, before.played + rest + kCap, 0.002);
}

// The same minute in the background while something animates (no rest): only one capped step of it counts.
TEST_F(LoopClockRun, APauseDuringPlayAddsOneCappedStep) {
  g_animating = true;
  const uint32_t t = Now();
  game_.Activate(t + 1000, false);
  game_.Activate(t + 61000, true);
  endAt_ = t + 62000;
  game_.Run();
  const PASS* after = After(t + 1001);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->at, t + 61000);
  EXPECT_NEAR(after->clockStep, kCap, 1e-6f);
}

// A rest of half a minute, ended by a message: the pass after it gets the whole rest, and the time played as a
// quit during the rest would take it already had the rest up to then.
TEST_F(LoopClockRun, TheRestIsHandedWholeToThePassThatEndsItAndTakenByAQuitDuringIt) {
  const uint32_t t = Now();
  game_.Activate(t + 30000, true);  // activation on its own: a message that wakes the loop
  double playedMidRest = -1.0;
  game_.atWait = [&](LoopGame& g) {
    if (Now() >= t + 20000 && playedMidRest < 0.0) playedMidRest = g.GetLoopTime().playedUpToNow;
    if (Now() >= endAt_) g.Quit();
  };
  endAt_ = t + 31000;
  game_.Run();
  const PASS& before = Before(t + 30000);
  const PASS* after = After(t + 30000);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->at, t + 30000);
  EXPECT_NEAR(after->clockStep, (t + 30000 - before.at) / 1000.0f, 0.002f);
  EXPECT_GT(after->clockStep, 27.0f);
  EXPECT_NEAR(playedMidRest, before.played + (t + 20000 - before.at) / 1000.0, 0.002);
  EXPECT_NEAR(after->played, before.played + after->clockStep, 0.002);
}
