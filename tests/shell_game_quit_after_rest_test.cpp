// The whole game on its generated data and the fake clock, each start a child process of its own: a board is
// left alone until the loop rests, half a minute goes by at rest, and the game is ended at once, before any
// pass has counted that half minute into the play clocks: by Ctrl+Q (handled before the board's update in the
// pass that ends the rest), by the window's close (also once the game went to the background after the rest) or
// by SIGTERM (between passes). Each save has the rest in its time played ("regTa"). So does the result of a puzzle
// whose last join was made, recorded as finished by Ctrl+Q after such a rest.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "board/pzl_file.h"
#include "engine/st_game.h"
#include "platform/quit_signals.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/results_file.h"
#include "tests/fake_time.h"
#include "tests/game_in_child.h"
#include "tests/join_everything.h"
#include "tests/shell_game_driver.h"

using namespace game_driver;
using namespace game_driver::in_game;

namespace {

constexpr uint32_t kRestMs = 30000;

enum class END { CTRL_Q, WINDOW, PAUSED_WINDOW, SIGNAL, FINISH };

STEP_PLAYER s_player;
int s_readyFd = -1;
std::string s_folder;               // the player's folder, for the child's look at what the end wrote
std::unique_ptr<FAKE_TIME> s_time;  // from the board on: the loading ran in real time

bool NothingAnimates() { return false; }

// Waits for the quit signal's flag, which the handler sets whenever the signal comes; false after a minute
// without it (the test failed to send it).
bool AwaitQuitSignal() {
  for (int i = 0; i < 60000 && !platform::QuitSignalled(); ++i) {
    const timespec ms{0, 1000000};
    ::nanosleep(&ms, nullptr);
  }
  return platform::QuitSignalled();
}

void Script(END end) {
  AddStartFromBook(s_player);
  s_player.Add("the mouse off the pieces, on the fake clock", [] {
    s_time = std::make_unique<FAKE_TIME>();
    in_game::MouseTo(5, 5);
    s_folder = Puzzle()->GetProfile()->GetProfileFolder();
    return true;
  });
  s_player.Add("half a minute at rest, then the end", [end] {
    if (!GetGame()->IsResting()) return false;
    if (end == END::FINISH) {
      // The sparkles would keep the loop from resting: the finish waits to be recorded at rest.
      JoinEverything(*Field());
      if (!Field()->IsFinishUnrecorded()) return s_player.Fail("the last join started no finish");
      GetGame()->SetAnimatingQuery(NothingAnimates);
    }
    FAKE_TIME::MoveOn(kRestMs);
    if (end == END::CTRL_Q || end == END::FINISH) PushCtrlQ();
    if (end == END::PAUSED_WINDOW) {
      SDL_Event away{};  // the game goes to the background: the pause breaks the rest off
      away.type = SDL_ACTIVEEVENT;
      away.active.gain = 0;
      away.active.state = SDL_APPACTIVE;
      SDL_PushEvent(&away);
    }
    if (end == END::WINDOW || end == END::PAUSED_WINDOW) {
      SDL_Event close{};
      close.type = SDL_QUIT;  // what SDL makes of the window manager's close message
      SDL_PushEvent(&close);
    }
    if (end == END::SIGNAL) {
      const char ready = 1;
      if (::write(s_readyFd, &ready, 1) != 1) return s_player.Fail("cannot tell the test");
      if (!AwaitQuitSignal()) return s_player.Fail("no SIGTERM came");
    }
    return true;
  });
}

// The time played that the end wrote: the save's regTa, or the finished puzzle's result; -1 when missing.
double WrittenPlayTime(END end) {
  if (end == END::FINISH) {
    const std::vector<RESULT_ROW> rows = ReadResults(s_folder + ResultsFileName());
    return rows.size() == 1 ? rows[0].minutes * 60.0 + rows[0].seconds : -1.0;
  }
  GAME::PZL_FILE save;
  return GAME::ReadPzlFile((s_folder + "1.pzl").c_str(), true, save) ? save.header.regTa : -1.0;
}

// One start in a child on a home of its own, ended as `end` says; the time played it wrote, or -1 when the
// child failed (its log says why).
double PlayedAfterRest(END end) {
  std::string home = (std::filesystem::temp_directory_path() / "shell_quit_rest_XXXXXX").string();
  if (!::mkdtemp(home.data())) return -1.0;
  const std::string figure = home + "/played.txt";
  const int code = game_child::RunInChild(home, s_readyFd, end == END::SIGNAL ? SIGTERM : 0, [end, figure] {
    Script(end);
    GetGame()->SetAnimatingQuery(IsGameAnimating);  // the loop rests only when it may ask
    const int played = game_child::PlayScript<s_player>(1, s_player.steps.size());
    s_time.reset();
    if (played != 0) return played;
    std::ofstream(figure) << WrittenPlayTime(end);
    return 0;
  });
  double seconds = -1.0;
  if (code == 0) std::ifstream(figure) >> seconds;
  std::filesystem::remove_all(home);
  return seconds;
}

}  // namespace

TEST(GameQuitAfterRest, EveryEndAfterARestWritesTheRestIntoTheTimePlayed) {
  const struct {
    const char* name;
    END end;
  } cases[] = {
      {"Ctrl+Q", END::CTRL_Q},
      {"the window's close", END::WINDOW},
      {"the window's close in the background, after the rest", END::PAUSED_WINDOW},
      {"SIGTERM", END::SIGNAL},
      {"a finish recorded by Ctrl+Q", END::FINISH},
  };
  for (const auto& c : cases) {
    const double played = PlayedAfterRest(c.end);
    EXPECT_GE(played, kRestMs / 1000.0) << c.name << (played < 0 ? ": the start failed or wrote nothing" : "");
  }
}
