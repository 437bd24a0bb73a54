// Every window that opens over the table during a puzzle, at the smallest mode (1024 x 768) and at 1920 x 1080,
// over the tool bar at rest: none of the window's buttons comes within 3 px of a tool button, and each stays
// whole on the screen. Screenshots of each window over the bar are written next to the data folder
// (over_table_<size>_<window>.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/fluing_frame.h"
#include "board/jdialogwin.h"
#include "board/pieces_pocket.h"
#include "board/puzzle_message_resolution.h"
#include "board/puzzle_result.h"
#include "data/puzzle_player_profile.h"
#include "engine/buttonact.h"
#include "shell/faq_screen.h"
#include "shell/play_panel.h"
#include "shell/play_tool.h"
#include "shell/puzzle_options_game.h"
#include "shell/puzzle_quest.h"
#include "tests/shell_screens_fixture.h"

namespace {

using screens_test::ScreensTest;
using PARTS = std::vector<std::pair<std::string, JPAINT::BOX>>;

// As drawn: a button shows one frame of its strip, round its position.
JPAINT::BOX Box(const JSPRITE& s) {
  const int w = static_cast<int>(s.GetWidth(1) * s.scale.x), h = static_cast<int>(s.GetHeight(1) * s.scale.y);
  const int left = static_cast<int>(s.pos.x) - w / 2, top = static_cast<int>(s.pos.y) - h / 2;
  return {left, top, left + w, top + h};
}

bool Apart(const JPAINT::BOX& a, const JPAINT::BOX& b, int gap) {
  return a.right + gap <= b.left || b.right + gap <= a.left || a.bottom + gap <= b.top || b.bottom + gap <= a.top;
}

std::string Describe(const JPAINT::BOX& b) {
  return "(" + std::to_string(b.left) + ", " + std::to_string(b.top) + ")-(" + std::to_string(b.right) + ", " +
         std::to_string(b.bottom) + ")";
}

// A window over the table: what it draws, and its buttons where it laid them out for the game's size. The
// windows that reach the bar are told, as the controller and the play field tell them, how low they may
// reach.
struct OPEN_WINDOW {
  std::function<void()> draw;
  PARTS buttons;
  std::shared_ptr<void> keep;  // the window itself
};

template <class WINDOW>
OPEN_WINDOW Keep(std::shared_ptr<WINDOW> w, PARTS buttons) {
  return {[w] { w->Draw(0); }, std::move(buttons), w};
}

OPEN_WINDOW Options(int lowest) {
  static PUZZLE_PLAYER_PROFILE record = PUZZLE_PLAYER_PROFILE::Defaults(0, 0);
  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  auto w = std::make_shared<GAME::PUZZLE_OPTIONS_GAME>(&record);
  w->KeepAbove(lowest);
  return Keep(w, {{"OK", Box(w->OkButton())}, {"Cancel", Box(w->CancelButton())}});
}

template <class QUESTION>
OPEN_WINDOW Question(int) {
  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  auto w = std::make_shared<QUESTION>();
  return Keep(w, {{"yes", Box(w->YesButton())}, {"no", Box(w->NoButton())}});
}

template <int MODE>
OPEN_WINDOW Help(int) {
  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  auto w = std::make_shared<FAQ_SCREEN>(MODE);
  ScreensTest::Step(FAQ_SCREEN::kHiddenSeconds + 1.0f);  // past the seconds a starting page waits unseen
  w->Update(0, 0.0f);
  ScreensTest::Step(0.0f);
  return Keep(w, {{"OK", Box(w->OkButton())}});
}

// The fullest dialog: seven trophies, a long score.
OPEN_WINDOW Win(int lowest) {
  {
    ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
    if (!g_rotationYesSprite) g_rotationYesSprite = new JSPRITE(GAME_CATALOGUE::level_win.rot_yes);
  }
  auto result = std::make_unique<PUZZLE_RESULT>();
  for (int& level : result->levels) level = 1;
  result->pieces = 300;
  result->score = 99999;
  result->rotation = 1;
  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  auto w =
      std::make_shared<GAME::JDIALOGWIN>(GAME_CATALOGUE::gui.window, "", g_font, std::move(result), 25, 10, 10, 50);
  w->KeepAbove(lowest);
  return Keep(w, {{"OK", Box(w->GetOkButton())}});
}

OPEN_WINDOW ScreenModeMessage(int) {
  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  auto w = std::make_shared<PUZZLE_MESSAGE_RESOLUTION>();
  return {[w] { w->Render(); }, {{"OK", Box(w->OkButton())}, {"Cancel", Box(w->CancelButton())}}, w};
}

// The largest picture of the book (800 x 600), opened as the play field opens it, then shown at a size.
template <int SIZE>
OPEN_WINDOW Preview(int) {
  ASSET_BRACKET level(GAME_CATALOGUE::packs.level_pack);
  auto w = std::make_shared<GAME::FLUING_FRAME>(800, 600);
  w->SetSize(2);
  w->Open({});
  w->SetSize(SIZE);
  w->Layout();  // as the play field lays it out in every frame: a frame grown past an edge comes back
  PARTS parts;
  for (int k = 0; k < 4; ++k) parts.push_back({"button " + std::to_string(k + 1), Box(*w->Button(k))});
  return Keep(w, parts);
}

class OverTheTable : public ScreensTest {
 protected:
  void TearDown() override { UseSize(1024, 768); }

  void UseSize(int w, int h) {
    GetGame()->SetResolution(w, h, 0);
    g_whiteSprite->SetQuadSize(static_cast<float>(w), static_cast<float>(h));
    g_whiteSprite->SetHotSpot(0);
    g_whiteSprite->SetPosInt(GetGame()->GetCenterX(), GetGame()->GetCenterY());
  }

  // The window over the resting bar, read back and written out.
  void Shoot(PLAY_PANEL& bar, const OPEN_WINDOW& window, const std::string& name) {
    const std::vector<uint32_t> argb = Frame([&] {
      bar.Draw();
      window.draw();
    });
    SaveShot(argb, "over_table_" + std::to_string(GetGame()->GetWidth()) + "_" + name + ".png");
  }
};

TEST_F(OverTheTable, NoWindowsButtonComesNearARestingToolButtonOrLeavesTheScreen) {
  const std::pair<const char*, OPEN_WINDOW (*)(int lowest)> windows[] = {
      {"options", Options},
      {"quit_question", Question<PUZZLE_QUIT_QUEST>},
      {"save_question", Question<PUZZLE_SAVE_QUEST>},
      {"help_rotation", Help<FAQ_SCREEN::MODE_ROTATION>},
      {"help_plain", Help<FAQ_SCREEN::MODE_PLAIN>},
      {"help_pocket", Help<FAQ_SCREEN::MODE_POCKET>},
      {"win", Win},
      {"screen_mode_message", ScreenModeMessage},
      {"preview_x1", Preview<1>},
      {"preview_x2", Preview<2>},
      {"preview_x3", Preview<3>},
  };
  const std::pair<int, int> sizes[] = {{1024, 768}, {1920, 1080}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    UseSize(w, h);
    const JPAINT::BOX screen{0, 0, w, h};
    std::unique_ptr<PLAY_PANEL> bar;
    {
      ASSET_BRACKET level(GAME_CATALOGUE::packs.level_pack);
      bar = std::make_unique<PLAY_PANEL>(GAME_CATALOGUE::play_panel.panel);
    }
    const JST::VEC2I home = GAME::TOOL_BAR::Home(w, h);
    bar->SetPosition(home.x, home.y);
    bar->Rest();
    PARTS tools;
    for (int tool = GAME::TOOL_GHOST; tool <= GAME::TOOL_OPTIONS; ++tool)
      tools.push_back({"tool " + std::to_string(tool), Box(*bar->Button(tool))});
    for (const auto& [name, make] : windows) {
      SCOPED_TRACE(name);
      const OPEN_WINDOW window = make(bar->ButtonsTop() - GAME::kWindowClearance);
      for (const auto& [part, box] : window.buttons) {
        EXPECT_TRUE(box.left >= 3 && box.top >= 3 && box.right <= w - 3 && box.bottom <= h - 3)
            << part << " " << Describe(box) << " reaches the screen's edge " << Describe(screen);
        for (const auto& [tool, toolBox] : tools)
          EXPECT_TRUE(Apart(box, toolBox, 3))
              << part << " " << Describe(box) << " touches " << tool << " " << Describe(toolBox);
      }
      Shoot(*bar, window, name);
    }
  }
}

}  // namespace

namespace {

// The largest change between neighbouring pixels (any channel) over the pixels of a frame of the game's size
// where `in` holds, each compared with its right and lower neighbour where that is in too.
template <class IN>
int LargestStep(const std::vector<uint32_t>& px, int w, int h, IN in) {
  int most = 0;
  const auto step = [](uint32_t a, uint32_t b) {
    int m = 0;
    for (int shift : {0, 8, 16}) m = std::max(m, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return m;
  };
  for (int y = 0; y + 1 < h; ++y)
    for (int x = 0; x + 1 < w; ++x) {
      if (!in(x, y)) continue;
      const uint32_t here = px[size_t(y) * w + x];
      if (in(x + 1, y)) most = std::max(most, step(here, px[size_t(y) * w + x + 1]));
      if (in(x, y + 1)) most = std::max(most, step(here, px[size_t(y + 1) * w + x]));
    }
  return most;
}

}  // namespace

// The pocket's shadow on a flat table fades softly, with round corners, closed (round the corner button) and
// open, at 1024 x 768 and at 1920 x 1080: no straight edge or step shows, so no two neighbouring pixels of the
// shadow beside the pocket differ by more than a few levels.
TEST_F(OverTheTable, ThePocketsShadowFadesSoftlyClosedAndOpen) {
  {
    ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
    if (!g_slotShadowSprite) g_slotShadowSprite = new JSPRITE(GAME_CATALOGUE::main_screen.shadow);
  }
  JTEXTURE* grey = GetGame()->GetRender()->CreateTexture(1, 1);
  JPAINT::Fill(0xFF808080u, grey);
  JSPRITE table(grey);
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    UseSize(w, h);
    table.SetQuadSize(static_cast<float>(w), static_cast<float>(h));
    table.SetHotSpot(1);
    PIECES_POCKET pocket;
    const auto draw = [&] {
      table.DrawAt(0.0f, 0.0f);
      pocket.Draw();
      pocket.DrawButton();
    };
    // Closed: beside the corner button (72 px) and the panel's corner under it.
    const std::vector<uint32_t> closed = Frame(draw);
    SaveShot(closed, "over_table_" + std::to_string(w) + "_pocket_closed.png");
    EXPECT_LE(LargestStep(closed, w, h, [](int x, int y) { return x < 120 && y < 120 && (x >= 76 || y >= 76); }), 8)
        << "closed";

    Click(36, 36, [&] { return pocket.Update(); });
    Step(0.05f);
    for (int i = 0; i < 100 && pocket.IsSliding(); ++i) pocket.Update();
    Step(0.0f);
    ASSERT_TRUE(pocket.IsOpen());
    ASSERT_FALSE(pocket.IsSliding());
    const std::vector<uint32_t> open = Frame(draw);
    SaveShot(open, "over_table_" + std::to_string(w) + "_pocket_open.png");
    // The panel reaches to its open size; its shadow lies in the band of 50 px beside its right and lower edges.
    const int pr = pocket.GetOpenWidth(), pb = pocket.GetOpenHeight();
    EXPECT_LE(LargestStep(open, w, h,
                          [&](int x, int y) {
                            return x < pr + 50 && y < pb + 50 && (x >= pr + 2 || y >= pb + 2) && (x >= 60 && y >= 60);
                          }),
              8)
        << "open";
  }
}
