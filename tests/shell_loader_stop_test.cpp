// Closing the window while the loading screen still shows its logos: the loader ends loading cleanly, builds
// no controller, and the main loop returns before the logos would have ended.
#include <gtest/gtest.h>

#include <thread>

#include "engine/loader_lock.h"
#include "platform/clock.h"
#include "shell/loading_screen.h"
#include "tests/shell_loader_fixture.h"

TEST(LoaderStop, WindowClosedDuringTheLogosEndsTheLoader) {
  StartGameWithLogos(OnInit);
  ASSERT_FALSE(HasFatalFailure());
  uint32_t closedAt = 0, logosEndAt = 0;
  std::thread closer([&] {
    // As soon as the logos are on the screen, the window is closed, with the logos' time left noted.
    for (;;) {
      {
        platform::LockGuard lock(LOADER_LOCK);
        const GAME::LOADING_SCREEN* screen = g_loadingScreen.load();
        if (screen && screen->WasShown()) {
          closedAt = platform::Milliseconds();
          logosEndAt = closedAt + static_cast<uint32_t>(screen->GetLogoTime() * 1000.0f);
          GetGame()->Stop();
          return;
        }
      }
      platform::SleepMilliseconds(5);
    }
  });
  GetGame()->Run();
  closer.join();
  ASSERT_GT(logosEndAt - closedAt, 1000u) << "the logos were nearly over when the window was closed";
  // Had the loader sat through the logos, the loop could not have ended before they did: the logos' clock
  // is the loop's clock.
  EXPECT_LT(static_cast<int32_t>(platform::Milliseconds() - logosEndAt), 0);
  ExpectLoadingCutShort();
}
