#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/st.h"
#include "engine/st_game.h"
#include "platform/clock.h"

namespace {

uint32_t g_now = 0;
uint32_t FakeClock() { return g_now; }

int g_updates = 0;
std::vector<float> g_updateSteps;  // GetDeltaTime as each update callback saw it
JIN::ST_GAME* g_under = nullptr;
int g_deactivations = 0;
int g_activations = 0;
void CountUpdate();
void CountDeactivate() { ++g_deactivations; }
void CountActivate() { ++g_activations; }

// The loop with its drawing replaced by a record of what would be drawn, and its message pump by a script.
class LoopGame : public JIN::ST_GAME {
 public:
  std::vector<float> drawSteps;  // GetDeltaTime as the draw code would see it, one per drawn frame
  std::function<void(LoopGame&, int pass)> script;
  int pass = 0;

  void Frame() override {
    if (AdvanceRenderClock()) drawSteps.push_back(GetDeltaTime());
  }

 protected:
  void PumpMessages() override {
    ++pass;
    if (script) script(*this, pass);
  }
};

void CountUpdate() {
  ++g_updates;
  g_updateSteps.push_back(g_under->GetDeltaTime());
}

class Loop : public ::testing::Test {
 protected:
  void SetUp() override {
    g_now = 50000;
    g_updates = g_deactivations = g_activations = 0;
    g_updateSteps.clear();
    platform::SetClockSource(FakeClock);
  }
  void TearDown() override { platform::SetClockSource(nullptr); }
};

// One update pass followed by one render step, with the clock moved on by ms first.
void Pass(LoopGame& game, uint32_t ms) {
  g_now += ms;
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
  g_now += 5;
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
  game.SetUpdateCallback(CountUpdate);
  game.SetDeactivateCallback(CountDeactivate);
  game.SetActivateCallback(CountActivate);
  game.script = [&](LoopGame& g, int pass) {
    g_now += 10;
    if (pass == 3) g.OnActivate(1);
    if (pass > 3 && pass < 8) {
      EXPECT_TRUE(g.IsPaused());
      g_now += 1000;  // a long time in the background
    }
    if (pass == 8) g.OnActivate(0);
    if (pass == 12) g.Quit();
  };
  EXPECT_EQ(game.Run(), 0);
  EXPECT_EQ(g_updates, 7);  // passes 1-3 and 9-12
  EXPECT_EQ(g_deactivations, 1);
  EXPECT_EQ(g_activations, 1);
  ASSERT_EQ(g_updateSteps.size(), 7u);
  EXPECT_NEAR(g_updateSteps[1], 0.010f, 1e-6f);
  EXPECT_NEAR(g_updateSteps[3], 0.18f, 1e-6f);  // the whole pause, capped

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
    g_now += 10;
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

TEST(Init, ASmallDesktopIsRefusedBeforeAnythingIsMade) {
  struct SmallDesktop : LoopGame {
    SmallDesktop() { SetDesktopSize(1280, 720); }
  } game;
  EXPECT_EQ(game.Init("Company", "Product"), -2);
  EXPECT_EQ(game.GetWindowHandle(), nullptr);
  EXPECT_EQ(game.GetLoadingState(), 0);
}
