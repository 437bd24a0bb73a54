// The whole game on its generated data in a 1024 x 768 window, with a save made at 1920 x 1080: three pieces
// joined in a row, lying where only the larger screen has room. Resumed from the Saved page, it opens the
// screen-mode question; the game is then ended while the question is open, once by the window's close and once
// by Ctrl+Q. Nothing was played, so the save is left byte for byte as it was. Each end is its own process, as a
// player would start the game again. A screenshot of the question is written next to the data folder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_steps.h"
#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "tests/game_in_child.h"
#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

using namespace game_driver;
using namespace game_driver::in_game;

namespace {

constexpr int kLargeModeKey = 1920 * 1080;

STEP_PLAYER s_player;
std::string s_home, s_savePath;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The first three pieces of the top row, upright and joined, laid in a row from (1300, 800) as on the larger
// screen, and the puzzle saved with that screen's mode into a new file.
bool MakeLargeScreenSave() {
  GAME::PUZZLE_PIECES_SYSTEM* f = Field();
  if (f->Cols() < 3) return s_player.Fail("a puzzle without three pieces in a row");
  PUZZLE_PIECE* const* g = f->Pieces().grid.data();
  for (int k = 0; k < 3; ++k) {
    g[k]->SetQuarterTurns(0);
    g[k]->inPocket = 0;
    g[k]->sprite->pos = JST::VEC2(static_cast<float>(1300 + k * g[0]->cellW), 800.0f);
  }
  f->Steps().GluePieces(f->Steps().IndexOf(g[0]), f->Steps().IndexOf(g[1]));
  f->Steps().GluePieces(f->Steps().IndexOf(g[1]), f->Steps().IndexOf(g[2]));
  if (g[0]->group == 0 || g[1]->group != g[0]->group || g[2]->group != g[0]->group)
    return s_player.Fail("the three pieces did not join");
  const std::string folder = Puzzle()->GetProfile()->GetProfileFolder();
  s_savePath = f->SaveFileName(folder.c_str());
  if (f->SavePuzzle(folder.c_str(), kLargeModeKey) != GAME::PUZZLE_PIECES_SYSTEM::SAVE_STORED)
    return s_player.Fail("the save was not written");
  return true;
}

void Script(bool byClose) {
  AddStartFromBook(s_player, [](GAME::PUZZLE& p) {
    p.factories.quitQuestion = [] { return std::make_unique<ANSWER>(1); };
    p.factories.saveQuestion = [] { return std::make_unique<ANSWER>(-1); };
    for (const auto& e : std::filesystem::directory_iterator(p.GetProfile()->GetProfileFolder()))
      if (e.path().extension() == ".pzl") std::filesystem::remove(e.path());
  });
  s_player.Add("a save from the larger screen", MakeLargeScreenSave);
  s_player.Add("leave the puzzle without saving it again", [] {
    PushKey(true, SDLK_ESCAPE, 27);
    return true;
  });
  s_player.Add("Escape released", [] {
    PushKey(false, SDLK_ESCAPE);
    return true;
  });
  s_player.Add("back in the menu", [] { return Puzzle()->GetState() == GAME::PUZZLE::STATE_MENU; });
  s_player.Add("resume it from the Saved page", [] {
    std::ofstream(s_home + "/before.pzl", std::ios::binary) << ReadAll(s_savePath);
    if (!Puzzle()->StartSavedPuzzle(s_savePath)) return s_player.Fail("the save does not resume");
    s_player.wait = 10;
    return true;
  });
  s_player.Add("the screen-mode question is open", [] {
    if (!Field() || !Field()->Parts().resolutionMessage) return s_player.Fail("no screen-mode question");
    s_player.shot = JIGSAW_TEST_DATA_DIR "/../shell_game_mode_question.png";  // for a person to look at
    return true;
  });
  s_player.Add(byClose ? "the window manager closes the window" : "Ctrl+Q", [byClose] {
    if (!byClose) {
      PushCtrlQ();
      return true;
    }
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    return true;
  });
}

// One start of the game in a child process on the shared home; its exit code says whether its script ran.
int StartInChild(bool byClose) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    game_child::TakeHome(s_home);
    UseSmallWindow();
    Script(byClose);
    JIN::ST_GAME* game = GetGame();
    HookGame(game, UpdateThenPlay<s_player>, PostDrawThenShoot<s_player>, false);
    int code = game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product) == 0 ? 0 : 3;
    if (code == 0) {
      HavePlayerOnRecord();
      game->Run();
      if (!s_player.Done()) {
        std::fprintf(stderr, "the script failed: %s\n", s_player.Log().c_str());
        code = 1;
      }
      std::ofstream(s_home + "/path.txt") << s_savePath;
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  return game_child::ExitCodeOf(child);
}

}  // namespace

TEST(GameModeQuestion, EndingTheGameWhileTheScreenModeQuestionIsOpenLeavesTheSaveAsItWas) {
  for (const bool byClose : {true, false}) {
    SCOPED_TRACE(byClose ? "closed by the window manager" : "Ctrl+Q");
    s_home = (std::filesystem::temp_directory_path() / "shell_mode_question_XXXXXX").string();
    ASSERT_NE(::mkdtemp(s_home.data()), nullptr);
    ASSERT_EQ(StartInChild(byClose), 0);
    const std::string path = ReadAll(s_home + "/path.txt");
    const std::string before = ReadAll(s_home + "/before.pzl");
    ASSERT_NE(before.find("regRes=\"2073600\""), std::string::npos) << before.substr(0, 600);
    EXPECT_EQ(ReadAll(path), before);
    std::filesystem::remove_all(s_home);
  }
}
