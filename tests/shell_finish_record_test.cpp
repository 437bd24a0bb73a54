// The record of a finished puzzle and its note (finishing.xml):
// - cut short by a kill after each of its steps, the next start, which reads the player's record, completes it,
//   so that the puzzle always ends up with one entry in the results file, one addition to the totals and
//   trophy levels, and no save left to finish again; a start after that changes nothing more;
// - with the result or set.bin refused, the note waits with the finish, which the next start or the next
//   finish of the same run completes, counting it once;
// - a note no finish could have written (damaged, figures out of range, counts that do not fit the files, a
//   save named anywhere but in its folder) counts nothing and is set aside, never over an earlier copy;
// - a note of the earlier form names its save by path, taken only in the note's own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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

// Anna, who finished one puzzle before (one result, a total score of 500), and the save 3.pzl she resumed.
class ANNA_FILES {
 public:
  ANNA_FILES() {
    GAME_CATALOGUE::settings.trofei_enable = 1;
    fs::create_directories(Folder());
    std::ofstream(m_host.GameDir() + "LC.pzl") << "Anna";
    std::ofstream(Save()) << "a save resumed and finished";
    PROFILE anna(nullptr, Host());
    anna.GetSettings()->finishedCount = 1;
    anna.GetSettings()->totalScore = 500;
    m_ready = anna.SaveSettings() && AppendResult(Results(), {"earlier.jpg", 500, 12, false, 60.0});
  }

  std::unique_ptr<PROFILE_HOST> Host() { return std::make_unique<player_files::FOLDER_HOST>(m_dir.path(), "Anna"); }
  std::string Folder() { return m_host.GameDir() + "Anna/"; }
  std::string Save() { return Folder() + "3.pzl"; }
  std::string Results() { return Folder() + ResultsFileName(); }
  std::string Note() { return FinishNotePath(Folder()); }

  // The finish as the controller records it, after the play field raised the totals in memory.
  bool Finish(PROFILE& anna, const FINISH_FACTS& facts, const RESULT_ENTRY& entry,
              const std::function<bool()>& writeRecord, int lastStep = FINISH_STEP_DONE) {
    PUZZLE_PLAYER_PROFILE& record = *anna.GetSettings();
    int32_t reached[TROPHY_COUNT] = {};
    AddFinishedPuzzle(record, facts, GAME_CATALOGUE::settings.trofei_enable != 0, reached);
    FINISH_NOTE note;
    note.entry = entry;
    note.facts = facts;
    note.finishedAfter = record.finishedCount;
    note.resultsBefore = static_cast<int>(ReadResults(Results()).size());
    note.savePath = Save();
    m_expected = record;
    return RecordFinish(Folder(), note, record, writeRecord, lastStep);
  }
  bool Finish(PROFILE& anna, const std::function<bool()>& writeRecord, int lastStep = FINISH_STEP_DONE) {
    return Finish(anna, m_facts, m_entry, writeRecord, lastStep);
  }

  // What a start finds once it has read Anna's record: the puzzles she finished before, each counted once.
  void ExpectCounted(const std::vector<int>& scores, const char* when) {
    PROFILE anna(nullptr, Host());
    const PUZZLE_PLAYER_PROFILE& record = *anna.GetSettings();
    uint32_t total = 500;
    for (int s : scores) total += static_cast<uint32_t>(s);
    EXPECT_EQ(record.finishedCount, 1u + scores.size()) << when;
    EXPECT_EQ(record.totalScore, total) << when;
    const std::vector<RESULT_ROW> rows = ReadResults(Results());
    ASSERT_EQ(rows.size(), m_earlierRows + scores.size()) << when;
    for (size_t i = 0; i < scores.size(); ++i) EXPECT_EQ(rows[m_earlierRows + i].score, scores[i]) << when;
    EXPECT_FALSE(fs::exists(Save())) << when;
    EXPECT_FALSE(fs::exists(Note())) << when;
  }
  void ExpectCountedOnce(const char* when) {
    ExpectCounted({m_entry.score}, when);
    PROFILE anna(nullptr, Host());
    for (int i = 0; i < TROPHY_COUNT; ++i)
      EXPECT_EQ(anna.GetSettings()->trophyLevels[i], m_expected.trophyLevels[i]) << when;
  }

  // A start that finds `text` as the note: true when it counted the finish, false when it counted nothing
  // and set the note aside with the save kept (anything else fails the test).
  bool StartWith(const std::string& text) {
    std::ofstream(Note(), std::ios::binary) << text;
    PROFILE anna(nullptr, Host());
    const PUZZLE_PLAYER_PROFILE& record = *anna.GetSettings();
    if (!fs::exists(Note() + ".damaged")) {
      EXPECT_EQ(record.finishedCount, 2u);
      return true;
    }
    EXPECT_FALSE(fs::exists(Note()));
    EXPECT_EQ(record.finishedCount, 1u);
    EXPECT_EQ(record.totalScore, 500u);
    for (int i = 0; i < TROPHY_COUNT; ++i) EXPECT_EQ(record.trophyLevels[i], 0) << i;
    EXPECT_EQ(ReadResults(Results()).size(), 1u);
    EXPECT_TRUE(fs::exists(Save()));
    return false;
  }

  // A results file the game cannot store in: damaged, with every name for a damaged copy taken.
  void RefuseResults() {
    std::ofstream(Results()) << "<root";
    std::ofstream(Results() + ".damaged") << "taken";
    for (int n = 1; n < 1000; ++n) std::ofstream(Results() + ".damaged." + std::to_string(n)) << "taken";
    m_earlierRows = 0;
    ASSERT_FALSE(AppendResult(Results(), {"probe.jpg", 1, 4, false, 1.0})) << "the results file still stores";
  }
  // One name freed: the damaged file, with the earlier result, goes aside and the next result starts a new file.
  void AcceptResults() { fs::remove(Results() + ".damaged.999"); }

  TEMP_DIR m_dir;
  player_files::FOLDER_HOST m_host{m_dir.path(), "Anna"};
  bool m_ready = false;
  size_t m_earlierRows = 1;                                              // results before the puzzles of a test
  FINISH_FACTS m_facts{300, 777, 1234.5, 300, 40, false, false, false};  // a hard-mode puzzle
  RESULT_ENTRY m_entry{"thumbs/p1_03.jpg", 777, 300, true, 1234.5};
  PUZZLE_PLAYER_PROFILE m_expected;
};

class FinishRecord : public ::testing::TestWithParam<int>, public ANNA_FILES {
 protected:
  void SetUp() override { ASSERT_TRUE(m_ready); }
};

}  // namespace

TEST_P(FinishRecord, ACutRecordIsCompletedOnceAtTheNextStart) {
  {
    PROFILE anna(nullptr, Host());
    ASSERT_EQ(anna.GetSettings()->trophyLevels[TROPHY_HARD_MODE], 0);
    Finish(
        anna, [&anna] { return anna.SaveSettings(); }, GetParam());
    ASSERT_EQ(m_expected.trophyLevels[TROPHY_HARD_MODE], 1);
  }
  ExpectCountedOnce("the next start");
  ExpectCountedOnce("the start after");
}

std::string StepName(const ::testing::TestParamInfo<int>& step) {
  static const char* const kNames[] = {"", "Note", "Save", "Result", "Totals", "Done"};
  return std::string("CutAfter") + kNames[step.param];
}

INSTANTIATE_TEST_SUITE_P(EachStep, FinishRecord,
                         ::testing::Values(FINISH_STEP_NOTE, FINISH_STEP_SAVE, FINISH_STEP_RESULT, FINISH_STEP_TOTALS,
                                           FINISH_STEP_DONE),
                         StepName);

// A write the disk refuses leaves the finish in the note: the player hears it (false), the save is gone so the
// puzzle cannot be finished and counted again, and the next start counts it once: where set.bin was written
// the totals are not added twice, where the result was stored it is not stored twice.
TEST(FinishRefused, TheNoteWaitsAndTheNextStartCountsThePuzzleOnce) {
  struct REFUSAL {
    const char* name;
    bool results;
    bool record;
  };
  for (const REFUSAL& r :
       {REFUSAL{"the result", true, false}, REFUSAL{"set.bin", false, true}, REFUSAL{"both", true, true}}) {
    SCOPED_TRACE(r.name);
    ANNA_FILES files;
    ASSERT_TRUE(files.m_ready);
    if (r.results) files.RefuseResults();
    {
      PROFILE anna(nullptr, files.Host());
      EXPECT_FALSE(files.Finish(anna, [&] { return !r.record && anna.SaveSettings(); }));
    }
    EXPECT_TRUE(fs::exists(files.Note()));
    EXPECT_FALSE(fs::exists(files.Save()));
    if (r.results) {
      // A start while the results file still refuses: nothing more is counted, the note still waits.
      {
        PROFILE anna(nullptr, files.Host());
        EXPECT_EQ(anna.GetSettings()->finishedCount, 2u);
        EXPECT_EQ(anna.GetSettings()->totalScore, 500u + 777u);
      }
      EXPECT_TRUE(fs::exists(files.Note()));
      files.AcceptResults();
    }
    files.ExpectCountedOnce("the start once the disk accepts");
    files.ExpectCountedOnce("the start after");
  }
}

// A second puzzle finished in the same run while the first one's record waits: both are counted once each,
// their results in the order they were finished, whether the second finish completes the first (the disk
// accepts again) or the next start completes both.
TEST(FinishRefused, AnotherFinishWhileTheNoteWaitsCountsEachPuzzleOnce) {
  const FINISH_FACTS second{12, 90, 30.0, 12, 0, true, false, false};
  const RESULT_ENTRY secondEntry{"thumbs/p1_01.jpg", 90, 12, false, 30.0};
  for (const bool acceptedBeforeTheSecond : {true, false}) {
    SCOPED_TRACE(acceptedBeforeTheSecond ? "accepted before the second finish" : "accepted at the next start");
    ANNA_FILES files;
    ASSERT_TRUE(files.m_ready);
    files.RefuseResults();
    {
      PROFILE anna(nullptr, files.Host());
      EXPECT_FALSE(files.Finish(anna, [&anna] { return anna.SaveSettings(); }));
      if (acceptedBeforeTheSecond) files.AcceptResults();
      std::ofstream(files.Save()) << "the second puzzle's save, under the freed name";
      EXPECT_EQ(files.Finish(anna, second, secondEntry, [&anna] { return anna.SaveSettings(); }),
                acceptedBeforeTheSecond);
      EXPECT_EQ(fs::exists(files.Note()), !acceptedBeforeTheSecond);
    }
    if (!acceptedBeforeTheSecond) files.AcceptResults();
    files.ExpectCounted({777, 90}, "the next start");
    files.ExpectCounted({777, 90}, "the start after");
  }
}

// A save the system refuses to remove (a folder in its place stands for it) keeps the finish in the note after
// its result and totals are written: each start tries again, and the puzzle stays counted once.
TEST(FinishRefused, ASaveThatCannotBeRemovedKeepsTheNoteUntilItGoes) {
  ANNA_FILES files;
  ASSERT_TRUE(files.m_ready);
  fs::remove(files.Save());
  fs::create_directories(files.Save() + "/inside");
  {
    PROFILE anna(nullptr, files.Host());
    EXPECT_TRUE(files.Finish(anna, [&anna] { return anna.SaveSettings(); }));
  }
  for (const char* when : {"the next start", "the start after"}) {
    SCOPED_TRACE(when);
    PROFILE anna(nullptr, files.Host());
    EXPECT_EQ(anna.GetSettings()->finishedCount, 2u);
    EXPECT_EQ(ReadResults(files.Results()).size(), 2u);
    EXPECT_TRUE(fs::exists(files.Note()));
  }
  fs::remove_all(files.Save());
  files.ExpectCountedOnce("the start once the save can go");
}

namespace {

// A note as the game writes it for Anna's finish (her second puzzle), with attributes replaced or left out
// (an empty value leaves it out, but for "save"); `form` "finishing" is this version's, "finish" the earlier one.
std::string CraftedNote(const std::map<std::string, std::string>& changes, const std::string& form = "finishing") {
  std::map<std::string, std::string> a = {{"face", "thumbs/p1_03.jpg"},
                                          {"score", "777"},
                                          {"count", "300"},
                                          {"rotata", "true"},
                                          {"time", "1234.5"},
                                          {"joined", "300"},
                                          {"points", "777"},
                                          {"played", "1234.5"},
                                          {"pieces", "300"},
                                          {"fast", "40"},
                                          {"pocket", "false"},
                                          {"hint", "false"},
                                          {"sort", "false"},
                                          {"finishedAfter", "2"},
                                          {"resultsBefore", "1"},
                                          {"save", "3.pzl"}};
  for (const auto& [name, value] : changes) a[name] = value;
  std::string finish = "<finish";
  for (const auto& [name, value] : a)
    if (!value.empty() || name == "save") finish += " " + name + "=\"" + value + "\"";
  finish += " />";
  if (form == "finish") return "<?xml version=\"1.0\"?>\n" + finish + "\n";
  return "<?xml version=\"1.0\"?>\n<finishing>" + finish + "</finishing>\n";
}

}  // namespace

TEST(FinishNote, TheGamesOwnNoteCountsOnce) {
  ANNA_FILES files;
  ASSERT_TRUE(files.m_ready);
  EXPECT_TRUE(files.StartWith(CraftedNote({})));
  files.ExpectCounted({777}, "the start after");
}

// A note that cannot be read completes nothing: it is set aside beside an earlier damaged copy, which it never
// replaces, and the save stays for the player.
TEST(FinishNote, ADamagedNoteIsSetAsideNeverOverAnEarlierCopy) {
  ANNA_FILES files;
  ASSERT_TRUE(files.m_ready);
  std::ofstream(files.Note() + ".damaged") << "an earlier damaged";
  EXPECT_FALSE(files.StartWith("<finish score="));
  EXPECT_EQ(player_files::ReadWhole(files.Note() + ".damaged"), "an earlier damaged");
  EXPECT_EQ(player_files::ReadWhole(files.Note() + ".damaged.1"), "<finish score=");
}

// What no finish could have written counts nothing: figures outside what the cut and the play field give, and
// counts that do not fit Anna's record (one puzzle finished, one result) as it stands.
TEST(FinishNote, ANoteNoFinishCouldHaveWrittenCountsNothing) {
  const std::map<std::string, std::map<std::string, std::string>> cases = {
      {"trophies from nothing",
       {{"pieces", "100000"}, {"fast", "1000"}, {"finishedAfter", "4294967295"}, {"resultsBefore", "-1"}}},
      {"a way out of the folder and the largest figures",
       {{"face", "../../../etc/passwd"}, {"score", "2147483647"}, {"count", "999999"}, {"time", "-1"}}},
      {"finishedAfter not a number", {{"finishedAfter", "NaN"}}},
      {"a picture name longer than any", {{"face", std::string(300, 'a') + ".jpg"}}},
      {"a picture name with a back slash", {{"face", "thumbs\\p1_03.jpg"}}},
      {"two puzzles ahead of the record", {{"finishedAfter", "3"}}},
      {"a result ahead of the file", {{"resultsBefore", "2"}}},
      {"no grid the cut makes", {{"count", "7"}, {"pieces", "7"}}},
      {"a grid longer than any picture",
       {{"count", "30000"}, {"pieces", "30000"}, {"score", "40000"}, {"points", "40000"}}},
      {"pieces the result does not have", {{"pieces", "200"}}},
      {"a score below the pieces", {{"score", "100"}, {"points", "100"}}},
      {"totals other than the result", {{"points", "778"}}},
      {"a score past any", {{"points", "4000000000"}, {"score", "4000000000"}}},
      {"a play time other than the result's", {{"played", "1000"}}},
      {"a play time past any", {{"played", "4294967295"}, {"time", "4294967295"}}},
      {"a play time not a number", {{"time", "nan"}, {"played", "nan"}}},
      {"more pieces joined than there are", {{"joined", "301"}}},
      {"more fast joins than pieces", {{"fast", "301"}}},
      {"an attribute missing", {{"sort", ""}}},
      {"a flag neither true nor false", {{"hint", "2"}}},
  };
  for (const char* form : {"finishing", "finish"})
    for (const auto& [name, changes] : cases) {
      SCOPED_TRACE(std::string(form) + ": " + name);
      ANNA_FILES files;
      ASSERT_TRUE(files.m_ready);
      EXPECT_FALSE(files.StartWith(CraftedNote(changes, form)));
    }
}

// The note names its save by the file name alone, joined to the note's own folder: any other name counts
// nothing and removes nothing, wherever it leads, in either form of the note.
TEST(FinishNote, OnlyAPlainSaveNameIsAccepted) {
  const std::vector<std::string> names = {"../x.pzl",     "/abs/x.pzl", "sub/x.pzl", "x.txt", ".pzl",
                                          "../Bob/3.pzl", "Bob",        "3.pzl/",    "..",    "3.pzl\\..\\..\\x.pzl"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ANNA_FILES files;
    ASSERT_TRUE(files.m_ready);
    const std::string game = files.m_host.GameDir();
    // Every file those names could reach, and the absolute path of Anna's own save.
    const std::vector<std::string> reachable = {
        game + "x.pzl",           files.Folder() + "x.pzl", files.Folder() + "sub/x.pzl",
        files.Folder() + "x.txt", files.Folder() + ".pzl",  game + "Bob/3.pzl"};
    fs::create_directories(files.Folder() + "sub");
    fs::create_directories(game + "Bob");
    for (const std::string& path : reachable) std::ofstream(path) << "a file";
    const bool absolute = name == "/abs/x.pzl";
    EXPECT_FALSE(files.StartWith(CraftedNote({{"save", absolute ? files.Folder() + "x.pzl" : name}})));
    for (const std::string& path : reachable) EXPECT_TRUE(fs::exists(path)) << path;
    // The earlier form named the save by its absolute path; any other name is none it wrote.
    if (absolute) continue;
    fs::remove(files.Note() + ".damaged");
    EXPECT_FALSE(files.StartWith(CraftedNote({{"save", name}}, "finish"))) << "the earlier form";
    for (const std::string& path : reachable) EXPECT_TRUE(fs::exists(path)) << path;
  }
}

// A note of the earlier form names its save by path: the save is removed when the path leads into the note's
// own folder, by whatever spelling (here a linked folder); a save elsewhere is kept, and the puzzle is still
// counted once.
TEST(FinishNote, AnEarlierNoteRemovesItsSaveOnlyInItsOwnFolder) {
  struct CASE {
    const char* name;
    bool ownFolder;
  };
  for (const CASE& c : {CASE{"Anna's folder by a linked path", true}, CASE{"Bob's folder", false}}) {
    SCOPED_TRACE(c.name);
    ANNA_FILES files;
    ASSERT_TRUE(files.m_ready);
    const std::string linked = files.m_dir.path() + "/Documents";
    fs::create_directory_symlink(files.m_host.GameDir(), linked);
    const std::string bobSave = files.m_host.GameDir() + "Bob/3.pzl";
    fs::create_directories(files.m_host.GameDir() + "Bob");
    std::ofstream(bobSave) << "Bob's save";
    const std::string path = c.ownFolder ? linked + "/Anna/3.pzl" : bobSave;
    EXPECT_TRUE(files.StartWith(CraftedNote({{"save", path}}, "finish")));
    EXPECT_FALSE(fs::exists(files.Note()));
    EXPECT_EQ(fs::exists(files.Save()), !c.ownFolder);
    EXPECT_TRUE(fs::exists(bobSave));
    PROFILE anna(nullptr, files.Host());
    EXPECT_EQ(anna.GetSettings()->finishedCount, 2u);
    EXPECT_EQ(ReadResults(files.Results()).size(), 2u);
  }
}
