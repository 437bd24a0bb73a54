// The window closed before the loader has looked at the main loop even once: the loader still sees that the
// loop has ended and stops at its first wait, rather than sitting through the logos and loading everything.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/clock.h"
#include "shell/loading_screen.h"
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
    // Once the loop runs, with the loader still held back.
    while (!GetGame()->IsRunning()) platform::SleepMilliseconds(5);
    closedAt = platform::Milliseconds();
    GetGame()->Stop();
    s_closed.store(true);
  });
  GetGame()->Run();
  closer.join();
  // The loader made its loading screen after the close: had it sat through the logos, the loop could not have
  // ended before their whole time had gone by from then on.
  EXPECT_LT(platform::Milliseconds() - closedAt, static_cast<uint32_t>(2 * GAME::LOADING_SCREEN::kLogoSeconds * 1000));
  ExpectLoadingCutShort();
}
