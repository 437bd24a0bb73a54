// The record of a finished puzzle cut short by a kill at each of its steps (after the note, after the result,
// after the totals, after the save's removal, and not at all): the next start, which reads the player's record,
// completes it, so that the puzzle always ends up with one entry in the results file, one addition to the
// totals and trophy levels, and no save left to finish again; a start after that changes nothing more.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/finish_totals.h"
#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "files_temp_dir.h"
#include "player_files_fixture.h"
#include "shell/finish_record.h"
#include "shell/profile.h"
#include "shell/results_file.h"

namespace fs = std::filesystem;

namespace {

class FinishRecord : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    GAME_CATALOGUE::settings.trofei_enable = 1;
    fs::create_directories(Folder());
    std::ofstream(m_host.GameDir() + "LC.pzl") << "Anna";
    std::ofstream(Save()) << "a save resumed and finished";
    // Anna finished one puzzle before.
    PROFILE anna(nullptr, Host());
    anna.GetSettings()->finishedCount = 1;
    anna.GetSettings()->totalScore = 500;
    ASSERT_TRUE(anna.SaveSettings());
    ASSERT_TRUE(AppendResult(Results(), {"earlier.jpg", 500, 12, false, 60.0}));
  }
  std::unique_ptr<PROFILE_HOST> Host() { return std::make_unique<player_files::FOLDER_HOST>(m_dir.path(), "Anna"); }
  std::string Folder() { return m_host.GameDir() + "Anna/"; }
  std::string Save() { return Folder() + "3.pzl"; }
  std::string Results() { return Folder() + ResultsFileName(); }

  // The finish as the game records it, cut after `lastStep`: the play field has raised the totals in memory.
  void FinishCutAfter(int lastStep) {
    PROFILE anna(nullptr, Host());
    PUZZLE_PLAYER_PROFILE& record = *anna.GetSettings();
    int32_t reached[TROPHY_COUNT] = {};
    AddFinishedPuzzle(record, m_facts, GAME_CATALOGUE::settings.trofei_enable != 0, reached);
    ASSERT_EQ(record.trophyLevels[TROPHY_HARD_MODE], 1);
    FINISH_NOTE note;
    note.entry = {"thumbs/p1_03.jpg", 777, 300, true, 1234.5};
    note.facts = m_facts;
    note.finishedAfter = record.finishedCount;
    note.resultsBefore = static_cast<int>(ReadResults(Results()).size());
    note.savePath = Save();
    m_expected = record;
    RecordFinish(
        Folder(), note, record, [&anna] { return anna.SaveSettings(); }, lastStep);
  }

  // What the next start finds once it has read Anna's record.
  void ExpectCountedOnce(const char* when) {
    PROFILE anna(nullptr, Host());
    const PUZZLE_PLAYER_PROFILE& record = *anna.GetSettings();
    EXPECT_EQ(record.finishedCount, 2u) << when;
    EXPECT_EQ(record.totalScore, 500u + 777u) << when;
    for (int i = 0; i < TROPHY_COUNT; ++i) EXPECT_EQ(record.trophyLevels[i], m_expected.trophyLevels[i]) << when;
    const std::vector<RESULT_ROW> rows = ReadResults(Results());
    ASSERT_EQ(rows.size(), 2u) << when;
    EXPECT_EQ(rows[1].score, 777) << when;
    EXPECT_EQ(rows[1].count, 300) << when;
    EXPECT_FALSE(fs::exists(Save())) << when;
    EXPECT_FALSE(fs::exists(FinishNotePath(Folder()))) << when;
  }

  TEMP_DIR m_dir;
  player_files::FOLDER_HOST m_host{m_dir.path(), "Anna"};
  FINISH_FACTS m_facts{300, 777, 1234.5, 300, 40, false, false, false};  // a hard-mode puzzle
  PUZZLE_PLAYER_PROFILE m_expected;
};

}  // namespace

TEST_P(FinishRecord, ACutRecordIsCompletedOnceAtTheNextStart) {
  FinishCutAfter(GetParam());
  ExpectCountedOnce("the next start");
  ExpectCountedOnce("the start after");
}

std::string StepName(const ::testing::TestParamInfo<int>& step) {
  static const char* const kNames[] = {"", "Note", "Result", "Totals", "Save", "Done"};
  return std::string("CutAfter") + kNames[step.param];
}

INSTANTIATE_TEST_SUITE_P(EachStep, FinishRecord,
                         ::testing::Values(FINISH_STEP_NOTE, FINISH_STEP_RESULT, FINISH_STEP_TOTALS, FINISH_STEP_SAVE,
                                           FINISH_STEP_DONE),
                         StepName);

// A note that cannot be read completes nothing: it is set aside, and the save stays for the player.
TEST(FinishRecordNote, ADamagedNoteIsSetAsideAndTheSaveKept) {
  TEMP_DIR dir;
  player_files::FOLDER_HOST host(dir.path(), "Anna");
  const std::string folder = host.GameDir() + "Anna/";
  fs::create_directories(folder);
  std::ofstream(host.GameDir() + "LC.pzl") << "Anna";
  std::ofstream(folder + "3.pzl") << "a save";
  std::ofstream(FinishNotePath(folder)) << "<finish score=";
  PROFILE anna(nullptr, std::make_unique<player_files::FOLDER_HOST>(dir.path(), "Anna"));
  EXPECT_EQ(anna.GetSettings()->finishedCount, 0u);
  EXPECT_TRUE(fs::exists(folder + "3.pzl"));
  EXPECT_FALSE(fs::exists(FinishNotePath(folder)));
  EXPECT_TRUE(fs::exists(FinishNotePath(folder) + ".damaged"));
}
