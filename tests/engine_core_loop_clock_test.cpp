// The clock step the loop hands the game (GetClockStep) around rests and pauses, on a fake clock that the
// loop's waits move on: the pass that ends a rest gets the whole rest, a pause gets one capped frame step, and
// a pause that breaks off a rest still hands that rest to the first pass after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "engine/st_game.h"
#include "platform/clock.h"
#include "platform/events.h"

namespace {

uint32_t g_now = 0;
uint32_t FakeClock() { return g_now; }

struct PASS {
  uint32_t at;
  float clockStep;
};
std::vector<PASS> g_passes;
bool g_animating = false;
JIN::ST_GAME* g_under = nullptr;

void RecordPass() { g_passes.push_back({g_now, g_under->GetClockStep()}); }
bool Animating() { return g_animating; }

// The loop with nothing drawn, its waits moving the fake clock on, and a timed script of activation changes
// (code 1 deactivates, 0 activates) that reach it as messages; it quits at `endAt`.
class ClockLoop : public JIN::ST_GAME {
 public:
  std::deque<std::pair<uint32_t, int>> activations;
  uint32_t endAt = 0;

  void Frame() override { static_cast<void>(AdvanceRenderClock()); }

 protected:
  void PumpMessages() override {
    if (g_now >= endAt) Quit();
    JIN::ST_GAME::PumpMessages();
  }
  bool TakeMessage(platform::Message& out) override {
    if (activations.empty() || activations.front().first > g_now) return false;
    OnActivate(activations.front().second);
    activations.pop_front();
    out = platform::Message{};
    out.message = platform::MSG_ACTIVATE;
    return true;
  }
  bool WaitForMessage(uint32_t ms) override {
    if (!activations.empty() && activations.front().first < g_now + ms) {
      g_now = std::max(g_now, activations.front().first);
      return true;
    }
    g_now += ms;
    return false;
  }
  void ReturnFreeMemory() override {}
};

class LoopClock : public ::testing::Test {
 protected:
  void SetUp() override {
    g_now = 50000;
    g_passes.clear();
    g_animating = false;
    platform::SetClockSource(FakeClock);
    game_.SetUpdateCallback(RecordPass);
    game_.SetAnimatingQuery(Animating);
    g_under = &game_;
  }
  void TearDown() override { platform::SetClockSource(nullptr); }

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

  ClockLoop game_;
};

}  // namespace

// A game left alone rests from 2 s on; a minute in the background begins 20 s in. The rest until then was
// played, the minute was not.
TEST_F(LoopClock, APauseThatBreaksOffARestHandsTheRestOnAndAddsOneCappedStep) {
  const uint32_t t = g_now;
  game_.activations = {{t + 20000, 1}, {t + 80000, 0}};
  game_.endAt = t + 81000;
  game_.Run();
  const PASS& before = Before(t + 20000);
  ASSERT_LT(before.at, t + 3000);  // no pass ran during the rest
  const PASS* after = After(t + 20000);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->at, t + 80000);  // nor during the pause
  EXPECT_NEAR(after->clockStep, (t + 20000 - before.at) / 1000.0f + JIN::ST_GAME::kMaxStep, 0.002f);
}

// The same minute in the background while something animates (no rest): only one capped step of it counts.
TEST_F(LoopClock, APauseDuringPlayAddsOneCappedStep) {
  g_animating = true;
  const uint32_t t = g_now;
  game_.activations = {{t + 1000, 1}, {t + 61000, 0}};
  game_.endAt = t + 62000;
  game_.Run();
  const PASS* after = After(t + 1001);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->at, t + 61000);
  EXPECT_NEAR(after->clockStep, JIN::ST_GAME::kMaxStep, 1e-6f);
}

// A rest of half a minute, ended by a key: the pass after it gets the whole rest, the frame step stays capped.
TEST_F(LoopClock, TheRestIsHandedWholeToThePassThatEndsIt) {
  const uint32_t t = g_now;
  game_.activations = {{t + 30000, 0}};  // activation on its own: a message that wakes the loop
  game_.endAt = t + 31000;
  game_.Run();
  const PASS& before = Before(t + 30000);
  const PASS* after = After(t + 30000);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->at, t + 30000);
  EXPECT_NEAR(after->clockStep, (t + 30000 - before.at) / 1000.0f, 0.002f);
  EXPECT_GT(after->clockStep, 27.0f);
}
