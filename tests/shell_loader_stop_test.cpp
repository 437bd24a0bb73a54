// Closing the window while the loading screen still shows its logos: the loader ends loading cleanly, builds
// no controller, and the main loop returns.
#include <gtest/gtest.h>

#include <thread>

#include "platform/clock.h"
#include "tests/shell_loader_fixture.h"

TEST(LoaderStop, WindowClosedDuringTheLogosEndsTheLoader) {
  StartGameWithLogos(OnInit);
  ASSERT_FALSE(HasFatalFailure());
  std::thread closer([] {
    platform::SleepMilliseconds(500);
    GetGame()->Stop();
  });
  const uint32_t start = platform::Milliseconds();
  GetGame()->Run();
  closer.join();
  EXPECT_LT(platform::Milliseconds() - start, 2000u);  // well before the 4 s of logos
  ExpectLoadingCutShort();
}
