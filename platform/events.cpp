#include "platform/events.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <locale.h>
#include <poll.h>
#include <unistd.h>
#include <wctype.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <vector>

#include "platform/clock.h"

namespace platform {
namespace {

// Messages made from one SDL event and not yet taken.
std::deque<Message>& Pending() {
  static std::deque<Message> pending;
  return pending;
}

void Push(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
  Message m;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  Pending().push_back(m);
}

intptr_t PointParam(int x, int y) {
  return static_cast<intptr_t>((static_cast<uint32_t>(x) & 0xFFFFu) | ((static_cast<uint32_t>(y) & 0xFFFFu) << 16));
}

// Alt combinations (without Ctrl, which with Alt is AltGr) and F10 are system keys the game never sees.
bool IsSystemKey(const SDL_keysym& k) {
  if (k.sym == SDLK_F10 || k.sym == SDLK_LALT || k.sym == SDLK_RALT) return true;
  return (k.mod & KMOD_ALT) && !(k.mod & KMOD_CTRL);
}

// Case mapping for every script's letters, whatever locale the process runs in (the "C" one maps ASCII only).
locale_t UnicodeCase() {
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return unicode;
}

}  // namespace

wchar_t TypedWithoutCapsLock(wchar_t typed, bool shift) {
  const locale_t unicode = UnicodeCase();
  const wint_t c = static_cast<wint_t>(typed);
  const wint_t upper = unicode ? towupper_l(c, unicode) : towupper(c);
  const wint_t lower = unicode ? towlower_l(c, unicode) : towlower(c);
  if (upper == lower) return typed;  // no letter with two cases: Caps Lock never touched it
  return static_cast<wchar_t>(shift ? upper : lower);
}

namespace {

void TranslateKey(const SDL_KeyboardEvent& e) {
  if (IsSystemKey(e.keysym)) return;
  int vk = VirtualKeyFromSdl(e.keysym.sym);
  if (vk == 0) return;
  if (e.type == SDL_KEYDOWN) {
    wchar_t typed = static_cast<wchar_t>(e.keysym.unicode);
    if (e.keysym.mod & KMOD_CAPS) typed = TypedWithoutCapsLock(typed, (e.keysym.mod & KMOD_SHIFT) != 0);
    Push(MSG_KEYDOWN, static_cast<uintptr_t>(vk), static_cast<intptr_t>(typed));
  } else {
    Push(MSG_KEYUP, static_cast<uintptr_t>(vk));
  }
}

void TranslateButton(const SDL_MouseButtonEvent& e) {
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  intptr_t pos = PointParam(e.x, e.y);
  switch (e.button) {
    case SDL_BUTTON_LEFT:
      Push(down ? MSG_LBUTTONDOWN : MSG_LBUTTONUP, 0, pos);
      break;
    case SDL_BUTTON_RIGHT:
      Push(down ? MSG_RBUTTONDOWN : MSG_RBUTTONUP, 0, pos);
      break;
    case SDL_BUTTON_MIDDLE:
      Push(down ? MSG_MBUTTONDOWN : MSG_MBUTTONUP, 0, pos);
      break;
    default:
      break;  // the wheel is not used
  }
}

// Whether the window is shown and whether it holds the keyboard are told apart: a window manager may give the
// focus to a window it keeps unmapped. An unmapped window loses both in one event.
void TranslateActive(const SDL_ActiveEvent& e) {
  if (e.state & SDL_APPACTIVE) Push(MSG_SHOWWINDOW, e.gain ? 1 : 0);  // restored, or unmapped or iconified
  if (e.state & SDL_APPINPUTFOCUS) {
    // Another program took or gave back the keyboard: activation and focus both change.
    Push(MSG_ACTIVATE, e.gain ? 1 : 0);
    Push(e.gain ? MSG_SETFOCUS : MSG_KILLFOCUS);
  }
}

void Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      Push(MSG_MOUSEMOVE, 0, PointParam(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TranslateButton(e.button);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(e.key);
      break;
    case SDL_ACTIVEEVENT:
      TranslateActive(e.active);
      break;
    case SDL_VIDEOEXPOSE:
      Push(MSG_PAINT);
      break;
    case SDL_QUIT:
      Push(MSG_CLOSE);
      break;
    default:
      break;
  }
}

// The X display connection's socket, or -1 (no window yet, or a video driver without one).
int DisplaySocket() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return -1;
  return ConnectionNumber(info.info.x11.display);
}

// A pipe whose write end wakes WaitForMessage: made before main, so that a signal handler never makes it.
struct WAKE_PIPE {
  int fd[2] = {-1, -1};
  WAKE_PIPE() {
    if (pipe2(fd, O_NONBLOCK | O_CLOEXEC) != 0) fd[0] = fd[1] = -1;
  }
  void Drain() const {
    char buffer[64];
    while (fd[0] >= 0 && read(fd[0], buffer, sizeof(buffer)) > 0) {
    }
  }
};
const WAKE_PIPE s_wake;

std::atomic<WaitPasser> s_passer{nullptr};

bool SdlEventQueued() {
  SDL_PumpEvents();
  SDL_Event e;
  return SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0;
}

}  // namespace

void EnableKeyboardInput() {
  SDL_EnableUNICODE(1);
  // Held keys repeat: the game counts the repeats like the keyboard's own auto-repeat.
  SDL_EnableKeyRepeat(SDL_DEFAULT_REPEAT_DELAY, SDL_DEFAULT_REPEAT_INTERVAL);
}

bool PeekMessage(Message& out) {
  std::deque<Message>& pending = Pending();
  if (pending.empty() && SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_Event e;
    while (pending.empty() && SDL_PollEvent(&e)) Translate(e);
  }
  if (pending.empty()) return false;
  out = pending.front();
  pending.pop_front();
  return true;
}

bool WaitForMessage(uint32_t timeoutMs) {
  if (!Pending().empty()) return true;
  const bool video = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (video && SdlEventQueued()) return true;
  // SDL has just read everything the display sent, so the socket turns readable only with something new.
  const int socket = video ? DisplaySocket() : -1;
  pollfd fds[2] = {{s_wake.fd[0], POLLIN, 0}, {socket, POLLIN, 0}};
  const int count = socket >= 0 ? 2 : 1;
  const WaitPasser passer = s_passer.load();
  // Without a display connection SDL's queue is looked at every 5 ms.
  uint32_t wait = video && socket < 0 ? std::min<uint32_t>(timeoutMs, 5u) : timeoutMs;
  if (passer) wait = 0;
  const int ready = poll(fds, count, static_cast<int>(std::min<uint32_t>(wait, 1000000u)));
  if (ready > 0 && (fds[0].revents & POLLIN)) {
    s_wake.Drain();
    return true;
  }
  if (ready > 0) return true;
  if (video && socket < 0 && SdlEventQueued()) return true;
  if (passer) passer(timeoutMs);
  return false;
}

void SetWaitPasser(WaitPasser pass) { s_passer.store(pass); }

void DropPendingFocusChanges() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // A round trip first: every focus change the server made before now is then in SDL's reach.
  if (SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
    info.info.x11.lock_func();
    XSync(info.info.x11.display, False);
    info.info.x11.unlock_func();
  }
  SDL_PumpEvents();
  std::vector<SDL_Event> kept;
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_ACTIVEEVENTMASK) > 0)
    if (!(e.active.state & SDL_APPINPUTFOCUS)) kept.push_back(e);
  for (SDL_Event& k : kept) SDL_PushEvent(&k);
}

void WakeMessageWait() {
  if (s_wake.fd[1] < 0) return;
  const char byte = 1;
  const ssize_t written = write(s_wake.fd[1], &byte, 1);  // a full pipe already wakes the waiter
  static_cast<void>(written);
}

int VirtualKeyFromSdl(int sdlKey) {
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return 'A' + (sdlKey - SDLK_a);
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return sdlKey;  // same codes
  if (sdlKey >= SDLK_KP0 && sdlKey <= SDLK_KP9) return 96 + (sdlKey - SDLK_KP0);
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return 112 + (sdlKey - SDLK_F1);
  switch (sdlKey) {
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return 17;
    case SDLK_PAUSE:
      return 19;
    case SDLK_CAPSLOCK:
      return 20;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_SPACE:
      return 32;
    case SDLK_PAGEUP:
      return 33;
    case SDLK_PAGEDOWN:
      return 34;
    case SDLK_END:
      return 35;
    case SDLK_HOME:
      return 36;
    case SDLK_LEFT:
      return 37;
    case SDLK_UP:
      return 38;
    case SDLK_RIGHT:
      return 39;
    case SDLK_DOWN:
      return 40;
    case SDLK_INSERT:
      return 45;
    case SDLK_DELETE:
      return 46;
    case SDLK_LSUPER:
      return 91;
    case SDLK_RSUPER:
      return 92;
    case SDLK_MENU:
      return 93;
    case SDLK_KP_MULTIPLY:
      return 106;
    case SDLK_KP_PLUS:
      return 107;
    case SDLK_KP_MINUS:
      return 109;
    case SDLK_KP_PERIOD:
      return 110;
    case SDLK_KP_DIVIDE:
      return 111;
    case SDLK_NUMLOCK:
      return 144;
    case SDLK_SCROLLOCK:
      return 145;
    // The punctuation keys take Windows' codes: SDL's own (the ASCII values) would collide with Delete,
    // Insert and the arrows.
    case SDLK_SEMICOLON:
      return 186;
    case SDLK_EQUALS:
      return 187;
    case SDLK_COMMA:
      return 188;
    case SDLK_MINUS:
      return 189;
    case SDLK_PERIOD:
      return 190;
    case SDLK_SLASH:
      return 191;
    case SDLK_BACKQUOTE:
      return 192;
    case SDLK_LEFTBRACKET:
      return 219;
    case SDLK_BACKSLASH:
      return 220;
    case SDLK_RIGHTBRACKET:
      return 221;
    case SDLK_QUOTE:
      return 222;
    case SDLK_LESS:
      return 226;
    default:
      break;
  }
  // Keys that carry other signs on some layouts (the French digit row's &, ", ( ..., accented letters):
  // Windows' code for such keys, so that what they type still reaches the game.
  if ((sdlKey > SDLK_SPACE && sdlKey < SDLK_DELETE) || (sdlKey >= SDLK_WORLD_0 && sdlKey <= SDLK_WORLD_95))
    return kOtherSignKey;
  return 0;
}

}  // namespace platform
