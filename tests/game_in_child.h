#pragma once
// The game starts once per process, so a test that needs several starts on one home, or a start it can kill,
// runs each in a forked child. These are the two ends of such a child.
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

namespace game_child {

// In the child: the game's data as every shell test has it, on `home` rather than the temporary home the data
// set-up made. That home goes when this child made it; one the parent made stays for the parent to remove.
inline void TakeHome(const std::string& home) {
  UseGameData();
  GameDataHome().Remove();
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
}

// In the parent: the child's exit code, 128 + the signal that ended it, or -1 when it cannot be waited for.
inline int ExitCodeOf(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) != child)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// In the parent: reads the child's ready pipe and, when `said` is given, its stderr pipe, both at once (a child
// that fills the stderr pipe before it says it is ready would otherwise wait for the parent forever). Once the
// child writes a byte on the ready pipe it is sent `quitSignal` (0: none). Returns when both pipes are closed.
inline void WatchChild(pid_t child, int readyFd, int errFd, int quitSignal, std::string* said) {
  pollfd fds[2] = {{readyFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, i == 0 ? 1 : sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(fds[i].fd);
        fds[i].fd = -1;  // poll skips it from now on
      } else if (i == 0) {
        if (quitSignal) ::kill(child, quitSignal);
        ::close(fds[i].fd);  // one byte says it: the child may close its end or not
        fds[i].fd = -1;
      } else if (said) {  // a stderr pipe without a string to keep it in is drained and dropped
        said->append(buffer, static_cast<size_t>(n));
      }
    }
  }
  for (const pollfd& fd : fds)
    if (fd.fd >= 0) ::close(fd.fd);
}

// Forks a child that takes `home` and runs `body`, whose result is the child's exit code; the child holds the
// write end of a pipe in readyFd. Once the child writes a byte there, the parent sends it `quitSignal` (0: none).
// With `said`, the child's stderr comes back in it, all of it: up to the moment the child and every process it
// left behind have closed it. The child's exit code, as ExitCodeOf gives it.
inline int RunInChild(const std::string& home, int& readyFd, int quitSignal, const std::function<int()>& body,
                      std::string* said = nullptr) {
  int ready[2];
  int err[2] = {-1, -1};
  if (::pipe(ready) != 0) return -1;
  if (said && ::pipe(err) != 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return -1;
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    for (int fd : {ready[0], ready[1], err[0], err[1]})
      if (fd >= 0) ::close(fd);
    return -1;
  }
  if (child == 0) {
    ::close(ready[0]);
    if (said) {
      ::close(err[0]);
      ::dup2(err[1], 2);
      ::close(err[1]);
    }
    readyFd = ready[1];
    TakeHome(home);
    const int code = body();
    std::fflush(nullptr);
    ::_exit(code);
  }
  ::close(ready[1]);
  if (said) ::close(err[1]);
  WatchChild(child, ready[0], err[0], quitSignal, said);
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
