#pragma once
// The game's data for shell tests: the generated data folder as the current folder, the packs read with the
// game's password, the catalogue loaded once, and a fresh HOME so player files land in a temporary folder.
// Also the controller made fresh for each test, a screen that answers at once and a tool bar that reports a
// code of the test's choosing.
#include <gtest/gtest.h>

#include <unistd.h>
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
#include "tests/gl_test_window.h"
#include "tests/test_needs.h"

inline void UseGameData() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  // Video before the application object reads the desktop's size (0 x 0 would refuse to start).
  gl_test::OpenVideo();
  // A new folder every run: a name from the process id alone is reused once ids wrap, and a home left
  // behind by an earlier test with a player on record would make this start no first start.
  std::string pattern = (std::filesystem::temp_directory_path() / "shell_home_XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "cannot make a test home";
  const std::filesystem::path home = pattern;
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
