// The whole game on its generated data and the fake clock, each start a child process of its own: a board is
// left alone until the loop rests, half a minute goes by at rest, and the game is ended at once, before any
// pass has counted that half minute into the play clocks: by Ctrl+Q (handled before the board's update in the
// pass that ends the rest), by the window's close (also once the game went to the background after the rest) or
// by SIGTERM (between passes). Each save has the rest in its time played ("regTa"). So does the result of a puzzle
// whose last join was made, recorded as finished by Ctrl+Q after such a rest. The rest may also end with an act
// that the controller answers without updating the board in that pass (a tool button, Escape, a press that
// closes the magnifier) or one the board itself takes (the pocket's button): the save that follows has the rest.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "board/pzl_file.h"
#include "engine/st_game.h"
#include "platform/quit_signals.h"
#include "shell/play_tool.h"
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

enum class END { CTRL_Q, WINDOW, PAUSED_WINDOW, SIGNAL, FINISH, GHOST, OPTIONS, POCKET, MAGNIFIER, ESCAPE };

// The ends that begin with a press of the left button on a tool or the pocket's button, and then quit by Ctrl+Q.
bool EndsWithPress(END end) {
  return end == END::GHOST || end == END::OPTIONS || end == END::POCKET || end == END::MAGNIFIER;
}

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

// Where the mouse waits through the rest: where the end's press comes, else off the pieces.
JST::VEC2 RestingMouse(END end) {
  if (end == END::GHOST || end == END::OPTIONS) {
    const BUTTONACT* b = Bar()->Button(end == END::GHOST ? GAME::TOOL_GHOST : GAME::TOOL_OPTIONS);
    return JST::VEC2(b->pos.x, b->pos.y);
  }
  if (end == END::POCKET) return JST::VEC2(12, 12);  // the pocket's button sits in the table's top-left corner
  if (end == END::MAGNIFIER) return JST::VEC2(GetGame()->GetWidth() / 2.0f, GetGame()->GetHeight() / 2.0f);
  return JST::VEC2(5, 5);
}

// After the rest step: the press let go and Ctrl+Q, or Escape's question and the save's both answered yes, then
// Ctrl+Q from the menu.
void AddEndAfterRest(END end) {
  if (EndsWithPress(end)) {
    s_player.Add("the press let go", [end] {
      const JST::VEC2 at = RestingMouse(end);
      Button(false, at.x, at.y);
      return true;
    });
    s_player.Add("Ctrl+Q", [] {
      PushCtrlQ();
      return true;
    });
  }
  if (end != END::ESCAPE) return;
  s_player.Add("leave: yes", [] {
    if (!Puzzle()->quitQuestion) return false;
    PushKey(true, SDLK_RETURN, '\r');
    PushKey(false, SDLK_RETURN);
    return true;
  });
  s_player.Add("save: yes", [] {
    if (!Puzzle()->saveQuestion) return false;
    PushKey(true, SDLK_RETURN, '\r');
    PushKey(false, SDLK_RETURN);
    return true;
  });
  s_player.Add("Ctrl+Q from the menu", [] {
    if (Puzzle()->saveQuestion) return false;
    if (Puzzle()->GetState() != GAME::PUZZLE::STATE_MENU) return s_player.Fail("the puzzle stayed on the table");
    PushCtrlQ();
    return true;
  });
}

void Script(END end) {
  AddStartFromBook(s_player);
  s_player.Add("the mouse where it rests, on the fake clock", [end] {
    s_time = std::make_unique<FAKE_TIME>();
    const JST::VEC2 at = RestingMouse(end);
    in_game::MouseTo(at.x, at.y);
    s_folder = Puzzle()->GetProfile()->GetProfileFolder();
    if (end == END::MAGNIFIER) Field()->ToggleMagnifier();
    if (end == END::ESCAPE) {  // leaving asks to save only a puzzle with a join
      auto steps = Field()->Steps();
      steps.GluePieces(steps.IndexOf(Field()->Pieces().grid[0]), steps.IndexOf(Field()->Pieces().grid[1]));
    }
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
    if (EndsWithPress(end)) {
      const JST::VEC2 at = RestingMouse(end);
      Button(true, at.x, at.y);
    }
    if (end == END::ESCAPE) {
      PushKey(true, SDLK_ESCAPE, 27);
      PushKey(false, SDLK_ESCAPE);
    }
    if (end == END::SIGNAL) {
      const char ready = 1;
      if (::write(s_readyFd, &ready, 1) != 1) return s_player.Fail("cannot tell the test");
      if (!AwaitQuitSignal()) return s_player.Fail("no SIGTERM came");
    }
    return true;
  });
  AddEndAfterRest(end);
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

struct END_CASE {
  const char* name;
  END end;
};

void ExpectTheRestPlayed(std::initializer_list<END_CASE> cases) {
  for (const END_CASE& c : cases) {
    const double played = PlayedAfterRest(c.end);
    EXPECT_GE(played, kRestMs / 1000.0) << c.name << (played < 0 ? ": the start failed or wrote nothing" : "");
  }
}

}  // namespace

TEST(GameQuitAfterRest, EveryEndAfterARestWritesTheRestIntoTheTimePlayed) {
  ExpectTheRestPlayed({
      {"Ctrl+Q", END::CTRL_Q},
      {"the window's close", END::WINDOW},
      {"the window's close in the background, after the rest", END::PAUSED_WINDOW},
      {"SIGTERM", END::SIGNAL},
      {"a finish recorded by Ctrl+Q", END::FINISH},
  });
}

// The act that ends the rest is one the controller answers without updating the board in that pass, or one the
// board takes itself; the save that follows has the rest all the same.
TEST(GameQuitAfterRest, AnActThatEndsTheRestKeepsItInTheTimePlayed) {
  ExpectTheRestPlayed({
      {"a press on the ghost tool, then Ctrl+Q", END::GHOST},
      {"a press on the options button, then Ctrl+Q", END::OPTIONS},
      {"a press on the pocket's button, then Ctrl+Q", END::POCKET},
      {"a press that closes the magnifier, then Ctrl+Q", END::MAGNIFIER},
      {"Escape, yes to leaving, yes to saving", END::ESCAPE},
  });
}
