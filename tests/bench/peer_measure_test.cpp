// The peer bench's measures of a program from outside: the wake-ups of all its threads, its resident memory
// during a span, the updates its window shows (also those drawn into a window inside it, as a GL context's
// is), and the zoom that brings a group nearest the size asked for.
#include <gtest/gtest.h>  // before Xlib, whose None macro would stand for one of its names

#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "tests/bench/peer_damage.h"
#include "tests/bench/peer_process.h"
#include "tests/bench/peer_zoom.h"

namespace {

// Waits for `done`, which another thread brings about (the memory watch's sampling, the X server's reports);
// whether it came. The two minutes are a hang guard only, far beyond any wait on a busy machine.
bool Awaited(const std::function<bool()>& done) {
  for (const double start = peer_bench::Mono(); peer_bench::Mono() - start < 120.0;) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

// The kernel keeps a count for each thread; the process's own status file holds only its first thread's.
TEST(PeerMeasure, WakeupsCountEveryThread) {
  std::promise<void> slept, release;
  std::future<void> sleptDone = slept.get_future();
  std::shared_future<void> released = release.get_future().share();
  const long long before = peer_bench::WakeupsOf(getpid());
  std::thread sleeper([&slept, released] {
    for (int i = 0; i < 100; ++i) std::this_thread::sleep_for(std::chrono::microseconds(200));
    slept.set_value();
    released.wait();  // counted while it still runs: a thread that ended is no longer among the process's tasks
  });
  sleptDone.wait();  // this thread itself wakes once here
  const long long during = peer_bench::WakeupsOf(getpid());
  release.set_value();
  sleeper.join();
  EXPECT_GE(during - before, 100);
}

// Memory taken and given back between two readings still shows in the watch's most.
TEST(PeerMeasure, ResidentWatchSeesMemoryThatCameAndWent) {
  const double before = peer_bench::ResidentOf(getpid());
  ASSERT_GT(before, 0);
  const peer_bench::RESIDENT_WATCH watch(getpid());
  {
    constexpr size_t kBytes = 64u << 20;
    std::unique_ptr<char[]> block(new char[kBytes]);
    std::memset(block.get(), 1, kBytes);
    EXPECT_TRUE(Awaited([&] { return watch.Max() >= before + 60; })) << "most seen " << watch.Max() << " MiB";
  }
  EXPECT_GE(watch.Max(), before + 60);
}

// Each frame drawn into a window (here into its inner window, where a GL context draws) is one update, also a
// frame drawn as several rectangles, and none is lost however soon the next one follows its report. The frames
// come 5 ms apart, as a program drawing 200 frames a second would draw them.
TEST(PeerMeasure, DamageCountsEachFrameOfAWindowAndItsInnerWindow) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr) << "no display";
  ASSERT_TRUE(peer_bench::HasDamage(display));
  const Window root = DefaultRootWindow(display);
  const Window outer = XCreateSimpleWindow(display, root, 0, 0, 200, 200, 0, 0, 0);
  const Window inner = XCreateSimpleWindow(display, outer, 10, 10, 100, 100, 0, 0, 0);
  // The tests share one display, and another test's window that comes and goes over these would have the
  // server paint their background again: an update no frame drew. Without a background nothing is painted.
  XSetWindowBackgroundPixmap(display, outer, None);
  XSetWindowBackgroundPixmap(display, inner, None);
  XMapWindow(display, inner);
  XMapWindow(display, outer);
  XSync(display, False);
  {
    const peer_bench::DAMAGE_COUNT updates(outer);
    ASSERT_TRUE(updates.Counting());
    const GC gc = XCreateGC(display, inner, 0, nullptr);
    XRectangle parts[3] = {{0, 0, 20, 20}, {40, 40, 20, 20}, {80, 80, 20, 20}};
    for (long i = 1; i <= 20; ++i) {
      XSetForeground(display, gc, static_cast<unsigned long>(i * 0x0A0B0C));
      if (i % 2)
        XFillRectangle(display, inner, gc, 0, 0, 100, 100);
      else
        XFillRectangles(display, inner, gc, parts, 3);
      XSync(display, False);
      ASSERT_TRUE(Awaited([&] { return updates.Updates() >= i; })) << "frame " << i << " not counted";
      EXPECT_EQ(updates.Updates(), i) << "frame " << i << " counted more than once";
      // Frames at least 5 ms apart by the server's clock, which stamps the reports: a busy machine only widens
      // the gap, so the count cannot merge two frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XFreeGC(display, gc);
  }
  XDestroyWindow(display, outer);
  XCloseDisplay(display);
}

// A notch multiplies the scale; the area grows by its square.
TEST(PeerMeasure, NotchesTowardTheAreaNearestInRatio) {
  struct CASE {
    double area, target, perNotch;
    int notches;
  } cases[] = {
      {1000, 4000, 2.0, 1},    // one notch doubles the scale: four times the area
      {1000, 4000, 1.25, 3},   // 1.5625 the area a notch: 3.8 after 3, 6.0 after 4
      {1000, 10000, 1.25, 5},  // 9.3 after 5, 14.6 after 6
      {1000, 1100, 1.25, 0},   // already nearer than a notch would bring it
      {5000, 4000, 1.25, 0},   // larger already: the view is only zoomed in
      {1000, 4000, 1.0, 0},    // a wheel that does not zoom
  };
  for (const CASE& c : cases)
    EXPECT_EQ(peer_bench::NotchesToward(c.area, c.target, c.perNotch), c.notches)
        << c.area << " toward " << c.target << " at " << c.perNotch << " a notch";
}

}  // namespace
