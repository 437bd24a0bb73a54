// The board drawn in a real window (Xvfb with Mesa's software renderer): a freshly cut puzzle with its pieces
// on the table, and one assembled halfway. Both frames are saved as PNG files for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <filesystem>

#include "board/pieces_pocket.h"
#include "data/shared_assets.h"
#include "engine/asset_bracket.h"
#include "engine/jfont.h"
#include "tests/board_fixture.h"
#include "tests/gl_test_window.h"
#include "tests/shell_fixture.h"

using namespace board_test;

namespace {

// The PNGs go where the test started, also after a test moved into the data folder.
const std::string kOut = std::filesystem::current_path().string() + "/";

// A picture worth looking at: rings and stripes in changing colours, so each piece shows where it belongs.
JTEXTURE* MakeArt(int w, int h) {
  JTEXTURE* t = Render()->CreateTexture(w, h);
  uint32_t* p = Render()->LockTexture(t);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = x - w * 0.4f, dy = y - h * 0.55f;
      const float ring = 0.5f + 0.5f * std::sin(std::sqrt(dx * dx + dy * dy) * 0.08f);
      const float stripe = 0.5f + 0.5f * std::sin((x + 2 * y) * 0.03f);
      const uint32_t r = static_cast<uint32_t>(255 * ring);
      const uint32_t g = static_cast<uint32_t>(255 * (0.3f + 0.7f * stripe * (1 - ring)));
      const uint32_t b = static_cast<uint32_t>(255.0f * x / w);
      p[y * w + x] = 0xff000000u | (r << 16) | (g << 8) | b;
    }
  Render()->UnlockTexture(t);
  return t;
}

class BoardRender : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(gl_test::OpenWindow(kGameWidth, kGameHeight, "board render test"), nullptr);
    SetUpGame();
    Render()->SetClearColor(0xFF203040);
  }

  // One frame of the field; the back buffer after the screen pass, saved as a PNG.
  std::vector<uint32_t> Shoot(GAME::PUZZLE_PIECES_SYSTEM& field, const std::string& png) {
    EXPECT_EQ(Render()->BeginFrame(), 0);
    field.Draw(0);
    EXPECT_EQ(Render()->EndFrame(), 0);
    EXPECT_EQ(Render()->BeginScreenPass(), 0);
    field.DrawOverlay();
    const int w = Render()->GetBackBufferWidth(), h = Render()->GetBackBufferHeight();
    std::vector<uint32_t> px = Render()->ReadPixels(0, 0, w, h);
    EXPECT_EQ(Render()->Present(), 0);
    std::vector<unsigned char> rgb(static_cast<size_t>(w * h * 3));
    for (int i = 0; i < w * h; ++i) {
      rgb[i * 3 + 0] = static_cast<unsigned char>(px[i] >> 16);
      rgb[i * 3 + 1] = static_cast<unsigned char>(px[i] >> 8);
      rgb[i * 3 + 2] = static_cast<unsigned char>(px[i]);
    }
    stbi_write_png((kOut + png).c_str(), w, h, 3, rgb.data(), w * 3);
    return px;
  }
};

}  // namespace

TEST_F(BoardRender, FreshCutAndHalfAssembled) {
  const CUT_SPEC spec{480, 360, 4, 0.75f, 1.0f, 0};
  auto field = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
  auto* picture = new JSPRITE(MakeArt(spec.w, spec.h));
  field->AdoptPicture(picture);
  field->SetOptions(spec.min, spec.distort, spec.rotation, 0);
  field->aspect = spec.aspect;
  // The cut preview first: the picture with its cut lines, as the difficulty panel shows it.
  field->state = GAME::PUZZLE_PIECES_SYSTEM::STATE_PREVIEW;
  field->BuildCutGrid(0xffffffff, 1);
  field->LayoutBoard(0);
  const std::vector<uint32_t> preview = Shoot(*field, "board_cut_preview.png");
  const int cx = kGameWidth / 2, cy = kGameHeight / 2;
  EXPECT_NE(preview[static_cast<size_t>(cy * kGameWidth + cx)] & 0xffffff, 0x203040u);  // the picture is there
  field->Update(0, 0.0f);  // the preview's next update moves to the cut
  ASSERT_EQ(field->state, GAME::PUZZLE_PIECES_SYSTEM::STATE_CUT);
  field->Update(0, 0.0f);
  ASSERT_EQ(field->state, GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY);
  Settle(*field);
  const std::vector<uint32_t> cut = Shoot(*field, "board_fresh_cut.png");
  // The table cloth covers the play rectangle only: the bars the controller draws round it stay in view.
  const auto at = [&cut](int x, int y) { return cut[static_cast<size_t>(y * kGameWidth + x)] & 0xffffff; };
  EXPECT_EQ(at(10, cy), 0x203040u);
  EXPECT_EQ(at(kGameWidth - 10, cy), 0x203040u);
  EXPECT_EQ(at(cx, 10), 0x203040u);
  EXPECT_NE(at(60, kGameHeight - 60), 0x203040u);

  // Half the rows on their solved places, joined by the game's own snapping.
  const int left = 150, top = 100;
  const int half = field->rows / 2;
  for (PUZZLE_PIECE* p : field->grid)
    if (p->row < half) p->MoveTo(left + p->cellW / 2 + p->col * p->cellW, top + p->cellH / 2 + p->row * p->cellH);
  for (PUZZLE_PIECE* p : field->grid)
    if (p->row < half) field->TrySnap(field->IndexOf(p));
  Settle(*field);
  EXPECT_EQ(field->regF, field->cols * field->rows - field->cols * half + 1);
  const std::vector<uint32_t> joined = Shoot(*field, "board_half_assembled.png");
  EXPECT_NE(cut, joined);

  // The magnifier over the joined half: drawn in the overlay, framed in its blue lines.
  field->magnifierOn = 1;
  GetGame()->GetInput()->SetMouse(300, 200);
  const std::vector<uint32_t> magnified = Shoot(*field, "board_magnifier.png");
  EXPECT_EQ(magnified[static_cast<size_t>(125 * kGameWidth + 300)] & 0xffffff, 0x1a4780u);
  field->magnifierOn = 0;
}

// A picture of the game's own data, loaded and cut as the controller starts a puzzle from the book.
TEST_F(BoardRender, APictureFromTheBook) {
  if (!std::filesystem::exists(std::string(JIGSAW_TEST_DATA_DIR) + "/DATA/low")) GTEST_SKIP() << "no generated data";
  UseGameData();
  SetUpGame();
  auto field = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
  {
    ASSET_BRACKET bracket(GAME_CATALOGUE::packs.low_pack);
    field->SetPuzzle("p1_05.jpg", 5, static_cast<int>(kGameWidth * 0.7), nullptr, 1, 1.0f, 0);
  }
  const float w = static_cast<float>(field->picture->GetWidth(1)), h = static_cast<float>(field->picture->GetHeight(1));
  field->aspect = std::min(w, h) / std::max(w, h);
  field->SetBackgroundColor(0xff6b8e9f);
  field->state = GAME::PUZZLE_PIECES_SYSTEM::STATE_CUT;
  field->Update(0, 0.0f);
  ASSERT_GT(field->grid.size(), 4u);
  for (int frame = 0; frame < 120; ++frame) field->Update(0, 0.0f);  // the pieces fly in
  field->grid[0]->selected = field->grid[1]->selected = 1;
  Shoot(*field, "board_book_picture.png");
}

// The pocket open with pieces in it, and a join's pop-up and flying bonus under way, on the game's own art.
TEST_F(BoardRender, PocketAndJoinEffects) {
  if (!std::filesystem::exists(std::string(JIGSAW_TEST_DATA_DIR) + "/DATA/low")) GTEST_SKIP() << "no generated data";
  UseGameData();
  SetUpGame();
  JFONT big, expense;
  {
    ASSET_BRACKET fonts(GAME_CATALOGUE::packs.fonts_pack);
    big.Load(GAME_CATALOGUE::fonts.big_font, 0);
    expense.Load(GAME_CATALOGUE::fonts.font_expense, 0);
  }
  big.spacing = GAME_CATALOGUE::fonts.big_font_space;
  expense.spacing = GAME_CATALOGUE::fonts.font_expense_space;
  g_bigFont = &big;
  g_expenseFont = &expense;
  auto field = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
  {
    ASSET_BRACKET bracket(GAME_CATALOGUE::packs.low_pack);
    field->SetPuzzle("p1_05.jpg", 5, static_cast<int>(kGameWidth * 0.7), nullptr, 0, 1.0f, 0);
  }
  const float w = static_cast<float>(field->picture->GetWidth(1)), h = static_cast<float>(field->picture->GetHeight(1));
  field->aspect = std::min(w, h) / std::max(w, h);
  field->state = GAME::PUZZLE_PIECES_SYSTEM::STATE_CUT;
  field->Update(0, 0.0f);
  Settle(*field);
  MOUSE mouse{*field};
  mouse.Press(10, 10);  // the pocket's button lies in the table's corner
  mouse.Release();
  for (int i = 0; i < 60; ++i) mouse.Frame();
  ASSERT_TRUE(field->pocket->IsOpen());
  for (int k = 2; k < 5; ++k) {
    field->grid[k]->inPocket = 1;
    field->grid[k]->MoveTo(120 + 110 * (k - 2), 160 + 40 * (k - 2));
  }
  field->grid[0]->MoveTo(700, 450);
  field->grid[1]->MoveTo(700 + field->grid[0]->cellW, 450);
  field->regT = 1.5f;
  field->GluePieces(field->IndexOf(field->grid[0]), field->IndexOf(field->grid[1]));
  for (int i = 0; i < 15; ++i) mouse.Frame();
  Shoot(*field, "board_pocket_and_score.png");
  g_bigFont = nullptr;
  g_expenseFont = nullptr;
  EXPECT_EQ(field->effects.size(), 2u);
}
