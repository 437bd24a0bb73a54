#pragma once
// The game's real loop on a clock the test drives, for tests of what the loop does over time. While the scope
// lasts, platform::Milliseconds() reads the test's clock, which starts where the real one stands and moves on
// only by the loop's waits, each passed at once and whole. A pass then takes no time at all however busy the
// machine is, so what a test counts over a stretch of that time (passes, frames, a caret's halves, a
// countdown's seconds) is what the loop asked for, never what the scheduler gave it. A message or a wake still
// ends a wait at once, as it would in real time. A test may move it on itself (MoveOn), and the loop's own
// tests (tests/engine_loop_fixture.h) run on it too, with the waits and the messages scripted.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/clock.h"
#include "platform/events.h"

class FAKE_TIME {
 public:
  // How the loop's waits go by: at once and whole on the test's clock, or in real time with the test's clock
  // standing still meanwhile (moved only by MoveOn), for a test that must hold the game where it stands however
  // long something outside it takes.
  enum class WAITS { PASS_AT_ONCE, REAL_CLOCK_STILL };

  FAKE_TIME() : FAKE_TIME(platform::Milliseconds()) {}
  // The clock starts at `start`: for a test that needs a given reading (the counter's wrap, a time just after
  // the last input the game noted).
  explicit FAKE_TIME(uint32_t start, WAITS waits = WAITS::PASS_AT_ONCE) {
    s_now.store(start);
    platform::SetClockSource(Now);
    platform::SetWaitPasser(waits == WAITS::PASS_AT_ONCE ? Pass : nullptr);
  }
  // From here the clock goes on from the test's time at the real pace. Back on the real clock it would run
  // backwards, and what the game noted meanwhile (its last update, the last input) would lie in the future for
  // the tests after this one in the same program.
  ~FAKE_TIME() {
    platform::SetWaitPasser(nullptr);
    s_endedAt = std::chrono::steady_clock::now();
    platform::SetClockSource(GoneOn);
  }
  FAKE_TIME(const FAKE_TIME&) = delete;
  FAKE_TIME& operator=(const FAKE_TIME&) = delete;

  static uint32_t Now() { return s_now.load(); }
  // Time goes by at once: what the loop would see after `ms` without a pass (a rest, a slow pass).
  static void MoveOn(uint32_t ms) { s_now.fetch_add(ms); }

 private:
  static void Pass(uint32_t ms) { s_now.fetch_add(ms); }
  static uint32_t GoneOn() {
    const auto since = std::chrono::steady_clock::now() - s_endedAt;
    return s_now.load() + static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
  }

  static inline std::atomic<uint32_t> s_now{0};
  static inline std::chrono::steady_clock::time_point s_endedAt;  // set before the clock that reads it
};
