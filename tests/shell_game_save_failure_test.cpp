// The whole game on its generated data when the player's files cannot be written, each start in its own process
// with its stderr read by the test: the message boxes (their "caption: text" line; JIGSAW_NO_DIALOGS keeps the
// dialog itself off) must say each failure once. A full disk is a file-size limit of one byte with SIGXFSZ
// ignored, set once the puzzle is on the table.
//   - Save in the leave question fails: the puzzle stays on the table and the player is told; then the puzzle
//     is finished and neither its result nor the totals can be written: told again.
//   - Ctrl+Q with a save that fails: told, then the game quits.
//   - The desktop closes the window: the game quits with the line on stderr alone.
//   - No home folder: told once at the start that nothing is saved.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "board/puzzle_pieces_steps.h"
#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "engine/checked_format.h"
#include "shell/globals.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "tests/files_temp_dir.h"
#include "tests/game_in_child.h"
#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

using namespace game_driver;
using namespace game_driver::in_game;

namespace {

enum class RUN { LEAVE_AND_FINISH, CTRL_Q, DESKTOP_CLOSE, NO_HOME };

STEP_PLAYER s_player;
std::string s_expectedPath;  // where the child writes the message lines it expects, one per record

void DiskFull(bool full) {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = full ? 1 : limit.rlim_max;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

std::string Box(const char* text, const std::string& folder) {
  return std::string(GAME_CATALOGUE::settings.product) + ": " + CheckedFormat(text, "%s", folder.c_str());
}

// The message lines of this run: those that must show once, then "-" and those that must not show.
// Written past the full disk's limit, which stays as it was.
void WriteExpected(const std::vector<std::string>& once, const std::vector<std::string>& never) {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  DiskFull(false);
  {
    std::ofstream out(s_expectedPath);
    for (const std::string& line : once) out << line << '\x1e';
    out << "-" << '\x1e';
    for (const std::string& line : never) out << line << '\x1e';
  }
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

void PushTap(SDLKey key, Uint16 unicode) {
  PushKey(true, key, unicode);
  PushKey(false, key);
}

void AddJoinTwo() {
  s_player.Add("two pieces joined", [] {
    GAME::PUZZLE_PIECES_SYSTEM* f = Field();
    auto steps = f->Steps();
    steps.GluePieces(steps.IndexOf(f->Pieces().grid[0]), steps.IndexOf(f->Pieces().grid[1]));
    if (f->Counters().regSc == 0 || f->Counters().regCg == 0) return s_player.Fail("the join scored nothing");
    DiskFull(true);
    return true;
  });
}

void LeaveAndFinish() {
  AddStartFromBook(s_player);
  AddJoinTwo();
  s_player.Add("Escape", [] {
    PushTap(SDLK_ESCAPE, 27);
    return true;
  });
  s_player.Add("leave: yes", [] {
    if (!Puzzle()->quitQuestion) return false;
    PushTap(SDLK_RETURN, '\r');
    return true;
  });
  s_player.Add("save: yes", [] {
    if (!Puzzle()->saveQuestion) return false;
    PushTap(SDLK_RETURN, '\r');
    return true;
  });
  s_player.Add("still on the table", [] {
    if (Puzzle()->saveQuestion) return false;
    if (Puzzle()->GetState() != GAME::PUZZLE::STATE_PLAY || !Field()) return s_player.Fail("the puzzle left the table");
    return true;
  });
  s_player.Add("every piece joined", [] {
    GAME::PUZZLE_PIECES_SYSTEM* f = Field();
    auto steps = f->Steps();
    for (size_t k = 2; k < f->Pieces().grid.size(); ++k)
      steps.GluePieces(steps.IndexOf(f->Pieces().grid[0]), steps.IndexOf(f->Pieces().grid[k]));
    return true;
  });
  s_player.Add("the finish is recorded", [] {
    if (!Field() || !Field()->Play().resultSaved) return false;
    DiskFull(false);
    const std::string folder = Puzzle()->GetProfile()->GetProfileFolder();
    WriteExpected({Box(GAME_CATALOGUE::texts.system_txt_save_failed, folder),
                   Box(GAME_CATALOGUE::texts.system_txt_result_failed, folder)},
                  {Box(GAME_CATALOGUE::texts.system_txt_quit_unsaved, folder)});
    PushCtrlQ();
    return true;
  });
}

void QuitWithFailedSave(bool ctrlQ) {
  AddStartFromBook(s_player);
  AddJoinTwo();
  s_player.Add(ctrlQ ? "Ctrl+Q" : "the desktop closes the window", [ctrlQ] {
    const std::string folder = Puzzle()->GetProfile()->GetProfileFolder();
    const std::string box = Box(GAME_CATALOGUE::texts.system_txt_quit_unsaved, folder);
    if (ctrlQ) {
      WriteExpected({box, "quitting without saving the puzzle"}, {});
      PushCtrlQ();
    } else {
      WriteExpected({"quitting without saving the puzzle"}, {box});
      SDL_Event close{};
      close.type = SDL_QUIT;
      SDL_PushEvent(&close);
    }
    return true;
  });
  s_player.Add("the game ends", [] { return false; });
}

void StartWithoutHome() {
  s_player.Add("the game runs", [] {
    if (!Puzzle() || !Puzzle()->GetProfile()) return false;
    s_player.wait = 20;  // passes after the first frame: the notice is said once, not every pass
    return true;
  });
  s_player.Add("Ctrl+Q", [] {
    WriteExpected(
        {std::string(GAME_CATALOGUE::settings.product) + ": " + LiteralText(GAME_CATALOGUE::texts.system_txt_no_home)},
        {});
    PushCtrlQ();
    return true;
  });
}

// One start of the game in a child process on `home`, or with no home at all; its stderr comes back in `said`.
int RunInChild(RUN run, const std::string& home, std::string& said) {
  int readyFd = -1;  // no step here waits for a signal
  return game_child::RunInChild(
      home, readyFd, 0,
      [run] {
        ::signal(SIGXFSZ, SIG_IGN);
        switch (run) {
          case RUN::LEAVE_AND_FINISH:
            LeaveAndFinish();
            break;
          case RUN::CTRL_Q:
          case RUN::DESKTOP_CLOSE:
            QuitWithFailedSave(run == RUN::CTRL_Q);
            break;
          case RUN::NO_HOME:
            ::unsetenv("HOME");
            ::unsetenv("XDG_DATA_HOME");
            StartWithoutHome();
            break;
        }
        // A quitting run's last step waits for the end: it is never done. A first start on a home puts its
        // player on record; without a home there is nowhere to put one.
        const bool quits = run == RUN::CTRL_Q || run == RUN::DESKTOP_CLOSE;
        return game_child::PlayScript<s_player>(run == RUN::NO_HOME ? 0 : 1,
                                                quits ? s_player.steps.size() - 1 : s_player.steps.size());
      },
      &said);
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

}  // namespace

TEST(GameSaveFailure, EveryFailedWriteIsSaidOnceOnScreen) {
  const struct {
    RUN run;
    const char* name;
  } runs[] = {{RUN::LEAVE_AND_FINISH, "Save in the leave question, then a finish, on a full disk"},
              {RUN::CTRL_Q, "Ctrl+Q on a full disk"},
              {RUN::DESKTOP_CLOSE, "the desktop's close on a full disk"},
              {RUN::NO_HOME, "a start without a home folder"}};
  for (const auto& r : runs) {
    const TEMP_DIR home("shell_save_failure");
    s_expectedPath = home / "expected.txt";
    std::string said;
    EXPECT_EQ(RunInChild(r.run, home.path(), said), 0) << r.name << "\n" << said;
    std::ifstream in(s_expectedPath);
    bool once = true;
    int lines = 0;
    for (std::string line; std::getline(in, line, '\x1e');) {
      if (line == "-") {
        once = false;
        continue;
      }
      ++lines;
      EXPECT_EQ(Count(said, line), once ? 1u : 0u) << r.name << ": \"" << line << "\"\n" << said;
    }
    EXPECT_GT(lines, 0) << r.name << ": the run did not get as far as its messages\n" << said;
  }
}
