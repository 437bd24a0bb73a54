#include "platform/clock.h"

#include <time.h>

#include <atomic>

namespace platform {
namespace {

std::atomic<ClockSource> g_source{nullptr};

uint64_t ReadMs(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

// The monotonic clock shifted by the wall-clock time of the first reading: still monotonic, but the game's
// random seed differs from run to run even on a machine that was just started.
uint32_t RealMilliseconds() {
  static const uint64_t offset = ReadMs(CLOCK_REALTIME) - ReadMs(CLOCK_MONOTONIC);
  return static_cast<uint32_t>(ReadMs(CLOCK_MONOTONIC) + offset);
}

}  // namespace

uint32_t Milliseconds() {
  ClockSource source = g_source.load();
  return source ? source() : RealMilliseconds();
}

void SetClockSource(ClockSource source) { g_source.store(source); }

void SleepMilliseconds(uint32_t ms) {
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

}  // namespace platform
