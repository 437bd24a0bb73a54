// The whole game started in a full-screen mode smaller than the display (1024 x 768 letterboxed on 1920 x 1080),
// then at 1920 x 1080 and in a 1024 x 768 window, played through pushed input: the loading screen stands in the
// game's frame; the game cursor takes the pointer's place at once after each mode change, also when the window
// keeps its size; the saved puzzle's percent badge reads on the darkest and the brightest book picture in each
// mode; the book's piece counts read on their plates; the trophies' tip reads; and the tool bar's tip stands opaque
// above its button. Screenshots are written next to the data folder for a person to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/trofei.h"
#include "data/game_catalogue.h"
#include "engine/buttonact.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/jrender.h"
#include "shell/frame.h"
#include "shell/frames_list.h"
#include "shell/globals.h"
#include "shell/loading_screen.h"
#include "shell/play_panel.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/trofei_panel.h"
#include "tests/contrast.h"
#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

using namespace game_driver;
using namespace game_driver::in_game;

namespace {

const std::string kShots = JIGSAW_TEST_DATA_DIR "/../";
constexpr uint32_t kMode1024 = 786432, kMode1920 = 2073600;
// Where the test warps the pointer, in window pixels: game pixel (682, 497) in the scaled mode.
constexpr int kPointerX = 1200, kPointerY = 700;
// The pointer stays at that place of the display; a 1024 x 768 window stands centred on it.
int s_windowX = 0, s_windowY = 0;

STEP_PLAYER s_player;
std::function<void()> s_overlay;  // drawn after the game's post-draw, while set
bool s_keepFrame = false;         // read the back buffer after the next post-draw
std::vector<uint32_t> s_frame;
int s_loadingWidth = 0, s_loadingHeight = 0, s_loadingCentreX = 0, s_loadingCentreY = 0;
std::unique_ptr<GAME::LOADING_SCREEN> s_loading;  // made as the loader made it, before the first update

void UseScaledFullScreen() {
  const std::string dir = std::string(g_fileSys.GetDocumentsDir()) + "/" + GAME_CATALOGUE::settings.company + "/" +
                          GAME_CATALOGUE::settings.product + "/";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "game.xml")
      << "<Config><Main resX=\"1024\" resY=\"768\" support1024=\"true\" FullScreen=\"true\" Log=\"false\"/></Config>";
}

void Update() {
  if (!s_loading) {  // still the mode the loading frames were drawn in
    JRENDER* r = GetGame()->GetRender();
    s_loadingWidth = r->GetGameWidth();
    s_loadingHeight = r->GetGameHeight();
    s_loadingCentreX = GetGame()->GetCenterX();
    s_loadingCentreY = GetGame()->GetCenterY();
    s_loading = std::make_unique<GAME::LOADING_SCREEN>();
    s_loading->Advance(2 * GAME::LOADING_SCREEN::kLogoSeconds + 1.0f);  // past the logos
    s_loading->SetPercentage(54);
  }
  OnUpdate();
  s_player.Run();
}

void PostDraw() {
  OnPostDraw();
  if (s_overlay) s_overlay();
  if (s_keepFrame) {
    JRENDER* r = GetGame()->GetRender();
    s_frame = r->ReadPixels(0, 0, r->GetBackBufferWidth(), r->GetBackBufferHeight());
    s_keepFrame = false;
  }
  s_player.Shoot();
}

uint32_t FramePixel(int x, int y) {
  return s_frame[static_cast<size_t>(y) * GetGame()->GetRender()->GetBackBufferWidth() + x] & 0xFFFFFF;
}

// Text on its backing in a box given in game pixels, shrunk by `inset` back-buffer pixels on each side.
contrast::TEXT_ON_BACKING MeasureGameBox(float left, float top, float right, float bottom, int inset) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ToWindow(left, top, x0, y0);
  ToWindow(right, bottom, x1, y1);
  return contrast::Measure(s_frame, GetGame()->GetRender()->GetBackBufferWidth(), x0 + inset, y0 + inset, x1 - inset,
                           y1 - inset);
}

// Where the pointer at (kPointerX, kPointerY) lies in the current mode's game pixels.
void PointerInGame(int& gx, int& gy) {
  JRENDER* r = GetGame()->GetRender();
  gx = static_cast<int>((kPointerX - s_windowX - r->GetViewportOffsetX()) / r->GetViewportScaleX());
  gy = static_cast<int>((kPointerY - s_windowY - r->GetViewportOffsetY()) / r->GetViewportScaleY());
}

bool CursorNearPointer() {
  int gx = 0, gy = 0;
  PointerInGame(gx, gy);
  JINPUT* input = GetGame()->GetInput();
  return std::abs(input->GetMouseX() - gx) <= 1 && std::abs(input->GetMouseY() - gy) <= 1;
}

// The game cursor lies on the pointer, or the step fails saying where each is.
bool CursorOnPointer(const char* when) {
  if (CursorNearPointer()) return true;
  int gx = 0, gy = 0;
  PointerInGame(gx, gy);
  JINPUT* input = GetGame()->GetInput();
  return s_player.Fail(std::string(when) + ": the cursor is at " + std::to_string(input->GetMouseX()) + "," +
                       std::to_string(input->GetMouseY()) + ", the pointer at " + std::to_string(gx) + "," +
                       std::to_string(gy));
}

// The player's screen mode applied as the settings window applies it; the cursor is checked in the same pass.
void AddModeChange(const char* name, uint32_t key, bool fullScreen) {
  s_player.Add(name, [key, name, fullScreen] {
    PUZZLE_PLAYER_PROFILE* record = Puzzle()->GetProfile()->GetSettings();
    record->screenMode = key;
    record->fullScreen = fullScreen ? 1 : 0;
    s_windowX = fullScreen ? 0 : (1920 - 1024) / 2;
    s_windowY = fullScreen ? 0 : (1080 - 768) / 2;
    Puzzle()->ApplyProfileSettings(false);
    return CursorOnPointer(name);
  });
}

// The book's pictures with the lowest and the highest mean luminance.
void DarkestAndBrightest(FRAME*& darkest, FRAME*& brightest) {
  JRENDER* r = GetGame()->GetRender();
  double low = 2.0, high = -1.0;
  for (const auto& page : Puzzle()->GetBook())
    for (int i = 0; i < page->Size(); ++i) {
      FRAME* f = page->At(i);
      const JST::VEC2I size = r->TextureSize(f->GetTexture());
      const uint32_t* px = r->LockTexture(f->GetTexture());
      if (!px) continue;
      double sum = 0.0;
      for (int p = 0; p < size.x * size.y; ++p) sum += contrast::Luminance(px[p]);
      r->UnlockTexture(f->GetTexture());
      const double mean = sum / (size.x * size.y);
      if (mean < low) {
        low = mean;
        darkest = f;
      }
      if (mean > high) {
        high = mean;
        brightest = f;
      }
    }
}

// Both pictures side by side, upright, each with a "100 %" badge as the saved page shows it; the contrast of
// each badge's text against its own backing.
void AddBadgeSteps(const std::string& shot) {
  static FRAME* pictures[2] = {};
  s_player.Add("the darkest and the brightest picture with a badge", [shot] {
    DarkestAndBrightest(pictures[0], pictures[1]);
    if (!pictures[0] || !pictures[1]) return s_player.Fail("no book pictures");
    s_overlay = [] {
      GetGame()->GetRender()->SetSmoothing(1);
      for (int i = 0; i < 2; ++i) {
        FRAME& f = *pictures[i];
        const JST::VEC2 place = f.pos;
        const float angle = f.angle;
        f.pos = JST::VEC2(300.0f + 420.0f * i, 400.0f);
        f.angle = 0.0f;
        f.badge->SetPercent(100);
        f.Draw(0);
        f.DrawBadge();
        f.badge->SetPercent(-1);
        f.pos = place;
        f.angle = angle;
      }
      GetGame()->GetRender()->SetSmoothing(0);
    };
    s_keepFrame = true;
    s_player.shot = kShots + shot;
    return true;
  });
  s_player.Add("each badge reads", [] {
    s_overlay = nullptr;
    for (int i = 0; i < 2; ++i) {
      const FRAME& f = *pictures[i];
      const float right = 300.0f + 420.0f * i + f.drawnWidth / 2;
      const float top = 400.0f - f.drawnHeight / 2;
      const contrast::TEXT_ON_BACKING badge =
          MeasureGameBox(right - f.badge->percentWidth, top, right, top + f.badge->height, 2);
      s_player.log.push_back((i ? "brightest " : "darkest ") + f.thumbnailName + " badge " +
                             std::to_string(badge.ratio));
      if (badge.ratio < 4.5) return s_player.Fail("the badge reads at " + std::to_string(badge.ratio) + ":1");
    }
    return true;
  });
}

// The open page of the book as the menu draws it: every piece count of its first sheet reads against its
// plate on the page.
void AddCountPlateSteps(const std::string& shot) {
  s_player.Add("the book's first sheet", [shot] {
    s_keepFrame = true;
    s_player.shot = kShots + shot;
    return true;
  });
  s_player.Add("its piece counts read", [] {
    const FRAMES_LIST& page = *Puzzle()->GetBook()[Puzzle()->GetCurrentPage() - 1];
    for (int i = 0; i < std::min(page.Size(), FRAMES_LIST::kSheetSize); ++i) {
      const FRAME& f = *page.At(i);
      // The plate as the badge draws it, less its rotation icon at the right.
      const float right = static_cast<float>(static_cast<int>(f.pos.x + f.drawnWidth / 2.0f + 10.0f));
      const float bottom = static_cast<float>(static_cast<int>(f.pos.y + f.drawnHeight / 2.0f + 48.0f));
      const contrast::TEXT_ON_BACKING plate =
          MeasureGameBox(right - f.badge->countWidth, bottom - f.badge->height, right - f.badge->height, bottom, 2);
      s_player.log.push_back("count plate " + std::to_string(i) + " " + std::to_string(plate.ratio));
      if (plate.ratio < 4.5)
        return s_player.Fail("the piece count of picture " + std::to_string(i) + " reads at " +
                             std::to_string(plate.ratio) + ":1");
    }
    return true;
  });
}

// The trophies screen with the mouse resting on the first trophy: its tip reads against its own backing.
void AddTrophyTipSteps(const std::string& shot) {
  s_player.Add("the trophies", [] {
    Puzzle()->ToggleTrophies();
    return true;
  });
  s_player.Add("rest on the first trophy", [] {
    auto* panel = dynamic_cast<JIN::TROFEI_PANEL*>(Puzzle()->trophies.get());
    if (!panel) return s_player.Fail("no trophies screen");
    MouseTo(panel->Icon(0).pos.x, panel->Icon(0).pos.y);
    s_player.wait = 30;
    return true;
  });
  s_player.Add("its tip", [shot] {
    // The tip fades in over the game's own time, which a fixed count of passes does not always cover: a tip
    // caught half faded in reads at about 3.5:1.
    auto* panel = dynamic_cast<JIN::TROFEI_PANEL*>(Puzzle()->trophies.get());
    if (panel && panel->IsAnimating()) return false;
    s_keepFrame = true;
    s_player.shot = kShots + shot;
    return true;
  });
  s_player.Add("the tip reads", [] {
    auto* panel = dynamic_cast<JIN::TROFEI_PANEL*>(Puzzle()->trophies.get());
    const TROFEI& icon = panel->Icon(0);
    if (!icon.hovered) return s_player.Fail("the trophy is not hovered");
    const float w = static_cast<float>(g_font->GetTextWidth(icon.toolTipText.c_str()));
    const float h = static_cast<float>(g_font->GetTextHeight(icon.toolTipText.c_str()));
    const float cx = static_cast<float>(GetGame()->GetCenterX()), cy = static_cast<float>(GetGame()->GetCenterY());
    const contrast::TEXT_ON_BACKING tip = MeasureGameBox(cx - w / 2 - 8, cy + 182, cx + w / 2 + 8, cy + 178 + h, 1);
    s_player.log.push_back("trophy tip " + std::to_string(tip.ratio));
    if (tip.ratio < 4.5) return s_player.Fail("the trophy's tip reads at " + std::to_string(tip.ratio) + ":1");
    Puzzle()->ToggleTrophies();
    MouseTo(600.0f, 400.0f);
    return true;
  });
}

void Script() {
  s_player.Add("the loading screen stood in the game's frame", [] {
    if (s_loadingWidth != 1024 || s_loadingHeight != 768 || s_loadingCentreX != 512 || s_loadingCentreY != 384)
      return s_player.Fail("loading at " + std::to_string(s_loadingWidth) + "x" + std::to_string(s_loadingHeight) +
                           " about " + std::to_string(s_loadingCentreX) + "," + std::to_string(s_loadingCentreY));
    s_overlay = [] { s_loading->Draw(0); };
    s_keepFrame = true;
    s_player.shot = kShots + "shell_scaled_loading.png";
    return true;
  });
  s_player.Add("its margins are black", [] {
    s_overlay = nullptr;
    if (FramePixel(100, 540) != 0 || FramePixel(1820, 540) != 0) return s_player.Fail("the loading screen overflows");
    if (FramePixel(960, 540) == 0) return s_player.Fail("no loading screen");
    return true;
  });
  s_player.Add("the pointer on the book", [] {
    if (Puzzle()->GetState() != GAME::PUZZLE::STATE_MENU) return false;
    SDL_WarpMouse(kPointerX, kPointerY);
    s_player.wait = 10;
    return true;
  });
  s_player.Add("the cursor follows it", [] {
    // The warp's motion may come late on a busy display: it is tried again a few times before it counts.
    static int tries = 0;
    if (++tries < 5 && !CursorNearPointer()) {
      SDL_WarpMouse(kPointerX, kPointerY);
      s_player.wait = 10;
      return false;
    }
    s_player.shot = kShots + "shell_scaled_menu.png";
    return CursorOnPointer("after the warp");
  });
  AddCountPlateSteps("shell_scaled_counts.png");
  AddBadgeSteps("shell_scaled_badges.png");
  AddModeChange("to 1920 x 1080 full screen", kMode1920, true);
  s_player.Add("the menu at its own size", [] {
    s_player.shot = kShots + "shell_native_menu.png";
    return true;
  });
  AddCountPlateSteps("shell_native_counts.png");
  AddBadgeSteps("shell_native_badges.png");
  AddTrophyTipSteps("shell_native_trophies_tip.png");
  AddModeChange("to a 1024 x 768 window", kMode1024, false);
  s_player.Add("the menu in the window", [] {
    s_player.shot = kShots + "shell_window_menu.png";
    return true;
  });
  AddCountPlateSteps("shell_window_counts.png");
  AddBadgeSteps("shell_window_badges.png");
  AddStartFromBook(s_player);
  s_player.Add("away from the bar", [] {
    MouseTo(400.0f, 300.0f);
    return true;
  });
  s_player.Add("onto the hint button", [] {
    MouseTo(Bar()->Button(GAME::TOOL_HINT)->pos.x, Bar()->pos.y);
    s_player.wait = 30;
    return true;
  });
  s_player.Add("the hint's tip", [] {
    if (!Bar()->Button(GAME::TOOL_HINT)->IsToolTipShown()) return s_player.Fail("no tip");
    s_keepFrame = true;
    s_player.shot = kShots + "shell_window_tool_tip.png";
    return true;
  });
  s_player.Add("the tip stands opaque above its button", [] {
    // The tip's box as the bar places it: text centred on a line above the swollen button's top edge.
    const BUTTONACT& b = *Bar()->Button(GAME::TOOL_HINT);
    const float s = static_cast<float>(g_font->size);
    const float buttonTop = b.pos.y - b.GetHeight(1) * b.scale.y / 2;
    const float half = static_cast<float>(g_font->GetTextWidth(b.toolTipText.c_str()) / 2);
    const contrast::TEXT_ON_BACKING tip =
        MeasureGameBox(b.pos.x - half, buttonTop - 6.0f - 1.6f * s, b.pos.x + half, buttonTop - 6.0f, 2);
    s_player.log.push_back("tool tip " + std::to_string(tip.ratio));
    const uint32_t back = static_cast<uint32_t>(GAME_CATALOGUE::settings.button_hint_color_back) & 0xFFFFFF;
    if (tip.backing != back) return s_player.Fail("the tip's backing lets the table through");
    if (tip.ratio < 4.5) return s_player.Fail("the tip reads at " + std::to_string(tip.ratio) + ":1");
    // Nothing of the tip's gold border below the button's top edge.
    int x = 0, top = 0;
    ToWindow(b.pos.x - half, buttonTop, x, top);
    const uint32_t border = static_cast<uint32_t>(GAME_CATALOGUE::settings.button_hint_color_border) & 0xFFFFFF;
    const int reach = static_cast<int>(2.0f * s * GetGame()->GetRender()->GetViewportScaleY());
    for (int y = top; y < top + reach; ++y)
      if (FramePixel(x, y) == border) return s_player.Fail("the tip reaches onto its button");
    return true;
  });
  s_player.Add("Ctrl+Q", [] {
    PushCtrlQ();
    return true;
  });
}

}  // namespace

TEST(GameScaled, LoadingCursorBadgesAndTipsInAScaledFullScreenMode) {
  UseGameData();
  UseScaledFullScreen();
  Script();
  JIN::ST_GAME* game = GetGame();
  HookGame(game, Update, PostDraw, false);
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
  HavePlayerOnRecord();
  game->Run();
  s_loading.reset();
  EXPECT_TRUE(s_player.Done()) << s_player.Log();
  std::printf("%s\n", s_player.Log().c_str());
  EXPECT_FALSE(game->IsRunning());
}
