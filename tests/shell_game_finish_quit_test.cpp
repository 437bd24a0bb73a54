// The whole game on its generated data, ended by SIGTERM while the finishing sparkles of a resumed puzzle run:
// a puzzle from the book is saved with Ctrl+Q; the next start resumes it and makes every join, and once the
// last join has started the sparkles the test sends SIGTERM, as a shutdown would. The start after that finds
// the puzzle recorded as the win dialog records it: its result in the results file, the player's totals raised
// by it, and its save gone. Each start is its own process on one home folder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "platform/clock.h"
#include "shell/finish_record.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/results_file.h"
#include "tests/fake_time.h"
#include "tests/game_in_child.h"
#include "tests/join_everything.h"
#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

using namespace game_driver;
using namespace game_driver::in_game;

namespace {

STEP_PLAYER s_player;
std::string s_home;
int s_readyFd = -1;  // the finishing start tells the test through it that the sparkles run

// Once the sparkles run, the game's clock stands still, so that they are still running however late the
// signal comes: the quit, not the win dialog, must record the puzzle.
std::unique_ptr<FAKE_TIME> s_stillClock;

std::string Folder() { return Puzzle()->GetProfile()->GetProfileFolder(); }
std::string FiguresPath() { return s_home + "/figures.txt"; }

void FirstStart() {
  AddStartFromBook(s_player);
  s_player.Add("Ctrl+Q saves the puzzle", [] {
    PushCtrlQ();
    return true;
  });
}

void FinishingStart() {
  s_player.Add("resume the save", [] {
    GAME::PUZZLE* p = Puzzle();
    if (!p || p->GetState() != GAME::PUZZLE::STATE_MENU || p->settingsSlot) return false;
    p->GetProfile()->GetSettings()->tutorial = 0;
    if (!std::filesystem::exists(Folder() + "1.pzl")) return s_player.Fail("the first start left no save");
    if (!p->StartSavedPuzzle(Folder() + "1.pzl")) return s_player.Fail("the save does not resume");
    return true;
  });
  s_player.Add("every join", [] {
    if (!PiecesAtRest()) return false;
    const PUZZLE_PLAYER_PROFILE& player = *Puzzle()->GetProfile()->GetSettings();
    std::ofstream(FiguresPath()) << player.finishedCount << " " << player.totalScore << " ";
    JoinEverything(*Field());
    return true;
  });
  s_player.Add("the sparkles run", [] {
    const GAME::PUZZLE_PIECES_SYSTEM& f = *Field();
    if (f.Play().finishIndex < 0) return s_player.Fail("the last join started no sparkles");
    if (!f.IsFinishUnrecorded()) return s_player.Fail("the finish was recorded before the sparkles ended");
    std::ofstream(FiguresPath(), std::ios::app) << f.Counters().regSc << " " << f.Cols() * f.Rows() << "\n";
    s_stillClock = std::make_unique<FAKE_TIME>(platform::Milliseconds(), FAKE_TIME::WAITS::REAL_CLOCK_STILL);
    const char ready = 1;
    if (::write(s_readyFd, &ready, 1) != 1) return s_player.Fail("cannot tell the test");
    return true;
  });
  s_player.Add("SIGTERM ends the game", [] { return false; });
}

void CheckingStart() {
  s_player.Add("the finished puzzle is recorded", [] {
    GAME::PUZZLE* p = Puzzle();
    if (!p || p->GetState() != GAME::PUZZLE::STATE_MENU || p->settingsSlot) return false;
    uint32_t finished = 0, total = 0;
    int score = 0, pieces = 0;
    std::ifstream(FiguresPath()) >> finished >> total >> score >> pieces;
    if (score <= 0) return s_player.Fail("no figures from the finishing start");
    const PUZZLE_PLAYER_PROFILE& player = *p->GetProfile()->GetSettings();
    if (player.finishedCount != finished + 1) return s_player.Fail("the finished count did not grow by one");
    if (player.totalScore != total + static_cast<uint32_t>(score)) return s_player.Fail("the total lacks the score");
    const std::vector<RESULT_ROW> rows = ReadResults(Folder() + ResultsFileName());
    if (rows.size() != 1 || rows[0].score != score || rows[0].count != pieces)
      return s_player.Fail(std::to_string(rows.size()) + " results, not the finished puzzle's one");
    if (std::filesystem::exists(Folder() + "1.pzl")) return s_player.Fail("the finished puzzle's save is still there");
    if (std::filesystem::exists(FinishNotePath(Folder()))) return s_player.Fail("the record's note is still there");
    return true;
  });
  s_player.Add("Ctrl+Q", [] {
    PushCtrlQ();
    return true;
  });
}

// Runs one start of the game in a child process on the shared home; the finishing start is sent SIGTERM once
// it says the sparkles run. The child's exit code says whether its script ran as it should.
int StartInChild(int start) {
  return game_child::RunInChild(s_home, s_readyFd, start == 2 ? SIGTERM : 0, [start] {
    if (start == 1)
      FirstStart();
    else if (start == 2)
      FinishingStart();
    else
      CheckingStart();
    // The finishing start's last step waits for the signal: it is never done.
    const int played =
        game_child::PlayScript<s_player>(start, start == 2 ? s_player.steps.size() - 1 : s_player.steps.size());
    s_stillClock.reset();
    return played;
  });
}

}  // namespace

TEST(GameFinishQuit, SigtermDuringTheSparklesKeepsTheFinishedPuzzle) {
  s_home = (std::filesystem::temp_directory_path() / "shell_finish_quit_XXXXXX").string();
  ASSERT_NE(::mkdtemp(s_home.data()), nullptr);
  ASSERT_EQ(StartInChild(1), 0) << "a puzzle saved with Ctrl+Q";
  ASSERT_EQ(StartInChild(2), 0) << "resumed, every join made, SIGTERM during the sparkles";
  ASSERT_EQ(StartInChild(3), 0) << "the start after";
  std::filesystem::remove_all(s_home);
}
