#pragma once
// The game's data for shell tests: the generated data folder as the current folder, the packs read with the
// game's password, the catalogue loaded once, and a fresh HOME so player files land in a temporary folder.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/game_catalogue.h"
#include "engine/jfilesys.h"
#include "engine/st_game.h"
#include "tests/gl_test_window.h"

inline void UseGameData() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  // Video before the application object reads the desktop's size (0 x 0 would refuse to start).
  gl_test::OpenVideo();
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("shell_home_" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  ::setenv("JIGSAW_NO_DIALOGS", "1", 1);
  ASSERT_EQ(::chdir(JIGSAW_TEST_DATA_DIR), 0) << "generated data missing: " << JIGSAW_TEST_DATA_DIR;
  g_fileSys.g_packPassword = BuiltInPackPassword();
  g_packMode = 1;
  LoadEditions();
  LoadResources();
}

// A player on record (LC.pzl in the game's folder), so that no profile screen asks for one first. After the
// application object's Init, which names the folder.
inline void HavePlayerOnRecord() {
  const std::string root = GetGame()->GetGameDir();
  std::filesystem::create_directories(root);
  if (!std::filesystem::exists(root + "LC.pzl")) std::ofstream(root + "LC.pzl") << "Player";
}
