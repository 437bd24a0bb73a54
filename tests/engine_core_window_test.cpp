#include <gtest/gtest.h>

#include "engine/jwindow.h"
#include "engine/st_game.h"
#include "platform/events.h"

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
int g_deactivations = 0, g_activations = 0;
void Deactivate() { ++g_deactivations; }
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

  // Closing ends the loop; nothing else happens here.
  game->SetUpdateCallback([] { WindowProc(GetGame()->GetWindow(), platform::MSG_CLOSE, 0, 0); });
  EXPECT_EQ(game->Run(), 0);
  EXPECT_FALSE(game->IsRunning());
}
