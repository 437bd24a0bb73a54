#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "platform/desktop.h"
#include "platform/quit_signals.h"
#include "tests/files_temp_dir.h"

namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class Documents : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* h = getenv("HOME");
    hadHome_ = h != nullptr;
    savedHome_ = h ? h : "";
    setenv("HOME", home_.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
  }
  void TearDown() override {
    if (hadHome_)
      setenv("HOME", savedHome_.c_str(), 1);
    else
      unsetenv("HOME");
  }
  // The test home as it was made, with nothing in it.
  void EmptyHome() {
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(home_))
      std::filesystem::remove_all(entry.path());
  }
  void UserDirs(const std::string& text) {
    mkdir((home_ + "/.config").c_str(), 0755);
    std::ofstream(home_ + "/.config/user-dirs.dirs") << text;
  }
  TEMP_DIR homeDir_{"desktop_home"};
  const std::string home_ = homeDir_.path();
  std::string savedHome_;
  bool hadHome_ = false;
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
    EmptyHome();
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
    EmptyHome();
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

// Everything `body` writes on stdout and stderr, both into one pipe, with `body` run in a forked child that
// ends once its last thread has: a thread the body left running (the opener's waiting one) has then written
// all it ever will. The child's exit status comes back in `status`.
std::string OutputOfChild(const std::function<bool()>& body, int& status) {
  int out[2];
  if (pipe(out) != 0) return "no pipe";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[1]);
    std::setvbuf(stdout, nullptr, _IONBF, 0);  // nothing waits in a buffer: this child never flushes at exit
    if (!body()) _exit(2);
    // Only this thread ends, at once, with nothing unwound and nothing run at exit: the process goes on while
    // another thread runs, and ends with status 0 when the last one does.
    syscall(SYS_exit, 0);
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0)
      text.append(buffer, static_cast<size_t>(n));
    else if (errno != EINTR)
      break;
  }
  close(out[0]);
  status = -1;
  if (child > 0) waitpid(child, &status, 0);
  return text;
}

}  // namespace

// The opener talks on both of its outputs and fails: the game's own outputs carry exactly one line about it,
// written once the opener has ended, and nothing of the opener's.
TEST(Opener, ItsOutputStaysOutOfTheGamesAndItsFailureIsOneLine) {
  TEMP_DIR bin;
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho opener-noise; echo opener-error >&2; exit 4\n";
  ASSERT_EQ(chmod((bin / "xdg-open").c_str(), 0755), 0);
  std::ofstream(bin / "page.url") << "x";
  int status = -1;
  const std::string said = OutputOfChild(
      [&bin] {
        setenv("PATH", bin.path().c_str(), 1);
        return platform::OpenInFolder(bin.path(), "page.url");
      },
      status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << said;
  EXPECT_EQ(said, "Cannot open " + (bin / "page.url") + ": the desktop's opener failed (status 4)\n");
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

// A message box open when the system asks the game to end (a log-out, a shutdown) is closed, so that the game
// comes to the request and quits saving what it can, instead of waiting deaf for an answer that never comes.
TEST(MessageBox, ARequestToEndTheGameClosesAnOpenBox) {
  TEMP_DIR bin{"message_box"};
  // The box writes its process number where the test sees it, then waits for an answer that never comes.
  std::ofstream(bin / "zenity") << "#!/bin/sh\necho $$ > \"" << (bin / "box.pid") << ".new\"\nmv \""
                                << (bin / "box.pid") << ".new\" \"" << (bin / "box.pid")
                                << "\"\nexec sleep 1000 </dev/null >/dev/null 2>&1\n";
  ASSERT_EQ(chmod((bin / "zenity").c_str(), 0755), 0);
  int status = -1;
  const std::string said = OutputOfChild(
      [&bin] {
        alarm(60);  // a hang guard only: without the mend the box is never answered
        setenv("PATH", (bin.path() + ":/usr/bin:/bin").c_str(), 1);
        setenv("DISPLAY", ":none", 1);
        unsetenv("JIGSAW_NO_DIALOGS");
        platform::CatchQuitSignals();
        std::thread box([] { platform::ShowMessageBox("Every place is taken", "Saved puzzle"); });
        std::string pid;
        while (pid.empty()) {
          std::ifstream(bin / "box.pid") >> pid;
          if (pid.empty()) usleep(10000);
        }
        kill(getpid(), SIGTERM);
        box.join();
        const bool boxGone = kill(std::stoi(pid), 0) != 0;
        std::printf("box %s, quit %s\n", boxGone ? "gone" : "still open", platform::QuitSignalled() ? "asked" : "lost");
        return boxGone;
      },
      status);
  std::string pid;
  std::ifstream(bin / "box.pid") >> pid;
  if (!pid.empty()) kill(std::stoi(pid), SIGKILL);  // a box left open by a failure
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << said;
  EXPECT_NE(said.find("box gone, quit asked"), std::string::npos) << said;
}

// Neither box program wraps a long line the way the player needs it (xmessage shows each line as it stands, cut
// at the screen's edge): the text they are handed comes broken into lines of at most 60 characters.
TEST(MessageBox, BothBoxProgramsGetTheTextInShortLines) {
  const std::string text =
      "The game needs a screen of at least 1024 x 768 pixels to show the table and the book whole. This screen "
      "has 800 x 600.\nChange the screen's resolution and start the game again.";
  for (const char* program : {"zenity", "xmessage"}) {
    TEMP_DIR bin{"message_box"};
    // The box program writes its last argument, the text (zenity's after "--text="), where the test reads it, and
    // answers at once.
    std::ofstream(bin / program) << "#!/bin/sh\nfor a; do last=\"$a\"; done\nprintf '%s' \"${last#--text=}\" > \""
                                 << (bin / "text") << "\"\n";
    ASSERT_EQ(chmod((bin / program).c_str(), 0755), 0);
    int status = -1;
    const std::string said = OutputOfChild(
        [&bin, &text] {
          setenv("PATH", bin.path().c_str(), 1);  // only the one program
          setenv("DISPLAY", ":none", 1);
          unsetenv("JIGSAW_NO_DIALOGS");
          return platform::ShowMessageBox(text.c_str(), "Error") == 1;
        },
        status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << said;
    std::ifstream in(bin / "text");
    const std::string shown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string joined = shown, line;
    for (char& c : joined)
      if (c == '\n') c = ' ';
    std::string expectJoined = text;
    for (char& c : expectJoined)
      if (c == '\n') c = ' ';
    EXPECT_EQ(joined, expectJoined) << program << " was handed other words: " << shown;
    std::istringstream lines(shown);
    int count = 0;
    while (std::getline(lines, line)) {
      ++count;
      EXPECT_LE(line.size(), 60u) << program << ": " << line;
    }
    EXPECT_GE(count, 4) << program << ": " << shown;
    EXPECT_NE(said.find("Error: " + text), std::string::npos) << "the log line keeps the text whole: " << said;
  }
}
