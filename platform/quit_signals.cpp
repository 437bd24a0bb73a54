#include "platform/quit_signals.h"

#include <signal.h>

#include <atomic>
#include <cerrno>

#include "platform/events.h"

namespace platform {
namespace {

// The handler may run on any thread (the loader, the mixer, the driver's workers) while the main thread reads
// the flag: an atomic, and one without a lock, as a lock taken by the interrupted thread would never be let go.
std::atomic<bool> s_quitAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the quit flag is set from a signal handler");

// Async-signal-safe: a flag, and a byte down a pipe that wakes the resting loop on whichever thread got it. The
// write sets errno when it fails (a full pipe), and the interrupted code may be about to read its own errno.
void OnQuitSignal(int) {
  const int interruptedErrno = errno;
  s_quitAsked.store(true);
  WakeMessageWait();
  errno = interruptedErrno;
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

bool QuitSignalled() { return s_quitAsked.load(); }

bool TakeQuitSignal() { return s_quitAsked.exchange(false); }

}  // namespace platform
