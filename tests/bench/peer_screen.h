#pragma once
// The X server as the peer bench sees it: the whole screen's picture (to tell when a program changed it, and for
// a screenshot), the top-level windows of a program found by their class (the peer's main window has no
// WM_NAME), and the mouse (its buttons and wheel) and keyboard driven through the XTest extension, as a player's
// would be.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/bench/peer_process.h"

namespace peer_bench {

struct RECT {
  Window window = 0;
  int x = 0, y = 0, w = 0, h = 0;
};

// Windows of the programs watched come and go between two requests about them: an error about a window just
// gone is no reason to end the bench (Xlib's default handler would).
inline int IgnoreXError(Display*, XErrorEvent*) { return 0; }
inline Display* OpenDisplay() {
  XSetErrorHandler(IgnoreXError);
  return XOpenDisplay(nullptr);
}

// A hash of the whole screen's picture (every eighth byte: any drawn change moves it).
inline uint64_t ScreenHash(Display* display) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes a;
  XGetWindowAttributes(display, root, &a);
  XImage* image = XGetImage(display, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!image) return 0;
  uint64_t hash = 1469598103934665603ull;
  const size_t bytes = static_cast<size_t>(image->bytes_per_line) * image->height;
  for (size_t i = 0; i + 8 <= bytes; i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, image->data + i, 8);
    hash = (hash ^ word) * 1099511628211ull;
  }
  XDestroyImage(image);
  return hash;
}

// The screen's picture as RGB bytes, w x h; empty when it cannot be read.
inline std::vector<unsigned char> ScreenRgb(Display* display, int& w, int& h) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes a;
  XGetWindowAttributes(display, root, &a);
  w = a.width;
  h = a.height;
  XImage* image = XGetImage(display, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      unsigned char* out = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      out[0] = (p >> 16) & 0xFF;
      out[1] = (p >> 8) & 0xFF;
      out[2] = p & 0xFF;
    }
  XDestroyImage(image);
  return rgb;
}

// The viewable top-level windows whose class (either part of WM_CLASS) is `name`, topmost last.
inline std::vector<RECT> WindowsOfClass(Display* display, const char* name) {
  std::vector<RECT> found;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return found;
  for (unsigned int i = 0; i < count; ++i) {
    XClassHint hint{};
    if (!XGetClassHint(display, children[i], &hint)) continue;
    const bool match = (hint.res_name && std::strcmp(hint.res_name, name) == 0) ||
                       (hint.res_class && std::strcmp(hint.res_class, name) == 0);
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    XWindowAttributes a;
    if (!match || !XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable) continue;
    found.push_back(RECT{children[i], a.x, a.y, a.width, a.height});
  }
  if (children) XFree(children);
  return found;
}

// The largest viewable window of the class: a program's main window.
inline RECT MainWindowOf(Display* display, const char* name) {
  RECT best;
  for (const RECT& r : WindowsOfClass(display, name))
    if (r.w * r.h > best.w * best.h) best = r;
  return best;
}

// Watches the screen from `start` on: the seconds to the first change whose picture `shows(taken)` says shows
// the view waited for (`taken`: when that picture was begun), and to the last change before the screen then
// stood still for 2 s (the view finished; only watched for when `tillStill`); -1 when that did not happen within
// `limit` seconds, or once `running()` says the program is gone. A program that marks the moment it finished
// drawing the view tells the picture after it from one begun before; one whose view is known by its windows is
// asked once the picture is taken.
struct SCREEN_TIMES {
  double first = -1, settled = -1;
};

template <typename SHOWS, typename RUNNING>
SCREEN_TIMES WatchScreen(Display* display, double start, double limit, bool tillStill, SHOWS shows, RUNNING running) {
  SCREEN_TIMES times;
  uint64_t last = ScreenHash(display);
  double changedAt = -1;
  while (Mono() - start < limit && running()) {
    const double taken = Mono();
    const uint64_t hash = ScreenHash(display);
    const double now = Mono();
    const bool usable = shows(taken);
    if (hash != last) {
      last = hash;
      if (usable) {
        changedAt = now;
        if (times.first < 0) times.first = now - start;
      } else {
        changedAt = -1;
      }
    }
    if (!tillStill && times.first >= 0) return times;
    if (usable && changedAt > 0 && now - changedAt >= 2.0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (changedAt > 0 && Mono() - changedAt >= 2.0) times.settled = changedAt - start;
  return times;
}

// Watches the screen from `start` on until it has stood still for 2 s while `shows()` says the program's view
// is up: the seconds to the first picture that already was the one the screen came to rest on (the view drawn
// whole; a loading screen, a view still filling in or fading in came before it), and to the last change; -1
// when that did not happen within `limit` seconds, or once `running()` says the program is gone. Known from
// outside alone, and the same for any program.
template <typename SHOWS, typename RUNNING>
SCREEN_TIMES WatchToRest(Display* display, double start, double limit, SHOWS shows, RUNNING running) {
  SCREEN_TIMES times;
  std::vector<std::pair<double, uint64_t>> pictures;  // each new picture, and when it was taken
  uint64_t last = ScreenHash(display);
  while (Mono() - start < limit && running()) {
    const double taken = Mono();
    const uint64_t hash = ScreenHash(display);
    if (hash != last) {
      last = hash;
      pictures.emplace_back(taken, hash);
    } else if (!pictures.empty() && Mono() - pictures.back().first >= 2.0 && shows()) {
      times.settled = pictures.back().first - start;
      for (const auto& [when, picture] : pictures)
        if (picture == last) {
          times.first = when - start;
          break;
        }
      return times;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return times;
}

// The mouse and the keyboard through XTest, as real input reaches a program (the window under the pointer
// gets it). False when the server lacks the extension.
inline bool HasXTest(Display* display) {
  int event = 0, error = 0, major = 0, minor = 0;
  return XTestQueryExtension(display, &event, &error, &major, &minor);
}

inline void MoveMouse(Display* display, int x, int y) {
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XFlush(display);
}

inline void LeftButton(Display* display, bool down) {
  XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
  XFlush(display);
}

inline void TapKey(Display* display, KeySym key) {
  const KeyCode code = XKeysymToKeycode(display, key);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

// Moves the mouse, the left button held, round a circle through (x, y) once a second, 100 moves a second (a
// common mouse's rate), for `seconds`: a group held there is dragged round and comes back to its place.
inline void CirclesFrom(Display* display, int x, int y, double seconds, int radius) {
  const double start = Mono();
  for (int step = 1; step * 0.01 <= seconds; ++step) {
    const double angle = 3.14159265358979 * (1.0 + 2.0 * step * 0.01);
    MoveMouse(display, x + radius + static_cast<int>(std::lround(radius * std::cos(angle))),
              y + static_cast<int>(std::lround(radius * std::sin(angle))));
    SleepUntil(start + step * 0.01);
  }
}

// The left button pressed at (x, y), the mouse moved to (toX, toY) in steps of 10 pixels 100 times a second, as
// a hand drags, and the button released there; each end given a moment to land.
inline void DragTo(Display* display, int x, int y, int toX, int toY) {
  MoveMouse(display, x, y);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  LeftButton(display, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  const int steps = std::max(1, static_cast<int>(std::hypot(toX - x, toY - y) / 10));
  for (int i = 1; i <= steps; ++i) {
    MoveMouse(display, x + (toX - x) * i / steps, y + (toY - y) * i / steps);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  LeftButton(display, false);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
}

// The mouse wheel turned one notch over (x, y): away from the player (up) or towards them.
inline void WheelNotch(Display* display, int x, int y, bool up) {
  MoveMouse(display, x, y);
  const unsigned int button = up ? 4 : 5;
  XTestFakeButtonEvent(display, button, True, CurrentTime);
  XTestFakeButtonEvent(display, button, False, CurrentTime);
  XFlush(display);
}

}  // namespace peer_bench
