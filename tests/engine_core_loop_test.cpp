#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/st.h"
#include "engine/st_game.h"
#include "platform/events.h"
#include "tests/engine_loop_fixture.h"

using namespace loop_test;

namespace {

int g_updates = 0;
std::vector<float> g_updateSteps;  // GetDeltaTime as each update callback saw it
JIN::ST_GAME* g_under = nullptr;
int g_deactivations = 0;
int g_activations = 0;
void CountDeactivate() { ++g_deactivations; }
void CountActivate() { ++g_activations; }

void CountUpdate() {
  ++g_updates;
  g_updateSteps.push_back(g_under->GetDeltaTime());
}

class Loop : public LoopTest {
 protected:
  void SetUp() override {
    g_updates = g_deactivations = g_activations = 0;
    g_updateSteps.clear();
  }
};

// One update pass followed by one render step, with the clock moved on by ms first.
void Pass(LoopGame& game, uint32_t ms) {
  MoveOn(ms);
  game.Tick();
  game.Frame();
}

}  // namespace

TEST_F(Loop, ShortStepsDrawOnTheThirdPassWithTheSummedTime) {
  LoopGame game;
  Pass(game, 5);
  Pass(game, 5);
  EXPECT_TRUE(game.drawSteps.empty());
  Pass(game, 5);
  ASSERT_EQ(game.drawSteps.size(), 1u);
  EXPECT_NEAR(game.drawSteps[0], 0.015f, 1e-6f);
  // The update code of the next pass sees its own step again.
  MoveOn(5);
  game.Tick();
  EXPECT_NEAR(game.GetDeltaTime(), 0.005f, 1e-6f);
}

TEST_F(Loop, ALongStepIsCappedAndTheBacklogDrawsOnThePassesAfter) {
  LoopGame game;
  Pass(game, 500);
  ASSERT_EQ(game.drawSteps.size(), 1u);
  EXPECT_NEAR(game.drawSteps[0], 0.18f, 1e-6f);
  for (int i = 0; i < 15; ++i) Pass(game, 0);
  EXPECT_EQ(game.drawSteps.size(), 16u);  // the fifteen passes after it each drew once
  Pass(game, 0);
  EXPECT_EQ(game.drawSteps.size(), 16u);  // 0.2 left: nothing more
}

TEST_F(Loop, PausingStopsUpdatesUntilActivated) {
  LoopGame game;
  g_under = &game;
  game.SetUpdateCallback([] {
    EXPECT_FALSE(g_under->IsPaused());
    CountUpdate();
  });
  game.SetDeactivateCallback(CountDeactivate);
  game.SetActivateCallback(CountActivate);
  uint32_t pausedAt = 0;
  game.script = [&](LoopGame& g, int pass) {
    MoveOn(10);
    if (pass == 3) {
      g.OnActivate(1);
      pausedAt = Now();
    }
    if (pass == 7) g.Quit();
  };
  game.atWait = [&](LoopGame& g) {
    if (g.IsPaused() && Now() - pausedAt >= 4000) g.OnActivate(0);  // a long time in the background
  };
  EXPECT_EQ(game.Run(), 0);
  EXPECT_EQ(g_updates, 7);  // passes 1-3, then 4-7 once activated
  EXPECT_EQ(g_deactivations, 1);
  EXPECT_EQ(g_activations, 1);
  ASSERT_EQ(g_updateSteps.size(), 7u);
  EXPECT_NEAR(g_updateSteps[1], 0.012f, 1e-6f);  // the pump's 10 ms, then the wait for the frame due
  EXPECT_NEAR(g_updateSteps[3], 0.18f, 1e-6f);   // the whole pause, capped

  // Codes other than 0 and 1 change nothing.
  game.OnActivate(5);
  EXPECT_FALSE(game.IsPaused());
  EXPECT_EQ(g_deactivations + g_activations, 2);
}

namespace {
struct CountingScene : JST::ST {
  int updates = 0;
  int Update(int, float) override { return ++updates; }
  int Draw(int) override { return 0; }
};
}  // namespace

TEST_F(Loop, LoadingFramesNeitherTickTheTimerNorAgeTheInput) {
  LoopGame game;
  g_under = &game;
  game.SetUpdateCallback(CountUpdate);
  CountingScene scene;
  game.SetLoadingScene(&scene);
  game.SetLoadingState(2);
  game.GetInput()->SetLeftButton(1);
  const uint32_t timerStart = game.GetTimer()->GetTime();
  game.script = [&](LoopGame& g, int pass) {
    MoveOn(10);
    if (pass == 5) {
      EXPECT_EQ(g.GetInput()->GetLeftButton(), 1);
      EXPECT_EQ(g.GetTimer()->GetTime(), timerStart);
      EXPECT_EQ(g_updates, 0);
      g.SetLoadingScene(nullptr);
      g.SetLoadingState(0);
    }
    if (pass == 7) g.Quit();
  };
  game.Run();
  EXPECT_EQ(scene.updates, 5);
  EXPECT_EQ(g_updates, 2);
  EXPECT_EQ(game.GetInput()->GetLeftButton(), 3);  // aged twice
}

TEST(Title, LongTitlesAreCutOnACharacterBoundary) {
  LoopGame game;
  std::string longTitle(58, 'x');
  longTitle += "\xC3\xA9\xC3\xA9";  // two two-byte characters: the first would straddle byte 59
  game.StoreTitle(longTitle.c_str());
  EXPECT_EQ(std::string(game.GetTitle()), std::string(58, 'x'));
  game.StoreTitle("Puzzle \xC3\xA9");
  EXPECT_EQ(std::string(game.GetTitle()), "Puzzle \xC3\xA9");
}

TEST_F(Loop, AnEarlyCloseLetsLoadingFinishBeforeRunReturns) {
  LoopGame game;
  g_under = &game;
  game.SetUpdateCallback(CountUpdate);
  CountingScene scene;
  game.SetLoadingScene(&scene);
  game.SetLoadingState(2);
  game.script = [&](LoopGame& g, int pass) {
    if (pass == 2) g.Stop();  // the window is closed while loading runs
    if (pass == 6) g.SetLoadingState(0);
  };
  game.Run();
  EXPECT_EQ(game.pass, 6);  // loading frames went on until the loader was done
  EXPECT_EQ(scene.updates, 6);
  EXPECT_EQ(g_updates, 0);  // but no update pass ran after the close
}

TEST(Init, ASmallDesktopOrNoDisplayIsRefusedBeforeAnythingIsMade) {
  struct Desktop : LoopGame {
    Desktop(int width, int height) { SetDesktopSize(width, height); }
  };
  const struct {
    int width, height, result;
  } cases[] = {
      {1280, 720, JIN::ST_GAME::kScreenTooSmall},
      {1023, 768, JIN::ST_GAME::kScreenTooSmall},
      {0, 0, JIN::ST_GAME::kNoDisplay},  // nothing measured: no display could be opened
  };
  for (const auto& c : cases) {
    Desktop game(c.width, c.height);
    EXPECT_EQ(game.Init("Company", "Product"), c.result) << c.width << " x " << c.height;
    EXPECT_EQ(game.GetWindowHandle(), nullptr);
    EXPECT_EQ(game.GetLoadingState(), 0);
  }
}

namespace {
std::vector<uint32_t> g_updatedAt;  // the clock at each update pass
uint32_t g_quitAt = 0;
bool g_animating = false;
uint32_t g_animateFrom = 0, g_animateTo = 0;  // the update passes in this stretch start or keep an animation
void RecordUpdate() {
  g_updatedAt.push_back(Now());
  g_animating = Now() >= g_animateFrom && Now() < g_animateTo;
  if (Now() >= g_quitAt) g_under->Quit();
}
bool Animating() { return g_animating; }

// Runs the loop until `ms` of fake time have passed.
void RunFor(LoopGame& game, uint32_t ms) {
  g_under = &game;
  g_updatedAt.clear();
  g_quitAt = Now() + ms;
  game.SetUpdateCallback(RecordUpdate);
  // A resting loop runs no update: the end comes from the clock as another thread would bring it.
  if (!game.atWait)
    game.atWait = [](LoopGame& g) {
      if (Now() >= g_quitAt) g.Quit();
    };
  game.Run();
}
}  // namespace

TEST_F(Loop, WaitsForEachFrameInsteadOfSpinning) {
  LoopGame game;
  const uint32_t start = Now();
  RunFor(game, 1000);
  // About 90 passes, each drawing; no pass without a frame due.
  EXPECT_GE(g_updatedAt.size(), 80u);
  EXPECT_LE(g_updatedAt.size(), 91u);
  EXPECT_GE(game.drawSteps.size(), 80u);
  EXPECT_LE(game.drawSteps.size(), g_updatedAt.size());
  EXPECT_EQ(CountIn(g_updatedAt, start, start + 1001), g_updatedAt.size());
}

TEST_F(Loop, ClicksAndKeysRunTheNextPassAtOnceAndTheirReleaseInTheOneAfter) {
  LoopGame game;
  const uint32_t t = Now();
  // A tap (press and release at the same instant), a key tapped the same way, then a mouse move.
  game.Arrive(t + 105, platform::MSG_LBUTTONDOWN);
  game.Arrive(t + 105, platform::MSG_LBUTTONUP);
  game.Arrive(t + 305, platform::MSG_KEYDOWN, 'A', 'a');
  game.Arrive(t + 305, platform::MSG_KEYUP, 'A');
  game.Arrive(t + 505, platform::MSG_MOUSEMOVE, 0, (10 << 16) | 10);
  RunFor(game, 1000);
  // Two passes at the instant of each tap: the press, then at once the release held back for it.
  EXPECT_EQ(CountIn(g_updatedAt, t + 105, t + 106), 2u);
  EXPECT_EQ(CountIn(g_updatedAt, t + 305, t + 306), 2u);
  // A mouse move waits for the next frame like everything else.
  EXPECT_EQ(CountIn(g_updatedAt, t + 505, t + 506), 0u);
  EXPECT_LE(g_updatedAt.size(), 91u + 4u);
}

TEST_F(Loop, AnIdleGameDrawsOnceMoreThenRestsUntilInputComes) {
  LoopGame game;
  game.SetAnimatingQuery(Animating);
  g_animating = false;
  const uint32_t t = Now();
  game.Arrive(t + 9005, platform::MSG_MOUSEMOVE, 0, (10 << 16) | 10);
  g_animateFrom = t + 10000;  // an animation starts a second after the move and runs for two
  g_animateTo = t + 12000;
  RunFor(game, 16000);
  g_animateFrom = g_animateTo = 0;
  const std::vector<uint32_t>& drawn = game.drawnAt;
  EXPECT_GE(CountIn(drawn, t + 1000, t + 2000), 80u);  // input is not yet 2 s old: full rate
  // The pass that finds the game idle draws it once more; then nothing runs until the move, and the waits
  // meanwhile are long ones.
  EXPECT_LE(CountIn(drawn, t + 2000, t + 2030), 2u);
  EXPECT_EQ(CountIn(g_updatedAt, t + 2030, t + 9005), 0u);
  EXPECT_EQ(CountIn(drawn, t + 2030, t + 9005), 0u);
  // The move brings the full rate back at once, without a burst of frames owed from the rest.
  EXPECT_EQ(CountIn(drawn, t + 9005, t + 9006), 1u);
  EXPECT_GE(CountIn(drawn, t + 9005, t + 9505), 40u);
  EXPECT_LE(CountIn(drawn, t + 9005, t + 9505), 46u);
  // The animation keeps the full rate past the 2 s after the move, and the game rests once it ends.
  EXPECT_GE(CountIn(drawn, t + 11100, t + 11500), 30u);
  EXPECT_LE(CountIn(drawn, t + 12000, t + 16000), 1u);
  EXPECT_EQ(CountIn(g_updatedAt, t + 12100, t + 16000), 0u);
}

// Free memory goes back to the system as each rest after play begins: once, however long the rest, never
// while the game plays, and not again after a requested frame alone (a caret blinking at rest).
TEST_F(Loop, FreeMemoryGoesBackOnceAsEachRestAfterPlayBegins) {
  LoopGame game;
  game.SetAnimatingQuery(Animating);
  g_animating = false;
  const uint32_t t = Now();
  game.Arrive(t + 9005, platform::MSG_MOUSEMOVE, 0, (10 << 16) | 10);
  uint32_t blinkAt = t + 4000;
  game.atWait = [&](LoopGame& g) {
    if (Now() >= blinkAt && blinkAt < t + 8000) {
      blinkAt += 1000;
      g.RequestFrameIn(500);
    }
    if (Now() >= g_quitAt) g.Quit();
  };
  RunFor(game, 16000);
  ASSERT_GE(CountIn(g_updatedAt, t + 4000, t + 9000), 3u);  // the blinks' passes
  ASSERT_EQ(game.gaveBackAt.size(), 2u);
  EXPECT_EQ(CountIn(game.gaveBackAt, t + 2000, t + 2100), 1u);
  EXPECT_EQ(CountIn(game.gaveBackAt, t + 11005, t + 11100), 1u);
}

TEST_F(Loop, ARestingLoopWakesForARequestedFrameAndForQuit) {
  LoopGame game;
  game.SetAnimatingQuery(Animating);
  g_animating = false;
  const uint32_t t = Now();
  bool asked = false;
  game.atWait = [&](LoopGame& g) {
    if (!asked && Now() >= t + 4000) {
      asked = true;
      g.RequestFrameIn(500);  // e.g. a countdown's next second
    }
    if (Now() >= t + 8000) g.Quit();
  };
  RunFor(game, 100000);
  const std::vector<uint32_t>& drawn = game.drawnAt;
  ASSERT_EQ(CountIn(g_updatedAt, t + 2100, t + 8000), 1u);  // one pass for the request, and it draws
  EXPECT_EQ(CountIn(g_updatedAt, t + 4500, t + 4501), 1u);
  EXPECT_EQ(CountIn(drawn, t + 4500, t + 4501), 1u);
  EXPECT_LT(Now(), t + 9000);  // Quit ended the rest without a pass
}

// A screen asks for its next change in every pass it is updated in: the earliest request counts, and a later
// one leaves it as it is.
TEST_F(Loop, TheEarliestFrameRequestCounts) {
  LoopGame game;
  game.SetAnimatingQuery(Animating);
  g_animating = false;
  const uint32_t t = Now();
  uint32_t askedAt = 0;
  game.atWait = [&](LoopGame& g) {
    if (askedAt == 0 && Now() >= t + 4000) {
      askedAt = Now();
      for (uint32_t ms : {700u, 300u, 900u, 500u}) g.RequestFrameIn(ms);
    }
    if (Now() >= t + 8000) g.Quit();
  };
  RunFor(game, 100000);
  ASSERT_NE(askedAt, 0u);
  EXPECT_EQ(CountIn(g_updatedAt, t + 2100, t + 8000), 1u);
  EXPECT_EQ(CountIn(g_updatedAt, askedAt + 300, askedAt + 301), 1u);
}

// A request is taken by the pass that serves it, between the pass's look at it and its update: one made on
// another thread in between would be lost with it, so only the loop's own thread may ask, and any other that
// does ends the program at once rather than losing a frame now and then.
TEST_F(Loop, AFrameRequestOffTheLoopsThreadEndsTheProgram) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  LoopGame game;
  game.RequestFrameIn(100);  // the thread that made the loop, before it runs
  EXPECT_DEATH(std::thread([&] { game.RequestFrameIn(100); }).join(), "RequestFrameIn called off the main loop");
}

// A pass that takes longer than the time to the frame it asks for at rest (a slow frame, a busy machine) finds
// that frame due as soon as it ends: the game rests all the same, and the rest's start gives memory back.
TEST_F(Loop, ARestBeginsEvenWhenEachRequestedFrameIsDueAsItsPassEnds) {
  LoopGame game;
  game.SetAnimatingQuery(Animating);
  g_animating = false;
  const uint32_t t = Now();
  game.script = [](LoopGame& g, int) {
    g.RequestFrameIn(100);
    MoveOn(150);
  };
  RunFor(game, 6000);
  ASSERT_GE(CountIn(g_updatedAt, t + 2500, t + 6000), 20u);  // a pass for each request
  EXPECT_EQ(game.gaveBackAt.size(), 1u);
  EXPECT_EQ(CountIn(game.gaveBackAt, t + 2000, t + 2400), 1u);  // as the first pass at rest ends
}

// A message already there as the game comes to rest (a window uncovered, with a test's clock that jumped on)
// runs the next pass at once, without a wait: that pass still ends a rest, and its clocks get all of it.
namespace {
bool g_jumped = false;
float g_stepAfterJump = -1.0f;
void RecordTheStepAfterTheJump() {
  if (g_jumped && g_stepAfterJump < 0.0f) g_stepAfterJump = g_under->GetClockStep();
  if (Now() >= g_quitAt) g_under->Quit();
}
}  // namespace

TEST_F(Loop, APassRunAtOnceAfterARestingFrameGetsTheWholeRest) {
  LoopGame game;
  g_under = &game;
  game.SetAnimatingQuery(Animating);
  g_animating = false;
  g_jumped = false;
  g_stepAfterJump = -1.0f;
  g_quitAt = Now() + 40000;
  game.SetUpdateCallback(RecordTheStepAfterTheJump);
  game.script = [](LoopGame& g, int) {
    if (!g_jumped && g.IsResting()) {
      g_jumped = true;
      MoveOn(30000);
      g.Arrive(Now(), platform::MSG_PAINT);
    }
  };
  game.atWait = [](LoopGame& g) {
    if (Now() >= g_quitAt) g.Quit();
  };
  game.Run();
  ASSERT_TRUE(g_jumped) << "the game never rested";
  EXPECT_GE(g_stepAfterJump, 30.0f);
}

// Minimised or in the background, the loop waits for a message as it does at rest: over 10 s of pause a few
// wake-ups (the running flag looked at once a second) and no pass; activation brings the passes back at once.
TEST_F(Loop, APausedLoopWaitsForAMessageInsteadOfWakingOften) {
  LoopGame game;
  const uint32_t t = Now();
  int waitsAtPause = -1, waitsPaused = -1;
  game.script = [&](LoopGame& g, int) {
    if (waitsAtPause < 0 && Now() >= t + 500) {
      g.OnActivate(1);
      waitsAtPause = g.waits;
    }
  };
  game.atWait = [&](LoopGame& g) {
    if (g.IsPaused() && Now() >= t + 10500) {
      waitsPaused = g.waits - waitsAtPause;
      g.OnActivate(0);
    }
    if (Now() >= g_quitAt) g.Quit();
  };
  RunFor(game, 12000);
  ASSERT_GE(waitsPaused, 0) << "the pause never ended";
  EXPECT_LE(waitsPaused, 11);
  EXPECT_EQ(CountIn(g_updatedAt, t + 520, t + 10500), 0u);
  EXPECT_GE(CountIn(g_updatedAt, t + 10500, t + 11000), 40u);
}

// An uncovered window is drawn again in the pass after the exposure arrives: the resting game wakes for it,
// and the paused game, which draws nothing else, draws it as it stands.
TEST_F(Loop, AnUncoveredWindowIsDrawnAtOnceIdleOrPaused) {
  LoopGame game;
  game.SetAnimatingQuery(Animating);
  g_animating = false;
  const uint32_t t = Now();
  game.Arrive(t + 2505, platform::MSG_PAINT);
  game.Arrive(t + 3505, platform::MSG_PAINT);
  game.script = [t](LoopGame& g, int) {
    if (Now() >= t + 3000 && !g.IsPaused()) g.OnActivate(1);  // in the background from 3 s on
    if (Now() >= t + 4000) g.Quit();
  };
  RunFor(game, 5000);
  const std::vector<uint32_t>& drawn = game.drawnAt;
  EXPECT_EQ(CountIn(drawn, t + 2505, t + 2506), 1u);  // resting, yet drawn at once
  EXPECT_EQ(CountIn(g_updatedAt, t + 3020, t + 4100), 0u);
  // Paused: one frame, within the paused wait of the exposure, with no time gone by.
  ASSERT_EQ(CountIn(drawn, t + 3020, t + 4100), 1u);
  EXPECT_EQ(CountIn(drawn, t + 3505, t + 3516), 1u);
  EXPECT_EQ(game.drawSteps.back(), 0.0f);
}
