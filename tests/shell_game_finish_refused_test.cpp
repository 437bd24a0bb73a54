// The whole game on its generated data, with a finished puzzle's save that the system refuses to remove
// ("chattr +i"): a puzzle from the book is saved with Ctrl+Q; the next start resumes it and makes every join.
// The finish is counted once and its note names the save, which the saved page now shows as already finished;
// the start after that still shows it so, refuses to resume it, and counts nothing more. Once the save may go,
// the next start removes it and the puzzle stays counted once. Each start is its own process on one home folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/puzzle_pieces_system.h"
#include "board/pzl_file.h"
#include "data/game_catalogue.h"
#include "shell/finish_record.h"
#include "shell/frame.h"
#include "shell/globals.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/results_file.h"
#include "shell/saved_puzzle_list.h"
#include "tests/game_in_child.h"
#include "tests/immutable_file.h"
#include "tests/join_everything.h"
#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

using namespace game_driver;
using namespace game_driver::in_game;

namespace fs = std::filesystem;

namespace {

STEP_PLAYER s_player;
std::string s_home;
int s_readyFd = -1;

std::string Folder() { return Puzzle()->GetProfile()->GetProfileFolder(); }
std::string Save() { return Folder() + "1.pzl"; }
std::string SavePathFile() { return s_home + "/save-path.txt"; }

using immutable_file::SetImmutable;

bool AtMenu() {
  GAME::PUZZLE* p = Puzzle();
  return p && p->GetState() == GAME::PUZZLE::STATE_MENU && !p->settingsSlot;
}

// The player's figures as a start finds them: one finished puzzle, one result, and the save as `saveThere`
// says, shown on the saved page as finished.
bool CountedOnce(bool saveThere) {
  const PUZZLE_PLAYER_PROFILE& player = *Puzzle()->GetProfile()->GetSettings();
  if (player.finishedCount != 1) return s_player.Fail(std::to_string(player.finishedCount) + " finished puzzles");
  const std::vector<RESULT_ROW> rows = ReadResults(Folder() + ResultsFileName());
  if (rows.size() != 1) return s_player.Fail(std::to_string(rows.size()) + " results");
  if (fs::exists(Save()) != saveThere) return s_player.Fail(saveThere ? "the save is gone" : "the save is still there");
  if (fs::exists(FinishNotePath(Folder())) != saveThere)
    return s_player.Fail(saveThere ? "no note holds the finish" : "the note is still there");
  if (!saveThere) return true;
  Puzzle()->RefreshSavedList();
  SAVED_PUZZLE_LIST* list = Puzzle()->GetSavedList();
  list->Select(0);
  const FRAME* frame = list->GetSelectedFrame();
  if (!frame || frame->savedPath != Save() || frame->refused != GAME::PZL_REFUSAL::FINISHED)
    return s_player.Fail("the saved page does not show the save as finished");
  return true;
}

void SavingStart() {
  AddStartFromBook(s_player);
  s_player.Add("Ctrl+Q saves the puzzle", [] {
    std::ofstream(SavePathFile()) << Save();
    PushCtrlQ();
    return true;
  });
}

void FinishingStart() {
  s_player.Add("resume the save", [] {
    if (!AtMenu()) return false;
    Puzzle()->GetProfile()->GetSettings()->tutorial = 0;
    if (!Puzzle()->StartSavedPuzzle(Save())) return s_player.Fail("the save does not resume");
    return true;
  });
  s_player.Add("every join", [] {
    if (!PiecesAtRest()) return false;
    JoinEverything(*Field());
    return true;
  });
  s_player.Add("the finish is recorded", [] {
    if (!Field()->Play().resultSaved) return false;
    return CountedOnce(true);
  });
  s_player.Add("Ctrl+Q", [] {
    PushCtrlQ();
    return true;
  });
}

void RefusingStart() {
  s_player.Add("the save is shown as finished and is not resumed", [] {
    if (!AtMenu()) return false;
    if (!CountedOnce(true)) return false;
    if (Puzzle()->StartSavedPuzzle(Save())) return s_player.Fail("the finished save was resumed");
    return true;
  });
  s_player.Add("Ctrl+Q", [] {
    PushCtrlQ();
    return true;
  });
}

void FreedStart() {
  s_player.Add("the save is gone, the puzzle counted once", [] { return AtMenu() && CountedOnce(false); });
  s_player.Add("Ctrl+Q", [] {
    PushCtrlQ();
    return true;
  });
}

int StartInChild(int start) {
  return game_child::RunInChild(s_home, s_readyFd, 0, [start] {
    if (start == 1)
      SavingStart();
    else if (start == 2)
      FinishingStart();
    else if (start == 3)
      RefusingStart();
    else
      FreedStart();
    return game_child::PlayScript<s_player>(start, s_player.steps.size());
  });
}

}  // namespace

TEST(GameFinishRefused, ASaveThatCannotBeRemovedIsShownFinishedAndCountsOnce) {
  s_home = (fs::temp_directory_path() / "shell_finish_refused_XXXXXX").string();
  ASSERT_NE(::mkdtemp(s_home.data()), nullptr);
  ASSERT_EQ(StartInChild(1), 0) << "a puzzle saved with Ctrl+Q";
  std::string save;
  std::ifstream saved(SavePathFile());
  std::getline(saved, save);
  ASSERT_TRUE(fs::exists(save)) << save;
  ASSERT_TRUE(SetImmutable(save, true)) << "the system does not refuse to remove a file here (chattr +i)";
  const int finishing = StartInChild(2), refusing = StartInChild(3);
  SetImmutable(save, false);
  EXPECT_EQ(finishing, 0) << "resumed and finished";
  EXPECT_EQ(refusing, 0) << "the start after";
  EXPECT_EQ(StartInChild(4), 0) << "the start once the save may go";
  fs::remove_all(s_home);
}
