#pragma once
// What a test does when this machine cannot give it what it needs (a display, an ordinary user): under CI
// (CI set) and in scripts/test.sh (JIGSAW_STRICT_TESTS set) it fails with the reason, since a skipped test
// proves nothing and a run that skips still says "100% tests passed"; on a developer's machine without them
// it skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/window.h"

namespace test_needs {

inline bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value && std::strcmp(value, "0") != 0 && std::strcmp(value, "false") != 0;
}

// Whether a test that cannot have what it needs must fail rather than skip.
inline bool Strict() { return IsSet("CI") || IsSet("JIGSAW_STRICT_TESTS"); }

// The reason a display test did not get its display: what was missing and why the display did not open.
inline std::string NoDisplay(const std::string& what) {
  const std::string& why = platform::VideoStartError();
  return what + (why.empty() ? std::string() : " (" + why + ")");
}

}  // namespace test_needs

// In a test body or SetUp: when `ok` is false the test ends here, failed under CI and skipped elsewhere.
#define NEED_OR_SKIP(ok, reason)                                      \
  do {                                                                \
    if (!(ok)) {                                                      \
      if (test_needs::Strict()) FAIL() << "cannot run: " << (reason); \
      GTEST_SKIP() << (reason);                                       \
    }                                                                 \
  } while (0)
