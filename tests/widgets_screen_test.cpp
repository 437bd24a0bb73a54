// The widgets in a real window (Xvfb, software OpenGL): read-back of what they draw.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/buttonact.h"
#include "engine/jfilesys.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/jmouseb.h"
#include "engine/jrender.h"
#include "engine/jtile_map_9.h"
#include "engine/jwindow.h"
#include "engine/partic.h"
#include "engine/st_game.h"
#include "tests/gl_test_window.h"
#include "tests/test_needs.h"
#include "tests/widgets_fixtures.h"

namespace {

using widgets_test::ScratchDir;

constexpr int kW = 1024, kH = 768;

class ScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    JWINDOW* window = GetGame()->GetWindow();
    window->SetMode(kW, kH, 0, 1);
    s_open = gl_test::OpenVideo() && window->Create("widgets", WindowProc) == 1 &&
             GetGame()->GetRender()->Init(window->GetHandle()) == 0;
    if (s_open) GetGame()->SetResolution(kW, kH, 0);
  }

  void SetUp() override {
    NEED_OR_SKIP(s_open, test_needs::NoDisplay("no window or OpenGL"));
    render = GetGame()->GetRender();
    render->SetClearColor(0xFF000000);
  }

  // One frame: draw() in the offscreen pass, postDraw() straight onto the back buffer after the screen
  // copy, then the back buffer's pixels.
  template <class Draw, class PostDraw>
  std::vector<uint32_t> Frame(Draw draw, PostDraw postDraw, int w = kW, int h = kH) {
    int begin = render->BeginFrame();
    for (int tries = 0; begin != 0 && tries < 3; ++tries) begin = render->BeginFrame();
    EXPECT_EQ(begin, 0);
    draw();
    render->EndFrame();
    EXPECT_EQ(render->BeginScreenPass(), 0);
    postDraw();
    std::vector<uint32_t> pixels = render->ReadPixels(0, 0, w, h);
    render->Present();
    return pixels;
  }
  template <class Draw>
  std::vector<uint32_t> Frame(Draw draw) {
    return Frame(draw, [] {});
  }

  static inline bool s_open = false;
  JRENDER* render = nullptr;
};

// The bounding box of the pixels brighter than half grey.
struct Bounds {
  int minX = kW, minY = kH, maxX = -1, maxY = -1;
};
Bounds BrightBounds(const std::vector<uint32_t>& px) {
  Bounds b;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (((px[static_cast<size_t>(y) * kW + x] >> 16) & 0xFF) > 128) {
        b.minX = std::min(b.minX, x);
        b.maxX = std::max(b.maxX, x);
        b.minY = std::min(b.minY, y);
        b.maxY = std::max(b.maxY, y);
      }
  return b;
}

TEST_F(ScreenTest, TextInModeZeroIsCentredOnItsPoint) {
  ScratchDir dir;
  ASSERT_TRUE(widgets_test::WritePng(dir / "page.png", 32, 32, 0xFFFFFFFF));
  widgets_test::WriteText(dir / "square.fnt", "<font><info size=\"20\"/><pages><page file=\"" + (dir / "page.png") +
                                                  "\"/></pages><chars>"
                                                  "<char id=\"65\" x=\"0\" y=\"0\" width=\"20\" height=\"20\"/>"
                                                  "<char id=\"66\" x=\"0\" y=\"0\" width=\"20\" height=\"20\"/>"
                                                  "</chars></font>");
  g_fileSys.SetPack(nullptr);
  JFONT font;
  font.Load((dir / "square.fnt").c_str(), 1);
  font.spacing = 0;  // the cells then tile the text's box exactly

  const auto px = Frame([&] {
    font.align = 0;
    font.Print(512, 384, "AB");
  });
  const Bounds b = BrightBounds(px);
  EXPECT_EQ(b.minX, 512 - 20);
  EXPECT_EQ(b.maxX, 512 + 20 - 1);
  EXPECT_EQ(b.minY, 384 - 10);
  EXPECT_EQ(b.maxY, 384 + 10 - 1);
  EXPECT_EQ(font.align, 1);
}

// Full screen on a wider display: whatever the screen pass drew beside the game area, the cursor paints the
// margins black and then draws itself through the letterbox.
TEST_F(ScreenTest, CursorPaintsTheLetterboxMarginsBlack) {
  ScratchDir dir;
  ASSERT_TRUE(widgets_test::WritePng(dir / "cursor.png", 8, 8, 0xFF00FF00));
  g_fileSys.SetPack(nullptr);
  g_fileSys.SetDataFolder(dir.path().c_str());
  JMOUSEB cursor("cursor.png");
  cursor.SetHotSpot(1);
  GetGame()->GetInput()->SetMouse(0, 0);
  cursor.Update(0, 0);

  GetGame()->SetResolution(kW, kH, 1);
  const int bw = render->GetBackBufferWidth(), bh = render->GetBackBufferHeight();
  const int ox = render->GetViewportOffsetX(), vw = render->GetViewportWidth();
  if (ox == 0) GetGame()->SetResolution(kW, kH, 0);
  NEED_OR_SKIP(ox != 0, "the display is not wider than the game");
  const auto px =
      Frame([] {},
            [&] {
              render->Setup3D();
              render->DrawRect(0, 0, static_cast<float>(bw), static_cast<float>(bh), 0xFFFFFFFF, 0xFFFFFFFF);
              render->SetViewport(kW, kH);
              EXPECT_EQ(cursor.Draw(0), 1);
            },
            bw, bh);
  GetGame()->SetResolution(kW, kH, 0);

  auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * bw + x] & 0xFFFFFF; };
  EXPECT_EQ(at(0, bh / 2), 0u);
  EXPECT_EQ(at(ox - 1, bh / 2), 0u);
  EXPECT_EQ(at(ox + vw, bh / 2), 0u);
  EXPECT_EQ(at(bw - 1, bh - 1), 0u);              // the last pixel of an odd margin too
  EXPECT_EQ(at(ox + vw / 2, bh / 2), 0xFFFFFFu);  // the game area keeps what was drawn
  EXPECT_EQ(at(ox + 2, 2), 0x00FF00u);            // the cursor at game (0, 0), letterboxed
}

// Text, the four button states, a book panel, particles and the cursor from the generated data. Set
// JIGSAW_WIDGETS_SHOT to a PNG path to keep the picture.
TEST_F(ScreenTest, GeneratedWidgetsDraw) {
  const std::string data = JIGSAW_TEST_DATA_DIR;
  NEED_OR_SKIP(std::filesystem::exists(data + "/DATA/fonts"), "no generated data in " + data);
  g_packMode = 1;
  g_fileSys.g_packPassword = JIGSAW_PACK_PASSWORD;
  g_fileSys.SetDataFolder(data.c_str());
  auto pack = [&](const char* name) { g_fileSys.SetPack((data + "/" + name).c_str()); };

  JFONT font, big;
  pack("DATA/fonts");
  font.Load((data + "/PuzzleComix.fnt").c_str(), 0);
  big.Load((data + "/Font_big.fnt").c_str(), 0);
  ASSERT_GT(font.glyphCount, 90);  // the generated pages hold every printable character
  ASSERT_GT(big.GetTextWidth("Widgets"), 0);
  font.spacing = -6;  // as resource.xml gives them
  big.spacing = -8;
  pack("DATA/gui");
  std::unique_ptr<BUTTONACT> buttons[4];
  for (auto& b : buttons) b = std::make_unique<BUTTONACT>("button_ok.png", [] {});
  pack("DATA/book");
  GAME::JTILE_MAP_9 panel("1-1.png", "2-1.png", "3-1.png", "1-2.png", "2-2.png", "3-2.png", "1-3.png", "2-3.png",
                          "3-3.png");
  pack("DATA/effects");
  PARTIC_CIRCLE sparks("1trackbar_but.png", 0, 200);
  pack("DATA/menu");
  JMOUSEB cursor("Cursor.png");
  g_fileSys.SetPack(nullptr);

  panel.SetPos(700, 420);
  panel.FitSize(420, 300);
  panel.SetPos(700, 420);

  // Normal, hover, pressed, disabled.
  JINPUT* input = GetGame()->GetInput();
  for (int i = 0; i < 4; ++i) buttons[i]->pos = JST::VEC2(140.0f + 170 * i, 650);
  buttons[3]->SetEnabled(0);
  buttons[1]->toolTipFont = &font;
  buttons[1]->toolTipText = "Accept";
  input->SetMouse(310, 650);
  for (int pass = 0; pass < 2; ++pass) {  // the tip shows from the second hover pass, with a frame step
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    GetGame()->GetTimer()->Update();
    buttons[1]->Update(0, 0);
  }
  EXPECT_TRUE(buttons[1]->IsToolTipShown());
  input->SetMouse(480, 650);
  input->SetLeftButton(1);
  buttons[2]->Update(0, 0);
  input->SetLeftButton(0);
  input->Update();
  input->Update();

  sparks.SetPreset(2);  // a ring of sparkles, near their brightest at half their life
  sparks.SetCircle(0, 0, 70);
  sparks.EmitAt(200, 220, 400);
  for (int i = 0; i < 16; ++i) sparks.Step(0.05f);
  cursor.SetHotSpot(1);
  input->SetMouse(560, 300);
  cursor.Update(0, 0);

  const auto px = Frame([&] {
    panel.Draw(0);
    big.SetColor(0xFFFFD040);
    big.align = 0;
    big.Print(512, 60, "Widgets %i", "%i", 4);
    font.SetColor(0xFFFFFFFF);
    font.Print(60, 130, "Top-left, two lines\nsecond line");
    font.align = 8;
    font.Print(980, 130, "Right edge");
    font.align = 0;
    font.PrintW(700, 420, L"Centred in the panel");
    font.Print(60, 220, "100%% literal: %s%n");
    for (auto& b : buttons) b->Draw(0);
    buttons[1]->DrawToolTip();
    sparks.Draw(0);
    cursor.Draw(0);
  });
  EXPECT_GT(BrightBounds(px).maxX, 0);

  if (const char* out = std::getenv("JIGSAW_WIDGETS_SHOT")) {
    std::vector<uint8_t> rgba(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
      rgba[i * 4] = (px[i] >> 16) & 0xFF;
      rgba[i * 4 + 1] = (px[i] >> 8) & 0xFF;
      rgba[i * 4 + 2] = px[i] & 0xFF;
      rgba[i * 4 + 3] = 0xFF;
    }
    stbi_write_png(out, kW, kH, 4, rgba.data(), kW * 4);
  }
  g_packMode = 0;
}

}  // namespace
