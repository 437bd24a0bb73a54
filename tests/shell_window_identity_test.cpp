// The game's window as the desktop sees it, on the real game data under Xvfb: its window class, which task bars
// and window rules go by, and its icon from the data folder, set before the window opened.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

#include "data/game_catalogue.h"
#include "engine/jwindow.h"
#include "engine/st_game.h"
#include "platform/window.h"
#include "tests/shell_fixture.h"

TEST(WindowIdentity, TheWindowHasTheGamesClassAndIcon) {
  UseGameData();
  JIN::ST_GAME* game = GetGame();
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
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
