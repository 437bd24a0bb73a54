#include "platform/quit_signals.h"

#include <signal.h>

#include "platform/events.h"

namespace platform {
namespace {

volatile sig_atomic_t s_quitAsked = 0;

// Async-signal-safe: a flag, and a byte down a pipe that wakes the resting loop on whichever thread got it.
void OnQuitSignal(int) {
  s_quitAsked = 1;
  WakeMessageWait();
}

}  // namespace

void CatchQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // A file being written when the signal comes goes on being written; the handler runs once, then the
  // signal's default (the end of the process) is back.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

bool QuitSignalled() { return s_quitAsked != 0; }

bool TakeQuitSignal() {
  if (!s_quitAsked) return false;
  s_quitAsked = 0;
  return true;
}

}  // namespace platform
