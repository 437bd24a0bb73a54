#pragma once
// The game starts once per process, so a test that needs several starts on one home, or a start it can kill,
// runs each in a forked child. These are the two ends of such a child.
#include <sys/types.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/shell_fixture.h"

namespace game_child {

// In the child: the game's data as every shell test has it, on `home` rather than the temporary home the data
// set-up made (which goes again).
inline void TakeHome(const std::string& home) {
  UseGameData();
  std::filesystem::remove_all(std::getenv("HOME"));
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
}

// In the parent: the child's exit code, 128 + the signal that ended it, or -1 when it cannot be waited for.
inline int ExitCodeOf(pid_t child) {
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace game_child
