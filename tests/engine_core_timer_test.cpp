#include <gtest/gtest.h>

#include <chrono>

#include "engine/jtimer.h"
#include "platform/clock.h"

namespace {

uint32_t g_now = 0;
uint32_t FakeClock() { return g_now; }

struct FakeClockScope {
  explicit FakeClockScope(uint32_t start) {
    g_now = start;
    platform::SetClockSource(FakeClock);
  }
  ~FakeClockScope() { platform::SetClockSource(nullptr); }
};

}  // namespace

TEST(Timer, StepsAreCappedWrapSafeAndNeverNegative) {
  FakeClockScope clock(1000);
  JTIMER t(0.18f);
  EXPECT_EQ(t.GetDelta(), 0.0f);

  g_now += 16;
  t.Update();
  EXPECT_FLOAT_EQ(t.GetDelta(), 0.016f);
  EXPECT_EQ(t.GetTime(), 1016u);

  g_now += 3000;  // a long pause comes back as the cap
  t.Update();
  EXPECT_FLOAT_EQ(t.GetDelta(), 0.18f);

  t.Update();  // same millisecond
  EXPECT_EQ(t.GetDelta(), 0.0f);

  // Across the wrap of the 32-bit counter the step is still the real one.
  g_now = 0xFFFFFFF0u;
  t.Reset();
  g_now += 0x20;
  t.Update();
  EXPECT_FLOAT_EQ(t.GetDelta(), 0.032f);
  EXPECT_EQ(t.GetTime(), 0x10u);
}

TEST(Timer, WithoutACapLongStepsStay) {
  FakeClockScope clock(5);
  JTIMER t;
  g_now += 2500;
  t.Update();
  EXPECT_FLOAT_EQ(t.GetDelta(), 2.5f);
}

TEST(Clock, RealClockIsMonotonicAndNotNearZero) {
  const auto before = std::chrono::steady_clock::now();
  const uint32_t a = platform::Milliseconds();
  platform::SleepMilliseconds(5);
  const uint32_t b = platform::Milliseconds();
  const auto after = std::chrono::steady_clock::now();
  // Milliseconds, as the system's own monotonic clock counts them around the same stretch, however long the
  // sleep really took.
  EXPECT_GE(b - a, 5u);
  EXPECT_LE(b - a, std::chrono::duration_cast<std::chrono::milliseconds>(after - before).count() + 1);
  // Shifted by the wall clock: a fresh process does not start its count at 0.
  EXPECT_GT(a, 100000u);
}
