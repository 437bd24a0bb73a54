#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/events.h"
#include "platform/window.h"
#include "tests/gl_test_window.h"
#include "tests/test_needs.h"

TEST(VirtualKeys, SdlKeysTakeWindowsCodes) {
  struct Case {
    int sdl, vk;
  } cases[] = {
      {SDLK_BACKSPACE, 8},
      {SDLK_TAB, 9},
      {SDLK_RETURN, 13},
      {SDLK_KP_ENTER, 13},
      {SDLK_LSHIFT, 16},
      {SDLK_RSHIFT, 16},
      {SDLK_LCTRL, 17},
      {SDLK_RCTRL, 17},
      {SDLK_CAPSLOCK, 20},
      {SDLK_ESCAPE, 27},
      {SDLK_SPACE, 32},
      {SDLK_END, 35},
      {SDLK_HOME, 36},
      {SDLK_LEFT, 37},
      {SDLK_UP, 38},
      {SDLK_RIGHT, 39},
      {SDLK_DOWN, 40},
      {SDLK_INSERT, 45},
      {SDLK_DELETE, 46},
      {SDLK_a, 65},
      {SDLK_q, 81},
      {SDLK_z, 90},
      {SDLK_0, 48},
      {SDLK_9, 57},
      {SDLK_KP5, 101},
      {SDLK_F1, 112},
      {SDLK_COMMA, 188},
      {SDLK_MINUS, 189},
      // SDL's codes for these are 46 and 39: they must not read as Delete and Right.
      {SDLK_PERIOD, 190},
      {SDLK_QUOTE, 222},
      // Signs of other layouts (the French digit row, accented letters) still arrive, sharing one code.
      {SDLK_AMPERSAND, 223},
      {SDLK_COLON, 223},
      {SDLK_WORLD_73, 223},
      {SDLK_WORLD_95, 223},
      {SDLK_LALT, 0},
      {SDLK_MODE, 0},
      {SDLK_PRINT, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::VirtualKeyFromSdl(c.sdl), c.vk) << c.sdl;
}

// Caps Lock typed as off: a letter takes the case Shift alone gives it, in every script; anything without two
// cases stays as the keyboard typed it.
TEST(VirtualKeys, CapsLockTypesAsIfItWereOff) {
  struct Case {
    wchar_t typed;
    bool shift;
    wchar_t want;
  } cases[] = {
      {L'A', false, L'a'},
      {L'B', false, L'b'},
      {L'a', true, L'A'},
      {L'z', false, L'z'},
      {L'\u00C9', false, L'\u00E9'},
      {L'\u00E9', true, L'\u00C9'},
      {L'\u0416', false, L'\u0436'},  // e-acute, zhe
      {L'1', false, L'1'},
      {L'!', true, L'!'},
      {L'@', false, L'@'},
      {L' ', false, L' '},
      {0, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::TypedWithoutCapsLock(c.typed, c.shift), c.want) << static_cast<int>(c.typed) << c.shift;
}

namespace {

std::vector<platform::Message> Drain() {
  std::vector<platform::Message> out;
  platform::Message m;
  while (platform::PeekMessage(m)) out.push_back(m);
  return out;
}

SDL_Event Key(Uint8 type, SDLKey sym, SDLMod mod = KMOD_NONE, Uint16 unicode = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.keysym.unicode = unicode;
  return e;
}

SDL_Event Active(Uint8 gain, Uint8 state) {
  SDL_Event e{};
  e.type = SDL_ACTIVEEVENT;
  e.active.gain = gain;
  e.active.state = state;
  return e;
}

SDL_Event Button(Uint8 type, Uint8 button, Uint16 x, Uint16 y) {
  SDL_Event e{};
  e.type = type;
  e.button.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

}  // namespace

TEST(MessagePump, SdlEventsBecomeWindowMessages) {
  NEED_OR_SKIP(gl_test::OpenVideo(), test_needs::NoDisplay("no display"));
  Drain();
  std::vector<SDL_Event> events = {
      Key(SDL_KEYDOWN, SDLK_PERIOD, KMOD_NONE, '.'),
      Key(SDL_KEYUP, SDLK_PERIOD),
      Key(SDL_KEYDOWN, SDLK_F4, KMOD_LALT),                           // a system key: dropped
      Key(SDL_KEYDOWN, SDLK_q, SDLMod(KMOD_RALT | KMOD_LCTRL), '@'),  // AltGr types
      Key(SDL_KEYDOWN, SDLK_F10),                                     // dropped
      Key(SDL_KEYDOWN, SDLK_WORLD_73, KMOD_NONE, 0xE9),               // a French keyboard's e-acute key
      Key(SDL_KEYDOWN, SDLK_a, KMOD_CAPS, 'A'),  // Caps Lock on: the window system's "A", typed "a"
      Key(SDL_KEYDOWN, SDLK_b, SDLMod(KMOD_CAPS | KMOD_LSHIFT), 'b'),  // and Shift: its "b", typed "B"
      Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 7, 9),
      Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 7, 9),  // dropped
      Active(0, SDL_APPINPUTFOCUS),
      Active(1, SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS),
      Active(0, SDL_APPACTIVE),
      Active(1, SDL_APPACTIVE),
      Active(0, SDL_APPACTIVE | SDL_APPINPUTFOCUS),  // unmapped: hidden and without the focus at once
      Active(0, SDL_APPMOUSEFOCUS),                  // dropped
  };
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 1500;
  motion.motion.y = 1000;
  events.push_back(motion);
  SDL_Event expose{};
  expose.type = SDL_VIDEOEXPOSE;
  events.push_back(expose);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  events.push_back(quit);
  for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 0);

  struct Expect {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
  } expected[] = {
      {platform::MSG_KEYDOWN, 190, '.'},
      {platform::MSG_KEYUP, 190, 0},
      {platform::MSG_KEYDOWN, 81, '@'},
      {platform::MSG_KEYDOWN, 223, 0xE9},
      {platform::MSG_KEYDOWN, 65, 'a'},
      {platform::MSG_KEYDOWN, 66, 'B'},
      {platform::MSG_RBUTTONDOWN, 0, (9 << 16) | 7},
      {platform::MSG_ACTIVATE, 0, 0},
      {platform::MSG_KILLFOCUS, 0, 0},
      {platform::MSG_ACTIVATE, 1, 0},
      {platform::MSG_SETFOCUS, 0, 0},
      {platform::MSG_SHOWWINDOW, 0, 0},
      {platform::MSG_SHOWWINDOW, 1, 0},
      {platform::MSG_SHOWWINDOW, 0, 0},
      {platform::MSG_ACTIVATE, 0, 0},
      {platform::MSG_KILLFOCUS, 0, 0},
      {platform::MSG_MOUSEMOVE, 0, (1000 << 16) | 1500},
      {platform::MSG_PAINT, 0, 0},
      {platform::MSG_CLOSE, 0, 0},
  };
  // Real window-system events (focus, exposure) may come in between: keep only the ones pushed here.
  std::vector<platform::Message> got = Drain();
  size_t at = 0;
  for (const platform::Message& m : got) {
    if (at < sizeof(expected) / sizeof(expected[0]) && m.message == expected[at].message &&
        m.wParam == expected[at].wParam && m.lParam == expected[at].lParam)
      ++at;
  }
  EXPECT_EQ(at, sizeof(expected) / sizeof(expected[0]));
  for (const platform::Message& m : got)
    EXPECT_FALSE(m.message == platform::MSG_KEYDOWN && (m.wParam == 115 || m.wParam == 121)) << "system key leaked";
}

// The loop's wait between passes: it ends with a message pending, or after its time with none.
TEST(MessagePump, WaitingEndsWithAMessageOrItsTime) {
  NEED_OR_SKIP(gl_test::OpenVideo(), test_needs::NoDisplay("no display"));
  Drain();
  EXPECT_FALSE(platform::WaitForMessage(20));
  SDL_Event e = Key(SDL_KEYDOWN, SDLK_a, KMOD_NONE, 'a');
  ASSERT_EQ(SDL_PushEvent(&e), 0);
  EXPECT_TRUE(platform::WaitForMessage(60000));  // at once, not after a minute
  platform::Message m;
  ASSERT_TRUE(platform::PeekMessage(m));
  EXPECT_EQ(m.message, platform::MSG_KEYDOWN);
  Drain();
}
