#pragma once
// The loader cut short by a closed window: the game started with two logos (4 s of them) and a given loader
// thread, and what such a loader must leave behind. (The loader runs once per process: one test a program.)
#include <gtest/gtest.h>

#include <string>

#include "data/game_catalogue.h"
#include "engine/st_game.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "tests/shell_fixture.h"

inline void StartGameWithLogos(void (*loader)(void*)) {
  UseGameData();
  const std::string logo = JIGSAW_TEST_DATA_DIR "/Tahtah_0.png";  // any picture will do as a logo
  GAME_CATALOGUE::edition.splash1 = logo;
  GAME_CATALOGUE::edition.splash2 = logo;
  JIN::ST_GAME* game = GetGame();
  game->SetInitCallback(loader);
  game->SetUpdateCallback(OnUpdate);
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
}

// Loading ended early and cleanly: no controller, no loading screen, the loop free to go, no sound loaded.
inline void ExpectLoadingCutShort() {
  EXPECT_TRUE(LoaderFinished());
  EXPECT_EQ(g_puzzle.load(), nullptr);
  EXPECT_EQ(g_loadingScreen.load(), nullptr);
  EXPECT_EQ(GetGame()->GetLoadingState(), 0);
  ASSERT_FALSE(LoaderProgress().empty());
  EXPECT_LT(LoaderProgress().back(), 21);
}
