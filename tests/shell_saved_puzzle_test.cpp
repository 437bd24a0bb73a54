// Saving and resuming through the controller on the game's data: Ctrl+Q, the save question, the entry the
// saved-puzzle list calls, and the screen-mode message of a save made in another mode.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/puzzle_message_resolution.h"
#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_steps.h"
#include "board/puzzle_pieces_system.h"
#include "board/pzl_document.h"
#include "board/pzl_file.h"
#include "data/game_catalogue.h"
#include "engine/checked_format.h"
#include "engine/jbuttonmap4.h"
#include "engine/jinput.h"
#include "engine/jslider_e.h"
#include "engine/jtimer.h"
#include "engine/st_game.h"
#include "shell/difficulty_panel.h"
#include "shell/frames_list.h"
#include "shell/globals.h"
#include "shell/play_tool.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/saved_puzzle_list.h"
#include "tests/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class SavedPuzzle : public CONTROLLER_TEST {
 protected:
  SavedPuzzle() { keysToRelease_ = {JVK_CONTROL, JVK_Q, JVK_ESCAPE}; }
  void SetUp() override {
    if (!GameStarted()) return;
    MakePuzzle();
    GetGame()->GetTimer()->SetDelta(1.0f / 60.0f);
    folder_ = puzzle_->GetProfile()->GetProfileFolder();
    for (const auto& e : fs::directory_iterator(folder_))
      if (e.path().extension() == ".pzl") fs::remove(e.path());
  }
  // A book puzzle, cut, with one join made.
  GAME::PUZZLE_PIECES_SYSTEM* StartAndJoin() {
    puzzle_->StartPuzzle();
    Pass();
    GAME::PUZZLE_PIECES_SYSTEM* field = puzzle_->GetPlayField();
    EXPECT_EQ(field->Play().state, GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY);
    for (int i = 0; i < 150; ++i) Pass();  // the pieces land
    field->Steps().GluePieces(field->Steps().IndexOf(field->Pieces().grid[0]),
                              field->Steps().IndexOf(field->Pieces().grid[1]));
    field->Steps().Counters().regSc = 40;
    return field;
  }
  std::vector<fs::path> Saves() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder_))
      if (e.path().extension() == ".pzl") out.push_back(e.path());
    return out;
  }
  void CtrlQ() {
    input_->KeyDown(JVK_CONTROL);
    input_->KeyDown(JVK_Q);
    Pass();
    Quiet();
  }

  std::string folder_;
};

}  // namespace

TEST_F(SavedPuzzle, CtrlQSavesAPuzzleInProgressButNotAFinishedOne) {
  GAME::PUZZLE_PIECES_SYSTEM* field = StartAndJoin();
  for (size_t k = 2; k < field->Pieces().grid.size(); ++k)
    field->Steps().GluePieces(field->Steps().IndexOf(field->Pieces().grid[0]),
                              field->Steps().IndexOf(field->Pieces().grid[k]));
  ASSERT_TRUE(field->IsFinished());
  CtrlQ();
  EXPECT_TRUE(Saves().empty());

  puzzle_->StartPuzzle();
  Pass();
  CtrlQ();
  ASSERT_EQ(Saves().size(), 1u);
  EXPECT_EQ(Saves()[0].filename(), "1.pzl");
}

TEST_F(SavedPuzzle, ASaveThatCannotBeWrittenKeepsThePuzzleOnTheTable) {
  GAME::PUZZLE_PIECES_SYSTEM* field = StartAndJoin();
  puzzle_->factories.quitQuestion = [] { return std::make_unique<ANSWER>(1); };
  puzzle_->factories.saveQuestion = [] { return std::make_unique<ANSWER>(1); };
  // A file where the player's folder should be: no write can succeed there, not even the super-user's.
  const fs::path folder = fs::path(folder_).parent_path();
  const fs::path aside = folder.string() + ".aside";
  fs::rename(folder, aside);
  std::ofstream(folder.string()) << "not a folder";
  puzzle_->OpenQuitQuestion();
  Pass();  // yes: the save question opens
  Pass();  // yes: the save fails
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_PLAY);
  EXPECT_EQ(puzzle_->GetPlayField(), field);
  EXPECT_EQ(puzzle_->saveQuestion, nullptr);
  fs::remove(folder);
  fs::rename(aside, folder);
  // With the folder back, the same answers save and leave.
  puzzle_->OpenQuitQuestion();
  Pass();
  Pass();
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
  EXPECT_EQ(Saves().size(), 1u);
}

TEST_F(SavedPuzzle, ASaveResumesAsItWasLeftAndADamagedOneLeavesThePlayerInTheMenu) {
  GAME::PUZZLE_PIECES_SYSTEM* field = StartAndJoin();
  std::vector<JST::VEC2> places;
  for (const PUZZLE_PIECE* p : field->Pieces().grid) places.push_back(p->GetPos());
  ASSERT_TRUE(puzzle_->SavePlayField());
  const fs::path path = fs::path(folder_) / "1.pzl";
  ASSERT_TRUE(fs::exists(path));

  ASSERT_TRUE(puzzle_->StartSavedPuzzle(path.string()));
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_PLAY);
  field = puzzle_->GetPlayField();
  ASSERT_EQ(field->Pieces().grid.size(), places.size());
  for (size_t k = 0; k < places.size(); ++k) {
    EXPECT_FLOAT_EQ(field->Pieces().grid[k]->GetPos().x, places[k].x) << k;
    EXPECT_FLOAT_EQ(field->Pieces().grid[k]->GetPos().y, places[k].y) << k;
  }
  EXPECT_EQ(field->Counters().regCg, 1);
  EXPECT_EQ(field->Parts().resolutionMessage, nullptr);  // saved in this very mode
  Pass();
  EXPECT_EQ(field->Play().state, GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY);

  // Resumed, Ctrl+Q writes back into the same file.
  field->Pieces().grid[3]->MoveTo(333, 222);
  CtrlQ();
  EXPECT_EQ(Saves().size(), 1u);
  EXPECT_NE(ReadFile(path).find("posx=\"333\" posy=\"222\""), std::string::npos);

  // Back to the menu (a fresh puzzle without score leaves at once), then a damaged save: the menu stays and
  // the file is not touched.
  puzzle_->StartPuzzle();
  puzzle_->factories.quitQuestion = [] { return std::make_unique<ANSWER>(1); };
  puzzle_->OpenQuitQuestion();
  Pass();
  ASSERT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
  const std::string damaged = "<Save ImgAdr=\"../../x\"/>";
  std::ofstream(path, std::ios::binary) << damaged;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(puzzle_->StartSavedPuzzle(path.string()));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Saved puzzle: The saved puzzle " + path.string() + "\ncannot be resumed: " +
                      GAME_CATALOGUE::texts.menu_txt_save_damaged + ".\nThe file is kept as it is."),
            std::string::npos)
      << said;
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
  EXPECT_EQ(puzzle_->GetPlayField(), nullptr);
  EXPECT_EQ(ReadFile(path), damaged);
  EXPECT_FALSE(puzzle_->StartSavedPuzzle((fs::path(folder_) / "missing.pzl").string()));
}

// While the message asks, nothing below it acts on the table: neither a tool clicked under it (the sort would
// deal the pieces out when OK is pressed) nor the magnifier, which a press used to switch off instead of
// reaching the message's OK.
TEST_F(SavedPuzzle, ASaveFromAnotherScreenModeAsksBeforeItPlays) {
  int tool = GAME::TOOL_NONE;
  puzzle_->factories.toolBar = [&tool] { return std::make_unique<FIXED_TOOL_BAR>(&tool); };
  GAME::PUZZLE_PIECES_SYSTEM* field = StartAndJoin();
  const std::string path = folder_ + "other.pzl";
  std::ofstream(path, std::ios::binary) << GAME::PzlToText(field->MakeSaveFile(puzzle_->GetScreenModeKey() + 1));
  ASSERT_TRUE(puzzle_->StartSavedPuzzle(path));
  field = puzzle_->GetPlayField();
  ASSERT_NE(field->Parts().resolutionMessage, nullptr);
  std::vector<JST::VEC2> places;
  for (const PUZZLE_PIECE* p : field->Pieces().grid) places.push_back(p->GetPos());
  const double playTime = field->Counters().regTa;
  tool = GAME::TOOL_SORT;
  Pass();
  tool = GAME::TOOL_MAGNIFIER;
  Pass();
  tool = GAME::TOOL_NONE;
  EXPECT_EQ(field->Counters().regTa, playTime);  // while it asks, the puzzle stands still
  EXPECT_EQ(field->Counters().regGVN2, 0) << "a sort clicked under the message";
  EXPECT_EQ(field->Play().magnifierOn, 0);
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_PLAY);

  if (!field->Play().magnifierOn) field->ToggleMagnifier();  // on under the message: a press must still reach OK
  ASSERT_NE(field->Play().magnifierOn, 0);
  const int cx = GetGame()->GetCenterX(), cy = GetGame()->GetCenterY();
  const int okY = static_cast<int>(
      GAME_CATALOGUE::settings.button_sokand_cancel_identy * field->Parts().resolutionMessage->GetHeight(1) + cy);
  input_->SetMouse(cx - 20, okY);
  input_->SetLeftButton(1);
  Pass();
  input_->SetLeftButton(0);
  Pass();
  EXPECT_EQ(field->Parts().resolutionMessage, nullptr) << "OK answered";
  EXPECT_NE(field->Play().magnifierOn, 0) << "the press on OK reached the magnifier";
  Pass();
  for (size_t k = 0; k < places.size(); ++k) {
    EXPECT_FLOAT_EQ(field->Pieces().grid[k]->GetPos().x, places[k].x) << k;
    EXPECT_FLOAT_EQ(field->Pieces().grid[k]->GetPos().y, places[k].y) << k;
  }
}

// Without a book nothing starts from the play button, not even a save listed on the saved page.
TEST_F(SavedPuzzle, NoSaveStartsWhenTheBookIsEmpty) {
  StartAndJoin();
  ASSERT_TRUE(puzzle_->SavePlayField());
  puzzle_->factories.quitQuestion = [] { return std::make_unique<ANSWER>(1); };
  puzzle_->OpenQuitQuestion();
  Pass();
  puzzle_->saveQuestion.reset();
  ASSERT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
  puzzle_->RefreshSavedList();

  const fs::path here = fs::current_path();
  {
    TEMP_DIR empty("saved_no_book");
    ASSERT_EQ(::chdir(empty.path().c_str()), 0);
    puzzle_->LoadFramesList();  // no pzls.xml here
    ASSERT_EQ(::chdir(here.c_str()), 0);
  }
  ASSERT_TRUE(puzzle_->GetBook().empty());
  puzzle_->Layout(puzzle_->GetScreenModeKey());
  puzzle_->SelectPage(1);  // the saved page, the book having no other
  ASSERT_NE(puzzle_->GetSavedList()->GetSelectedFrame(), nullptr);
  puzzle_->StartPuzzle();
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
  EXPECT_EQ(puzzle_->GetPlayField(), nullptr);

  puzzle_->LoadFramesList();  // the book back: the same save starts
  puzzle_->Layout(puzzle_->GetScreenModeKey());
  puzzle_->SelectPage(static_cast<int>(puzzle_->GetBook().size()) + 1);
  puzzle_->StartPuzzle();
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_PLAY);
}

// ---- the largest grids ------------------------------------------------------------------------------------

namespace {

// A press and a release on a button of the difficulty panel, each in its own pass.
template <typename BUTTON>
void ClickOn(GAME::PUZZLE& puzzle, JINPUT& input, const BUTTON& button) {
  input.SetMouse(static_cast<int>(button.pos.x), static_cast<int>(button.pos.y));
  input.SetLeftButton(1);
  puzzle.Update(0, 0.0f);
  input.Update();
  input.SetLeftButton(0);
  puzzle.Update(0, 0.0f);
  input.Update();
}

}  // namespace

// Every picture of the book, previewed at the panel's lowest count, one between and its largest, and saved there
// (Ctrl+Q saves the preview too), is a save the game resumes with the grid the panel showed: the preview, the
// cut and the resume check keep to one largest grid.
TEST_F(SavedPuzzle, EveryPictureOfTheBookPreviewedAtThePanelsCountsIsResumed) {
  const auto& book = puzzle_->GetBook();
  ASSERT_FALSE(book.empty());
  const int counts[] = {DIFFICULTY_PANEL::kMinPieces, 9, DIFFICULTY_PANEL::kMaxPieces};
  int pictures = 0;
  for (size_t page = 0; page < book.size(); ++page) {
    puzzle_->SelectPage(static_cast<int>(page) + 1);
    for (int i = 0; i < book[page]->Size(); ++i, ++pictures) {
      book[page]->selected = i;
      const std::string picture = book[page]->At(i)->pictureName;
      puzzle_->SetPzlOpt();
      ASSERT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_PREVIEW) << picture;
      DIFFICULTY_PANEL* panel = puzzle_->GetDifficultyPanel();
      GAME::PUZZLE_PIECES_SYSTEM* field = puzzle_->GetPlayField();
      for (int count : counts) {
        while (panel->Pieces() < count) ClickOn(*puzzle_, *input_, panel->PiecesSlider().MoreButton());
        ASSERT_EQ(field->Options().Min, count) << picture;
        const int shown = field->Cols() * field->Rows();  // what the panel's label says
        ASSERT_TRUE(puzzle_->SavePlayField()) << picture;
        const std::vector<fs::path> saves = Saves();
        ASSERT_EQ(saves.size(), 1u);
        GAME::PZL_FILE file;
        GAME::PZL_REFUSAL refusal = GAME::PZL_REFUSAL::NONE;
        EXPECT_TRUE(GAME::ReadResumablePzl(saves[0].c_str(), file, nullptr, &refusal))
            << picture << " at " << count << " (" << shown << " pieces) is refused: " << static_cast<int>(refusal);
        EXPECT_EQ(file.header.pieceAmount, shown) << picture;
        fs::remove(saves[0]);
      }
      input_->KeyDown(JVK_ESCAPE);  // Cancel: back to the book
      Pass();
      input_->KeyUp(JVK_ESCAPE);
      Pass();
      ASSERT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
    }
  }
  EXPECT_EQ(pictures, 48);
}

// The player's path of the largest count: the first picture (6 x 4 in the book), the scissors, the pieces strip
// pulled to its end, OK, Ctrl+Q. The cut has 23 x 15 pieces, and the save resumes whole.
TEST_F(SavedPuzzle, TheFirstPictureCutAtTheLargestCountIsResumedWhole) {
  puzzle_->SelectPage(1);
  puzzle_->GetBook()[0]->selected = 0;
  puzzle_->SetPzlOpt();
  ASSERT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_PREVIEW);
  DIFFICULTY_PANEL* panel = puzzle_->GetDifficultyPanel();
  GAME::PUZZLE_PIECES_SYSTEM* field = puzzle_->GetPlayField();
  while (panel->Pieces() < DIFFICULTY_PANEL::kMaxPieces) ClickOn(*puzzle_, *input_, panel->PiecesSlider().MoreButton());
  ASSERT_EQ(field->Cols() * field->Rows(), 23 * 15);
  ClickOn(*puzzle_, *input_, panel->OkButton());
  ASSERT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_PLAY);
  Pass();  // the cut
  ASSERT_EQ(field->Pieces().grid.size(), 345u);
  CtrlQ();
  ASSERT_EQ(Saves().size(), 1u);
  const fs::path path = Saves()[0];
  EXPECT_NE(ReadFile(path).find("piece_amount=\"345\""), std::string::npos);
  SAVED_PUZZLE_SUMMARY summary;
  EXPECT_TRUE(ReadSaveSummary(path.string(), summary)) << static_cast<int>(summary.refused);
  ASSERT_TRUE(puzzle_->StartSavedPuzzle(path.string()));
  EXPECT_EQ(puzzle_->GetPlayField()->Pieces().grid.size(), 345u);
}

// A save the previous round of the game wrote at the first picture's largest count (23 x 15, cut from the book
// grid's aspect, beyond the picture's own 20 x 15) is on players' disks: it is listed as resumable and resumes.
TEST_F(SavedPuzzle, ASaveOfTheLastRoundsLargestCountResumes) {
  std::string text =
      std::string("<?xml version=\"1.0\"?>\n<Save ImgAdr=\"p1_01.jpg\" ImgSmAdr=\"p1_01.jpg\" ") +
      "piece_amount=\"345\" ImgPkAdr=\"" + GAME_CATALOGUE::packs.low_pack +
      "\" ImgPss=\"7391\" Min=\"15\" distort=\"100\" typeborder=\"0\" fly=\"false\" frame=\"false\" " +
      "regT=\"3.5\" regTa=\"95.25\" regH=\"0\" regCg=\"1\" regSc=\"40\" regPf=\"1\" regBr=\"72\" " +
      "regF=\"344\" rt=\"false\" regGVN=\"0\" regGVN2=\"0\" regFastGlue=\"0\" regFinishP=\"0\" regRes=\"" +
      std::to_string(puzzle_->GetScreenModeKey()) + "\" cstr=\"1\">\n";
  for (int k = 0; k < 345; ++k)
    text += "\t<Piece posx=\"" + std::to_string(100 + (k % 23) * 35) + "\" posy=\"" +
            std::to_string(120 + (k / 23) * 40) + "\" trt=\"0\" nstr=\"" + (k < 2 ? "1" : "0") + "\" BK=\"0\" />\n";
  text += "</Save>\n";
  const fs::path path = fs::path(folder_) / "1.pzl";
  std::ofstream(path, std::ios::binary) << text;

  SAVED_PUZZLE_SUMMARY summary;
  EXPECT_TRUE(ReadSaveSummary(path.string(), summary)) << static_cast<int>(summary.refused);
  EXPECT_EQ(summary.refused, GAME::PZL_REFUSAL::NONE);
  ASSERT_TRUE(puzzle_->StartSavedPuzzle(path.string()));
  GAME::PUZZLE_PIECES_SYSTEM* field = puzzle_->GetPlayField();
  EXPECT_EQ(field->Cols(), 23);
  EXPECT_EQ(field->Rows(), 15);
  ASSERT_EQ(field->Pieces().grid.size(), 345u);
  EXPECT_EQ(field->Counters().regCg, 1);
  EXPECT_EQ(ReadFile(path), text) << "the file is not touched by the resume";
}

// The notice for a save that cannot be resumed says why in the saved page's words from strings.xml (the ones
// its frame shows); the reader's details go to the log line only.
TEST_F(SavedPuzzle, ASaveThatCannotBeResumedIsToldInTheSavedPagesWords) {
  namespace C = GAME_CATALOGUE;
  const std::string pack = C::packs.low_pack;
  const auto save = [&pack](const std::string& attributes) {
    return "<Save ImgAdr=\"p1_01.jpg\" ImgPkAdr=\"" + pack + "\" " + attributes + " />";
  };
  const struct {
    std::string file;  // empty: no file at all
    const char* reason;
    std::string detail;  // in the log, never in the notice
  } cases[] = {
      {"<Save ImgAdr=\"../../x\"/>", C::texts.menu_txt_save_damaged, "\"ImgAdr\" is not a plain picture name"},
      {"not xml at all", C::texts.menu_txt_save_damaged, "not a readable XML document"},
      {"<Save ImgAdr=\"p1_01.jpg\" ImgPkAdr=\"DATA/evil\" Min=\"3\" piece_amount=\"12\" />",
       C::texts.menu_txt_save_damaged, "\"ImgPkAdr\" names no pack of the game: \"DATA/evil\""},
      {"<Save ImgAdr=\"gone.jpg\" ImgPkAdr=\"" + pack + "\" Min=\"3\" piece_amount=\"12\" />",
       C::texts.menu_txt_save_picture, "its picture gone.jpg cannot be read"},
      {save("Min=\"15\" piece_amount=\"600\""), C::texts.menu_txt_save_pieces, "are no grid the game cuts"},
      {"", C::texts.menu_txt_save_unreadable, "cannot be read"},
  };
  for (const auto& c : cases) {
    const fs::path path = fs::path(folder_) / "1.pzl";
    fs::remove(path);
    if (!c.file.empty()) std::ofstream(path, std::ios::binary) << c.file;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(puzzle_->StartSavedPuzzle(path.string()));
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string notice = std::string(C::texts.system_cap_saved_puzzle) + ": " +
                               CheckedFormat(C::texts.system_txt_save_not_resumed, "%s%s", path.c_str(), c.reason);
    EXPECT_NE(said.find(notice + "\n"), std::string::npos) << "expected the notice\n" << notice << "\nin\n" << said;
    const size_t line = said.find("saved puzzle " + path.string());
    ASSERT_NE(line, std::string::npos) << said;
    EXPECT_NE(said.find(c.detail, line), std::string::npos) << said;
    EXPECT_EQ(notice.find(c.detail), std::string::npos);
    EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
  }
}
