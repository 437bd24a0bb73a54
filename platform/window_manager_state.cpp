#include "platform/window_manager_state.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace platform {
namespace {

// The game's top-level window as the window manager knows it, with SDL's display lock held while it lives.
class X11_WINDOW {
 public:
  X11_WINDOW() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return;
    if (!info.info.x11.display || !info.info.x11.wmwindow) return;
    display = info.info.x11.display;
    window = info.info.x11.wmwindow;
    unlock = info.info.x11.unlock_func;
    info.info.x11.lock_func();
  }
  ~X11_WINDOW() {
    if (!display) return;
    XFlush(display);
    unlock();
  }
  X11_WINDOW(const X11_WINDOW&) = delete;
  X11_WINDOW& operator=(const X11_WINDOW&) = delete;

  explicit operator bool() const { return display != nullptr; }
  Atom Intern(const char* name) const { return XInternAtom(display, name, False); }
  Window Root() const { return DefaultRootWindow(display); }

  Display* display = nullptr;
  Window window = 0;

 private:
  void (*unlock)() = nullptr;
};

// One window-valued property, or 0 when it is missing or of another type.
Window WindowProperty(const X11_WINDOW& x, Window on, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window value = 0;
  if (XGetWindowProperty(x.display, on, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
          Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data) {
    value = static_cast<Window>(reinterpret_cast<unsigned long*>(data)[0]);
  }
  if (data) XFree(data);
  return value;
}

// A window manager that follows the conventions names a window of its own on the root, which names itself.
bool ConventionalWindowManagerRuns(const X11_WINDOW& x) {
  const Atom check = x.Intern("_NET_SUPPORTING_WM_CHECK");
  const Window child = WindowProperty(x, x.Root(), check);
  return child != 0 && WindowProperty(x, child, check) == child;
}

bool OnScreen(const X11_WINDOW& x) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(x.display, x.window, &attributes) != 0 && attributes.map_state != IsUnmapped;
}

std::vector<Atom> StateProperty(const X11_WINDOW& x, Atom state) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<Atom> atoms;
  if (XGetWindowProperty(x.display, x.window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
          Success &&
      type == XA_ATOM && format == 32 && data) {
    const unsigned long* values = reinterpret_cast<unsigned long*>(data);
    atoms.assign(values, values + count);
  }
  if (data) XFree(data);
  return atoms;
}

// Rewrites the window's state property with the states added or taken away; any other state stays.
void WriteStateProperty(const X11_WINDOW& x, Atom state, const std::vector<Atom>& changed, bool add) {
  std::vector<Atom> atoms = StateProperty(x, state);
  atoms.erase(std::remove_if(atoms.begin(), atoms.end(),
                             [&](Atom a) { return std::find(changed.begin(), changed.end(), a) != changed.end(); }),
              atoms.end());
  if (add) atoms.insert(atoms.end(), changed.begin(), changed.end());
  // Format 32 properties travel as longs in Xlib, whatever the size of an atom.
  std::vector<unsigned long> values(atoms.begin(), atoms.end());
  XChangeProperty(x.display, x.window, state, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

// The conventions' request: one or two states at a time.
void SendStateMessage(const X11_WINDOW& x, Atom state, const std::vector<Atom>& changed, bool add) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = x.window;
  event.xclient.message_type = state;
  event.xclient.format = 32;
  event.xclient.data.l[0] = add ? 1 : 0;  // add, or remove
  event.xclient.data.l[1] = static_cast<long>(changed[0]);
  event.xclient.data.l[2] = changed.size() > 1 ? static_cast<long>(changed[1]) : 0;
  event.xclient.data.l[3] = 1;  // asked by an ordinary application
  XSendEvent(x.display, x.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void ChangeStates(std::initializer_list<const char*> names, bool add) {
  const X11_WINDOW x;
  if (!x) return;
  const Atom state = x.Intern("_NET_WM_STATE");
  std::vector<Atom> changed;
  for (const char* name : names) changed.push_back(x.Intern(name));
  const bool onScreen = OnScreen(x);
  // A mapped window's state belongs to the window manager, which would overwrite a property the window wrote.
  if (!onScreen || !ConventionalWindowManagerRuns(x)) WriteStateProperty(x, state, changed, add);
  if (onScreen) SendStateMessage(x, state, changed, add);
}

}  // namespace

void TellWindowManagerFullScreen(bool fullScreen) {
  ChangeStates({"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_FULLSCREEN"}, fullScreen);
}

void TellWindowManagerAbove(bool above) { ChangeStates({"_NET_WM_STATE_ABOVE"}, above); }

void TellWindowManagerIcon(const uint32_t* argb, int width, int height) {
  if (!argb || width <= 0 || height <= 0) return;
  const X11_WINDOW x;
  if (!x) return;
  std::vector<unsigned long> values;
  values.reserve(2 + static_cast<size_t>(width) * static_cast<size_t>(height));
  values.push_back(static_cast<unsigned long>(width));
  values.push_back(static_cast<unsigned long>(height));
  values.insert(values.end(), argb, argb + static_cast<size_t>(width) * static_cast<size_t>(height));
  XChangeProperty(x.display, x.window, x.Intern("_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

}  // namespace platform
