#pragma once
// The millisecond clock: monotonic, unsigned 32-bit, wrapping like any tick counter. It seeds the random
// generator, so it starts from a different value on every run rather than near 0.
#include <cstdint>

namespace platform {

uint32_t Milliseconds();

// Tests drive time by hand: every later Milliseconds() call returns source(); nullptr restores the real clock.
using ClockSource = uint32_t (*)();
void SetClockSource(ClockSource source);

void SleepMilliseconds(uint32_t ms);

}  // namespace platform
