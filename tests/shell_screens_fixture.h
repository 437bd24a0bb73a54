#pragma once
// The game's screens on the generated data in a 1024 x 768 window (Xvfb): the fonts, the click and the dimmer
// made as the loader makes them, input set by hand, frames drawn and read back, screenshots for a person.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <string>
#include <vector>

#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "engine/asset_bracket.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/jpaint.h"
#include "engine/jrender.h"
#include "engine/jsound.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"
#include "tests/shell_fixture.h"
#include "tests/test_needs.h"
#include "tests/widgets_fixtures.h"

namespace screens_test {

inline JFONT* LoadFont(const char* file, int spacing) {
  JFONT* font = new JFONT();
  font->Load(file, 0);
  font->spacing = spacing;
  font->SetColor(static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color));
  return font;
}

class ScreensTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    UseGameData();
    if (s_ready) return;
    JIN::ST_GAME* game = GetGame();
    if (game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product) != 0) return;
    game->SetResolution(1024, 768, 0);
    {
      ASSET_BRACKET fonts(GAME_CATALOGUE::packs.fonts_pack);
      g_font = LoadFont(GAME_CATALOGUE::fonts.font, GAME_CATALOGUE::fonts.font_space);
      g_bigFont = LoadFont(GAME_CATALOGUE::fonts.big_font, GAME_CATALOGUE::fonts.big_font_space);
    }
    {
      ASSET_BRACKET music(GAME_CATALOGUE::packs.music_pack);
      g_sndClick = game->LoadSound(GAME_CATALOGUE::sound.button_press);
    }
    {
      ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
      g_slotSprite = new JSPRITE(GAME_CATALOGUE::main_screen.white_plain);
      g_slotSprite->SetScale(1.1f, 1.1f);
    }
    JTEXTURE* white = game->GetRender()->CreateTexture(1, 1);
    JPAINT::Fill(static_cast<uint32_t>(GAME_CATALOGUE::settings.black_transluvent), white);
    g_whiteSprite = new JSPRITE(white);
    g_whiteSprite->SetQuadSize(1024.0f, 768.0f);
    g_whiteSprite->SetHotSpot(0);
    g_whiteSprite->SetPosInt(game->GetCenterX(), game->GetCenterY());
    s_ready = true;
  }

  void SetUp() override {
    NEED_OR_SKIP(s_ready, test_needs::NoDisplay("no window or OpenGL"));
    input = GetGame()->GetInput();
    Quiet();
    Step(0.0f);
  }

 public:  // the helpers, also for the cases' own lambdas
  // Input at rest, the mouse in a corner.
  void Quiet() {
    input->ResetButtons();
    for (int vk : {JVK_RETURN, JVK_ESCAPE}) input->KeyUp(vk);
    for (int i = 0; i < 3; ++i) input->Update();
    input->SetMouse(1, 1);
  }
  // The frame time the next updates see.
  static void Step(float seconds) { GetGame()->GetTimer()->SetDelta(seconds); }

  // A key pressed this pass; the next Age makes it held.
  void PressKey(int vk) { input->KeyDown(vk); }
  // After an update pass.
  void Age() { input->Update(); }

  // A left click on (x, y) spread over the passes a real click takes: press, then release. Runs `update`
  // once per pass and returns the results.
  template <class UPDATE>
  std::vector<int> Click(int x, int y, UPDATE update) {
    std::vector<int> results;
    input->SetMouse(x, y);
    results.push_back(update());
    Age();
    input->SetLeftButton(1);
    results.push_back(update());
    Age();
    input->SetLeftButton(0);
    results.push_back(update());
    Age();
    return results;
  }

  // Copies of the click sound playing now (each answer should start exactly one).
  static int ClicksPlaying() { return Mix_Playing(-1); }
  static void SilenceClicks() { Mix_HaltChannel(-1); }

  // One frame of `draw` in the screen pass; the back buffer's pixels, at the game's size.
  template <class DRAW>
  std::vector<uint32_t> Frame(DRAW draw) {
    JRENDER* render = GetGame()->GetRender();
    int begin = render->BeginFrame();
    for (int tries = 0; begin != 0 && tries < 3; ++tries) begin = render->BeginFrame();
    EXPECT_EQ(begin, 0);
    render->EndFrame();
    EXPECT_EQ(render->BeginScreenPass(), 0);
    draw();
    std::vector<uint32_t> pixels = render->ReadPixels(0, 0, GetGame()->GetWidth(), GetGame()->GetHeight());
    render->Present();
    return pixels;
  }

  // A screenshot of a frame at the game's size next to the data folder, for a person to look at.
  static void SaveShot(const std::vector<uint32_t>& argb, const std::string& name) {
    const int w = GetGame()->GetWidth(), h = GetGame()->GetHeight();
    std::vector<uint8_t> rgb(argb.size() * 3);
    for (size_t i = 0; i < argb.size(); ++i) {
      rgb[i * 3] = (argb[i] >> 16) & 0xFF;
      rgb[i * 3 + 1] = (argb[i] >> 8) & 0xFF;
      rgb[i * 3 + 2] = argb[i] & 0xFF;
    }
    const std::string path = std::string(JIGSAW_TEST_DATA_DIR "/../") + name;
    stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3);
  }

  static inline bool s_ready = false;
  JINPUT* input = nullptr;
};

}  // namespace screens_test
