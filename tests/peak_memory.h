#pragma once
// The peak resident memory of a test process, for the tests that bound what a crafted file may cost.

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace peak_memory {

// This process's peak resident memory so far, in kilobytes (-1 when the system does not say).
inline long PeakKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.compare(0, 6, "VmHWM:") == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// Starts the peak over from the memory in use now, with the allocator's free memory given back first: a forked
// child would otherwise reuse the free memory its parent left, which its peak never shows.
inline long RestartPeakKb() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  return PeakKb();
}

// What a bound set for the game as players run it allows in this build. AddressSanitizer pads every block with
// red zones and keeps up to 256 MB of freed blocks in quarantine before it hands them out again, so a sanitizer
// build holds about twice the memory and the quarantine on top: the bounds themselves are the normal build's to
// prove. g++ names the sanitizer with a macro, clang through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JIGSAW_PEAK_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(JIGSAW_PEAK_UNDER_ASAN)
constexpr long AllowedKb(long kb) { return 2 * kb + 256 * 1024; }
#else
constexpr long AllowedKb(long kb) { return kb; }
#endif

}  // namespace peak_memory
