#pragma once
// The game's data for shell tests: the generated data folder as the current folder, the packs read with the
// game's password, the catalogue loaded once, and a fresh HOME so player files land in a temporary folder.
// Also the controller made fresh for each test, a screen that answers at once and a tool bar that reports a
// code of the test's choosing.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/game_catalogue.h"
#include "engine/jfilesys.h"
#include "engine/jinput.h"
#include "engine/st.h"
#include "engine/st_game.h"
#include "shell/globals.h"
#include "shell/puzzle.h"
#include "tests/files_temp_dir.h"
#include "tests/gl_test_window.h"
#include "tests/test_needs.h"

// The temporary home the game's data set-up makes: made by the first call in a process, and removed at the
// end of that process alone (a forked child holds its parent's and leaves it be).
inline TEMP_DIR& GameDataHome() {
  static TEMP_DIR home("shell_home");
  return home;
}

// The game's data set up once per process; the temporary home it made is the answer on every call. That
// folder is new on every run: a home left behind by an earlier test with a player on record would make this
// start no first start.
inline const std::string& UseGameData() {
  static bool loaded = false;
  const std::string& home = GameDataHome().path();
  if (loaded) return home;
  loaded = true;
  // Video before the application object reads the desktop's size (0 x 0 would refuse to start).
  gl_test::OpenVideo();
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  ::setenv("JIGSAW_NO_DIALOGS", "1", 1);
  // Without its data no shell test means anything, and one that went on would read the folder it was run in.
  if (::chdir(JIGSAW_TEST_DATA_DIR) != 0) {
    std::fprintf(stderr, "generated data missing: %s\n", JIGSAW_TEST_DATA_DIR);
    std::abort();
  }
  g_fileSys.g_packPassword = BuiltInPackPassword();
  g_packMode = 1;
  LoadEditions();
  LoadResources();
  return home;
}

// A player on record (LC.pzl in the game's folder), so that no profile screen asks for one first. After the
// application object's Init, which names the folder.
inline void HavePlayerOnRecord() {
  const std::string root = GetGame()->GetGameDir();
  std::filesystem::create_directories(root);
  if (!std::filesystem::exists(root + "LC.pzl")) std::ofstream(root + "LC.pzl") << "Player";
}

// A screen that ends at its first pass with the given answer (a question's button).
class ANSWER : public JST::ST {
 public:
  explicit ANSWER(int answer) : answer_(answer) {}
  int Update(int, float) override { return answer_; }
  int Draw(int) override { return 0; }

 private:
  int answer_;
};

// A tool bar that reports one code every pass.
class FIXED_TOOL_BAR : public GAME::TOOL_BAR {
 public:
  explicit FIXED_TOOL_BAR(const int* code) : code_(code) {}
  int Update() override { return *code_; }
  void Draw() override {}
  void DrawToolTips() override {}
  void SetPosition(int, int) override {}
  void EnableButton(int) override {}
  void DisableButton(int) override {}
  void Disable() override {}

 private:
  const int* code_;
};

// The controller on the game's data, made fresh for each test after the application object's Init; the test
// drives the input directly and runs the controller's passes itself.
class CONTROLLER_TEST : public ::testing::Test {
 protected:
  // A failed assertion here would have gtest mark every test of the suite skipped: SetUp says it instead.
  static void SetUpTestSuite() {
    UseGameData();
    s_started = GetGame()->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product) == 0;
    if (s_started) HavePlayerOnRecord();
  }
  // `prepare` fills the controller's factories before its first pass, which applies the player's settings.
  void MakePuzzle(const std::function<void(GAME::PUZZLE&)>& prepare = {}) {
    Quiet();
    puzzle_ = new GAME::PUZZLE();
    if (prepare) prepare(*puzzle_);
    g_puzzle.store(puzzle_);
    puzzle_->Update(0, 0.0f);
    Quiet();
  }
  void SetUp() override {
    if (GameStarted()) MakePuzzle();
  }
  // Whether the suite's game started; when not, the test ends here, failed under CI and skipped elsewhere.
  // Fixtures with their own SetUp begin with it.
  static bool GameStarted() {
    [] { NEED_OR_SKIP(s_started, test_needs::NoDisplay("the game did not start")); }();
    return s_started;
  }
  void DropPuzzle() {
    g_puzzle.store(nullptr);
    delete puzzle_;
    puzzle_ = nullptr;
  }
  void TearDown() override {
    DropPuzzle();
    Quiet();
  }
  // Input at rest, away from every button, with the keys a test may have left down released.
  void Quiet() {
    input_->ResetButtons();
    for (int vk : keysToRelease_)
      if (input_->Key(vk)) input_->KeyUp(vk);
    for (int i = 0; i < 3; ++i) input_->Update();
    input_->SetMouse(1, 1);
  }
  void Pass() {
    puzzle_->Update(0, 0.0f);
    input_->Update();
  }

  JINPUT* input_ = GetGame()->GetInput();
  GAME::PUZZLE* puzzle_ = nullptr;
  std::vector<int> keysToRelease_;

 private:
  static inline bool s_started = false;
};
