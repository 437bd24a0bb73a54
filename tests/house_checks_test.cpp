// The house checks (one style, no include that climbs a layer) must read the tree they stand in, with or without
// git: a release tarball or an export has no .git, and a check that finds no file has checked nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/files_temp_dir.h"

namespace fs = std::filesystem;

namespace {

// exitCode stays -1 when the shell did not exit normally, for example when it was killed by a
// signal.
struct CHECK_RUN {
  int exitCode = -1;
  std::string output;
};

// A copy of the source tree without .git and without build folders, as an export would have it.
void CopyTreeWithoutGit(const fs::path& to) {
  // Only the top level is filtered. rfind with position 0 is a prefix test, so any entry whose
  // name starts with "build" is skipped along with .git.
  const fs::path from = JIGSAW_SOURCE_DIR;
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    if (name == ".git" || name.rfind("build", 0) == 0) continue;
    fs::copy(entry.path(), to / name, fs::copy_options::recursive);
  }
}

CHECK_RUN RunCheck(const fs::path& tree, const std::string& script) {
  const fs::path log = tree / "check.log";
  // stdout and stderr both go to check.log inside the copied tree, and the test reads that log
  // back as the output.
  const std::string command = "bash '" + (tree / "scripts" / script).string() + "' >'" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  CHECK_RUN run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log);
  std::ostringstream text;
  text << in.rdbuf();
  run.output = text.str();
  return run;
}

void Append(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::app);
  out << text;
}

// Every test works on its own fresh copy in a temporary folder, so the files one test appends to
// never reach another test.
class HOUSE_CHECKS : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_dir.path().empty()) << "no temporary folder";
    m_tree = fs::path(m_dir.path()) / "tree";
    fs::create_directory(m_tree);
    CopyTreeWithoutGit(m_tree);
  }
  TEMP_DIR m_dir;
  fs::path m_tree;
};

// A clean copy must pass both checks and must not read as an empty or git-less run. Then one fault
// of each kind must make its check fail and name the file.
TEST_F(HOUSE_CHECKS, ReadATreeWithoutGitAndCatchWhatTheyAreFor) {
  ASSERT_FALSE(fs::exists(m_tree / ".git"));
  const CHECK_RUN layers = RunCheck(m_tree, "check_layers.sh");
  EXPECT_EQ(layers.exitCode, 0) << layers.output;
  EXPECT_EQ(layers.output.find("not a git repository"), std::string::npos) << layers.output;
  const CHECK_RUN style = RunCheck(m_tree, "check_style.sh");
  EXPECT_EQ(style.exitCode, 0) << style.output;
  EXPECT_EQ(style.output.find("style: 0 files"), std::string::npos) << style.output;

  // An engine file including a shell header climbs a layer.
  Append(m_tree / "engine" / "jtimer.cpp", "#include \"shell/puzzle.h\"\n");
  const CHECK_RUN climbed = RunCheck(m_tree, "check_layers.sh");
  EXPECT_NE(climbed.exitCode, 0) << climbed.output;
  EXPECT_NE(climbed.output.find("engine/jtimer.cpp"), std::string::npos) << climbed.output;

  Append(m_tree / "platform" / "clock.cpp", "int   badly_spaced ( ){return 1;}\n");
  const CHECK_RUN unstyled = RunCheck(m_tree, "check_style.sh");
  EXPECT_NE(unstyled.exitCode, 0) << unstyled.output;
  EXPECT_NE(unstyled.output.find("platform/clock.cpp"), std::string::npos) << unstyled.output;
}

TEST_F(HOUSE_CHECKS, FailWhenTheyFindNoFileToRead) {
  // Once every source folder is gone, both scripts must fail and say why, rather than pass having
  // read nothing.
  for (const char* folder : {"platform", "engine", "data", "board", "shell", "tools", "tests"})
    fs::remove_all(m_tree / folder);
  for (const char* script : {"check_layers.sh", "check_style.sh"}) {
    const CHECK_RUN run = RunCheck(m_tree, script);
    EXPECT_NE(run.exitCode, 0) << script << "\n" << run.output;
    EXPECT_NE(run.output.find("found no source file"), std::string::npos) << script << "\n" << run.output;
  }
}

}  // namespace
