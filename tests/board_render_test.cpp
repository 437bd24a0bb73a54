// The board drawn in a real window (Xvfb with Mesa's software renderer): a freshly cut puzzle with its pieces
// on the table, and one assembled halfway. Both frames are saved as PNG files for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/puzzle_pieces_steps.h"
#include "tests/png_write.h"

#include <filesystem>

#include "board/pieces_pocket.h"
#include "data/shared_assets.h"
#include "engine/asset_bracket.h"
#include "engine/jfont.h"
#include "tests/board_fixture.h"
#include "tests/gl_test_window.h"
#include "tests/shell_fixture.h"
#include "tests/test_needs.h"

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
  field->SetAspect(spec.aspect);
  // The cut preview first: the picture with its cut lines, as the difficulty panel shows it.
  field->Steps().Play().state = GAME::PUZZLE_PIECES_SYSTEM::STATE_PREVIEW;
  field->BuildCutGrid(0xffffffff, 1);
  field->LayoutBoard(0);
  const std::vector<uint32_t> preview = Shoot(*field, "board_cut_preview.png");
  const int cx = kGameWidth / 2, cy = kGameHeight / 2;
  EXPECT_NE(preview[static_cast<size_t>(cy * kGameWidth + cx)] & 0xffffff, 0x203040u);  // the picture is there
  field->Update(0, 0.0f);  // the preview's next update moves to the cut
  ASSERT_EQ(field->Play().state, GAME::PUZZLE_PIECES_SYSTEM::STATE_CUT);
  field->Update(0, 0.0f);
  ASSERT_EQ(field->Play().state, GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY);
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
  const int half = field->Rows() / 2;
  for (PUZZLE_PIECE* p : field->Pieces().grid)
    if (p->row < half) p->MoveTo(left + p->cellW / 2 + p->col * p->cellW, top + p->cellH / 2 + p->row * p->cellH);
  for (PUZZLE_PIECE* p : field->Pieces().grid)
    if (p->row < half) field->Steps().TrySnap(field->Steps().IndexOf(p));
  Settle(*field);
  EXPECT_EQ(field->Counters().regF, field->Cols() * field->Rows() - field->Cols() * half + 1);
  const std::vector<uint32_t> joined = Shoot(*field, "board_half_assembled.png");
  EXPECT_NE(cut, joined);

  // The magnifier over the joined half: drawn in the overlay, framed in its blue lines.
  ASSERT_EQ(field->ToggleMagnifier(), 1);  // the frame now goes through the target the magnifier reads
  GetGame()->GetInput()->SetMouse(300, 200);
  const std::vector<uint32_t> magnified = Shoot(*field, "board_magnifier.png");
  EXPECT_EQ(magnified[static_cast<size_t>(125 * kGameWidth + 300)] & 0xffffff, 0x1a4780u);
  EXPECT_EQ(field->ToggleMagnifier(), 0);
}

// A piece's texture holds only its visible box. Drawn as the game draws pieces (the shadow, lifted or not,
// the tinted piece and the glow), filtered or not, it must give the pixels the whole bitmap it was cropped
// from gives wherever a piece comes to rest: on whole pixels, in each of its four turns. Between pixels and
// mid-turn the smaller quad's texture coordinates round differently in the last bit, so a pixel here and
// there takes the neighbouring texel (a texel boundary falls right on its centre) or a blend one step off;
// a misplaced crop would change most of every piece.
TEST_F(BoardRender, CroppedPiecesDrawLikeTheirWholeBitmaps) {
  const CUT_SPEC spec{480, 360, 4, 0.75f, 1.0f, 1};
  auto field = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
  field->AdoptPicture(new JSPRITE(MakeArt(spec.w, spec.h)));
  field->SetOptions(spec.min, spec.distort, spec.rotation, 0);
  field->SetAspect(spec.aspect);
  field->RequestCut();
  field->Update(0, 0.0f);
  std::vector<std::unique_ptr<JSPRITE>> whole;
  for (const PUZZLE_PIECE* p : field->Pieces().grid) {
    const std::vector<uint32_t> bitmap = WholeBitmap(*p);
    JTEXTURE* t = Render()->CreateTexture(p->bitmapWidth, p->bitmapHeight);
    std::copy(bitmap.begin(), bitmap.end(), Render()->LockTexture(t));
    Render()->UnlockTexture(t);
    whole.push_back(std::make_unique<JSPRITE>(t));
    ASSERT_LT(p->sprite->GetTexture()->Width(), p->bitmapWidth);
  }
  const auto frame = [&](bool cropped, float dx, float dy, float angle) {
    EXPECT_EQ(Render()->BeginFrame(), 0);
    for (size_t k = 0; k < field->Pieces().grid.size(); ++k) {
      PUZZLE_PIECE& p = *field->Pieces().grid[k];
      JSPRITE* own = p.sprite;
      if (!cropped) p.sprite = whole[k].get();
      p.sprite->angle = angle;
      p.lift = static_cast<float>(k % 3) * 0.5f;
      p.selected = k % 4 == 1;
      const float x = 90.0f + static_cast<float>(k % 6) * 160.0f + dx,
                  y = 110.0f + static_cast<float>(k / 6) * 180.0f + dy;
      p.DrawShadowAt(x, y);
      p.DrawAt(x, y);
      p.DrawGlowAt(x, y, 0.8f);
      p.sprite = own;
    }
    EXPECT_EQ(Render()->EndFrame(), 0);
    EXPECT_EQ(Render()->BeginScreenPass(), 0);
    std::vector<uint32_t> px = Render()->ReadPixels(0, 0, kGameWidth, kGameHeight);
    EXPECT_EQ(Render()->Present(), 0);
    return px;
  };
  const struct {
    float dx, dy, angle;
    bool atRest;
  } poses[] = {{0.0f, 0.0f, 0.0f, true},         {0.0f, 0.0f, 1.570796325f, true}, {0.0f, 0.0f, 3.14159265f, true},
               {0.0f, 0.0f, 4.712388975f, true}, {0.37f, 0.61f, 0.0f, false},      {0.5f, 0.5f, 0.0f, false},
               {0.25f, 0.75f, 0.7f, false},      {0.9f, 0.1f, 2.3f, false}};
  // Through the frame target: straight into the window's flipped rows the software renderer may round one
  // filtered texel of the two texture layouts a level apart.
  Render()->KeepFrameTarget(true);
  for (uint8_t smooth : {0, 1}) {
    Render()->SetSmoothing(smooth);
    for (const auto& pose : poses) {
      SCOPED_TRACE(testing::Message() << "smoothing " << int(smooth) << " at +" << pose.dx << ",+" << pose.dy
                                      << " turned " << pose.angle);
      const std::vector<uint32_t> a = frame(true, pose.dx, pose.dy, pose.angle);
      const std::vector<uint32_t> b = frame(false, pose.dx, pose.dy, pose.angle);
      int differ = 0;
      for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
      if (pose.atRest) {
        EXPECT_EQ(differ, 0);
      } else {
        EXPECT_LT(differ, static_cast<int>(a.size() / 200));
      }
    }
  }
  Render()->SetSmoothing(0);
  Render()->KeepFrameTarget(false);
}

// A picture of the game's own data, loaded and cut as the controller starts a puzzle from the book.
TEST_F(BoardRender, APictureFromTheBook) {
  NEED_OR_SKIP(std::filesystem::exists(std::string(JIGSAW_TEST_DATA_DIR) + "/DATA/low"), "no generated data");
  UseGameData();
  SetUpGame();
  auto field = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
  {
    ASSET_BRACKET bracket(GAME_CATALOGUE::packs.low_pack);
    field->SetPuzzle("p1_05.jpg", 5, static_cast<int>(kGameWidth * 0.7), nullptr, 1, 1.0f, 0);
  }
  const float w = static_cast<float>(field->Parts().picture->GetWidth(1)),
              h = static_cast<float>(field->Parts().picture->GetHeight(1));
  field->SetAspect(std::min(w, h) / std::max(w, h));
  field->SetBackgroundColor(0xff6b8e9f);
  field->RequestCut();
  field->Update(0, 0.0f);
  ASSERT_GT(field->Pieces().grid.size(), 4u);
  for (int frame = 0; frame < 120; ++frame) field->Update(0, 0.0f);  // the pieces fly in
  field->Pieces().grid[0]->selected = field->Pieces().grid[1]->selected = 1;
  Shoot(*field, "board_book_picture.png");
}

// The pocket open with pieces in it, and a join's pop-up and flying bonus under way, on the game's own art.
TEST_F(BoardRender, PocketAndJoinEffects) {
  NEED_OR_SKIP(std::filesystem::exists(std::string(JIGSAW_TEST_DATA_DIR) + "/DATA/low"), "no generated data");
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
  const float w = static_cast<float>(field->Parts().picture->GetWidth(1)),
              h = static_cast<float>(field->Parts().picture->GetHeight(1));
  field->SetAspect(std::min(w, h) / std::max(w, h));
  field->RequestCut();
  field->Update(0, 0.0f);
  Settle(*field);
  MOUSE mouse{*field};
  mouse.Press(10, 10);  // the pocket's button lies in the table's corner
  mouse.Release();
  for (int i = 0; i < 60; ++i) mouse.Frame();
  ASSERT_TRUE(field->Parts().pocket->IsOpen());
  for (int k = 2; k < 5; ++k) {
    field->Pieces().grid[k]->inPocket = 1;
    field->Pieces().grid[k]->MoveTo(120 + 110 * (k - 2), 160 + 40 * (k - 2));
  }
  field->Pieces().grid[0]->MoveTo(700, 450);
  field->Pieces().grid[1]->MoveTo(700 + field->Pieces().grid[0]->cellW, 450);
  field->Steps().Counters().regT = 1.5f;
  field->Steps().GluePieces(field->Steps().IndexOf(field->Pieces().grid[0]),
                            field->Steps().IndexOf(field->Pieces().grid[1]));
  for (int i = 0; i < 15; ++i) mouse.Frame();
  Shoot(*field, "board_pocket_and_score.png");
  g_bigFont = nullptr;
  g_expenseFont = nullptr;
  EXPECT_EQ(field->Parts().effects.size(), 2u);
}
