// The loader thread behind the loading screen, on the real game data in a window (under Xvfb).
#include <gtest/gtest.h>

#include <atomic>

#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "engine/st_game.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "shell/puzzle.h"
#include "tests/shell_fixture.h"

namespace {

std::atomic<int> s_updates{0};

// The first update pass after loading ends the run.
void QuitAfterLoading() {
  ++s_updates;
  GetGame()->Quit();
}

void StartGame(void (*beforeInit)() = nullptr) {
  UseGameData();
  if (beforeInit) beforeInit();
  JIN::ST_GAME* game = GetGame();
  game->SetInitCallback(OnInit);
  game->SetUpdateCallback(QuitAfterLoading);
  game->SetDrawCallback(OnDraw);
  game->SetPostDrawCallback(OnPostDraw);
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
}

}  // namespace

TEST(Loader, LoadsEverythingInOrderAndHandsOver) {
  StartGame([] { GAME_CATALOGUE::sound.button_over = "no_such_sound.ogg"; });  // a sound that cannot load
  GetGame()->Run();
  EXPECT_TRUE(LoaderFinished());
  EXPECT_EQ(LoaderProgress(), (std::vector<int>{5, 12, 21, 38, 42, 54, 66, 79, 85, 89, 90, 93, 99, 100}));
  EXPECT_EQ(s_updates.load(), 1);
  EXPECT_EQ(GetGame()->GetLoadingState(), 0);
  EXPECT_EQ(g_loadingScreen.load(), nullptr);
  ASSERT_NE(g_puzzle.load(), nullptr);
  EXPECT_NE(g_font, nullptr);
  EXPECT_NE(g_bigFont, nullptr);
  EXPECT_NE(g_expenseFont, nullptr);
  EXPECT_NE(g_cursor, nullptr);
  EXPECT_NE(g_whiteSprite, nullptr);
  EXPECT_NE(g_badgeBackSprite, nullptr);
  EXPECT_EQ(g_sndButtonOver, nullptr);
}

// What the loader made, its owner frees at the end of the game: every shared pointer back to 0, and a second
// call finds nothing left to free.
TEST(Loader, TheSharedObjectsAreFreedAtTheEnd) {
  StartGame();
  GetGame()->Run();
  ASSERT_TRUE(LoaderFinished());
  ASSERT_NE(g_font, nullptr);
  ASSERT_NE(g_sndClick, nullptr);
  FreeSharedAssets();
  const void* left[] = {g_loadingFont, g_font,     g_bigFont,     g_expenseFont,       g_slotSprite,       g_cursor,
                        g_whiteSprite, g_sndClick, g_sndToolsOff, g_musicGame1.load(), g_musicGame2.load()};
  for (const void* p : left) EXPECT_EQ(p, nullptr);
  FreeSharedAssets();
}
