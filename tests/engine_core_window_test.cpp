#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>

#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "engine/jwindow.h"
#include "engine/st_game.h"
#include "platform/events.h"
#include "tests/fake_time.h"

TEST(MouseMapping, InverseOfTheLetterbox) {
  struct Case {
    int x, y, gw, gh, vw, vh, ox, oy, gameX, gameY;
  } cases[] = {
      // 1024 x 768 game in a 1920 x 1080 back buffer: 1440 x 1080 at (240, 0).
      {240, 0, 1024, 768, 1440, 1080, 240, 0, 0, 0},
      {960, 540, 1024, 768, 1440, 1080, 240, 0, 512, 384},
      {100, 540, 1024, 768, 1440, 1080, 240, 0, -99, 384},  // left margin: negative, truncated toward zero
      {1679, 1079, 1024, 768, 1440, 1080, 240, 0, 1023, 767},
      // 1920 x 1080 game in a 1280 x 1024 back buffer: 1280 x 720 at (0, 152).
      {640, 512, 1920, 1080, 1280, 720, 0, 152, 960, 540},
      {10, 100, 1920, 1080, 1280, 720, 0, 152, 15, -78},
      // Windowed: the identity.
      {333, 222, 1024, 768, 1024, 768, 0, 0, 333, 222},
  };
  for (const Case& c : cases) {
    int gx = 0, gy = 0;
    MapMouseToGame(c.x, c.y, c.gw, c.gh, c.vw, c.vh, c.ox, c.oy, gx, gy);
    EXPECT_EQ(gx, c.gameX) << c.x << "," << c.y;
    EXPECT_EQ(gy, c.gameY) << c.x << "," << c.y;
  }
}

namespace {
using CLOSE_CAUSE = JIN::ST_GAME::CLOSE_CAUSE;
int g_deactivations = 0, g_activations = 0, g_passes = 0;
void Deactivate() { ++g_deactivations; }
// The game's close step: each cause it was asked with; it refuses the first close.
std::vector<CLOSE_CAUSE> g_closes;
bool RefuseFirstClose(CLOSE_CAUSE cause) {
  g_closes.push_back(cause);
  return g_closes.size() > 1;
}
void Activate() { ++g_activations; }
}  // namespace

TEST(WindowProc, MessagesBecomeInputPausingAndTheEnd) {
  JIN::ST_GAME* game = GetGame();
  JINPUT* in = game->GetInput();
  game->SetDeactivateCallback(Deactivate);
  game->SetActivateCallback(Activate);
  JWINDOW* w = game->GetWindow();

  WindowProc(w, platform::MSG_MOUSEMOVE, 0, (45 << 16) | 300);  // no letterbox yet: identity
  EXPECT_EQ(in->GetMouseX(), 300);
  EXPECT_EQ(in->GetMouseY(), 45);

  WindowProc(w, platform::MSG_LBUTTONDOWN, 0, 0);
  WindowProc(w, platform::MSG_RBUTTONDOWN, 0, 0);
  WindowProc(w, platform::MSG_MBUTTONDOWN, 0, 0);
  EXPECT_EQ(in->GetLeftButton(), 1);
  EXPECT_EQ(in->GetRightButton(), 1);
  EXPECT_EQ(in->GetMiddleButton(), 1);
  WindowProc(w, platform::MSG_LBUTTONUP, 0, 0);
  WindowProc(w, platform::MSG_RBUTTONUP, 0, 0);
  WindowProc(w, platform::MSG_MBUTTONUP, 0, 0);
  EXPECT_EQ(in->GetLeftButton(), -1);
  EXPECT_EQ(in->GetRightButton(), -1);
  EXPECT_EQ(in->GetMiddleButton(), -1);

  WindowProc(w, platform::MSG_KEYDOWN, JVK_OEM_PERIOD, L'.');
  EXPECT_EQ(in->Key(JVK_OEM_PERIOD), 1);
  EXPECT_EQ(std::wstring(in->GetTypedText()), L".");
  WindowProc(w, platform::MSG_KEYUP, JVK_OEM_PERIOD, 0);
  EXPECT_EQ(in->Key(JVK_OEM_PERIOD), 255);

  // Switching away: the activation and the focus message each pause and call the deactivate callback.
  WindowProc(w, platform::MSG_ACTIVATE, 0, 0);
  WindowProc(w, platform::MSG_KILLFOCUS, 0, 0);
  EXPECT_TRUE(game->IsPaused());
  EXPECT_EQ(g_deactivations, 2);
  WindowProc(w, platform::MSG_ACTIVATE, 1, 0);
  EXPECT_FALSE(game->IsPaused());
  WindowProc(w, platform::MSG_KILLFOCUS, 0, 0);
  WindowProc(w, platform::MSG_SETFOCUS, 0, 0);
  EXPECT_FALSE(game->IsPaused());
  WindowProc(w, platform::MSG_ACTIVATE, 3, 0);  // not a known state: nothing
  EXPECT_EQ(g_activations, 2);
  EXPECT_EQ(g_deactivations, 3);

  // Closing asks the game's close step (which saves what it must) as the close comes: refused, the loop goes
  // on to its next pass; taken, the loop ends without asking again.
  game->SetCloseCallback(RefuseFirstClose);
  game->SetUpdateCallback([] {
    ++g_passes;
    WindowProc(GetGame()->GetWindow(), platform::MSG_CLOSE, 0, 0);
  });
  EXPECT_EQ(game->Run(), 0);
  EXPECT_FALSE(game->IsRunning());
  EXPECT_EQ(g_passes, 2);
  EXPECT_EQ(g_closes, (std::vector<CLOSE_CAUSE>{CLOSE_CAUSE::WINDOW, CLOSE_CAUSE::WINDOW}));
}

// SIGTERM and SIGHUP go the way of a closed window, but the game cannot refuse them: the handler notes them,
// the loop runs the close step and ends; the process goes on.
TEST(WindowProc, QuitSignalsCloseTheGame) {
  JIN::ST_GAME* game = GetGame();
  game->SetCloseCallback(RefuseFirstClose);
  for (int quit : {SIGTERM, SIGHUP}) {
    g_closes.clear();
    static int s_signal = 0;
    s_signal = quit;
    game->SetUpdateCallback([] { ::raise(s_signal); });
    EXPECT_EQ(game->Run(), 0);
    EXPECT_FALSE(game->IsRunning());
    EXPECT_EQ(g_closes, std::vector<CLOSE_CAUSE>{CLOSE_CAUSE::SYSTEM}) << quit;
  }
}

// A stop from another thread is the program's own end, not the player's: the game is not asked whether it may
// go on, and the loop ends after the close step.
TEST(WindowProc, AStopFromAnotherThreadCannotBeRefused) {
  JIN::ST_GAME* game = GetGame();
  game->SetCloseCallback(RefuseFirstClose);
  g_closes.clear();
  game->SetUpdateCallback([] { std::thread([] { GetGame()->Stop(); }).join(); });
  EXPECT_EQ(game->Run(), 0);
  EXPECT_FALSE(game->IsRunning());
  EXPECT_EQ(g_closes, std::vector<CLOSE_CAUSE>{CLOSE_CAUSE::SYSTEM});
}

namespace {

// Events pushed into SDL's queue all at once, then what each update pass reads: the left button, the A key
// with the text it typed, and the B key.
std::vector<SDL_Event> s_burst;
std::vector<std::string> s_seen;
int s_passes = 0;

SDL_Event Button(bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

SDL_Event Key(bool down, SDLKey key) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.unicode = down ? static_cast<Uint16>('a' + (key - SDLK_a)) : 0;
  return e;
}

void ReadAndPush() {
  const JINPUT* in = GetGame()->GetInput();
  const wchar_t* typed = in->GetTypedText();
  std::string text;
  for (; typed && *typed; ++typed) text += static_cast<char>(*typed);
  s_seen.push_back(std::to_string(in->GetLeftButton()) + " " + std::to_string(in->Key('A')) + text + " " +
                   std::to_string(in->Key('B')));
  if (++s_passes == 1)
    for (SDL_Event& e : s_burst) SDL_PushEvent(&e);
  if (s_passes == 6) GetGame()->Quit();
}

}  // namespace

// Everything arrives between the same two passes, as a touchpad's tap or a quick key does when passes are slow.
TEST(Pump, EveryChangeOfAButtonOrKeyIsSeenInAPassOfItsOwn) {
  JIN::ST_GAME* game = GetGame();
  // The pump hands messages to the procedure of an open window.
  if (!game->GetWindowHandle()) {
    ASSERT_EQ(game->GetWindow()->Create("pump", WindowProc), 1);
  }
  struct Case {
    const char* name;
    std::vector<SDL_Event> burst;
    std::vector<std::string> seen;  // "left A-key-and-typed-text B-key" per pass
  } cases[] = {
      {"tap", {Button(true), Button(false)}, {"0 0 0", "1 0 0", "-1 0 0", "0 0 0", "0 0 0", "0 0 0"}},
      {"key tap types once",
       {Key(true, SDLK_a), Key(false, SDLK_a)},
       {"0 0 0", "0 1a 0", "0 255 0", "0 0 0", "0 0 0", "0 0 0"}},
      {"double tap: two clicks",
       {Button(true), Button(false), Button(true), Button(false)},
       {"0 0 0", "1 0 0", "-1 0 0", "1 0 0", "-1 0 0", "0 0 0"}},
      {"held", {Button(true)}, {"0 0 0", "1 0 0", "2 0 0", "3 0 0", "4 0 0", "5 0 0"}},
      {"two keys rolled: each types",
       {Key(true, SDLK_a), Key(true, SDLK_b), Key(false, SDLK_a), Key(false, SDLK_b)},
       {"0 0 0", "0 1a 0", "0 255b 1", "0 0 255", "0 0 0", "0 0 0"}},
  };
  for (const Case& c : cases) {
    s_burst = c.burst;
    s_seen.clear();
    s_passes = 0;
    game->SetUpdateCallback(ReadAndPush);
    game->Run();
    EXPECT_EQ(s_seen, c.seen) << c.name;
    game->GetInput()->ResetButtons();
    game->GetInput()->Update();
  }
}

namespace {

// What SDL makes of the window manager's events: an unmapped window loses its activity and the focus in one
// event; the focus can then be given back while it is still unmapped.
SDL_Event Active(Uint8 gain, Uint8 state) {
  SDL_Event e{};
  e.type = SDL_ACTIVEEVENT;
  e.active.gain = gain;
  e.active.state = state;
  return e;
}

void Push(std::initializer_list<SDL_Event> events) {
  for (SDL_Event e : events) SDL_PushEvent(&e);
}

constexpr uint32_t kUnmappedMs = 20000;
enum UNMAP_STAGE { BEFORE, UNMAPPED, MAPPED, DONE };
UNMAP_STAGE s_stage = BEFORE;
uint32_t s_unmappedAt = 0;
int s_passesUnmapped = 0;
double s_playedAtUnmap = 0.0, s_playedAfterMap = 0.0;

// The loop's waits pass at once on the test's clock; 20 s after the unmap the window is mapped and focused.
void PassWhileUnmapped(uint32_t ms) {
  FAKE_TIME::MoveOn(ms);
  if (s_stage != UNMAPPED || FAKE_TIME::Now() - s_unmappedAt < kUnmappedMs) return;
  Push({Active(1, SDL_APPACTIVE), Active(1, SDL_APPINPUTFOCUS)});
  s_stage = MAPPED;
}

void UnmapThenFocus() {
  JIN::ST_GAME* game = GetGame();
  switch (s_stage) {
    case BEFORE:
      Push({Active(0, SDL_APPACTIVE | SDL_APPINPUTFOCUS), Active(0, SDL_APPINPUTFOCUS), Active(1, SDL_APPINPUTFOCUS)});
      s_playedAtUnmap = game->GetLoopTime().playedThroughPass;
      s_unmappedAt = FAKE_TIME::Now();
      s_stage = UNMAPPED;
      break;
    case UNMAPPED:
      ++s_passesUnmapped;
      break;
    case MAPPED:
      s_playedAfterMap = game->GetLoopTime().playedThroughPass;
      s_stage = DONE;
      game->Quit();
      break;
    case DONE:
      break;
  }
}

}  // namespace

// The game plays only while its window is shown and holds the focus: the focus given to an unmapped window (a
// window manager does that) does not resume it, and the time it stays unmapped is not played.
TEST(WindowProc, FocusGivenToAnUnmappedWindowKeepsTheGamePaused) {
  JIN::ST_GAME* game = GetGame();
  if (!game->GetWindowHandle()) {
    ASSERT_EQ(game->GetWindow()->Create("unmapped", WindowProc), 1);
  }
  FAKE_TIME time;
  platform::SetWaitPasser(PassWhileUnmapped);
  game->SetUpdateCallback(UnmapThenFocus);
  game->Run();
  EXPECT_EQ(s_stage, DONE);
  EXPECT_EQ(s_passesUnmapped, 0) << "the game ran while its window was unmapped";
  EXPECT_LT(s_playedAfterMap - s_playedAtUnmap, 2 * JIN::ST_GAME::kMaxStep) << "time played while unmapped";
  EXPECT_FALSE(game->IsPaused()) << "mapped and focused again, the game plays";
}
