// The widgets drawn from the game's generated images in a real window (Xvfb with Mesa's software renderer),
// saved as PNG files for a person to look at: the check box in every state, sliders at a few percents, a
// scroll bar, the player list with a selection and the name dialog with its text and caret.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/jbuttonchk.h"
#include "engine/jdialogedit.h"
#include "engine/jfont.h"
#include "engine/jlistbox.h"
#include "engine/jslider.h"
#include "engine/jslider_e.h"
#include "tests/gl_test_window.h"
#include "tests/shell_fixture.h"
#include "tests/test_needs.h"
#include "tests/widgets_fixtures.h"

namespace {

// The PNGs go where the test started (the data folder becomes the current folder).
const std::string kOut = std::filesystem::current_path().string() + "/";
constexpr int kWidth = 1024, kHeight = 768;

class WidgetsLook : public ::testing::Test {
 protected:
  void SetUp() override {
    NEED_OR_SKIP(std::filesystem::exists(std::string(JIGSAW_TEST_DATA_DIR) + "/DATA/gui"), "no generated data");
    render = gl_test::OpenWindow(kWidth, kHeight, "widgets look test");
    ASSERT_NE(render, nullptr);
    UseGameData();
    GetGame()->SetResolution(kWidth, kHeight, 0);
    render->SetClearColor(0xFF3B5D4A);
    {
      ASSET_BRACKET fonts(GAME_CATALOGUE::packs.fonts_pack);
      font.Load(GAME_CATALOGUE::fonts.font, 0);
      bigFont.Load(GAME_CATALOGUE::fonts.big_font, 0);
    }
    font.spacing = GAME_CATALOGUE::fonts.font_space;
    bigFont.spacing = GAME_CATALOGUE::fonts.big_font_space;
    gui = std::make_unique<ASSET_BRACKET>(GAME_CATALOGUE::packs.gui_pack);
    panel = std::make_unique<JSPRITE>(GAME_CATALOGUE::gui.window);
    panel->pos = JST::VEC2(kWidth / 2.0f, kHeight / 2.0f);
  }

  uint32_t MainColour() const { return static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color); }

  void Label(int x, int y, const char* text) {
    font.SetColor(MainColour());
    font.align = 7;
    font.Print(x, y, text);
  }

  // One frame: the window panel, then what draw draws; the back buffer saved as a PNG and returned.
  std::vector<uint32_t> Shoot(const std::string& png, const std::function<void()>& draw) {
    EXPECT_EQ(render->BeginFrame(), 0);
    panel->Draw(0);
    draw();
    EXPECT_EQ(render->EndFrame(), 0);
    EXPECT_EQ(render->BeginScreenPass(), 0);
    const int w = render->GetBackBufferWidth(), h = render->GetBackBufferHeight();
    std::vector<uint32_t> px = render->ReadPixels(0, 0, w, h);
    EXPECT_EQ(render->Present(), 0);
    std::vector<unsigned char> rgb(static_cast<size_t>(w * h * 3));
    for (int i = 0; i < w * h; ++i) {
      rgb[i * 3 + 0] = static_cast<unsigned char>(px[i] >> 16);
      rgb[i * 3 + 1] = static_cast<unsigned char>(px[i] >> 8);
      rgb[i * 3 + 2] = static_cast<unsigned char>(px[i]);
    }
    stbi_write_png((kOut + png).c_str(), w, h, 3, rgb.data(), w * 3);
    return px;
  }

  JRENDER* render = nullptr;
  JFONT font, bigFont;
  std::unique_ptr<ASSET_BRACKET> gui;
  std::unique_ptr<JSPRITE> panel;
};

TEST_F(WidgetsLook, CheckBoxesAndSliders) {
  // The four states of the check box: box always drawn (unchecked, checked), tick alone (unchecked, checked).
  std::vector<std::unique_ptr<JBUTTONCHK>> boxes;
  for (int i = 0; i < 4; ++i) {
    boxes.push_back(std::make_unique<JBUTTONCHK>(GAME_CATALOGUE::gui.check_box));
    boxes.back()->pos = JST::VEC2(400.0f + 70 * i, 160);
    boxes.back()->boxAlwaysDrawn = i < 2 ? 1 : 0;
    boxes.back()->SetChecked(i % 2 == 1);
  }
  const char* strip = GAME_CATALOGUE::gui.slider;
  std::vector<std::unique_ptr<JIN::JSLIDER_E>> sliders;
  const float percents[] = {0, 35, 100};
  for (int i = 0; i < 3; ++i) {
    sliders.push_back(
        std::make_unique<JIN::JSLIDER_E>(strip, GAME_CATALOGUE::gui.slider_minus, GAME_CATALOGUE::gui.slider_plus));
    sliders.back()->SetLength(340);
    sliders.back()->SetPos(400, 240.0f + 60 * i);
    sliders.back()->SetPercent(percents[i]);
  }
  JIN::JSLIDER plain(strip);
  plain.SetLength(340);
  plain.SetPos(400, 440);
  plain.SetPercent(60);
  JVSLIDER_E bar(strip, GAME_CATALOGUE::gui.slider_minus, GAME_CATALOGUE::gui.slider_plus);
  bar.SetRange(0, 6);
  bar.SetLength(300);
  bar.SetPos(840, 190);
  bar.SetValue(2);
  JVSLIDER_E emptyBar(strip, GAME_CATALOGUE::gui.slider_minus, GAME_CATALOGUE::gui.slider_plus);
  emptyBar.SetRange(0, 0);  // a list that fits: not drawn
  emptyBar.SetPos(900, 190);

  const std::vector<uint32_t> px = Shoot("widgets_check_and_sliders.png", [&] {
    Label(150, 160, "Check boxes");
    for (auto& b : boxes) b->Draw(0);
    const char* names[] = {"Music 0%", "Sound 35%", "Pieces 100%"};
    for (int i = 0; i < 3; ++i) {
      Label(150, 240 + 60 * i, names[i]);
      sliders[i]->Draw(0);
    }
    Label(150, 440, "Plain 60%");
    plain.Draw(0);
    bar.Draw(0);
    emptyBar.Draw(0);
  });
  const auto at = [&px](int x, int y) { return px[static_cast<size_t>(y * kWidth + x)] & 0xFFFFFF; };
  const std::vector<uint32_t> plainPanel = Shoot("widgets_panel_only.png", [] {});
  const auto panelAt = [&plainPanel](int x, int y) {
    return plainPanel[static_cast<size_t>(y * kWidth + x)] & 0xFFFFFF;
  };
  // Each widget covers the panel where it stands; the empty scroll bar leaves it alone.
  EXPECT_NE(at(400, 160), panelAt(400, 160));
  EXPECT_NE(at(400 + 36, 240), panelAt(400 + 36, 240));
  EXPECT_NE(at(840, 250), panelAt(840, 250));
  for (int y = 170; y < 500; y += 10) EXPECT_EQ(at(900, y), panelAt(900, y)) << y;
}

TEST_F(WidgetsLook, PlayerListWithScrollBarAndSelection) {
  JLISTBOX list(GAME_CATALOGUE::window_change_player.list_back, GAME_CATALOGUE::window_change_player.item,
                GAME_CATALOGUE::gui.slider, GAME_CATALOGUE::gui.slider_minus, GAME_CATALOGUE::gui.slider_plus);
  list.textColor = MainColour();
  list.SetSize(420, 420);
  list.SetPos(kWidth / 2.0f - 250, kHeight / 2.0f - 230);
  for (const char* name : {"Anna", "Bob", "%s%n%d 100%", "Grandpa Joe", "Lucy", "Max", "Sophie", "Theo"})
    list.AddItem(&font, name);
  list.Update(0, 0.0f);
  list.ScrollBar().SetValue(1);
  list.Update(0, 0.0f);
  widgets_test::MouseScript mouse;  // a press on the fifth screen row selects it
  mouse.Pass(static_cast<int>(list.pos.x) + 200, static_cast<int>(list.pos.y) + 70 * 4 + 35, widgets_test::PRESS,
             [&] { return list.Update(0, 0.0f); });
  ASSERT_EQ(list.GetSelectedText(), "%s%n%d 100%");
  const std::vector<uint32_t> px = Shoot("widgets_player_list.png", [&] { list.Draw(0); });

  // The row's text is drawn glyph for glyph as written: the same pixels as the text drawn by itself.
  const int rowTop = static_cast<int>(list.pos.y) + 70 * 4, nameX = static_cast<int>(list.pos.x) + list.nameX;
  JSPRITE highlight(GAME_CATALOGUE::window_change_player.item);
  JSPRITE back(GAME_CATALOGUE::window_change_player.list_back);
  back.SetHotSpot(1);
  back.SetPosInt(static_cast<int>(list.pos.x), static_cast<int>(list.pos.y));
  const std::vector<uint32_t> alone = Shoot("widgets_player_list_row.png", [&] {
    back.Draw(0);
    highlight.DrawAt(list.pos.x + list.highlightX, static_cast<float>(rowTop + list.highlightY));
    font.align = 7;
    font.SetColor(MainColour());
    font.DrawText(nameX, rowTop + list.textY, "%s%n%d 100%");
  });
  int differing = 0;
  for (int y = rowTop + 5; y < rowTop + 65; ++y)
    for (int x = nameX; x < nameX + 300; ++x)
      differing += px[static_cast<size_t>(y * kWidth + x)] != alone[static_cast<size_t>(y * kWidth + x)];
  EXPECT_EQ(differing, 0);
}

TEST_F(WidgetsLook, NameDialogWithTextAndCaret) {
  GetGame()->GetTimer()->SetDelta(0.0f);  // the caret stays in its shown half
  JIN::JDIALOGEDIT_LOOK look;
  look.panelImage = GAME_CATALOGUE::gui.window_mini;
  look.okImage = GAME_CATALOGUE::gui.ok_button;
  look.cancelImage = GAME_CATALOGUE::gui.cancel_button;
  look.boxImage = GAME_CATALOGUE::window_change_player.edit_box;
  look.font = &font;
  look.headerFont = &bigFont;
  look.header = GAME_CATALOGUE::texts.profiles_dlg_enter_header;
  look.prompt = GAME_CATALOGUE::texts.profiles_dlg_enter;
  look.textColor = MainColour();
  JIN::JDIALOGEDIT dialog(look);
  JINPUT* in = GetGame()->GetInput();
  for (wchar_t c : std::wstring(L"Ren\u00e9e")) {
    in->KeyDown(0xBF, c);
    dialog.Update(0, 0.0f);
    in->KeyUp(0xBF);
    in->Update();
  }
  ASSERT_EQ(dialog.TextBox().GetText(), L"Ren\u00e9e");
  ASSERT_TRUE(dialog.TextBox().IsCaretShown());
  const std::vector<uint32_t> px = Shoot("widgets_name_dialog.png", [&] { dialog.Draw(0); });
  const std::vector<uint32_t> plain = Shoot("widgets_panel_only.png", [] {});
  // Something is drawn in the box's text cells and at the caret.
  const JTEXTBOX& box = dialog.TextBox();
  const int cy = static_cast<int>(box.GetY() + box.GetHeight() / 2);
  auto inked = [&](int x0, int x1) {
    for (int y = cy - 8; y < cy + 8; ++y)
      for (int x = x0; x < x1; ++x)
        if ((px[static_cast<size_t>(y * kWidth + x)] & 0xFF) < 0x90) return true;  // dark ink on the light box
    return false;
  };
  const int first = static_cast<int>(box.GetX()) + 20, pitch = box.GetPitch();
  EXPECT_TRUE(inked(first, first + pitch));
  EXPECT_TRUE(inked(first + pitch * 5 - 4, first + pitch * 5 + 4));  // the caret behind the fifth letter
  EXPECT_FALSE(inked(first + pitch * 7, first + pitch * 9));
}

}  // namespace
