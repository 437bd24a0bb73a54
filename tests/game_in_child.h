#pragma once
// The game starts once per process, so a test that needs several starts on one home, or a start it can kill,
// runs each in a forked child. These are the two ends of such a child.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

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

// Forks a child that takes `home` and runs `body`, whose result is the child's exit code; the child holds the
// write end of a pipe in readyFd. Once the child writes a byte there, the parent sends it `quitSignal` (0: none).
// The child's exit code, as ExitCodeOf gives it.
inline int RunInChild(const std::string& home, int& readyFd, int quitSignal, const std::function<int()>& body) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::close(ready[0]);
    readyFd = ready[1];
    TakeHome(home);
    const int code = body();
    std::fflush(nullptr);
    ::_exit(code);
  }
  ::close(ready[1]);
  char byte = 0;
  if (::read(ready[0], &byte, 1) == 1 && quitSignal) ::kill(child, quitSignal);
  ::close(ready[0]);
  return ExitCodeOf(child);
}

// In the child: runs the game with player's script, which must have done `due` of its steps when the game ends
// (a step that waits for a signal is never done). 0 when it ran as it should, 1 when the script failed, 3 when
// the game could not start; a first start (start 1) also puts its player on record.
template <game_driver::STEP_PLAYER& player>
int PlayScript(int start, size_t due) {
  JIN::ST_GAME* game = GetGame();
  game_driver::HookGame(game, game_driver::UpdateThenPlay<player>, game_driver::PostDrawThenShoot<player>, false);
  if (game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product) != 0) return 3;
  if (start == 1) HavePlayerOnRecord();
  game->Run();
  if (player.failed || player.step != due) {
    std::fprintf(stderr, "start %d failed: %s\n", start, player.Log().c_str());
    return 1;
  }
  return 0;
}

}  // namespace game_child
