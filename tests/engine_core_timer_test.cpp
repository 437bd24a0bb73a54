#include <gtest/gtest.h>

#include <chrono>

#include "engine/jtimer.h"
#include "platform/clock.h"
#include "tests/fake_time.h"

// First in the program: once a test ran on the fake clock, the clock goes on from that test's time.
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

TEST(Timer, StepsAreCappedWrapSafeAndNeverNegative) {
  FAKE_TIME clock(1000);
  JTIMER t(0.18f);
  EXPECT_EQ(t.GetDelta(), 0.0f);

  FAKE_TIME::MoveOn(16);
  t.Update();
  EXPECT_FLOAT_EQ(t.GetDelta(), 0.016f);
  EXPECT_EQ(t.GetTime(), 1016u);

  FAKE_TIME::MoveOn(3000);  // a long pause comes back as the cap
  t.Update();
  EXPECT_FLOAT_EQ(t.GetDelta(), 0.18f);

  t.Update();  // same millisecond
  EXPECT_EQ(t.GetDelta(), 0.0f);

  // Across the wrap of the 32-bit counter the step is still the real one.
  FAKE_TIME::MoveOn(0xFFFFFFF0u - FAKE_TIME::Now());
  t.Reset();
  FAKE_TIME::MoveOn(0x20);
  t.Update();
  EXPECT_FLOAT_EQ(t.GetDelta(), 0.032f);
  EXPECT_EQ(t.GetTime(), 0x10u);
}

TEST(Timer, WithoutACapLongStepsStay) {
  FAKE_TIME clock(5);
  JTIMER t;
  FAKE_TIME::MoveOn(2500);
  t.Update();
  EXPECT_FLOAT_EQ(t.GetDelta(), 2.5f);
}
