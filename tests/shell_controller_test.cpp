// The game controller's walk down its screens, run on the real game data in a window (under Xvfb).
#include <gtest/gtest.h>

#include <unistd.h>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "board/picture_limits.h"
#include "board/puzzle_pieces_steps.h"
#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "engine/buttonact.h"
#include "engine/checked_format.h"
#include "engine/jfilesys.h"
#include "engine/jinput.h"
#include "engine/st_game.h"
#include "shell/finish_record.h"
#include "shell/frames_list.h"
#include "shell/frames_panel.h"
#include "shell/globals.h"
#include "shell/lider_board.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/puzzle_quest.h"
#include "shell/results_file.h"
#include "shell/score_board.h"
#include "shell/screen_factories.h"
#include "tests/fake_time.h"
#include "tests/files_temp_dir.h"
#include "tests/shell_fixture.h"
#include "tests/widgets_fixtures.h"

namespace fs = std::filesystem;

namespace {

// A screen that answers what it is told and counts its updates.
class FAKE_SCREEN : public JST::ST {
 public:
  FAKE_SCREEN(int result, int* updates) : result_(result), updates_(updates) {}
  int Update(int, float) override {
    ++*updates_;
    return result_;
  }
  int Draw(int) override { return 0; }

 private:
  int result_;
  int* updates_;
};

class FAKE_HELP : public GAME::HELP_PAGE {
 public:
  FAKE_HELP(bool shown, int* updates) : shown_(shown), updates_(updates) {}
  int Update(int, float) override {
    ++*updates_;
    return 0;
  }
  int Draw(int) override { return 0; }
  bool IsShown() const override { return shown_; }

 private:
  bool shown_;
  int* updates_;
};

class FAKE_SETTINGS : public GAME::LIVE_SETTINGS_SCREEN {
 public:
  explicit FAKE_SETTINGS(int* updates) : updates_(updates) {}
  int Update(int, float) override {
    ++*updates_;
    return 0;
  }
  int Draw(int) override { return 0; }

 private:
  int* updates_;
};

class Controller : public CONTROLLER_TEST {};

// A book of loose files in a folder of the test's: the controller reads its pzls.xml and pictures from there, laid
// out for the current mode, with what it says on stderr kept; Leave goes back to the game's data and packs.
class LOOSE_BOOK {
 public:
  LOOSE_BOOK(const fs::path& dir, GAME::PUZZLE& puzzle) : here(fs::current_path()), folder(g_fileSys.g_dataFolder) {
    EXPECT_EQ(::chdir(dir.c_str()), 0);
    g_packMode = 0;
    testing::internal::CaptureStderr();
    puzzle.LoadFramesList();
    puzzle.Layout(puzzle.GetScreenModeKey());
  }
  std::string Leave() {
    std::string said = testing::internal::GetCapturedStderr();
    g_packMode = 1;
    g_fileSys.SetDataFolder(folder.c_str());
    EXPECT_EQ(::chdir(here.c_str()), 0);
    return said;
  }

 private:
  const fs::path here;
  const std::string folder;
};

}  // namespace

TEST_F(Controller, FirstPassAppliesThePlayersSettings) {
  EXPECT_EQ(puzzle_->settingsSlot, nullptr);
  EXPECT_EQ(puzzle_->GetScreenModeKey(), static_cast<int>(puzzle_->GetProfile()->GetSettings()->screenMode));
  EXPECT_TRUE(fs::exists(puzzle_->GetProfile()->GetProfileFolder() + "set.bin"));
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
  EXPECT_EQ(puzzle_->GetCurrentPage(), 1);
  EXPECT_FALSE(puzzle_->GetBook().empty());
}

TEST_F(Controller, FirstOpenScreenTakesThePass) {
  struct ROW {
    const char* what;
    int help;       // -1 closed, 0 open and invisible, 1 open and shown
    int quit;       // quit question's answer, or 99 for closed
    bool leader;    // leaderboard open (answers 0)
    bool settings;  // settings window open
    int helpUpdates, quitUpdates, leaderUpdates, settingsUpdates;
  };
  const ROW rows[] = {
      {"settings window blocks everything", 1, 0, true, true, 0, 0, 0, 1},
      {"a shown help page blocks what is below", 1, 0, true, false, 1, 0, 0, 0},
      {"an invisible help page lets the walk go on", 0, 0, true, false, 1, 1, 0, 0},
      {"the quit question waits", -1, 0, true, false, 0, 1, 0, 0},
      {"an unknown answer is passed over", -1, 5, true, false, 0, 1, 1, 0},
      {"no answers closes the question and ends the pass", -1, -1, true, false, 0, 1, 0, 0},
      {"the leaderboard alone", -1, 99, true, false, 0, 0, 1, 0},
  };
  for (const ROW& r : rows) {
    SCOPED_TRACE(r.what);
    int help = 0, quit = 0, leader = 0, settings = 0;
    if (r.help >= 0) puzzle_->helpScreen = std::make_unique<FAKE_HELP>(r.help == 1, &help);
    if (r.quit != 99) puzzle_->quitQuestion = std::make_unique<FAKE_SCREEN>(r.quit, &quit);
    if (r.leader) puzzle_->leaderBoard = std::make_unique<FAKE_SCREEN>(0, &leader);
    if (r.settings) puzzle_->settingsSlot = std::make_unique<FAKE_SETTINGS>(&settings);
    Pass();
    EXPECT_EQ(help, r.helpUpdates);
    EXPECT_EQ(quit, r.quitUpdates);
    EXPECT_EQ(leader, r.leaderUpdates);
    EXPECT_EQ(settings, r.settingsUpdates);
    EXPECT_EQ(puzzle_->quitQuestion == nullptr, r.quit == -1 || r.quit == 99);
    puzzle_->helpScreen.reset();
    puzzle_->quitQuestion.reset();
    puzzle_->leaderBoard.reset();
    puzzle_->settingsSlot.reset();
  }
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
}

// The screen table lists the walk's screens in their priority order, and each row reads its own slot.
TEST_F(Controller, ScreenTableKeepsThePriorityOrder) {
  std::vector<std::string> names;
  for (const GAME::PUZZLE::SCREEN_ROW& row : GAME::PUZZLE::ScreenTable()) names.push_back(row.name);
  EXPECT_EQ(names, (std::vector<std::string>{"settings", "profiles", "help", "quit question", "leaderboard",
                                             "score board", "trophies", "save question", "options"}));
  int updates = 0;
  puzzle_->settingsSlot = std::make_unique<FAKE_SETTINGS>(&updates);
  puzzle_->helpScreen = std::make_unique<FAKE_HELP>(false, &updates);
  puzzle_->quitQuestion = std::make_unique<FAKE_SCREEN>(0, &updates);
  puzzle_->leaderBoard = std::make_unique<FAKE_SCREEN>(0, &updates);
  puzzle_->scoreBoard = std::make_unique<FAKE_SCREEN>(0, &updates);
  puzzle_->trophies = std::make_unique<FAKE_SCREEN>(0, &updates);
  puzzle_->saveQuestion = std::make_unique<FAKE_SCREEN>(0, &updates);
  const JST::ST* slots[] = {puzzle_->settingsSlot.get(),
                            nullptr,
                            puzzle_->helpScreen.get(),
                            puzzle_->quitQuestion.get(),
                            puzzle_->leaderBoard.get(),
                            puzzle_->scoreBoard.get(),
                            puzzle_->trophies.get(),
                            puzzle_->saveQuestion.get(),
                            nullptr};  // the options window stays closed
  const auto& table = GAME::PUZZLE::ScreenTable();
  ASSERT_EQ(table.size(), std::size(slots));
  for (size_t i = 0; i < table.size(); ++i)
    EXPECT_EQ(table[i].open ? table[i].open(*puzzle_) : nullptr, slots[i]) << table[i].name;
  for (auto* slot : {&puzzle_->quitQuestion, &puzzle_->leaderBoard, &puzzle_->scoreBoard, &puzzle_->trophies,
                     &puzzle_->saveQuestion})
    slot->reset();
  puzzle_->settingsSlot.reset();
  puzzle_->helpScreen.reset();
}

TEST_F(Controller, EnterStartsAPuzzleButNotWhenItAnswersTheQuitQuestion) {
  int quit = 0;
  puzzle_->quitQuestion = std::make_unique<FAKE_SCREEN>(1, &quit);
  input_->KeyDown(JVK_RETURN);
  Pass();
  input_->KeyUp(JVK_RETURN);
  Pass();
  EXPECT_EQ(quit, 1);
  EXPECT_FALSE(GetGame()->IsRunning());
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
  EXPECT_EQ(puzzle_->GetPlayField(), nullptr);

  input_->KeyDown(JVK_RETURN);
  Pass();
  input_->KeyUp(JVK_RETURN);
  Pass();
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_PLAY);
  ASSERT_NE(puzzle_->GetPlayField(), nullptr);
  const FRAME* chosen = puzzle_->GetBook()[0]->GetSelectedFrame();
  EXPECT_EQ(puzzle_->GetChosenPath(), chosen->pictureName);
  EXPECT_EQ(puzzle_->GetPlayField()->Cols(), chosen->columns);
  EXPECT_EQ(puzzle_->GetPlayField()->Rows(), chosen->rows);

  // Yes to the quit question before any score: straight back to the menu.
  puzzle_->quitQuestion = std::make_unique<FAKE_SCREEN>(1, &quit);
  Pass();
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
  EXPECT_EQ(puzzle_->GetPlayField(), nullptr);
}

TEST_F(Controller, PlayFieldRunsOnlyWhenTheToolBarReportsNothing) {
  int tool = -3;  // a tool button held down
  int quit = 0;
  puzzle_->factories.toolBar = [&tool] { return std::make_unique<FIXED_TOOL_BAR>(&tool); };
  puzzle_->factories.quitQuestion = [&quit] { return std::make_unique<FAKE_SCREEN>(0, &quit); };
  puzzle_->StartPuzzle();
  ASSERT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_PLAY);
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_EQ(puzzle_->GetPlayField()->Play().state, GAME::PUZZLE_PIECES_SYSTEM::STATE_CUT);  // not cut: not updated
  tool = 0;
  Pass();
  EXPECT_EQ(puzzle_->GetPlayField()->Play().state, GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY);
  EXPECT_FALSE(puzzle_->GetPlayField()->Pieces().grid.empty());
  tool = 2;  // exit: the quit question opens and takes the next pass
  Pass();
  ASSERT_NE(puzzle_->quitQuestion, nullptr);
  Pass();
  EXPECT_EQ(quit, 1);
}

TEST_F(Controller, PageButtonsOpenTheirPages) {
  FRAMES_PANEL* panel = puzzle_->GetFramesPanel();
  ASSERT_GE(panel->ButtonCount(), 2);
  const auto click = [this](const BUTTONACT* button) {
    input_->SetMouse(static_cast<int>(button->pos.x), static_cast<int>(button->pos.y));
    input_->SetLeftButton(1);
    Pass();
    input_->SetLeftButton(0);
    Pass();
    Pass();
  };
  click(panel->Button(1));
  EXPECT_EQ(puzzle_->GetCurrentPage(), 2);
  EXPECT_FALSE(panel->Button(1)->IsEnabled());  // the open page shows as disabled
  EXPECT_TRUE(panel->Button(0)->IsEnabled());
  click(panel->Button(1));  // a click on the open page's button still opens it
  EXPECT_EQ(puzzle_->GetCurrentPage(), 2);
  click(panel->Button(0));
  EXPECT_EQ(puzzle_->GetCurrentPage(), 1);
  EXPECT_TRUE(panel->Button(1)->IsEnabled());
}

TEST_F(Controller, MissingOrBrokenBookGivesAnEmptyBook) {
  const fs::path here = fs::current_path();
  const TEMP_DIR made("shell_book");
  const fs::path dir = made.path();
  for (const char* content : {static_cast<const char*>(nullptr), "<book><page><pzl adrFm=", ""}) {
    fs::remove(dir / "pzls.xml");
    if (content) std::ofstream(dir / "pzls.xml") << content;
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    puzzle_->LoadFramesList();
    ASSERT_EQ(::chdir(here.c_str()), 0);
    EXPECT_TRUE(puzzle_->GetBook().empty());
    EXPECT_EQ(g_bookPageCount, 0);
    puzzle_->Layout(puzzle_->GetScreenModeKey());
    puzzle_->StartPuzzle();  // nothing to start
    EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
    puzzle_->DrawOverlay();
  }
}

namespace {

class ANIMATED_SCREEN : public FAKE_SCREEN {
 public:
  using FAKE_SCREEN::FAKE_SCREEN;
  bool IsAnimating() const override { return true; }
};
}  // namespace

// The main loop draws an idle game slowly only when the controller says nothing moves: the cursor's trail
// follows a moving player and fades out within half a second once the player rests (its sparks live up to
// 3.5 s), and an open screen that animates keeps the full rate. No input event reaches the game in this program:
// the clock alone says how long ago the last one was.
TEST_F(Controller, TheMenuComesToRestSoonAfterThePlayerDoes) {
  const uint32_t lastInput = GetGame()->GetLastInputMs();
  FAKE_TIME clock(lastInput + 500);
  ASSERT_FALSE(GetGame()->IsInputQuiet());
  const float dt = 0.1f;
  GetGame()->GetTimer()->SetDelta(dt);
  for (int i = 0; i < 10; ++i) Pass();  // a second of trail
  EXPECT_TRUE(puzzle_->IsAnimating());

  FAKE_TIME::MoveOn(JIN::ST_GAME::kQuietAfterMs - 500);
  ASSERT_TRUE(GetGame()->IsInputQuiet());
  const int fadePasses = static_cast<int>(GAME::PUZZLE::kTrailFadeSeconds / dt + 0.5f);
  int passes = 0;
  for (; passes < 60 && puzzle_->IsAnimating(); ++passes) Pass();
  EXPECT_FALSE(puzzle_->IsAnimating());
  EXPECT_LE(passes, fadePasses + 2);  // the sparks' last pass, and the one that removes them

  int updates = 0;
  puzzle_->leaderBoard = std::make_unique<ANIMATED_SCREEN>(0, &updates);
  EXPECT_TRUE(puzzle_->IsAnimating());
  puzzle_->leaderBoard.reset();
}

namespace {

// Starts the selected book puzzle, marks it as resumed from `save`, joins every piece and runs the walk until
// the finish was recorded.
void FinishResumedPuzzle(GAME::PUZZLE& puzzle, JINPUT& input, const std::string& save) {
  puzzle.StartPuzzle();
  GAME::PUZZLE_PIECES_SYSTEM* field = puzzle.GetPlayField();
  ASSERT_NE(field, nullptr);
  puzzle.Update(0, 0.0f);  // the cut
  input.Update();
  ASSERT_FALSE(field->Pieces().grid.empty());
  field->Steps().Parts().savePath = save;
  for (size_t k = 1; k < field->Pieces().grid.size(); ++k)
    field->Steps().GluePieces(field->Steps().IndexOf(field->Pieces().grid[0]),
                              field->Steps().IndexOf(field->Pieces().grid[k]));
  GetGame()->GetTimer()->SetDelta(0.1f);
  for (int i = 0; i < 200 && !field->Play().resultSaved; ++i) {
    puzzle.Update(0, 0.0f);
    input.Update();
  }
  ASSERT_TRUE(field->Play().resultSaved);
}

}  // namespace

// A finish whose result the disk refuses counts once. Its save goes at once, since the finish note now holds the
// finish (a save kept would be finished and counted again), and the note waits until the result is written: the
// next finish of the same run writes the waiting result before its own.
TEST_F(Controller, AFinishWhoseResultIsRefusedWaitsInItsNoteAndCountsOnce) {
  const std::string folder = puzzle_->GetProfile()->GetProfileFolder();
  const std::string results = folder + ResultsFileName();
  fs::remove_all(results);
  const uint32_t finished = puzzle_->GetProfile()->GetSettings()->finishedCount;
  const std::string first = folder + "7.pzl", second = folder + "8.pzl";
  std::ofstream(first) << "<Save/>";
  std::ofstream(second) << "<Save/>";

  fs::create_directory(results);  // the results file cannot be written
  FinishResumedPuzzle(*puzzle_, *input_, first);
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(fs::exists(FinishNotePath(folder)));
  EXPECT_EQ(puzzle_->GetProfile()->GetSettings()->finishedCount, finished + 1);
  fs::remove(results);

  FinishResumedPuzzle(*puzzle_, *input_, second);
  EXPECT_FALSE(fs::exists(second));
  EXPECT_FALSE(fs::exists(FinishNotePath(folder)));
  EXPECT_EQ(ReadResults(results).size(), 2u);
  EXPECT_EQ(puzzle_->GetProfile()->GetSettings()->finishedCount, finished + 2);
  PUZZLE_PLAYER_PROFILE stored;
  std::string bytes;
  ASSERT_TRUE(g_fileSys.ReadWhole((folder + "set.bin").c_str(), bytes, PUZZLE_PLAYER_PROFILE::kFileMaxBytes));
  ASSERT_TRUE(PUZZLE_PLAYER_PROFILE::Decode(bytes, stored));
  EXPECT_EQ(stored.finishedCount, finished + 2);
  fs::remove(results);
}

// ---- the game's own screens, installed as the loader installs them ----

namespace {

class ControllerScreens : public Controller {
 protected:
  void SetUp() override {
    Controller::SetUp();
    if (!puzzle_) return;
    GAME::InstallScreenFactories(*puzzle_);
  }
  void Press(int vk) {
    input_->KeyDown(vk);
    Pass();
    input_->KeyUp(vk);
    Pass();
  }
  // A puzzle from the book on the table, cut.
  void StartPuzzle() {
    puzzle_->StartPuzzle();
    ASSERT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_PLAY);
    ASSERT_NE(puzzle_->GetPlayField(), nullptr);
  }
};

}  // namespace

TEST_F(ControllerScreens, MenuQuitAsksAndItsEnterStartsNoPuzzle) {
  Press(JVK_ESCAPE);
  ASSERT_NE(puzzle_->quitQuestion, nullptr);
  Press(JVK_ESCAPE);  // no
  EXPECT_EQ(puzzle_->quitQuestion, nullptr);
  Press(JVK_ESCAPE);
  ASSERT_NE(puzzle_->quitQuestion, nullptr);
  Press(JVK_RETURN);  // yes (the loop's end is the game test's): the same Enter must not start a puzzle
  EXPECT_EQ(puzzle_->quitQuestion, nullptr);
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
  EXPECT_EQ(puzzle_->GetPlayField(), nullptr);
}

TEST_F(ControllerScreens, LeavingAPuzzleAsksToSaveOnlyAfterAScore) {
  puzzle_->GetProfile()->GetSettings()->tutorial = 0;  // no help page to take the Enter
  for (int score : {0, 40}) {
    SCOPED_TRACE(score);
    StartPuzzle();
    puzzle_->GetPlayField()->Steps().Counters().regSc = score;
    puzzle_->OpenQuitQuestion();
    Press(JVK_RETURN);
    if (score == 0) {
      EXPECT_EQ(puzzle_->saveQuestion, nullptr);
      EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
      continue;
    }
    ASSERT_NE(puzzle_->saveQuestion, nullptr);
    EXPECT_GT(dynamic_cast<PUZZLE_QUEST&>(*puzzle_->saveQuestion).GetWidth(1), 8) << "made outside the gui pack";
    EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_PLAY);
    Press(JVK_ESCAPE);  // don't save
    EXPECT_EQ(puzzle_->saveQuestion, nullptr);
    EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
    EXPECT_EQ(puzzle_->GetPlayField(), nullptr);
  }
}

// Yes to the save question writes the puzzle as N.pzl and leaves it; a save that cannot be written (here the
// player's folder has become a file, which stops root as well) keeps the puzzle on the table.
TEST_F(ControllerScreens, SaveYesStoresThePuzzleOrKeepsItOnTheTable) {
  puzzle_->GetProfile()->GetSettings()->tutorial = 0;
  const fs::path folder = puzzle_->GetProfile()->GetProfileFolder();
  const fs::path aside = folder.parent_path().string() + ".aside";
  for (bool writable : {false, true}) {
    SCOPED_TRACE(writable ? "writable" : "unwritable");
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().extension() == ".pzl") fs::remove(e.path());
    StartPuzzle();
    Pass();  // the cut
    GAME::PUZZLE_PIECES_SYSTEM* field = puzzle_->GetPlayField();
    ASSERT_FALSE(field->Pieces().grid.empty());
    field->Steps().Counters().regCg = 1;
    field->Steps().Counters().regSc = 25;
    if (!writable) {
      fs::rename(folder.parent_path(), aside);
      std::ofstream(folder.parent_path()) << "not a folder";
    }
    puzzle_->OpenQuitQuestion();
    Press(JVK_RETURN);
    ASSERT_NE(puzzle_->saveQuestion, nullptr);
    Press(JVK_RETURN);
    if (!writable) {
      fs::remove(folder.parent_path());
      fs::rename(aside, folder.parent_path());
    }
    EXPECT_EQ(puzzle_->saveQuestion, nullptr);
    EXPECT_EQ(fs::exists(folder / "1.pzl"), writable);
    EXPECT_EQ(puzzle_->GetState(), writable ? GAME::PUZZLE::STATE_MENU : GAME::PUZZLE::STATE_PLAY);
    EXPECT_EQ(puzzle_->GetPlayField() != nullptr, !writable);
  }
}

// With every place for a save taken, neither way of saving writes over an old save: yes to the save question
// keeps the puzzle on the table, and Ctrl+Q goes on playing; each tells the player why. A second press of
// Ctrl+Q (not the key held on) quits without saving.
TEST_F(ControllerScreens, WithEveryPlaceTakenNoSaveIsWrittenOverAndThePlayerIsTold) {
  puzzle_->GetProfile()->GetSettings()->tutorial = 0;
  const fs::path folder = puzzle_->GetProfile()->GetProfileFolder();
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".pzl") fs::remove(e.path());
  const int maxSave = GAME_CATALOGUE::settings.max_save;
  GAME_CATALOGUE::settings.max_save = 3;
  for (const char* name : {"1.pzl", "2.pzl"}) std::ofstream(folder / name) << name;
  StartPuzzle();
  Pass();  // the cut
  GAME::PUZZLE_PIECES_SYSTEM* field = puzzle_->GetPlayField();
  field->Steps().Counters().regCg = 1;
  field->Steps().Counters().regSc = 25;
  const auto said = [&](const std::function<void()>& act) {
    testing::internal::CaptureStderr();
    act();
    return testing::internal::GetCapturedStderr();
  };

  puzzle_->OpenQuitQuestion();
  Press(JVK_RETURN);
  ASSERT_NE(puzzle_->saveQuestion, nullptr);
  std::string text = said([&] { Press(JVK_RETURN); });
  EXPECT_NE(text.find("Every place for a saved puzzle is taken (2 saves)"), std::string::npos) << text;
  EXPECT_NE(text.find("It stays on the table"), std::string::npos) << text;
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_PLAY);
  EXPECT_EQ(puzzle_->GetPlayField(), field);

  keysToRelease_ = {JVK_CONTROL, JVK_Q};
  input_->KeyDown(JVK_CONTROL);
  input_->KeyDown(JVK_Q);
  text = said([&] { Pass(), Pass(), Pass(); });  // pressed, then held
  EXPECT_NE(text.find("Saved puzzle: " + CheckedFormat(GAME_CATALOGUE::texts.system_txt_no_room_quit, "%i", 2)),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("quitting without saving"), std::string::npos) << text;
  input_->KeyUp(JVK_Q);
  Pass();
  input_->KeyDown(JVK_Q);
  text = said([&] { Pass(); });
  EXPECT_NE(text.find("quitting without saving"), std::string::npos) << text;
  EXPECT_EQ(text.find("Every place"), std::string::npos) << text;

  for (const char* name : {"1.pzl", "2.pzl"}) {
    std::ifstream in(folder / name);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), name);
  }
  EXPECT_FALSE(fs::exists(folder / "3.pzl"));
  GAME_CATALOGUE::settings.max_save = maxSave;
  for (const char* name : {"1.pzl", "2.pzl"}) fs::remove(folder / name);
}

// A new player's first page waits 3 s before it shows; a puzzle left meanwhile takes it along, so it cannot
// come up over the menu and take the Enter that starts the next puzzle.
TEST_F(ControllerScreens, APuzzleLeftBeforeItsHelpShowsTakesTheHelpAlong) {
  puzzle_->GetProfile()->GetSettings()->tutorial = 1;
  StartPuzzle();
  ASSERT_NE(puzzle_->helpScreen, nullptr);
  EXPECT_FALSE(puzzle_->helpScreen->IsShown());
  puzzle_->OpenQuitQuestion();
  auto* question = dynamic_cast<PUZZLE_QUEST*>(puzzle_->quitQuestion.get());
  ASSERT_NE(question, nullptr);
  // Yes with a click (Enter would close the waiting page first); score 0: straight back to the menu.
  input_->SetMouse(static_cast<int>(question->YesButton().pos.x), static_cast<int>(question->YesButton().pos.y));
  Pass();
  input_->SetLeftButton(1);
  Pass();
  input_->SetLeftButton(0);
  Pass();
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
  EXPECT_EQ(puzzle_->helpScreen, nullptr);
}

// The help pages are shown once per player: the moment the last page opens, set.bin says so, so a game ended
// then by Ctrl+Q, a close or the system does not show them again at the next puzzle.
TEST_F(ControllerScreens, TheLastHelpPageIsOnRecordAsItOpens) {
  PROFILE* profile = puzzle_->GetProfile();
  profile->GetSettings()->tutorial = 1;
  ASSERT_TRUE(profile->SaveSettings());
  StartPuzzle();
  ASSERT_NE(puzzle_->helpScreen, nullptr);
  puzzle_->helpScreen.reset();  // the first page closed; a press on a piece then asks for the last one
  puzzle_->OpenFaq(2);
  ASSERT_NE(puzzle_->helpScreen, nullptr);
  std::ifstream in(profile->GetProfileFolder() + "set.bin", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PUZZLE_PLAYER_PROFILE onDisk;
  ASSERT_TRUE(PUZZLE_PLAYER_PROFILE::Decode(bytes, onDisk));
  EXPECT_EQ(onDisk.tutorial, 0);
}

TEST_F(ControllerScreens, EachInformationScreenOpensAndClosesWithEnter) {
  struct ROW {
    const char* what;
    std::function<void(GAME::PUZZLE&)> toggle;
    std::function<std::unique_ptr<JST::ST>&(GAME::PUZZLE&)> slot;
  };
  const ROW rows[] = {{"leaderboard", [](GAME::PUZZLE& p) { p.ToggleLeaderBoard(); },
                       [](GAME::PUZZLE& p) -> std::unique_ptr<JST::ST>& { return p.leaderBoard; }},
                      {"score board", [](GAME::PUZZLE& p) { p.ToggleScoreBoard(); },
                       [](GAME::PUZZLE& p) -> std::unique_ptr<JST::ST>& { return p.scoreBoard; }},
                      {"trophies", [](GAME::PUZZLE& p) { p.ToggleTrophies(); },
                       [](GAME::PUZZLE& p) -> std::unique_ptr<JST::ST>& { return p.trophies; }}};
  for (const ROW& r : rows) {
    SCOPED_TRACE(r.what);
    r.toggle(*puzzle_);
    ASSERT_NE(r.slot(*puzzle_), nullptr);
    Pass();
    ASSERT_NE(r.slot(*puzzle_), nullptr);
    puzzle_->DrawOverlay();
    Press(JVK_RETURN);
    EXPECT_EQ(r.slot(*puzzle_), nullptr);
    EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU) << "the closing Enter started a puzzle";
  }
}

TEST_F(ControllerScreens, TheLeaderboardListsThePlayersWithTheirTotals) {
  PROFILE* profiles = puzzle_->GetProfile();
  profiles->GetSettings()->totalScore = 0xFFFFFFFFu;
  ASSERT_TRUE(profiles->AddPlayer("Rookie"));  // no set.bin: not listed
  puzzle_->ToggleLeaderBoard();
  auto* board = dynamic_cast<GAME::LIDER_BOARD*>(puzzle_->leaderBoard.get());
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->GetEntries().size(), 1u);
  EXPECT_EQ(board->GetEntries()[0].name, profiles->GetName());
  EXPECT_EQ(board->GetEntries()[0].score, 0xFFFFFFFFLL);
  puzzle_->ToggleLeaderBoard();
  EXPECT_EQ(puzzle_->leaderBoard, nullptr);
}

TEST_F(ControllerScreens, TheScoreBoardReadsThePlayersResults) {
  const std::string path = puzzle_->GetProfile()->GetProfileFolder() + ResultsFileName();
  struct ROW {
    const char* what;
    const char* content;  // null: no file
    size_t rows;
  };
  const ROW rows[] = {
      {"no file", nullptr, 0},
      {"not XML", "<root><element face=", 0},
      {"two puzzles, one picture",
       "<root><element face=\"p1_01.jpg\" score=\"120\" count=\"24\" time=\"3725.9\"/>"
       "<element face=\"p1_01.jpg\" score=\"80\" count=\"12\" time=\"59\"/></root>",
       2},
  };
  for (const ROW& r : rows) {
    SCOPED_TRACE(r.what);
    fs::remove(path);
    if (r.content) std::ofstream(path) << r.content;
    puzzle_->ToggleScoreBoard();
    auto* board = dynamic_cast<GAME::SCORE_BOARD*>(puzzle_->scoreBoard.get());
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->GetRows().size(), r.rows);
    if (r.rows == 2) {
      const PUZZLE_RESULT& first = board->GetRows()[0]->Result();
      EXPECT_EQ(first.score, 120);
      EXPECT_EQ(first.pieces, 24);
      EXPECT_EQ(first.hours, 0);
      EXPECT_EQ(first.minutes, 62);
      EXPECT_EQ(first.seconds, 5);
      EXPECT_EQ(board->GetRows()[0]->Thumbnail().GetTexture(), board->GetRows()[1]->Thumbnail().GetTexture());
    }
    puzzle_->DrawOverlay();
    puzzle_->ToggleScoreBoard();
  }
  fs::remove(path);
}

// The book reads no more pages than it has page names and a bounded number of pictures per page (a 20,000
// page pzls.xml once took minutes and gigabytes), and a picture larger than the table at the current game size
// (or than any table) is refused before the cut, from the play button and the scissors alike. Loose files stand in for
// the packs here.
TEST_F(Controller, TheBookIsBoundedAndAPictureTooLargeIsRefusedBeforeTheCut) {
  TEMP_DIR dir;
  fs::create_directories(dir / "DATA/low");
  fs::create_directories(dir / "DATA/pre");
  ASSERT_TRUE(widgets_test::WritePng(dir / "DATA/low/big.png", GAME::kMaxPictureSide + 1, 2, 0xFF336699));
  ASSERT_TRUE(widgets_test::WritePng(dir / "DATA/pre/big.png", 8, 8, 0xFF336699));
  // Below that side but larger than the table at this game size (its margins taken off), and the largest
  // that fits.
  const int tableW = GetGame()->GetWidth() - 2 * GAME::PUZZLE_PIECES_SYSTEM::kFieldMargin;
  const int tableH = GetGame()->GetHeight() - 2 * GAME::PUZZLE_PIECES_SYSTEM::kFieldMargin;
  ASSERT_TRUE(widgets_test::WritePng(dir / "DATA/low/wide.png", tableW + 1, 2, 0xFF336699));
  ASSERT_TRUE(widgets_test::WritePng(dir / "DATA/low/tall.png", 2, tableH + 1, 0xFF336699));
  ASSERT_TRUE(widgets_test::WritePng(dir / "DATA/low/fits.png", tableW, tableH, 0xFF336699));
  const char* pictures[25] = {"big.png", "big.png", "wide.png", "tall.png", "fits.png"};
  std::string xml = "<book>";
  for (int page = 0; page < 25; ++page) {
    xml += "<page>";
    const std::string picture = pictures[page] ? pictures[page] : "big.png";
    for (int i = 0, n = page == 0 ? FRAMES_LIST::kMaxPictures + 5 : 1; i < n; ++i)
      xml += "<pzl adrFm=\"" + picture + "\" adrSm=\"big.png\" amount=\"48\" rot=\"0\"/>";
    xml += "</page>";
  }
  std::ofstream(dir / "pzls.xml") << xml << "</book>";

  LOOSE_BOOK book(dir.path(), *puzzle_);
  int refused = 0;
  for (int page : {2, 3, 4}) {  // pages count from 1; the play button and the scissors alike
    puzzle_->SelectPage(page);
    puzzle_->StartPuzzle();
    puzzle_->SelectPage(page);
    puzzle_->SetPzlOpt();
    refused += puzzle_->GetState() == GAME::PUZZLE::STATE_MENU && !puzzle_->GetPlayField() ? 1 : 0;
  }
  puzzle_->SelectPage(5);
  puzzle_->SetPzlOpt();
  const bool fitsPreviewed = puzzle_->GetState() == GAME::PUZZLE::STATE_PREVIEW && puzzle_->GetPlayField();
  const std::string said = book.Leave();

  EXPECT_EQ(g_bookPageCount, GAME_CATALOGUE::kPackNameCount);
  ASSERT_EQ(puzzle_->GetBook().size(), static_cast<size_t>(GAME_CATALOGUE::kPackNameCount));
  EXPECT_EQ(puzzle_->GetBook()[0]->Size(), FRAMES_LIST::kMaxPictures);
  EXPECT_EQ(puzzle_->GetBook()[1]->Size(), 1);
  EXPECT_NE(said.find("pzls.xml has 25 pages; the book shows the first 20"), std::string::npos) << said;
  EXPECT_NE(said.find("has 405 pictures; it shows the first 400"), std::string::npos) << said;
  EXPECT_EQ(refused, 3);
  size_t messages = 0;
  for (size_t at = 0; (at = said.find("too large for the table", at)) != std::string::npos; ++at) ++messages;
  EXPECT_EQ(messages, 6u) << said;
  EXPECT_NE(said.find("wide.png is " + std::to_string(tableW + 1) + " x 2 pixels"), std::string::npos) << said;
  EXPECT_TRUE(fitsPreviewed) << "a picture of the table's size is refused";
}

// A picture of the book that cannot be read (damaged bytes, or not there) or is too small to cut (1 x 1) starts
// no puzzle, from the play button and the scissors alike: the menu stays, with the message a picture that cannot
// be read gets, instead of a table of invisible pieces or an empty one. Loose files stand in for the packs.
TEST_F(Controller, APictureThatCannotBeReadOrCutIsRefusedBeforeTheCut) {
  TEMP_DIR dir;
  fs::create_directories(dir / "DATA/low");
  fs::create_directories(dir / "DATA/pre");
  ASSERT_TRUE(widgets_test::WritePng(dir / "DATA/pre/small.png", 8, 8, 0xFF336699));
  ASSERT_TRUE(widgets_test::WritePng(dir / "DATA/low/tiny.png", 1, 1, 0xFF336699));
  ASSERT_TRUE(widgets_test::WritePng(dir / "DATA/low/good.png", 400, 300, 0xFF336699));
  std::string damaged;
  {
    std::ifstream in(dir / "DATA/low/good.png", std::ios::binary);
    damaged.assign(std::istreambuf_iterator<char>(in), {});
  }
  damaged.resize(damaged.size() / 2);  // the header reads, the pixels do not
  std::ofstream(dir / "DATA/low/damaged.png", std::ios::binary) << damaged;
  const char* pictures[] = {"damaged.png", "tiny.png", "missing.png", "good.png"};
  std::string xml = "<book>";
  for (const char* picture : pictures)
    xml += std::string("<page><pzl adrFm=\"") + picture + "\" adrSm=\"small.png\" amount=\"12\" rot=\"0\"/></page>";
  std::ofstream(dir / "pzls.xml") << xml << "</book>";

  LOOSE_BOOK book(dir.path(), *puzzle_);
  int refused = 0;
  for (int page : {1, 2, 3}) {
    puzzle_->SelectPage(page);
    puzzle_->StartPuzzle();
    refused += puzzle_->GetState() == GAME::PUZZLE::STATE_MENU && !puzzle_->GetPlayField() ? 1 : 0;
    puzzle_->SelectPage(page);
    puzzle_->SetPzlOpt();
    refused += puzzle_->GetState() == GAME::PUZZLE::STATE_MENU && !puzzle_->GetPlayField() ? 1 : 0;
  }
  puzzle_->SelectPage(4);
  puzzle_->StartPuzzle();
  const bool goodStarted = puzzle_->GetState() == GAME::PUZZLE::STATE_PLAY && puzzle_->GetPlayField();
  const std::string said = book.Leave();

  EXPECT_EQ(refused, 6) << said;
  for (const char* picture : {"damaged.png", "tiny.png", "missing.png"}) {
    const std::string message = LiteralText(GAME_CATALOGUE::texts.system_cap_picture) + ": " +
                                CheckedFormat(GAME_CATALOGUE::texts.system_txt_picture_unreadable, "%s", picture);
    size_t count = 0;
    for (size_t at = 0; (at = said.find(message, at)) != std::string::npos; ++at) ++count;
    EXPECT_EQ(count, 2u) << picture << "\n" << said;
  }
  EXPECT_TRUE(goodStarted) << said;
}
