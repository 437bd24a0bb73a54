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

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/finish_totals.h"
#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "files_temp_dir.h"
#include "immutable_file.h"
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
    const PUZZLE_PLAYER_PROFILE before = record;
    int32_t reached[TROPHY_COUNT] = {};
    AddFinishedPuzzle(record, facts, GAME_CATALOGUE::settings.trofei_enable != 0, reached);
    FINISH_NOTE note;
    note.entry = entry;
    note.facts = facts;
    note.finishedAfter = record.finishedCount;
    note.resultsBefore = static_cast<int>(ReadResults(Results()).size());
    note.savePath = Save();
    m_expected = record;
    return RecordFinish(Folder(), note, record, before, writeRecord, lastStep);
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

namespace {

using immutable_file::IMMUTABLE;

// What the player's files refuse while a puzzle is finished.
enum OBSTACLE : int {
  SAVE_STAYS = 1,       // the save cannot be removed
  NO_NOTE = 2,          // the note cannot be written (a folder in its place)
  NO_RESULT = 4,        // the results file cannot be written (a folder in its place)
  SET_BIN_REFUSED = 8,  // set.bin cannot be replaced
};

std::string ObstacleName(int obstacles) {
  std::string name;
  for (const auto& [bit, what] : {std::pair<int, const char*>{SAVE_STAYS, "save unremovable"},
                                  {NO_NOTE, "note unwritable"},
                                  {NO_RESULT, "results unwritable"},
                                  {SET_BIN_REFUSED, "set.bin unwritable"}})
    if (obstacles & bit) name += std::string(name.empty() ? "" : " + ") + what;
  return name;
}

// The obstacles standing in Anna's folder; Lift takes them all away.
class OBSTACLES {
 public:
  OBSTACLES(ANNA_FILES& files, int which) : m_files(files), m_which(which) {
    if (which & SAVE_STAYS) m_save = std::make_unique<IMMUTABLE>(files.Save());
    if (which & SET_BIN_REFUSED) m_setBin = std::make_unique<IMMUTABLE>(files.Folder() + "set.bin");
    if (which & NO_NOTE) fs::create_directories(files.Note() + "/in the note's place");
    if (which & NO_RESULT) {
      fs::remove(files.Results());
      fs::create_directories(files.Results() + "/in the results' place");
      files.m_earlierRows = 0;
    }
  }
  bool ready() const { return (!m_save || m_save->set()) && (!m_setBin || m_setBin->set()); }
  void Lift() {
    if (m_save) m_save->Lift();
    if (m_setBin) m_setBin->Lift();
    if (m_which & NO_NOTE) fs::remove_all(m_files.Note());
    if (m_which & NO_RESULT) fs::remove_all(m_files.Results());
  }

 private:
  ANNA_FILES& m_files;
  int m_which;
  std::unique_ptr<IMMUTABLE> m_save, m_setBin;
};

bool Offered(const std::string& folder, const std::string& save) {
  const std::vector<std::string> waiting = SavesOfWaitingFinishes(folder);
  return fs::exists(save) &&
         std::find(waiting.begin(), waiting.end(), fs::path(save).filename().string()) == waiting.end();
}

}  // namespace

// Every obstacle alone and with each other: a finish counts at most once however often its save is offered and
// finished again, and exactly once when the obstacles are gone. Only where neither the note nor the file in
// question can hold it is a part lost: the result, when neither the note nor the results file can be written;
// the totals, when neither the note nor set.bin can be written (they stay in memory for the run).
TEST(FinishRefused, EachObstacleAndEachPairCountsTheFinishOnce) {
  const int kinds[] = {SAVE_STAYS, NO_NOTE, NO_RESULT, SET_BIN_REFUSED};
  std::vector<int> rows(std::begin(kinds), std::end(kinds));
  for (size_t a = 0; a < 4; ++a)
    for (size_t b = a + 1; b < 4; ++b) rows.push_back(kinds[a] | kinds[b]);
  for (const int row : rows) {
    SCOPED_TRACE(ObstacleName(row));
    ANNA_FILES files;
    ASSERT_TRUE(files.m_ready);
    OBSTACLES obstacles(files, row);
    ASSERT_TRUE(obstacles.ready()) << "the system does not refuse to remove a file here (chattr +i)";
    const size_t earlier = files.m_earlierRows;
    // Each start finishes the save again whenever it is offered; none may count the puzzle twice.
    const auto finishIfOffered = [&files](PROFILE& anna) {
      if (Offered(files.Folder(), files.Save())) files.Finish(anna, [&anna] { return anna.SaveSettings(); });
    };
    const auto atMostOnce = [&files, earlier](const char* when) {
      PROFILE anna(nullptr, files.Host());
      EXPECT_LE(anna.GetSettings()->finishedCount, 2u) << when;
      EXPECT_LE(ReadResults(files.Results()).size(), earlier + 1) << when;
    };
    {
      PROFILE anna(nullptr, files.Host());
      const bool recorded = files.Finish(anna, [&anna] { return anna.SaveSettings(); });
      EXPECT_EQ(recorded, row == SAVE_STAYS || row == NO_NOTE);
      if (row == (SAVE_STAYS | NO_NOTE)) {
        EXPECT_EQ(anna.GetSettings()->finishedCount, 1u) << "the finish is not counted, even in memory";
        EXPECT_TRUE(fs::exists(files.Save()));
      }
      finishIfOffered(anna);
    }
    atMostOnce("after the finish");
    for (int i = 0; i < 2; ++i) {
      {
        PROFILE anna(nullptr, files.Host());
        finishIfOffered(anna);
      }
      atMostOnce("a start while the obstacles stand");
    }
    obstacles.Lift();
    {
      PROFILE anna(nullptr, files.Host());
      finishIfOffered(anna);
    }
    const bool resultLost = row == (NO_NOTE | NO_RESULT), totalsLost = row == (NO_NOTE | SET_BIN_REFUSED);
    PROFILE anna(nullptr, files.Host());
    EXPECT_EQ(anna.GetSettings()->finishedCount, totalsLost ? 1u : 2u);
    EXPECT_EQ(ReadResults(files.Results()).size(), earlier + (resultLost ? 0 : 1));
    EXPECT_FALSE(fs::exists(files.Save()));
    EXPECT_FALSE(fs::exists(files.Note()));
  }
}

// The note names the very save it finished: once that save is gone (here removed outside the game) a new
// puzzle saved under its name is another puzzle, offered to resume, and the note's completion leaves it.
TEST(FinishRefused, ALaterSaveUnderTheNotesNameIsAnotherPuzzle) {
  ANNA_FILES files;
  ASSERT_TRUE(files.m_ready);
  IMMUTABLE save(files.Save());
  ASSERT_TRUE(save.set()) << "the system does not refuse to remove a file here (chattr +i)";
  {
    PROFILE anna(nullptr, files.Host());
    EXPECT_TRUE(files.Finish(anna, [&anna] { return anna.SaveSettings(); }));
    EXPECT_FALSE(Offered(files.Folder(), files.Save())) << "the finished save is offered again";
    save.Lift();
    fs::remove(files.Save());
    std::ofstream(files.Save()) << "a new puzzle saved under the freed name";
    EXPECT_TRUE(Offered(files.Folder(), files.Save()));
  }
  files.m_earlierRows = 1;
  PROFILE anna(nullptr, files.Host());
  EXPECT_EQ(anna.GetSettings()->finishedCount, 2u);
  EXPECT_EQ(ReadResults(files.Results()).size(), 2u);
  EXPECT_EQ(player_files::ReadWhole(files.Save()), "a new puzzle saved under the freed name");
  EXPECT_FALSE(fs::exists(files.Note()));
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

// Notes of earlier versions name the save without what tells it from a later one: a save of that name no newer
// than the note is the finished one and is removed; a newer one is a later puzzle and stays. The earliest form
// names it by path, which the game always took in the player's folder: a path that no longer leads there (the
// folder reached another way, or moved since) names the save of that file name in the note's folder, and a
// save elsewhere is never touched. The puzzle is counted once either way.
TEST(FinishNote, AnEarlierNoteRemovesOnlyTheSaveItFinished) {
  struct CASE {
    const char* name;
    const char* form;
    std::string save;  // as the note names it; "LINKED" and "BOB" stand for those paths
    bool saveNewer;
  };
  const std::vector<CASE> cases = {
      {"by path, into Anna's folder by a linked path", "finish", "LINKED", false},
      {"by path, into Bob's folder", "finish", "BOB", false},
      {"by path, in a folder the game no longer finds", "finish", "/moved/Company/Game/Anna/3.pzl", false},
      {"by path, a save newer than the note", "finish", "LINKED", true},
      {"by name, the save it finished", "finishing", "3.pzl", false},
      {"by name, a save newer than the note", "finishing", "3.pzl", true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    ANNA_FILES files;
    ASSERT_TRUE(files.m_ready);
    const std::string linked = files.m_dir.path() + "/Documents";
    fs::create_directory_symlink(files.m_host.GameDir(), linked);
    const std::string bobSave = files.m_host.GameDir() + "Bob/3.pzl";
    fs::create_directories(files.m_host.GameDir() + "Bob");
    std::ofstream(bobSave) << "Bob's save";
    if (c.saveNewer) fs::last_write_time(files.Save(), fs::file_time_type::clock::now() + std::chrono::hours(1));
    const std::string path = c.save == "LINKED" ? linked + "/Anna/3.pzl" : c.save == "BOB" ? bobSave : c.save;
    EXPECT_TRUE(files.StartWith(CraftedNote({{"save", path}}, c.form)));
    EXPECT_FALSE(fs::exists(files.Note()));
    EXPECT_EQ(fs::exists(files.Save()), c.saveNewer);
    EXPECT_TRUE(fs::exists(bobSave));
    EXPECT_TRUE(SavesOfWaitingFinishes(files.Folder()).empty());
    PROFILE anna(nullptr, files.Host());
    EXPECT_EQ(anna.GetSettings()->finishedCount, 2u);
    EXPECT_EQ(ReadResults(files.Results()).size(), 2u);
  }
}

// A note that cannot remove its save (the system refuses) keeps the finish, counted once, and the save is
// offered to nobody until it can go, whichever form named it.
TEST(FinishNote, ASaveItCannotRemoveIsNotOfferedAndCountsOnce) {
  for (const char* form : {"finishing", "finish"}) {
    SCOPED_TRACE(form);
    ANNA_FILES files;
    ASSERT_TRUE(files.m_ready);
    IMMUTABLE save(files.Save());
    ASSERT_TRUE(save.set()) << "the system does not refuse to remove a file here (chattr +i)";
    const std::string name = std::string(form) == "finish" ? files.Save() : "3.pzl";
    EXPECT_TRUE(files.StartWith(CraftedNote({{"save", name}}, form)));
    for (int i = 0; i < 2; ++i) {
      PROFILE anna(nullptr, files.Host());
      EXPECT_EQ(anna.GetSettings()->finishedCount, 2u);
      EXPECT_EQ(SavesOfWaitingFinishes(files.Folder()), std::vector<std::string>{"3.pzl"});
    }
    save.Lift();
    files.ExpectCounted({777}, "the start once the save can go");
  }
}
