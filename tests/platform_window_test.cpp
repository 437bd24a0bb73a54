// The real start-up under X: game.xml handling, the window, the loader thread, and SDL events pushed into
// SDL's queue reaching JINPUT through the main loop's message pump and the window procedure.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/jrender.h"
#include "engine/st_game.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "tests/gl_test_window.h"
#include "tests/test_needs.h"

namespace {

std::atomic<bool> g_loaderRan{false};
int g_pass = 0;
struct Seen {
  int period = -1, del = -1, quote = -1, right = -1, left = -1, mouseX = 0, mouseY = 0;
  std::wstring typed;
} g_seen;

void Loader(void*) {
  platform::SleepMilliseconds(100);
  g_loaderRan = true;
  GetGame()->SetLoadingState(0);
}

void Push(SDL_Event e) { SDL_PushEvent(&e); }

SDL_Event KeyEvent(Uint8 type, SDLKey sym, Uint16 unicode) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  e.key.keysym.unicode = unicode;
  return e;
}

void Script() {
  JINPUT* in = GetGame()->GetInput();
  ++g_pass;
  if (g_pass == 1) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 960;
    motion.motion.y = 540;
    Push(motion);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    Push(down);
    Push(KeyEvent(SDL_KEYDOWN, SDLK_PERIOD, '.'));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_QUOTE, '\''));
  } else if (g_pass == 2) {
    g_seen.period = in->Key(190);
    g_seen.del = in->Key(46);
    g_seen.quote = in->Key(222);
    g_seen.right = in->Key(39);
    g_seen.left = in->GetLeftButton();
    g_seen.mouseX = in->GetMouseX();
    g_seen.mouseY = in->GetMouseY();
    if (in->GetTypedText()) g_seen.typed = in->GetTypedText();
    Push(KeyEvent(SDL_KEYUP, SDLK_PERIOD, 0));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
  } else if (g_pass > 500) {
    GetGame()->Quit();  // the events never arrived: end rather than hang
  }
}

int g_deviceLost = 0;
uint32_t g_centre = 0;
void CountDeviceLost() { ++g_deviceLost; }
void DrawRed() { GetGame()->GetRender()->DrawRect(0, 0, 1024, 768, 0xFFFF0000, 0xFFFF0000); }
void ReadCentre() {
  std::vector<uint32_t> px = GetGame()->GetRender()->ReadPixels(512, 384, 1, 1);
  if (!px.empty()) g_centre = px[0];
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

TEST(RealWindow, StartsFromAnEmptyGameXmlRunsAndTakesInjectedEvents) {
  // The game reads the desktop at creation: video first.
  NEED_OR_SKIP(gl_test::OpenVideo(), test_needs::NoDisplay("the display did not come up"));
  char pattern[] = "/tmp/windowhomeXXXXXX";
  const std::string home = mkdtemp(pattern);
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  setenv("JIGSAW_NO_DIALOGS", "1", 1);
  // The game folder exists, but its game.xml asks for a 1 x 1 window, below the game's minimum: as unusable
  // as a damaged file, so the default is written first. A write killed before its rename left a temporary.
  const std::string gameDir = home + "/Documents/Test Co/Test Game/";
  ASSERT_EQ(std::system(("mkdir -p '" + gameDir + "'").c_str()), 0);
  std::ofstream(gameDir + "game.xml") << "<Config><Main resX=\"1\" resY=\"1\" FullScreen=\"false\"/></Config>";
  std::ofstream(gameDir + ".game.xml.jigsaw-write-K3j9Qz") << "<Con";

  JIN::ST_GAME* game = GetGame();
  const int dw = game->GetDesktopWidth(), dh = game->GetDesktopHeight();
  NEED_OR_SKIP(dw >= 1024 && dh >= 768, "the desktop is " + std::to_string(dw) + " x " + std::to_string(dh));
  game->StoreTitle("Jigsaw \xC3\xA9");
  game->SetInitCallback(Loader);
  game->SetUpdateCallback(Script);
  ASSERT_EQ(game->Init("Test Co", "Test Game"), 0);
  EXPECT_EQ(game->GetLoadingState(), 2);  // set before the thread starts
  EXPECT_NE(access((gameDir + ".game.xml.jigsaw-write-K3j9Qz").c_str(), F_OK), 0) << "the stale temporary file is gone";

  JIN::ST_GAME::GAME_XML xml;
  ASSERT_TRUE(JIN::ST_GAME::ReadGameXml(gameDir + "game.xml", dw, dh, xml));
  EXPECT_EQ(xml.resX, dw);
  EXPECT_EQ(xml.resY, dh);
  EXPECT_TRUE(xml.fullScreen);
  EXPECT_TRUE(platform::WindowIsOpen());
  EXPECT_TRUE(game->IsFullScreenMode());
  EXPECT_EQ(platform::WindowWidth(), dw);
  EXPECT_EQ(game->GetCenterX(), dw / 2);

  // A 1024 x 768 game shown full screen: the mouse goes through the letterbox.
  game->SetResolution(1024, 768, 1);
  EXPECT_EQ(game->GetCenterX(), 512);
  JRENDER* r = game->GetRender();
  int expectX = 0, expectY = 0;
  MapMouseToGame(960, 540, 1024, 768, r->GetViewportWidth(), r->GetViewportHeight(), r->GetViewportOffsetX(),
                 r->GetViewportOffsetY(), expectX, expectY);
  if (dw == 1920 && dh == 1080) {
    EXPECT_EQ(expectX, 512);
    EXPECT_EQ(expectY, 384);
  }

  EXPECT_EQ(game->Run(), 0);
  EXPECT_TRUE(g_loaderRan);
  EXPECT_EQ(g_pass, 2);  // the close event ended the loop
  EXPECT_EQ(g_seen.period, 1);
  EXPECT_EQ(g_seen.del, 0);
  EXPECT_EQ(g_seen.quote, 0);  // a second typing key waits for the next pass, so no typed text is lost
  EXPECT_EQ(g_seen.right, 0);
  EXPECT_EQ(g_seen.left, 1);
  EXPECT_EQ(g_seen.mouseX, expectX);
  EXPECT_EQ(g_seen.mouseY, expectY);
  EXPECT_EQ(g_seen.typed, L".");
  EXPECT_EQ(game->GetInput()->Key(190), 255);
  EXPECT_EQ(game->GetInput()->Key(222), 1);  // its press came in the last pump, with the release of the first

  // The profile store's writer: the file and the game's own values change, the mode does not.
  EXPECT_TRUE(game->SaveConfig(1440, 900, false, false));
  EXPECT_EQ(game->GetPixelCount(), 1296000);
  EXPECT_TRUE(game->IsFullScreenMode());
  ASSERT_TRUE(JIN::ST_GAME::ReadGameXml(gameDir + "game.xml", 100000, 100000, xml));
  EXPECT_EQ(xml.resX, 1440);
  EXPECT_FALSE(xml.fullScreen);
  EXPECT_EQ(ReadFile(gameDir + "game.xml").find(".tmp"), std::string::npos);

  // To a window: SDL makes a new OpenGL context and the renderer rebuilds on its own. A planned mode change
  // is not a device reset: the game lays itself out after changing the mode.
  game->SetResolution(1024, 768, 0);
  EXPECT_EQ(platform::WindowWidth(), 1024);
  EXPECT_FALSE(platform::WindowIsFullScreen());
  EXPECT_FALSE(game->IsFullScreenMode());
  game->SetUpdateCallback(nullptr);
  game->SetDrawCallback(DrawRed);
  game->SetPostDrawCallback(ReadCentre);
  game->SetDeviceLostCallback(CountDeviceLost);
  for (int i = 0; i < 5; ++i) {
    platform::SleepMilliseconds(20);  // long enough for every pass to draw
    game->Tick();
    game->Frame();
  }
  EXPECT_EQ(g_deviceLost, 0);
  EXPECT_EQ(g_centre, 0xFFFF0000u);

  std::system(("rm -rf '" + home + "'").c_str());
}
