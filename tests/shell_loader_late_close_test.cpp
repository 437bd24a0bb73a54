// The window closed before the loader has looked at the main loop even once: the loader still sees that the
// loop has ended and stops at its first wait, rather than sitting through the logos and loading everything.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/clock.h"
#include "tests/shell_loader_fixture.h"

namespace {

std::atomic<bool> s_closed{false};

// The loader thread, held back until the window has been closed.
void LateLoader(void* unused) {
  while (!s_closed.load()) platform::SleepMilliseconds(5);
  OnInit(unused);
}

}  // namespace

TEST(LoaderLateClose, WindowClosedBeforeTheLoaderLookedEndsItAtItsFirstWait) {
  StartGameWithLogos(LateLoader);
  ASSERT_FALSE(HasFatalFailure());
  uint32_t closedAt = 0;
  std::thread closer([&closedAt] {
    platform::SleepMilliseconds(300);
    GetGame()->Stop();
    closedAt = platform::Milliseconds();
    s_closed.store(true);
  });
  GetGame()->Run();
  closer.join();
  EXPECT_LT(platform::Milliseconds() - closedAt, 2000u);  // well before the 4 s of logos
  ExpectLoadingCutShort();
}
