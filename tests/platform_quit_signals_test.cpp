// SIGTERM and SIGHUP as the platform takes them: the handler notes the request and wakes a waiting loop from
// whichever thread the signal landed on, and the code it interrupted goes on as if nothing had happened.
#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <thread>

#include "platform/events.h"
#include "platform/quit_signals.h"

namespace {

// Empties the wake pipe and forgets any request, so that each test starts from nothing.
void Settle() {
  while (platform::WaitForMessage(0)) {
  }
  platform::TakeQuitSignal();
}

}  // namespace

// The handler's write into the wake pipe fails once the pipe is full, and a failed write sets errno: the
// interrupted code, between a call and its look at errno, must find its own value there.
TEST(QuitSignals, TheHandlerLeavesErrnoAsTheInterruptedCodeHadIt) {
  Settle();
  platform::CatchQuitSignals();
  for (int i = 0; i < (1 << 17); ++i) platform::WakeMessageWait();  // twice a pipe's usual 64 KiB: full
  errno = EDOM;
  ASSERT_EQ(::raise(SIGTERM), 0);
  EXPECT_EQ(errno, EDOM);
  EXPECT_TRUE(platform::TakeQuitSignal());
  Settle();
}

// A signal taken on another thread (the loader, the mixer) ends a wait on the main thread, and is taken once.
TEST(QuitSignals, ASignalOnAnotherThreadWakesTheWaitAndIsTakenOnce) {
  Settle();
  platform::CatchQuitSignals();
  std::thread other([] { ::raise(SIGHUP); });
  EXPECT_TRUE(platform::WaitForMessage(60000));
  other.join();
  EXPECT_TRUE(platform::QuitSignalled());
  EXPECT_TRUE(platform::TakeQuitSignal());
  EXPECT_FALSE(platform::QuitSignalled());
  EXPECT_FALSE(platform::TakeQuitSignal());
  Settle();
}
