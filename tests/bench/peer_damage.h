#pragma once
// The frames a program puts on the screen, counted by the X server: its DAMAGE extension reports each drawing
// into a window (the window and the windows inside it, such as the one a GL context draws to), rectangle by
// rectangle, with the server's time. One frame may reach the window as several drawings, all within a moment:
// reports less than 3 ms apart count as one update (a program drawing 300 frames a second would be undercounted).
// The reports are raw, never gathered into a region that the count would have to clear: a region cleared after
// its report also clears a drawing that came in between, unreported. The count runs on a connection and a
// thread of its own, so that the bench's input and screenshots meanwhile never delay it.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <atomic>
#include <thread>

namespace peer_bench {

inline bool HasDamage(Display* display) {
  int event = 0, error = 0;
  return XDamageQueryExtension(display, &event, &error);
}

class DAMAGE_COUNT {
 public:
  // Counts the updates of `window` from now on; counts nothing when the server lacks the extension.
  explicit DAMAGE_COUNT(Window window) : m_display(XOpenDisplay(nullptr)) {
    int error = 0;
    if (!m_display || !XDamageQueryExtension(m_display, &m_event, &error)) return;
    m_damage = XDamageCreate(m_display, window, XDamageReportRawRectangles);
    XSync(m_display, False);
    m_thread = std::thread([this] { Count(); });
  }
  ~DAMAGE_COUNT() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_damage) XDamageDestroy(m_display, m_damage);
    if (m_display) XCloseDisplay(m_display);
  }
  DAMAGE_COUNT(const DAMAGE_COUNT&) = delete;
  DAMAGE_COUNT& operator=(const DAMAGE_COUNT&) = delete;

  bool Counting() const { return m_damage != 0; }
  long Updates() const { return m_updates.load(); }

 private:
  void Count() {
    pollfd ready{ConnectionNumber(m_display), POLLIN, 0};
    while (!m_stop) {
      if (XPending(m_display) == 0 && poll(&ready, 1, 20) <= 0) continue;
      while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type != m_event + XDamageNotify) continue;
        const Time at = reinterpret_cast<const XDamageNotifyEvent&>(event).timestamp;
        if (m_updates == 0 || at - m_lastAt > 2) ++m_updates;
        m_lastAt = at;
      }
    }
  }

  Display* m_display;
  int m_event = 0;
  Damage m_damage = 0;
  Time m_lastAt = 0;  // the server's time of the last report
  std::atomic<bool> m_stop{false};
  std::atomic<long> m_updates{0};
  std::thread m_thread;
};

}  // namespace peer_bench
