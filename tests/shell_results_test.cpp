// The results file: appending finished puzzles, setting a damaged file aside, and the one reader the score
// board uses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "data/game_catalogue.h"
#include "shell/results_file.h"
#include "tests/files_temp_dir.h"
#include "tests/ordinary_user.h"
#include "tests/peak_memory.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

TEST(Results, FirstResultCreatesTheFileAndLaterOnesAppend) {
  TEMP_DIR dir;
  const std::string path = dir / "Progress.xml";
  ASSERT_TRUE(AppendResult(path, {"pic_a.jpg", 512, 12, true, 125.5}));
  const std::string first = ReadAll(path);
  EXPECT_NE(first.find("<root>"), std::string::npos);
  EXPECT_NE(first.find("\t<element face=\"pic_a.jpg\" score=\"512\" count=\"12\" rotata=\"true\" time=\"125.5\" />"),
            std::string::npos)
      << first;
  ASSERT_TRUE(AppendResult(path, {"pic_a.jpg", 90, 300, false, 3725.9}));
  const std::vector<RESULT_ROW> rows = ReadResults(path);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].face, "pic_a.jpg");
  EXPECT_EQ(rows[0].score, 512);
  EXPECT_EQ(rows[0].count, 12);
  EXPECT_EQ(rows[1].face, "pic_a.jpg");  // the same picture twice gives two rows
  EXPECT_EQ(rows[1].minutes, 62);
  EXPECT_EQ(rows[1].seconds, 5);
}

TEST(Results, AnUnreadableFileIsSetAsideAndANewOneHoldsTheResult) {
  for (const std::string damaged : {"<root><element score=", "<other><element score=\"4\"/></other>"}) {
    TEMP_DIR dir;
    const std::string path = dir / "Progress.xml";
    Write(path, damaged);
    ASSERT_TRUE(AppendResult(path, {"b.jpg", 7, 20, false, 30.0}));
    EXPECT_EQ(ReadAll(path + ".damaged"), damaged);
    const std::vector<RESULT_ROW> rows = ReadResults(path);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, 7);
  }
}

// Each damaged file met is kept: a later one is set aside under the next number, never over an earlier copy.
TEST(Results, EveryDamagedFileSetAsideIsKept) {
  TEMP_DIR dir;
  const std::string path = dir / "Progress.xml";
  const std::string copies[] = {".damaged", ".damaged.1", ".damaged.2"};
  for (const std::string& copy : copies) {
    Write(path, "<root><element damaged " + copy);
    ASSERT_TRUE(AppendResult(path, {"b.jpg", 7, 20, false, 30.0}));
  }
  for (const std::string& copy : copies) EXPECT_EQ(ReadAll(path + copy), "<root><element damaged " + copy) << copy;
  EXPECT_EQ(ReadResults(path).size(), 1u);
}

// A folder or a pipe in place of the file is read as nothing (never waited on, never handed to the parser).
TEST(Results, WhatIsNoFileReadsAsNoRows) {
  TEMP_DIR dir;
  ASSERT_EQ(mkfifo((dir / "pipe.xml").c_str(), 0644), 0);
  ASSERT_EQ(mkdir((dir / "folder.xml").c_str(), 0755), 0);
  EXPECT_TRUE(ReadResults(dir / "pipe.xml").empty());
  EXPECT_TRUE(ReadResults(dir / "folder.xml").empty());
}

// A results file that cannot be read (its permissions: no damage) stays as it is with the score board's
// history in it: nothing is set aside and nothing stored over it, and that is said once.
TEST(Results, AFileThatCannotBeReadIsKeptAndNothingIsStored) {
  TEMP_DIR dir;
  const std::string path = dir / "Progress.xml";
  const std::string history =
      "<root><element face=\"a.jpg\" score=\"9\" count=\"12\" rotata=\"false\" time=\"5\"/></root>";
  Write(path, history);
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  {
    const AS_ORDINARY_USER user(dir.path());  // root reads any file
    ASSERT_TRUE(user.Ok()) << user.Why();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(AppendResult(path, {"b.jpg", 7, 20, false, 30.0}));
    EXPECT_FALSE(AppendResult(path, {"c.jpg", 8, 20, false, 30.0}));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("kept as it is"), std::string::npos) << said;
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  EXPECT_EQ(ReadAll(path), history);
  EXPECT_EQ(ReadResults(path).size(), 1u);
}

TEST(Results, AResultThatCannotBeWrittenIsReportedAsNotStored) {
  EXPECT_FALSE(AppendResult("/nonexistent-folder-for-results/Progress.xml", {"a.jpg", 1, 2, false, 3.0}));
  TEMP_DIR dir;
  std::filesystem::create_directory(dir / "Progress.xml");  // in the way: nothing is moved or written
  EXPECT_FALSE(AppendResult(dir / "Progress.xml", {"a.jpg", 1, 2, false, 3.0}));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Progress.xml"));
}

TEST(Results, ReaderBoundsWhatTheFileSays) {
  struct CASE {
    const char* time;
    int minutes, seconds;
  } cases[] = {{"3725.9", 62, 5}, {"59.99", 0, 59}, {"nan", 0, 0}, {"inf", 0, 0},
               {"-5", 0, 0},      {"1e30", 0, 0},   {"", 0, 0},    {"abc", 0, 0}};
  TEMP_DIR dir;
  const std::string path = dir / "Progress.xml";
  std::string text = "<root>\n  text between rows <!-- a comment -->\n";
  for (const CASE& c : cases) text += std::string("<element face=\"x.jpg\" time=\"") + c.time + "\"/>\n";
  text += "<row face=\"../../etc/passwd\" score=\"oops\"/><row face=\"/abs.jpg\"/><row face=\"a\\b.jpg\"/>";
  text += "<row face=\"sub/ok.jpg\"/></root>";
  Write(path, text);
  const std::vector<RESULT_ROW> rows = ReadResults(path);
  ASSERT_EQ(rows.size(), std::size(cases) + 4);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(rows[i].minutes, cases[i].minutes) << cases[i].time;
    EXPECT_EQ(rows[i].seconds, cases[i].seconds) << cases[i].time;
  }
  const size_t n = std::size(cases);
  EXPECT_EQ(rows[n].face, "");
  EXPECT_EQ(rows[n].score, 0);
  EXPECT_EQ(rows[n + 1].face, "");
  EXPECT_EQ(rows[n + 2].face, "");
  EXPECT_EQ(rows[n + 3].face, "sub/ok.jpg");
  EXPECT_TRUE(ReadResults(dir / "missing.xml").empty());
}

TEST(Results, FileNameIsAPlainNameOrTheDefault) {
  const char* saved = GAME_CATALOGUE::progress_file;
  struct CASE {
    const char* name;
    const char* expected;
  } cases[] = {{"Scores.xml", "Scores.xml"}, {nullptr, "Progress.xml"},    {"", "Progress.xml"},
               {"..", "Progress.xml"},       {"../x.xml", "Progress.xml"}, {"/etc/x", "Progress.xml"},
               {"a\\b.xml", "Progress.xml"}};
  for (const CASE& c : cases) {
    GAME_CATALOGUE::progress_file = c.name;
    EXPECT_EQ(ResultsFileName(), c.expected) << (c.name ? c.name : "null");
  }
  GAME_CATALOGUE::progress_file = saved;
}

namespace {

// Runs body in a child process, whose peak memory is its own, and returns what it wrote on its stdout.
std::string InChild(const std::function<void()>& body) {
  int out[2];
  if (pipe(out) != 0) return "no pipe";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    dup2(out[1], 1);
    close(out[1]);
    body();
    std::fflush(nullptr);
    _exit(0);
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    text += " (the child ended with status " + std::to_string(status) + ")";
  return text;
}

}  // namespace

// A lifetime of results (a hundred thousand finishes, each with a long picture name and every number at its
// longest) is a file the game writes and reads back whole.
TEST(ResultsSize, ALifetimeOfResultsFitsTheFile) {
  TEMP_DIR dir;
  const std::string path = dir / "Progress.xml";
  const std::string face = "a_picture_name_of_an_edition_quite_long_p12_34.jpg";  // 50 bytes
  const RESULT_ENTRY entry{face, -2147483647 - 1, -2147483647 - 1, false, 987654321.12345678};
  {
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\"?>\n<root>\n";
    for (int i = 1; i < kResultsMaxFinishes; ++i)
      out << "\t<element face=\"" << face << "\" score=\"-2147483648\" count=\"-2147483648\" rotata=\"false\" "
          << "time=\"987654321.12345684\" />\n";
    out << "</root>\n";
  }
  ASSERT_TRUE(AppendResult(path, entry));
  const std::vector<RESULT_ROW> rows = ReadResults(path);
  ASSERT_EQ(rows.size(), static_cast<size_t>(kResultsMaxFinishes));
  EXPECT_EQ(rows.back().face, face);
  const uint64_t size = std::filesystem::file_size(path);
  EXPECT_LE(size, kResultsMaxBytes);
  std::printf("%d results: %llu bytes of the %llu the file may hold\n", kResultsMaxFinishes,
              static_cast<unsigned long long>(size), static_cast<unsigned long long>(kResultsMaxBytes));
}

// Files made to cost the most memory a file within the bound can are read in well under 300 MB: one of nothing
// but empty elements (each a node of the parsed document) holds more tags than any results file and is set
// aside unparsed; one of a single element with millions of attributes is read, and a result is not added when
// the game's text of it would be longer than its reader takes: the file stays as it was.
TEST(ResultsSize, MadeUpFilesWithinTheBoundCostLittleAndNoneIsWrittenPastIt) {
  const size_t most = kResultsMaxBytes;
  std::string emptyElements = "<root>";
  while (emptyElements.size() + 4 + 7 <= most) emptyElements += "<e/>";
  emptyElements += "</root>";
  std::string attributes = "<root><element face=\"p1_01.jpg\"";
  while (attributes.size() + 5 + 9 <= most) attributes += " a=\"\"";
  attributes += "/></root>";
  const struct {
    const char* kind;
    const std::string& text;
    int stored;     // the result is added (to a new file, when the old one is set aside)
    size_t rows;    // after the append
    bool setAside;  // the old file is kept as Progress.xml.damaged
  } cases[] = {
      {"empty elements", emptyElements, 1, 1, true},
      {"attributes", attributes, 0, 1, false},
  };
  for (const auto& c : cases) {
    TEMP_DIR dir;
    const std::string path = dir / "Progress.xml";
    ASSERT_LE(c.text.size(), kResultsMaxBytes);
    Write(path, c.text);
    const std::string said = InChild([&] {
      const long start = peak_memory::RestartPeakKb();
      const bool stored = AppendResult(path, {"p1_01.jpg", 10, 12, false, 60.0});
      const size_t rows = ReadResults(path).size();
      std::printf("stored %d, rows %zu, peak %ld kB more\n", stored, rows, peak_memory::PeakKb() - start);
    });
    long peakKb = -1;
    int stored = -1;
    size_t rows = 0;
    ASSERT_EQ(std::sscanf(said.c_str(), "stored %d, rows %zu, peak %ld kB more", &stored, &rows, &peakKb), 3)
        << c.kind << ": " << said;
    std::printf("%s, %zu bytes: %ld kB at peak\n", c.kind, c.text.size(), peakKb);
    EXPECT_EQ(stored, c.stored) << c.kind;
    EXPECT_EQ(rows, c.rows) << c.kind;
    EXPECT_LT(peakKb, peak_memory::AllowedKb(300 * 1024)) << c.kind;
    EXPECT_LE(std::filesystem::file_size(path), kResultsMaxBytes) << c.kind;
    EXPECT_TRUE(ReadAll(c.setAside ? path + ".damaged" : path) == c.text) << c.kind << ": the file was not kept";
  }
}

// The file holds a lifetime of results and no more: past it a finish is not added, and the file stays whole.
TEST(ResultsSize, NoResultIsAddedPastALifetimeOfThem) {
  TEMP_DIR dir;
  const std::string path = dir / "Progress.xml";
  {
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\"?>\n<root>\n";
    for (int i = 0; i < kResultsMaxFinishes; ++i)
      out << "\t<element face=\"p1_01.jpg\" score=\"1\" count=\"12\" rotata=\"false\" time=\"60\" />\n";
    out << "</root>\n";
  }
  const std::string before = ReadAll(path);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(AppendResult(path, {"p1_02.jpg", 10, 12, false, 60.0}));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("the most the game keeps"), std::string::npos) << said;
  EXPECT_TRUE(ReadAll(path) == before) << "the file was not kept";
  EXPECT_EQ(ReadResults(path).size(), static_cast<size_t>(kResultsMaxFinishes));
}
