// The game's start without a usable screen, through the real program entry in a child process: no DISPLAY,
// a DISPLAY with no server behind it, and a server whose screen is below 1024 x 768. Each start ends with
// exit code -1 and says what is wrong: a missing display is never reported as a small screen.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "shell/game_entry.h"
#include "tests/files_temp_dir.h"
#include "tests/test_needs.h"

extern char** environ;

namespace {

const char kTooSmall[] = "needs a screen of at least 1024 x 768 pixels";

struct START {
  int exitCode = -1;
  std::string said;  // its standard error
};

// GameMain in a child with DISPLAY set to `display` (unset when null), on the generated data and a fresh home.
START StartGame(const char* display) {
  TEMP_DIR home;
  int out[2];
  if (::pipe(out) != 0) return {};
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    ::dup2(out[1], 2);
    ::alarm(60);  // a game that did start would never end on its own
    if (display)
      ::setenv("DISPLAY", display, 1);
    else
      ::unsetenv("DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    ::setenv("HOME", home.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home.path() + "/.config").c_str(), 1);
    ::setenv("JIGSAW_NO_DIALOGS", "1", 1);
    if (::chdir(JIGSAW_TEST_DATA_DIR) != 0) ::_exit(100);
    const int code = GameMain();
    std::fflush(nullptr);
    ::_exit(code & 0xFF);
  }
  ::close(out[1]);
  START start;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) start.said.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return start;
  start.exitCode = WIFEXITED(status) ? static_cast<signed char>(WEXITSTATUS(status)) : 1000 + WTERMSIG(status);
  return start;
}

// A display number with no server: no lock file and no socket.
std::string FreeDisplay() {
  for (int n = 4000;; ++n) {
    struct stat st {};
    const std::string num = std::to_string(n);
    if (::stat(("/tmp/.X" + num + "-lock").c_str(), &st) != 0 && ::stat(("/tmp/.X11-unix/X" + num).c_str(), &st) != 0)
      return ":" + num;
  }
}

// An Xvfb of the given screen size, on a display number it picks itself; stopped at the end.
class SMALL_SERVER {
 public:
  explicit SMALL_SERVER(const char* screen) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
    const std::string fd = "3";
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", nullptr};
    if (posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    char c;
    while (m_pid > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    if (!number.empty()) m_display = ":" + number;
  }
  ~SMALL_SERVER() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
  }
  const std::string& Display() const { return m_display; }  // empty when the server did not start

 private:
  pid_t m_pid = -1;
  std::string m_display;
};

}  // namespace

TEST(StartRefusal, WithoutDisplaySaysSoAndNamesIt) {
  const std::string nothing = FreeDisplay();
  struct CASE {
    const char* name;
    const char* display;
    std::string expected;
  } cases[] = {
      {"DISPLAY unset", nullptr, "No display could be opened: DISPLAY is not set"},
      {"DISPLAY at nothing", nothing.c_str(),
       "No display could be opened (DISPLAY=\"" + nothing + "\"): no X server answers there"},
  };
  for (const CASE& c : cases) {
    const auto begin = std::chrono::steady_clock::now();
    const START start = StartGame(c.display);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_EQ(start.exitCode, -1) << c.name << "\n" << start.said;
    EXPECT_NE(start.said.find(c.expected), std::string::npos) << c.name << " said:\n" << start.said;
    EXPECT_EQ(start.said.find(kTooSmall), std::string::npos) << c.name << " said:\n" << start.said;
    // A display that is not there is given a few seconds to answer, no more.
    EXPECT_LT(seconds, 15.0) << c.name;
  }
}

TEST(StartRefusal, ASmallScreenIsRefusedWithItsMeasuredSize) {
  const SMALL_SERVER server("800x600x24");
  NEED_OR_SKIP(!server.Display().empty(), "no Xvfb to make an 800 x 600 screen with");
  const START start = StartGame(server.Display().c_str());
  EXPECT_EQ(start.exitCode, -1) << start.said;
  EXPECT_NE(start.said.find(std::string(kTooSmall) + ". This screen has 800 x 600 pixels."), std::string::npos)
      << start.said;
}
