#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/desktop.h"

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
