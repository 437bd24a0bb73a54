// The game's window as the desktop sees it, on the real game data under Xvfb: its window class, which task bars
// and window rules go by, its icon from the data folder in both forms task bars read, and the full-screen
// state it asks the window manager for.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/game_catalogue.h"
#include "engine/image_decode.h"
#include "engine/jfilesys.h"
#include "engine/jwindow.h"
#include "engine/st_game.h"
#include "platform/desktop.h"
#include "platform/events.h"
#include "platform/window.h"
#include "tests/shell_fixture.h"

namespace {

JIN::ST_GAME* StartedGame() {
  static JIN::ST_GAME* started = nullptr;
  if (started) return started;
  UseGameData();
  JIN::ST_GAME* game = GetGame();
  if (game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product) != 0) return nullptr;
  return started = game;
}

Window TopLevelWindow() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  return SDL_GetWMInfo(&info) > 0 ? info.info.x11.wmwindow : 0;
}

// A property's 32-bit items as Xlib hands them over (as longs); empty when the property is missing.
std::vector<unsigned long> Property(Display* display, Window window, const char* name, Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  const Atom property = XInternAtom(display, name, False);
  if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, type, &actualType, &format, &count, &after,
                         &data) == Success &&
      actualType == type && format == 32 && data) {
    const unsigned long* values = reinterpret_cast<unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

bool Holds(const std::vector<unsigned long>& items, unsigned long item) {
  for (unsigned long i : items)
    if (i == item) return true;
  return false;
}

// A second client of the X server that hears what the game asks of a window manager: the requests that the
// conventions send to the root window for a window manager to act on.
class WINDOW_MANAGER_EAR {
 public:
  WINDOW_MANAGER_EAR() : display(XOpenDisplay(nullptr)) {
    if (!display) return;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
  }
  ~WINDOW_MANAGER_EAR() {
    if (display) XCloseDisplay(display);
  }
  // The next state request about window, waited for as long as the server takes to pass it on.
  bool NextStateRequest(Window window, XClientMessageEvent& out) {
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    for (;;) {
      while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ClientMessage && event.xclient.window == window && event.xclient.message_type == state) {
          out = event.xclient;
          return true;
        }
      }
      // Only a request that never comes ends this wait.
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      if (poll(&fd, 1, 60000) <= 0) return false;
    }
  }
  Display* display;
};

// Shows the game's message box through a box program that closes at once, found first on the path.
void ShowBoxThroughAProgramThatClosesAtOnce(const char* text) {
  const TEMP_DIR made("box");
  const std::filesystem::path bin = made.path();
  for (const char* name : {"zenity", "xmessage"}) {
    std::ofstream(bin / name) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(bin / name, std::filesystem::perms::owner_all);
  }
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  ::unsetenv("JIGSAW_NO_DIALOGS");
  platform::ShowMessageBox(text, "Jigsaw");
  ::setenv("JIGSAW_NO_DIALOGS", "1", 1);
  ::setenv("PATH", path.c_str(), 1);
}

}  // namespace

TEST(WindowIdentity, TheWindowHasTheGamesClassAndIcon) {
  ASSERT_NE(StartedGame(), nullptr);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_GT(SDL_GetWMInfo(&info), 0);
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  Display* display = info.info.x11.display;
  const Window window = info.info.x11.wmwindow;  // the top-level window the window manager handles
  info.info.x11.lock_func();

  XClassHint hint{};
  ASSERT_NE(XGetClassHint(display, window, &hint), 0);
  EXPECT_STREQ(hint.res_class, platform::kWindowClass);
  EXPECT_STREQ(hint.res_name, platform::kWindowClass);
  XFree(hint.res_name);
  XFree(hint.res_class);

  XWMHints* hints = XGetWMHints(display, window);
  ASSERT_NE(hints, nullptr);
  EXPECT_TRUE(hints->flags & IconPixmapHint);
  EXPECT_TRUE(hints->flags & IconMaskHint);  // the piece's outline, not a square
  Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  EXPECT_NE(XGetGeometry(display, hints->icon_pixmap, &root, &x, &y, &width, &height, &border, &depth), 0);
  EXPECT_EQ(width, static_cast<unsigned>(kWindowIconSize));
  EXPECT_EQ(height, static_cast<unsigned>(kWindowIconSize));
  XFree(hints);
  info.info.x11.unlock_func();
}

// Task bars and window switchers of today read the icon from _NET_WM_ICON: the same picture, as ARGB words.
TEST(WindowIdentity, TheWindowCarriesItsIconForTaskBars) {
  ASSERT_NE(StartedGame(), nullptr);
  std::string bytes;
  DECODED_IMAGE icon;
  ASSERT_TRUE(g_fileSys.ReadWhole(g_fileSys.LoosePath(kWindowIconFile).c_str(), bytes, kAssetMaxBytes));
  ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), icon));

  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const std::vector<unsigned long> items = Property(display, TopLevelWindow(), "_NET_WM_ICON", XA_CARDINAL);
  XCloseDisplay(display);
  ASSERT_EQ(items.size(), 2u + kWindowIconSize * kWindowIconSize);
  EXPECT_EQ(items[0], static_cast<unsigned long>(kWindowIconSize));
  EXPECT_EQ(items[1], static_cast<unsigned long>(kWindowIconSize));
  ASSERT_EQ(icon.pixels.size(), static_cast<size_t>(kWindowIconSize * kWindowIconSize));
  // Xlib hands 32-bit items over as longs, sign-extended: the low 32 bits are the pixel.
  for (size_t i = 0; i < icon.pixels.size(); ++i)
    ASSERT_EQ(static_cast<uint32_t>(items[2 + i]), icon.pixels[i]) << "pixel " << i;
}

// Full screen is a window over the whole desktop that stays above the others: the window asks the window
// manager for the above and full-screen states, and gives them back when it goes windowed. Under a bare X
// server no window manager answers, so the window's own state property says the same.
TEST(WindowIdentity, FullScreenAsksToStayAboveTheOthersAndWindowedGivesItBack) {
  JIN::ST_GAME* game = StartedGame();
  ASSERT_NE(game, nullptr);
  WINDOW_MANAGER_EAR ear;
  ASSERT_NE(ear.display, nullptr);
  const Window window = TopLevelWindow();
  const Atom above = XInternAtom(ear.display, "_NET_WM_STATE_ABOVE", False);
  const Atom fullScreen = XInternAtom(ear.display, "_NET_WM_STATE_FULLSCREEN", False);

  // Each step changes the mode: setting the mode the window has already changes nothing.
  bool full = !platform::WindowIsFullScreen();
  for (int step = 0; step < 4; ++step, full = !full) {
    SCOPED_TRACE(full ? "full screen" : "windowed");
    game->SetResolution(1024, 768, full ? 1 : 0);
    XClientMessageEvent request{};
    ASSERT_TRUE(ear.NextStateRequest(window, request));
    EXPECT_EQ(request.format, 32);
    EXPECT_EQ(request.data.l[0], full ? 1 : 0);  // add, or remove
    EXPECT_EQ(static_cast<Atom>(request.data.l[1]), above);
    EXPECT_EQ(static_cast<Atom>(request.data.l[2]), fullScreen);
    EXPECT_EQ(request.data.l[3], 1);  // asked by an ordinary application

    const std::vector<unsigned long> state = Property(ear.display, window, "_NET_WM_STATE", XA_ATOM);
    EXPECT_EQ(Holds(state, above), full);
    EXPECT_EQ(Holds(state, fullScreen), full);
  }
}

// A message box is another program's window, which a window manager would keep under the full-screen game: the
// game steps down from above the others while the box is open and goes back up when it is closed.
TEST(WindowIdentity, TheFullScreenGameStepsDownWhileAMessageBoxIsOpen) {
  JIN::ST_GAME* game = StartedGame();
  ASSERT_NE(game, nullptr);
  if (!platform::WindowIsFullScreen()) game->SetResolution(1024, 768, 1);
  WINDOW_MANAGER_EAR ear;
  ASSERT_NE(ear.display, nullptr);
  const Window window = TopLevelWindow();
  const Atom above = XInternAtom(ear.display, "_NET_WM_STATE_ABOVE", False);

  ShowBoxThroughAProgramThatClosesAtOnce("A box over the game");

  for (const long action : {0L, 1L}) {  // down while the box is open, then up again
    XClientMessageEvent request{};
    ASSERT_TRUE(ear.NextStateRequest(window, request));
    EXPECT_EQ(request.data.l[0], action);
    EXPECT_EQ(static_cast<Atom>(request.data.l[1]), above);
    EXPECT_EQ(request.data.l[2], 0) << "the full-screen state stays";
  }
  EXPECT_TRUE(Holds(Property(ear.display, window, "_NET_WM_STATE", XA_ATOM), above));
}

// The box takes the keyboard focus while it is open. The game waited for the box and took no message
// meanwhile, so that loss would reach it only after the box had closed and read as the player switching to
// another program: the game would pause and minimise itself under the answered box. It hears nothing of it.
TEST(WindowIdentity, AMessageBoxTakingTheFocusNeitherPausesNorMinimisesTheGame) {
  JIN::ST_GAME* game = StartedGame();
  ASSERT_NE(game, nullptr);
  WINDOW_MANAGER_EAR ear;
  ASSERT_NE(ear.display, nullptr);
  const Window window = TopLevelWindow();
  platform::Message m;
  XSetInputFocus(ear.display, window, RevertToParent, CurrentTime);
  XSync(ear.display, False);
  while (platform::PeekMessage(m)) {
  }

  // The box program: a window of its own takes the focus, then the box closes.
  const Window box = XCreateSimpleWindow(ear.display, DefaultRootWindow(ear.display), 0, 0, 200, 100, 0, 0, 0);
  XMapWindow(ear.display, box);
  XSync(ear.display, False);
  XSetInputFocus(ear.display, box, RevertToParent, CurrentTime);
  XSync(ear.display, False);
  ShowBoxThroughAProgramThatClosesAtOnce("A box that takes the focus");
  XDestroyWindow(ear.display, box);
  XSync(ear.display, False);

  // What the server sent the game before now is in the game's reach: a loss it was told of would be taken.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_GT(SDL_GetWMInfo(&info), 0);
  info.info.x11.lock_func();
  XSync(info.info.x11.display, False);
  info.info.x11.unlock_func();
  int lost = 0;
  while (platform::PeekMessage(m))
    lost += (m.message == platform::MSG_ACTIVATE && m.wParam == 0) || m.message == platform::MSG_KILLFOCUS;
  EXPECT_EQ(lost, 0) << "the game heard the box's focus as the player switching away";
}
