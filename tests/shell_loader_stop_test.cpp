// Closing the window while the loading screen still shows its logos: the loader ends loading cleanly, builds
// no controller, and the main loop returns. (A program of its own: the loader runs once per process.)
#include <gtest/gtest.h>

#include <thread>

#include "data/game_catalogue.h"
#include "engine/st_game.h"
#include "platform/clock.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "tests/shell_fixture.h"

TEST(LoaderStop, WindowClosedDuringTheLogosEndsTheLoader) {
  UseGameData();
  const std::string logo = JIGSAW_TEST_DATA_DIR "/Tahtah_0.png";  // any picture will do as a logo
  GAME_CATALOGUE::edition.splash1 = logo;
  GAME_CATALOGUE::edition.splash2 = logo;
  JIN::ST_GAME* game = GetGame();
  game->SetInitCallback(OnInit);
  game->SetUpdateCallback(OnUpdate);
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
  std::thread closer([] {
    platform::SleepMilliseconds(500);
    GetGame()->Stop();
  });
  const uint32_t start = platform::Milliseconds();
  game->Run();
  closer.join();
  EXPECT_LT(platform::Milliseconds() - start, 2000u);  // well before the 4 s of logos
  EXPECT_TRUE(LoaderFinished());
  EXPECT_EQ(g_puzzle.load(), nullptr);
  EXPECT_EQ(g_loadingScreen.load(), nullptr);
  EXPECT_EQ(game->GetLoadingState(), 0);
  ASSERT_FALSE(LoaderProgress().empty());
  EXPECT_LT(LoaderProgress().back(), 21);  // no sound was loaded
}
