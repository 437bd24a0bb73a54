// Pixel painting: lines, brightening, the point-in-polygon test, the jigsaw edge and the flood-fill cut.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/jpaint.h"
#include "engine/jrender.h"

namespace {

using Pixels = std::vector<uint32_t>;

std::vector<std::pair<int, int>> Written(const Pixels& px, int w) {
  std::vector<std::pair<int, int>> out;
  for (size_t i = 0; i < px.size(); ++i)
    if (px[i]) out.emplace_back(int(i) % w, int(i) / w);
  return out;
}

TEST(PaintLine, StopsOneShortOnTheLongerAxis) {
  Pixels px(8 * 4, 0);
  JPAINT::Line(0, 0, 3, 0, 8, 4, px.data(), 1);
  EXPECT_EQ(Written(px, 8), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}}));

  Pixels px2(8 * 4, 0);
  JPAINT::Line(0, 0, 3, 1, 8, 4, px2.data(), 1);  // y never advances
  EXPECT_EQ(Written(px2, 8), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}}));

  // Writes outside the buffer are dropped on every side.
  Pixels small(4 * 3 + 2, 0xABCDEF01);
  small.assign(4 * 3, 0);
  small.push_back(0xABCDEF01);  // guard words after the buffer
  small.push_back(0xABCDEF01);
  JPAINT::Line(-5, -5, 10, 10, 4, 3, small.data(), 7);
  JPAINT::Line(3, 0, 3, 9, 4, 3, small.data(), 7);
  EXPECT_EQ(small[12], 0xABCDEF01u);
  EXPECT_EQ(small[13], 0xABCDEF01u);
}

TEST(PaintBrighten, ClampsAndSkipsTransparentAndOutsidePixels) {
  struct CASE {
    uint32_t before;
    int amount;
    uint32_t after;
  };
  const CASE cases[] = {
      {0xFF10F0F0, 0, 0xFF10F0F0},    // amount 0 changes nothing
      {0x00F0F0F0, 30, 0x00F0F0F0},   // alpha 0 is left alone
      {0x80F01414, 30, 0x80FF3232},   // 240 + 30 clamps to 255, alpha kept
      {0xFF14F001, -30, 0xFF00D200},  // 20 - 30 clamps to 0
  };
  for (const CASE& c : cases) {
    uint32_t p = c.before;
    JPAINT::Brighten(0, 0, &p, 1, 1, c.amount);
    EXPECT_EQ(p, c.after) << std::hex << c.before;
  }
  // Rows outside the height are never touched.
  uint32_t two[3] = {0xFF000000, 0xFF000000, 0xFF000000};
  JPAINT::Brighten(0, 2, two, 1, 2, 50);
  JPAINT::Brighten(1, 0, two, 1, 2, 50);
  JPAINT::Brighten(0, -1, two, 1, 2, 50);
  EXPECT_EQ(two[2], 0xFF000000u);
  EXPECT_EQ(two[1], 0xFF000000u);
}

TEST(PaintPolygon, EvenOddWithHalfOpenEdges) {
  // A 10 x 10 square at the origin, placed at (100, 200).
  const JST::VEC2I square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  JPAINT::POINT_LIST outline;
  JPAINT::MakePointList(square, outline, 4);
  ASSERT_NE(outline.head, nullptr);
  EXPECT_EQ(outline.head->index, 3);  // the list holds the points in reverse
  struct CASE {
    int x, y, inside;
  };
  const CASE cases[] = {
      {105, 205, 1}, {95, 205, 0}, {115, 205, 0}, {105, 200, 0},  // on the top edge: y' <= y is half-open, not inside
      {105, 210, 1},                                              // on the bottom edge: counted
      {100, 205, 0},  // on the left edge: the crossing must be left of the point
      {110, 205, 1},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(JPAINT::PointInPolygon(outline, 100, 200, c.x, c.y), c.inside) << c.x << "," << c.y;
  JPAINT::POINT_LIST empty;
  EXPECT_EQ(JPAINT::PointInPolygon(empty, 0, 0, 0, 0), 0);
}

TEST(PaintCurve, LastSegmentReachesTheEnd) {
  // A straight "curve": its 100 lines chain from start to end; the end pixel is the last line's stop.
  Pixels px(64 * 4, 0);
  JPAINT::DrawBezier2(0, 1, 30, 1, 60, 1, 64, 4, px.data(), 1);
  EXPECT_EQ(px[1 * 64 + 0], 1u);
  EXPECT_EQ(px[1 * 64 + 59], 1u);  // up to one short of x = 60
  EXPECT_EQ(px[1 * 64 + 60], 0u);
}

TEST(PaintEdge, NeverPaintsOverZero) {
  // Background 0 everywhere but one band: the dotted inner curve may only recolour the band.
  const int w = 120, h = 60;
  Pixels px(w * h, 0);
  for (int x = 0; x < w; ++x) px[30 * w + x] = 0x11111111;
  const JST::VEC2I p[7] = {{30, 30}, {45, 30}, {50, 10}, {60, 5}, {70, 10}, {75, 30}, {90, 30}};
  Pixels before = px;
  JPAINT::DrawPieceEdge(0, 30, 119, 30, p, w, h, px.data(), 0xFF000000, 1);
  // Only the straight and the first/last pieces are lines; everything else stayed as it was or got the colour
  // where a non-zero pixel stood. Check the middle curve region (rows 5..25, x 48..72) was untouched.
  for (int y = 5; y < 26; ++y)
    for (int x = 48; x < 73; ++x) EXPECT_EQ(px[y * w + x], before[y * w + x]) << x << "," << y;
  // And the band under the edge got painted.
  int painted = 0;
  for (int x = 0; x < w; ++x) painted += px[30 * w + x] == 0xFF000000;
  EXPECT_GT(painted, 50);
}

// The cut on a small fixture: a 12 x 10 picture with a closed square outline drawn into the mask.
TEST(PaintCutPiece, FillsInsideKeepsColoursAndStaysInTheBuffer) {
  JRENDER r;
  const int W = 12, H = 10;
  JTEXTURE* picture = r.CreateTexture(W, H);
  JTEXTURE* mask = r.CreateTexture(W, H);
  // Piece of 6 x 6 centred at (5, 5): picture x 2..7, y 2..7.
  JTEXTURE* piece = r.CreateTexture(6, 6);
  uint32_t* P = r.LockTexture(picture);
  for (int i = 0; i < W * H; ++i) P[i] = 0xFF000000u | uint32_t(i);
  r.UnlockTexture(picture);
  uint32_t* M = r.LockTexture(mask);
  for (int i = 0; i < W * H; ++i) M[i] = 0xFFFFFFFF;
  // Outline: the square x 2..7, y 2..7 border (alpha 0).
  for (int k = 2; k <= 7; ++k) {
    M[2 * W + k] = M[7 * W + k] = M[k * W + 2] = M[k * W + 7] = 0x00FFFFFF;
  }
  // A stray outline pixel outside the piece bitmap, reachable from nowhere inside: never written.
  r.UnlockTexture(mask);

  JPAINT::CutPiece(4, 4, picture, piece, mask, 6, 6, 5, 5);

  const uint32_t* O = piece->Pixels();
  const uint32_t* Pa = picture->Pixels();
  for (int py = 0; py < 6; ++py) {
    for (int px = 0; px < 6; ++px) {
      const int x = px + 2, y = py + 2;
      const uint32_t src = 0xFF000000u | uint32_t(y * W + x);
      // The corners too: diagonal to the region, they are outline, or no piece would hold them.
      const bool outline = x == 2 || x == 7 || y == 2 || y == 7;
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      if (outline) {
        EXPECT_EQ(O[py * 6 + px], src & 0x00FFFFFFu);  // outline: colour kept, alpha 0
        EXPECT_EQ(Pa[y * W + x], src);                 // not taken
      } else {
        EXPECT_EQ(O[py * 6 + px], src);      // inside: colour, alpha 255
        EXPECT_EQ(Pa[y * W + x] >> 24, 0u);  // taken from the working copy
      }
    }
  }
  // Nothing outside the square was taken, and the mask's border is closed.
  EXPECT_EQ(Pa[0 * W + 0] >> 24, 0xFFu);
  EXPECT_EQ(Pa[9 * W + 11] >> 24, 0xFFu);
  EXPECT_EQ(mask->Pixels()[5 * W + 11] >> 24, 0u);
  EXPECT_EQ(mask->Pixels()[4 * W + 4] >> 24, 0xFFu);
  // All three textures are unlocked again.
  EXPECT_FALSE(picture->IsLocked());
  EXPECT_FALSE(piece->IsLocked());
  EXPECT_FALSE(mask->IsLocked());
}

TEST(PaintCutPiece, OutlineOutsideThePieceBitmapIsNotWritten) {
  // The outline the fill meets lies partly outside the piece bitmap (a piece smaller than its cell): the
  // unchecked write of the outline branch would land outside the piece texture; ASan catches it.
  JRENDER r;
  const int W = 16, H = 16;
  JTEXTURE* picture = r.CreateTexture(W, H);
  JTEXTURE* mask = r.CreateTexture(W, H);
  JTEXTURE* piece = r.CreateTexture(4, 4);  // bitmap x 6..9, y 6..9
  uint32_t* P = r.LockTexture(picture);
  for (int i = 0; i < W * H; ++i) P[i] = 0xFF123456;
  r.UnlockTexture(picture);
  uint32_t* M = r.LockTexture(mask);
  for (int i = 0; i < W * H; ++i) M[i] = 0xFFFFFFFF;
  // The outline hugs the bitmap one pixel outside it, so the fill meets it at x, y = 5 and 10.
  for (int k = 5; k <= 10; ++k) M[5 * W + k] = M[10 * W + k] = M[k * W + 5] = M[k * W + 10] = 0;
  r.UnlockTexture(mask);
  JPAINT::CutPiece(8, 8, picture, piece, mask, 4, 4, 8, 8);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(piece->Pixels()[i], 0xFF123456u) << i;
}

TEST(PaintCutPiece, FrontierLargerThanTwoThousandPoints) {
  // A 1200 x 1200 open picture: the fill front grows past 2000 points and must not be lost.
  JRENDER r;
  const int S = 1200;
  JTEXTURE* picture = r.CreateTexture(S, S);
  JTEXTURE* mask = r.CreateTexture(S, S);
  JTEXTURE* piece = r.CreateTexture(S, S);
  JPAINT::Fill(0xFF00FF00, picture);
  JPAINT::Fill(0xFFFFFFFF, mask);
  JPAINT::CutPiece(S / 2, S / 2, picture, piece, mask, S, S, S / 2, S / 2);
  // Everything inside the closed border is taken.
  EXPECT_EQ(piece->Pixels()[1 * S + 1], 0xFF00FF00u);
  EXPECT_EQ(piece->Pixels()[(S - 2) * S + (S - 2)], 0xFF00FF00u);
  EXPECT_EQ(piece->Pixels()[1], 0x0000FF00u);  // the border: outline, alpha 0
}

}  // namespace
