// The window closed before the loader has looked at the main loop even once: the loader still sees that the
// loop has ended and stops at its first wait, rather than sitting through the logos and loading everything.
// (A program of its own: the loader runs once per process.)
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "data/game_catalogue.h"
#include "engine/st_game.h"
#include "platform/clock.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "tests/shell_fixture.h"

namespace {

std::atomic<bool> s_closed{false};

// The loader thread, held back until the window has been closed.
void LateLoader(void* unused) {
  while (!s_closed.load()) platform::SleepMilliseconds(5);
  OnInit(unused);
}

}  // namespace

TEST(LoaderLateClose, WindowClosedBeforeTheLoaderLookedEndsItAtItsFirstWait) {
  UseGameData();
  const std::string logo = JIGSAW_TEST_DATA_DIR "/Tahtah_0.png";  // any picture will do as a logo
  GAME_CATALOGUE::edition.splash1 = logo;
  GAME_CATALOGUE::edition.splash2 = logo;
  JIN::ST_GAME* game = GetGame();
  game->SetInitCallback(LateLoader);
  game->SetUpdateCallback(OnUpdate);
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
  uint32_t closedAt = 0;
  std::thread closer([&closedAt] {
    platform::SleepMilliseconds(300);
    GetGame()->Stop();
    closedAt = platform::Milliseconds();
    s_closed.store(true);
  });
  game->Run();
  closer.join();
  EXPECT_LT(platform::Milliseconds() - closedAt, 2000u);  // well before the 4 s of logos
  EXPECT_TRUE(LoaderFinished());
  EXPECT_EQ(g_puzzle.load(), nullptr);
  EXPECT_EQ(g_loadingScreen.load(), nullptr);
  EXPECT_EQ(game->GetLoadingState(), 0);
  ASSERT_FALSE(LoaderProgress().empty());
  EXPECT_LT(LoaderProgress().back(), 21);  // no sound was loaded
}
