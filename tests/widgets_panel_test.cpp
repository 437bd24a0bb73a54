// Nine-piece panel layout and the game cursor's letterbox margins.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/jfilesys.h"
#include "engine/jmouseb.h"
#include "engine/jsprite.h"
#include "engine/jtile_map_9.h"
#include "tests/widgets_fixtures.h"

namespace {

using widgets_test::ScratchDir;

// Each code is the row (1 top to 3 bottom) times ten plus the column (1 left to 3 right), so the
// tests can compute neighbours as row * 10 + col and 10 + col.
const int kCodes[9] = {11, 12, 13, 21, 22, 23, 31, 32, 33};

// Edges in pixels; operator== lets EXPECT_EQ compare single boxes and whole maps of them.
struct Box {
  int left, top, right, bottom;
  bool operator==(const Box& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// The rectangle a piece covers: its quad placed with its hot spot at its position.
Box Covered(const JSPRITE& s) {
  // The position is where the hot spot sits, so the hot spot is subtracted: at x 300 with a hot
  // spot of 10 the piece starts at 290. Width is corner 3 minus corner 0 along x, height corner 1
  // minus corner 0 along y.
  const int l = static_cast<int>(s.pos.x) - s.GetHotSpot().x;
  const int t = static_cast<int>(s.pos.y) - s.GetHotSpot().y;
  return {l, t, l + static_cast<int>(s.Corner(3).x - s.Corner(0).x),
          t + static_cast<int>(s.Corner(1).y - s.Corner(0).y)};
}

// Writes nine white images named by their codes and points the file system at the scratch folder
// with no pack, so the panel loads them by plain file name.
class PanelTest : public ::testing::Test {
 protected:
  // Corners 20 x 20 on the left, 30 x 20 on the right; edges 8 thick; an 8 x 8 centre.
  void SetUp() override {
    // The left column is 20 wide, the right 30 and the middle 8, so an off-centre layout shows up
    // in the horizontal sums.
    const std::map<int, std::pair<int, int>> sizes = {{11, {20, 20}}, {12, {8, 20}}, {13, {30, 20}},
                                                      {21, {20, 8}},  {22, {8, 8}},  {23, {30, 8}},
                                                      {31, {20, 20}}, {32, {8, 20}}, {33, {30, 20}}};
    for (const auto& [code, wh] : sizes)
      ASSERT_TRUE(widgets_test::WritePng(dir / (std::to_string(code) + ".png"), wh.first, wh.second, 0xFFFFFFFF));
    g_fileSys.SetPack(nullptr);
    g_fileSys.SetDataFolder(dir.path().c_str());
    panel = std::make_unique<GAME::JTILE_MAP_9>("11.png", "12.png", "13.png", "21.png", "22.png", "23.png", "31.png",
                                                "32.png", "33.png");
  }

  // GetPiece is dereferenced, so it must return a piece for every code in kCodes.
  Box Piece(int code) const { return Covered(*panel->GetPiece(code)); }
  std::map<int, Box> Layout() const {
    std::map<int, Box> m;
    for (int c : kCodes) m[c] = Piece(c);
    return m;
  }
  // The outer frame is taken from the top-left piece 11 and the bottom-right piece 33 alone.
  Box Bounds() const { return {Piece(11).left, Piece(11).top, Piece(33).right, Piece(33).bottom}; }

  ScratchDir dir;
  std::unique_ptr<GAME::JTILE_MAP_9> panel;
};

TEST_F(PanelTest, SetPosCentresTheFrameAndIsRepeatable) {
  panel->SetPos(300, 200);
  const auto first = Layout();
  const Box b = Bounds();
  // A frame centred on x = 300 has left + right = 600, whatever the corner widths.
  EXPECT_EQ(b.left + b.right, 600);  // uneven corners, still centred on x
  EXPECT_EQ(b.top + b.bottom, 400);
  // A second call at the same spot must reproduce every piece exactly, with no drift.
  panel->SetPos(300, 200);
  EXPECT_EQ(Layout(), first);
}

TEST_F(PanelTest, FitSizeTilesTheFrameWithoutGaps) {
  panel->SetPos(300, 200);
  panel->FitSize(120, 60);
  // 120 x 60 centred on (300, 200): x runs 300 ± 60 and y runs 200 ± 30.
  EXPECT_EQ(Bounds(), (Box{240, 170, 360, 230}));
  // Rows and columns meet edge to edge.
  for (int row : {1, 2, 3}) {
    EXPECT_EQ(Piece(row * 10 + 1).right, Piece(row * 10 + 2).left) << row;
    EXPECT_EQ(Piece(row * 10 + 2).right, Piece(row * 10 + 3).left) << row;
  }
  for (int col : {1, 2, 3}) {
    EXPECT_EQ(Piece(10 + col).bottom, Piece(20 + col).top) << col;
    EXPECT_EQ(Piece(20 + col).bottom, Piece(30 + col).top) << col;
  }
  // Stretched pieces repeat their image texel for texel; all but the centre are pulled off the edges.
  const JSPRITE& top = *panel->GetPiece(12);
  // The top edge spans 120 - 20 - 30 = 70 pixels over an 8-pixel image, so u runs to 8.75 and the
  // image repeats.
  EXPECT_FLOAT_EQ(top.Corner(3).u, 70.0f / 8);
  EXPECT_FLOAT_EQ(top.Corner(0).u, 0.005f);
  EXPECT_FLOAT_EQ(top.Corner(1).v, 0.995f);
  const JSPRITE& centre = *panel->GetPiece(22);
  EXPECT_FLOAT_EQ(centre.Corner(0).u, 0.0f);
  // The centre is 60 - 20 - 20 = 20 high over 8 pixels, so v reaches 2.5.
  EXPECT_FLOAT_EQ(centre.Corner(2).v, 20.0f / 8);
}

TEST_F(PanelTest, SizeBelowTwoCornersGivesCornersOnly) {
  panel->SetPos(300, 200);
  // 10 x 10 is smaller than the corners alone (20 + 30 wide, 20 + 20 high), so the frame grows to
  // 50 x 40 and the edges and centre are flattened to nothing.
  panel->FitSize(10, 10);
  for (int code : {12, 21, 22, 23, 32}) {
    const Box b = Piece(code);
    EXPECT_TRUE(b.right == b.left || b.bottom == b.top) << code;
  }
  EXPECT_EQ(Piece(11).right, Piece(13).left);
  EXPECT_EQ(Piece(11).bottom, Piece(31).top);
  EXPECT_EQ(Bounds().right - Bounds().left, 50);
  EXPECT_EQ(Bounds().bottom - Bounds().top, 40);
}

TEST_F(PanelTest, DroppedPieceLeavesAGap) {
  panel->SetPos(300, 200);
  panel->FitSize(120, 60);
  const auto before = Layout();
  // Dropping clears only the texture; the piece keeps its place in the layout, and an unknown code
  // changes nothing.
  panel->DropPiece(13);
  panel->DropPiece(99);  // not a piece: nothing
  EXPECT_EQ(panel->GetPiece(13)->GetTexture(), nullptr);
  EXPECT_NE(panel->GetPiece(12)->GetTexture(), nullptr);
  panel->SetPos(300, 200);
  EXPECT_EQ(Layout(), before);
}

TEST(CursorMargins, BarsCoverExactlyTheLetterbox) {
  struct Case {
    const char* name;
    int bw, bh, ox, oy, vw, vh;
    JMARGIN_RECT left, right, top, bottom;
  } cases[] = {
      {"window", 1024, 768, 0, 0, 1024, 768, {0, 0, 0, 768}, {1024, 0, 0, 768}, {0, 0, 1024, 0}, {0, 768, 1024, 0}},
      {"wide",
       1920,
       1080,
       240,
       0,
       1440,
       1080,
       {0, 0, 240, 1080},
       {1680, 0, 240, 1080},
       {0, 0, 1920, 0},
       {0, 1080, 1920, 0}},
      // An odd leftover: the right bar is one pixel wider than the left one.
      {"odd", 1367, 768, 171, 0, 1024, 768, {0, 0, 171, 768}, {1195, 0, 172, 768}, {0, 0, 1367, 0}, {0, 768, 1367, 0}},
      {"tall",
       1024,
       1001,
       0,
       116,
       1024,
       768,
       {0, 0, 0, 1001},
       {1024, 0, 0, 1001},
       {0, 0, 1024, 116},
       {0, 884, 1024, 117}},
  };
  for (const Case& c : cases) {
    JMARGIN_RECT bars[4];
    // The bars come back in the order left, right, top, bottom. In "odd", 1367 - 1024 leaves 343
    // pixels: 171 on the left, and 172 on the right starting at 171 + 1024 = 1195. In "tall", 1001
    // - 768 leaves 233: 116 above, and 117 below starting at 884.
    JMOUSEB::MarginRects(c.bw, c.bh, c.ox, c.oy, c.vw, c.vh, bars);
    const JMARGIN_RECT expected[4] = {c.left, c.right, c.top, c.bottom};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(bars[i].x, expected[i].x) << c.name << " bar " << i;
      EXPECT_EQ(bars[i].y, expected[i].y) << c.name << " bar " << i;
      EXPECT_EQ(bars[i].w, expected[i].w) << c.name << " bar " << i;
      EXPECT_EQ(bars[i].h, expected[i].h) << c.name << " bar " << i;
    }
    // A viewport filling the whole window must yield four empty bars.
    if (std::string(c.name) == "window") {
      for (const JMARGIN_RECT& b : bars) EXPECT_TRUE(b.Empty());
    }
  }
}

}  // namespace
