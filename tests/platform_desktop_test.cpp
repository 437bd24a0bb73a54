#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

#include "platform/desktop.h"
#include "tests/files_temp_dir.h"

namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class Documents : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/homeXXXXXX";
    home_ = mkdtemp(pattern);
    const char* h = getenv("HOME");
    savedHome_ = h ? h : "";
    setenv("HOME", home_.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
  }
  void TearDown() override {
    setenv("HOME", savedHome_.c_str(), 1);
    std::system(("rm -rf '" + home_ + "'").c_str());
  }
  void UserDirs(const std::string& text) {
    mkdir((home_ + "/.config").c_str(), 0755);
    std::ofstream(home_ + "/.config/user-dirs.dirs") << text;
  }
  std::string home_, savedHome_;
};

}  // namespace

TEST_F(Documents, FolderComesFromUserDirsElseHomeAndIsCreated) {
  struct Case {
    const char* name;
    const char* userDirs;  // nullptr: no file
    std::string expected;  // relative to home
  } cases[] = {
      {"no user-dirs file", nullptr, "/Documents"},
      {"$HOME form", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
       "/Dokumente"},
      {"absolute form", "XDG_DOCUMENTS_DIR=\"@/abs/Docs/\"\n", "/abs/Docs"},
      {"relative value ignored", "XDG_DOCUMENTS_DIR=\"Docs\"\n", "/Documents"},
  };
  for (const Case& c : cases) {
    std::system(("rm -rf '" + home_ + "'/* '" + home_ + "'/.config").c_str());
    if (c.userDirs) {
      std::string text = c.userDirs;
      const std::string::size_type at = text.find('@');
      if (at != std::string::npos) text.replace(at, 1, home_);  // an absolute path inside the test home
      UserDirs(text);
    }
    const std::string dir = platform::DocumentsDir();
    EXPECT_EQ(dir, home_ + c.expected) << c.name;
    EXPECT_TRUE(IsFolder(dir)) << c.name;
  }
  unsetenv("HOME");
  EXPECT_EQ(platform::DocumentsDir(), "");
}

TEST_F(Documents, GameFilesFallBackToTheDataFolderNeverTheCurrentOne) {
  unsetenv("XDG_DATA_HOME");
  struct Case {
    const char* name;
    void (*prepare)(const std::string& home);
    std::string expected;  // relative to home; "-" for none
  } cases[] = {
      {"usable documents", [](const std::string&) {}, "/Documents"},
      {"documents is a file", [](const std::string& h) { std::ofstream(h + "/Documents") << "x"; }, "/.local/share"},
      {"documents is a dangling link",
       [](const std::string& h) { ASSERT_EQ(symlink((h + "/gone").c_str(), (h + "/Documents").c_str()), 0); },
       "/.local/share"},
      {"XDG_DATA_HOME is used",
       [](const std::string& h) {
         std::ofstream(h + "/Documents") << "x";
         setenv("XDG_DATA_HOME", (h + "/data/").c_str(), 1);
       },
       "/data"},
      {"nothing usable",
       [](const std::string& h) {
         std::ofstream(h + "/Documents") << "x";
         std::ofstream(h + "/.local") << "x";
       },
       "-"},
  };
  for (const Case& c : cases) {
    std::system(("rm -rf '" + home_ + "'/* '" + home_ + "'/.local '" + home_ + "'/.config").c_str());
    unsetenv("XDG_DATA_HOME");
    c.prepare(home_);
    EXPECT_EQ(platform::UserFilesDir(), c.expected == "-" ? "" : home_ + c.expected) << c.name;
  }
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  EXPECT_EQ(platform::UserFilesDir(), "");
}

// A HOME that is set but empty or relative names no home folder: the game's files go to an absolute
// XDG_DATA_HOME or nowhere, and nothing is ever made under the current folder (the data folder).
TEST_F(Documents, AnEmptyOrRelativeHomeIsNoHomeAndNothingLandsInTheCurrentFolder) {
  TEMP_DIR current;
  SCOPED_CWD cwd(current.path());
  const char* homes[] = {"", "home", "./home", "~"};
  for (const char* h : homes) {
    SCOPED_TRACE(std::string("HOME=\"") + h + "\"");
    setenv("HOME", h, 1);
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(platform::DocumentsDir(), "");
    EXPECT_EQ(platform::UserFilesDir(), "");
    setenv("XDG_DATA_HOME", (home_ + "/data").c_str(), 1);
    EXPECT_EQ(platform::UserFilesDir(), home_ + "/data");
    setenv("XDG_DATA_HOME", "data", 1);  // relative too: not used
    EXPECT_EQ(platform::UserFilesDir(), "");
    EXPECT_TRUE(std::filesystem::is_empty(current.path())) << "something was made in the current folder";
  }
  unsetenv("XDG_DATA_HOME");
}

namespace {

// The process's standard error into a file while the object lives, so that a test can look at what was written
// so far while another thread may still write.
class STDERR_FILE {
 public:
  explicit STDERR_FILE(std::string path) : m_path(std::move(path)) {
    std::fflush(stderr);
    m_saved = dup(2);
    const int fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    close(fd);
  }
  ~STDERR_FILE() {
    std::fflush(stderr);
    dup2(m_saved, 2);
    close(m_saved);
  }
  std::string Text() const {
    std::ifstream in(m_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string m_path;
  int m_saved = -1;
};

}  // namespace

TEST(Opener, ItsOutputStaysOutOfTheGamesAndItsFailureIsOneLine) {
  TEMP_DIR bin;
  // The stand-in opener talks on both outputs and fails.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho opener-noise; echo opener-error >&2; exit 4\n";
  ASSERT_EQ(chmod((bin / "xdg-open").c_str(), 0755), 0);
  std::ofstream(bin / "page.url") << "x";
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", bin.path().c_str(), 1);
  testing::internal::CaptureStdout();
  std::string err;
  {
    STDERR_FILE errors(bin / "stderr");
    EXPECT_TRUE(platform::OpenInFolder(bin.path(), "page.url"));
    // The waiting thread reports once the opener has ended, when all it could have written is written: the
    // test waits for that line (a minute at most, should it never come).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while ((err = errors.Text()).find('\n') == std::string::npos && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const std::string out = testing::internal::GetCapturedStdout();
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(out.find("opener-noise"), std::string::npos);
  EXPECT_EQ(err.find("opener-error"), std::string::npos);
  EXPECT_EQ(err, "Cannot open " + (bin / "page.url") + ": the desktop's opener failed (status 4)\n");
}

TEST(Opener, OnlyPlainNamesInsideTheFolder) {
  struct Case {
    const char* name;
    bool plain;
  } cases[] = {
      {"readme.url", true}, {"game", true},         {"", false},     {".", false}, {"..", false}, {"../x", false},
      {"a/b", false},       {"/etc/passwd", false}, {"x..y", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsPlainFileName(c.name), c.plain) << c.name;
  EXPECT_FALSE(platform::OpenInFolder("/tmp", "../etc/passwd"));
  EXPECT_FALSE(platform::OpenInFolder("/tmp", "no-such-file-for-the-opener"));
  EXPECT_FALSE(platform::OpenWithDesktop("relative/path"));
}
