// The cut: grid, lattice, edges and contours; the pieces cut out of a picture; the deal. The cut must be the
// same to the bit for the same picture size, piece count and deformation: saved puzzles are re-cut on load.

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "board/cut_layout.h"
#include "board/piece_cutter.h"
#include "board/puzzle_pieces_steps.h"
#include "engine/jpaint.h"
#include "engine/jrandom.h"
#include "tests/board_cut_reference.h"
#include "tests/board_fixture.h"

using namespace board_test;
using GAME::CUT_LAYOUT;
using GAME::CUT_POINT;

namespace {

struct LAYOUT_CASE {
  int w, h, min;
  float aspect, distort;
};

const LAYOUT_CASE kLayouts[] = {
    {800, 600, 3, 0.75f, 0.0f},      {800, 600, 6, 0.75f, 1.0f}, {600, 800, 4, 0.75f, 0.5f},
    {1920, 1080, 15, 0.5625f, 1.0f}, {300, 300, 3, 0.3f, 1.0f},  {500, 500, 2, 1.0f, 3.0f},
};

CUT_LAYOUT Layout(const LAYOUT_CASE& c) {
  CUT_LAYOUT l;
  l.Min = c.min;
  l.aspect = c.aspect;
  l.distort = c.distort;
  EXPECT_TRUE(l.Compute(c.w, c.h));
  return l;
}

CUT_POINT Abs(const CUT_LAYOUT& l, int col, int row, int k) {
  const CUT_POINT c = l.CellCentre(col, row);
  const CUT_POINT p = l.Contour(col, row)[k];
  return {p.x + c.x, p.y + c.y};
}

}  // namespace

TEST(BoardCutLayout, GridFollowsMinAndAspect) {
  struct {
    int w, h, min;
    float aspect;
    int cols, rows, cellW, cellH;
  } cases[] = {
      {800, 600, 6, 0.75f, 8, 6, 100, 100},  // landscape: Min rows
      {600, 800, 6, 0.75f, 6, 8, 100, 100},  // portrait: Min columns
      {500, 500, 2, 1.0f, 2, 2, 250, 250},   // the smallest grid: one inner line each way
      {1000, 333, 3, 0.333f, 9, 3, 111, 111},
  };
  for (const auto& c : cases) {
    CUT_LAYOUT l;
    l.Min = c.min;
    l.aspect = c.aspect;
    ASSERT_TRUE(l.Compute(c.w, c.h));
    EXPECT_EQ(l.cols, c.cols) << c.w << "x" << c.h;
    EXPECT_EQ(l.rows, c.rows);
    EXPECT_EQ(l.cellW, c.cellW);
    EXPECT_EQ(l.cellH, c.cellH);
    EXPECT_EQ(static_cast<int>(l.edges.size()), (l.cols - 1) * l.rows + (l.rows - 1) * l.cols);
  }
}

// The largest grid the game cuts a picture into holds every grid the cut preview makes of it: the preview is cut
// at the book grid's aspect, and a small book count rounds that coarsely (5 x 3 for 16 pieces on a 4 : 3
// picture, 6 x 4 for the first picture's 24), so the largest lies beyond the picture's own shape (20 x 15).
// Some count reaches it, and the cut keeps a still narrower aspect within it.
TEST(BoardCutGrid, TheLargestGridHoldsEveryGridThePreviewCuts) {
  using GAME::CUT_GRID;
  EXPECT_EQ(CUT_GRID::ForCount(800, 600, 24).Count(), 24);
  EXPECT_EQ(CUT_GRID::ForShortSide(800, 600, 15, CUT_GRID::ForCount(800, 600, 24).aspect).Count(), 23 * 15);
  EXPECT_EQ(CUT_GRID::ForCount(800, 600, 16).Count(), 5 * 3);
  const struct {
    int w, h, cols, rows;
  } cases[] = {{800, 600, 25, 15}, {450, 600, 15, 25}, {1920, 1080, 38, 15},
               {500, 500, 15, 23}, {0, 600, 0, 0},     {800, -1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const CUT_GRID most = CUT_GRID::Largest(c.w, c.h);
    EXPECT_EQ(most.cols, c.cols);
    EXPECT_EQ(most.rows, c.rows);
    if (most.Count() == 0) continue;
    bool reached = false;
    for (int count = 1; count <= 15 * 40; ++count) {
      const float aspect = CUT_GRID::ForCount(c.w, c.h, count).aspect;
      for (int min = GAME::PIECE_COUNT_RANGE::kLeast; min <= GAME::PIECE_COUNT_RANGE::kMost; ++min) {
        const CUT_GRID cut = CUT_GRID::OfCut(c.w, c.h, min, aspect);  // what CUT_LAYOUT::Compute cuts
        const CUT_GRID asked = CUT_GRID::ForShortSide(c.w, c.h, min, aspect);
        ASSERT_EQ(cut.cols * 1000 + cut.rows, asked.cols * 1000 + asked.rows) << count << " pieces, Min " << min;
        ASSERT_LE(cut.cols, most.cols);
        ASSERT_LE(cut.rows, most.rows);
        reached = reached || cut.Count() == most.Count();
      }
    }
    EXPECT_TRUE(reached);
    CUT_LAYOUT largest;
    largest.Min = 15;
    largest.aspect = most.aspect;
    ASSERT_TRUE(largest.Compute(c.w, c.h));
    EXPECT_EQ(largest.PieceCount(), most.Count());
    CUT_LAYOUT narrower;
    narrower.Min = 15;
    narrower.aspect = 0.1f;
    ASSERT_TRUE(narrower.Compute(c.w, c.h));
    EXPECT_EQ(narrower.PieceCount(), most.Count());
  }
}

TEST(BoardCutLayout, WithoutDeformationTheLatticeIsThePlainGrid) {
  CUT_LAYOUT l;
  l.Min = 3;
  l.aspect = 0.75f;
  ASSERT_TRUE(l.Compute(803, 601));
  for (int r = 0; r <= l.rows; ++r)
    for (int c = 0; c <= l.cols; ++c) {
      const CUT_POINT p = l.lattice[static_cast<size_t>(r * (l.cols + 1) + c)];
      EXPECT_EQ(p.x, c == l.cols ? 803 : c * l.cellW);
      EXPECT_EQ(p.y, r == l.rows ? 601 : r * l.cellH);
    }
}

TEST(BoardCutLayout, NeighboursShareTheirEdgesAndOuterSidesAreStraight) {
  for (const LAYOUT_CASE& lc : kLayouts) {
    const CUT_LAYOUT l = Layout(lc);
    SCOPED_TRACE(testing::Message() << lc.w << "x" << lc.h << " Min " << lc.min << " distort " << lc.distort);
    for (int r = 0; r < l.rows; ++r) {
      for (int c = 0; c < l.cols; ++c) {
        if (c + 1 < l.cols) {  // right side of (c, r) is the left side of (c + 1, r), reversed
          EXPECT_EQ(Abs(l, c, r, 6), Abs(l, c + 1, r, 0));
          EXPECT_EQ(Abs(l, c, r, 12), Abs(l, c + 1, r, 18));
          for (int j = 1; j <= 5; ++j) EXPECT_EQ(Abs(l, c, r, 6 + j), Abs(l, c + 1, r, 24 - j));
        }
        if (r + 1 < l.rows) {  // bottom of (c, r) is the top of (c, r + 1), reversed
          for (int j = 1; j <= 5; ++j) EXPECT_EQ(Abs(l, c, r, 18 - j), Abs(l, c, r + 1, j));
        }
        const CUT_POINT* p = l.Contour(c, r);
        for (int j = 1; j <= 5; ++j) {
          if (r == 0) {
            EXPECT_EQ(p[j], CUT_POINT(0, -l.cellH / 2));
          }
          if (c == l.cols - 1) {
            EXPECT_EQ(p[6 + j], CUT_POINT(l.cellW / 2, 0));
          }
          if (r == l.rows - 1) {
            EXPECT_EQ(p[12 + j], CUT_POINT(0, l.cellH / 2));
          }
          if (c == 0) {
            EXPECT_EQ(p[18 + j], CUT_POINT(-l.cellW / 2, 0));
          }
        }
      }
    }
  }
}

// The corners take their offsets from the index hash, whose quotient is a division toward zero: a shift
// would round the negative values (index 2 onward) the other way and move these corners.
TEST(BoardCutLayout, LatticeOffsetsComeFromTheIndexHash) {
  auto divided = [](int i) {
    const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(i) * 1103515245u + 12345u);
    return v / 65536;
  };
  CUT_LAYOUT l;
  l.Min = 6;
  l.aspect = 0.75f;
  l.distort = 1.0f;
  ASSERT_TRUE(l.Compute(800, 600));
  ASSERT_GE(l.cols, 6);
  for (int i = 1; i <= 5; ++i) {  // row 0, columns 1 to 5: only x varies
    const int q = divided(i);
    const float d = (static_cast<float>((q & 0x7FFF) % 10000) * 0.0001f) * (static_cast<float>(l.cellW) * l.f);
    const int x = static_cast<int>(static_cast<float>(l.cellW * i) + ((q & 1) == 0 ? d : -d));
    EXPECT_EQ(l.lattice[static_cast<size_t>(i)].x, x) << "corner " << i;
    EXPECT_EQ(JRANDOM::Hash15(i), q & 0x7FFF);
  }
  EXPECT_NE(divided(2) & 0x7FFF, (static_cast<int32_t>(2u * 1103515245u + 12345u) >> 16) & 0x7FFF);
}

TEST(BoardCutLayout, DeformationAboveOneCutsLikeOne) {
  CUT_LAYOUT a, b;
  a.Min = b.Min = 5;
  a.aspect = b.aspect = 0.75f;
  a.distort = 1.0f;
  b.distort = 7.5f;
  ASSERT_TRUE(a.Compute(640, 480));
  ASSERT_TRUE(b.Compute(640, 480));
  ASSERT_EQ(a.contours.size(), b.contours.size());
  for (size_t i = 0; i < a.contours.size(); ++i) EXPECT_EQ(a.contours[i], b.contours[i]);
}

TEST(BoardCutLayout, InputsThatCannotBeCutAreClampedWithoutFailing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct {
    int w, h, min;
    float aspect, distort;
  } cases[] = {
      {800, 600, 0, 0.75f, 0.5f},  {800, 600, 1, 0.75f, 0.5f}, {800, 600, 99, 0.75f, 0.5f}, {800, 600, 4, 0.0f, 0.5f},
      {800, 600, 4, nan, 0.5f},    {800, 600, 4, inf, 0.5f},   {800, 600, 4, -1.0f, 0.5f},  {800, 600, 4, 1e-9f, 0.5f},
      {800, 600, 4, 0.75f, -2.0f}, {800, 600, 4, 0.75f, nan},  {16, 600, 15, 0.75f, 1.0f},  {600, 9, 15, 0.02f, 1.0f},
  };
  for (const auto& c : cases) {
    CUT_LAYOUT l;
    l.Min = c.min;
    l.aspect = c.aspect;
    l.distort = c.distort;
    ASSERT_TRUE(l.Compute(c.w, c.h));
    EXPECT_GE(l.cols, 2);
    EXPECT_GE(l.rows, 2);
    EXPECT_GE(l.cellW, 4);
    EXPECT_GE(l.cellH, 4);
    EXPECT_LE(l.cols * l.cellW, c.w + l.cols);
    EXPECT_LE(l.rows * l.cellH, c.h + l.rows);
    EXPECT_GE(l.distort, 0.0f);
  }
  CUT_LAYOUT tiny;
  EXPECT_FALSE(tiny.Compute(5, 600));  // nothing to cut, and no crash
}

TEST(BoardCut, APictureTooSmallToCutGivesAnEmptyTable) {
  SetUpGame();
  auto field = MakeField({6, 6, 3, 1.0f, 0.5f, 0});
  field->SetBookGrid(8, 6);  // as the controller writes them before the cut
  field->RequestCut();
  field->Update(0, 0.0f);
  EXPECT_EQ(field->Play().state, GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY);
  EXPECT_TRUE(field->Pieces().grid.empty());
  EXPECT_EQ(field->Cols() * field->Rows(), 0);
  MOUSE m{*field};
  EXPECT_EQ(m.Drag(3, 3, 40, 40), 0);
  field->Steps().AlignGroupNeighbours();
}

// ---- the cut of a picture ---------------------------------------------------------------------------

namespace {

const CUT_SPEC kCuts[] = {
    {320, 240, 3, 0.75f, 0.0f, 0}, {320, 240, 4, 0.75f, 1.0f, 1},
    {240, 320, 5, 0.75f, 0.6f, 0}, {400, 100, 2, 0.5f, 1.0f, 1},  // wide cells
    {300, 300, 3, 0.3f, 1.0f, 0},  // long, thin cells: neighbours' tabs reach past the cell centres
};
// In the last cut the tabs of a cell's top and bottom edges cross each other, so parts of a cell are cut off
// from its seed: there no piece may be empty or take another's pixels, but holes are unavoidable.
constexpr size_t kWholeCuts = 4;

struct CUT_RESULT {
  uint32_t crc = 0;
  std::vector<int> deal;  // per piece: turns, target, position
  std::vector<CUT_POINT> contours;
};

// A cut's layout and its mask as the cut draws it before the fill: the lines at alpha 0 on white.
JTEXTURE* MakeMask(const CUT_SPEC& s, CUT_LAYOUT& l) {
  l.Min = s.min;
  l.aspect = s.aspect;
  l.distort = s.distort;
  EXPECT_TRUE(l.Compute(s.w, s.h));
  JTEXTURE* mask = Render()->CreateTexture(s.w, s.h);
  JPAINT::Fill(0xffffffff, mask);
  GAME::PIECE_CUTTER::DrawCutLines(l, mask, 0x00ffffff, 0);
  return mask;
}

CUT_RESULT Cut(const CUT_SPEC& s, int scramble) {
  GetGame()->GetRandom()->Int(0, 1000, static_cast<uint32_t>(scramble));
  auto field = MakeCutField(s);
  CUT_RESULT out;
  out.contours = field->Pieces().layout.contours;
  for (PUZZLE_PIECE* p : field->Pieces().grid) {
    const std::vector<uint32_t> bitmap = WholeBitmap(*p);
    out.crc = static_cast<uint32_t>(
        crc32(out.crc, reinterpret_cast<const Bytef*>(bitmap.data()), static_cast<uInt>(bitmap.size() * 4)));
    out.deal.insert(out.deal.end(), {p->quarterTurns, p->targetX, p->targetY, p->GetX(), p->GetY()});
  }
  return out;
}

}  // namespace

TEST(BoardCut, TheSameCutWhateverTheGeneratorsState) {
  SetUpGame();
  for (const CUT_SPEC& s : kCuts) {
    const CUT_RESULT a = Cut(s, 17), b = Cut(s, 123456);
    EXPECT_EQ(a.crc, b.crc) << s.w << "x" << s.h;
    EXPECT_EQ(a.deal, b.deal);
    EXPECT_EQ(a.contours, b.contours);
  }
}

TEST(BoardCut, PiecesStayOnTheTableAndTurnOnlyWithRotation) {
  SetUpGame();
  std::vector<CUT_SPEC> specs(std::begin(kCuts), std::end(kCuts));
  specs.push_back({2400, 300, 2, 1.0f, 0.5f, 1});  // cells wider than the table: they land on its middle
  for (const CUT_SPEC& s : specs) {
    auto field = MakeCutField(s);
    ASSERT_EQ(field->Play().state, GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY);
    ASSERT_EQ(static_cast<int>(field->Pieces().grid.size()), field->Cols() * field->Rows());
    EXPECT_EQ(field->Counters().regF, field->Cols() * field->Rows());
    EXPECT_EQ(field->Counters().regBr, 2 * (field->Cols() + field->Rows() - 2));
    bool turned = false;
    for (const PUZZLE_PIECE* p : field->Pieces().grid) {
      EXPECT_GE(p->targetX, field->Pieces().fieldLeft);
      EXPECT_LE(p->targetX, field->Pieces().fieldRight);
      EXPECT_GE(p->targetY, field->Pieces().fieldTop);
      EXPECT_LE(p->targetY, field->Pieces().fieldBottom);
      turned = turned || p->quarterTurns != 0;
      EXPECT_EQ(p->border, p->row == 0 || p->col == 0 || p->row == field->Rows() - 1 || p->col == field->Cols() - 1);
    }
    if (!s.rotation) {
      EXPECT_FALSE(turned);
    }
  }
}

// The strongest check of the cut: every picture pixel that is neither on a cut line nor on the picture's
// border is taken by exactly one piece, and no piece is much smaller or larger than its cell. A leak, a
// clipped tab or a seed on a line breaks it. The colours name each pixel's origin.
TEST(BoardCut, EveryPixelBelongsToExactlyOnePiece) {
  SetUpGame();
  for (size_t k = 0; k < std::size(kCuts); ++k) {
    const CUT_SPEC& s = kCuts[k];
    const bool whole = k < kWholeCuts;
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " Min " << s.min << " aspect " << s.aspect);
    CUT_LAYOUT l;
    JTEXTURE* mask = MakeMask(s, l);
    JTEXTURE* work = MakePicture(s.w, s.h);
    std::vector<int> owners(static_cast<size_t>(s.w * s.h), 0);
    const int bw = l.BitmapWidth() + 1, bh = l.BitmapHeight() + 1;
    for (int r = 0; r < l.rows; ++r) {
      for (int c = 0; c < l.cols; ++c) {
        JPAINT::POINT_LIST outline;
        JPAINT::MakePointList(l.Contour(c, r), outline, CUT_LAYOUT::kContourPoints);
        const CUT_POINT seed = GAME::PIECE_CUTTER::FindSeed(l, mask, work, c, r, outline);
        JTEXTURE* piece = Render()->CreateTexture(bw, bh);
        const CUT_POINT centre = l.CellCentre(c, r);
        JPAINT::CutPiece(seed.x, seed.y, work, piece, mask, bw, bh, centre.x, centre.y);
        const uint32_t* px = Render()->LockTexture(piece);
        int area = 0;
        for (int i = 0; i < bw * bh; ++i) {
          if ((px[i] >> 24) != 255) continue;
          const int at = static_cast<int>(px[i] & 0xffffff) - 1;
          ASSERT_GE(at, 0);
          ASSERT_LT(at, s.w * s.h);
          ++owners[static_cast<size_t>(at)];
          ++area;
        }
        Render()->UnlockTexture(piece);
        Render()->ReleaseTexture(piece);
        const int cell = l.cellW * l.cellH;
        EXPECT_GT(area, whole ? cell / 2 : 0) << "piece " << c << "," << r;
        EXPECT_LT(area, cell * 17 / 10) << "piece " << c << "," << r;
      }
    }
    const uint32_t* m = Render()->LockTexture(mask);
    int holes = 0, twice = 0;
    for (int y = 1; y < s.h - 1; ++y)
      for (int x = 1; x < s.w - 1; ++x) {
        const int n = owners[static_cast<size_t>(y * s.w + x)];
        if (n > 1) ++twice;
        if (n == 0 && (m[y * s.w + x] >> 24) != 0) ++holes;
      }
    Render()->UnlockTexture(mask);
    if (whole) {
      EXPECT_EQ(holes, 0);
    }
    EXPECT_EQ(twice, 0);
    Render()->ReleaseTexture(work);
    Render()->ReleaseTexture(mask);
  }
}

// After the cut the cut-line texture shows the lines in black on white, exactly as drawn afresh, also
// where they run along the picture's border, which the fill closes in the mask.
TEST(BoardCut, AfterTheCutTheLineTextureHoldsTheBlackLines) {
  SetUpGame();
  for (const CUT_SPEC& s : kCuts) {
    auto field = MakeField(s);
    field->Steps().CreatePieces();
    JTEXTURE* lines = field->Steps().CutLineTexture();
    JTEXTURE* fresh = Render()->CreateTexture(s.w, s.h);
    JPAINT::Fill(0xffffffff, fresh);
    field->BuildCutGrid(0x00000000, 0, fresh);
    const size_t n = static_cast<size_t>(s.w) * s.h;
    EXPECT_TRUE(std::equal(lines->Pixels(), lines->Pixels() + n, fresh->Pixels())) << s.w << "x" << s.h;
    EXPECT_LT(std::count(fresh->Pixels(), fresh->Pixels() + n, 0u), static_cast<long>(n / 4));
    Render()->ReleaseTexture(fresh);
  }
}

// Golden checksums of every piece texture of two cuts: any change to the lattice hash, the edge mapping,
// the flood fill, the bevel or the bleed shows here (and would re-cut every saved puzzle differently).
TEST(BoardCut, GoldenChecksums) {
  SetUpGame();
  EXPECT_EQ(Cut(kCuts[1], 1).crc, 843692802u);
  EXPECT_EQ(Cut(kCuts[4], 1).crc, 543670215u);
}

// The pixel cut on its own, on the layout and picture a play field would hand it: the golden pieces, in the
// order and places the field deals them, and the cut lines left black on white in the mask.
TEST(BoardPieceCutter, CutsTheGoldenPiecesWithoutAPlayField) {
  SetUpGame();
  const struct {
    CUT_SPEC spec;
    uint32_t crc;
  } cases[] = {{kCuts[1], 843692802u}, {kCuts[4], 543670215u}};
  for (const auto& c : cases) {
    const CUT_SPEC& s = c.spec;
    CUT_LAYOUT l;
    JTEXTURE* mask = MakeMask(s, l);
    JTEXTURE* picture = MakePicture(s.w, s.h);
    uint32_t crc = 0;
    {
      GAME::PIECE_CUTTER cutter(l, picture, mask);
      ASSERT_TRUE(cutter.HasPicture());
      cutter.Begin();
      const int bw = cutter.BitmapWidth(), bh = cutter.BitmapHeight();
      for (int r = 0; r < l.rows; ++r)
        for (int col = 0; col < l.cols; ++col) {
          GAME::PIECE_CUTTER::PIECE piece = cutter.Cut(col, r);
          ASSERT_NE(piece.texture, nullptr);
          const JST::VEC2I size = Render()->TextureSize(piece.texture);
          std::vector<uint32_t> whole(static_cast<size_t>(bw) * bh, 0u);
          for (int y = 0; y < size.y; ++y)
            std::copy_n(piece.texture->Pixels() + static_cast<size_t>(y) * size.x, size.x,
                        whole.begin() + static_cast<long>((y + piece.place.y) * bw + piece.place.x));
          crc = static_cast<uint32_t>(
              crc32(crc, reinterpret_cast<const Bytef*>(whole.data()), static_cast<uInt>(whole.size() * 4)));
          Render()->ReleaseTexture(piece.texture);
        }
      cutter.Finish();
    }
    EXPECT_EQ(crc, c.crc) << s.w << "x" << s.h;

    JTEXTURE* fresh = Render()->CreateTexture(s.w, s.h);
    JPAINT::Fill(0xffffffff, fresh);
    GAME::PIECE_CUTTER::DrawCutLines(l, fresh, 0x00000000, 0);
    const size_t n = static_cast<size_t>(s.w) * s.h;
    EXPECT_TRUE(std::equal(mask->Pixels(), mask->Pixels() + n, fresh->Pixels())) << s.w << "x" << s.h;
    for (JTEXTURE* t : {fresh, picture, mask}) Render()->ReleaseTexture(t);
  }
}

namespace {

// A picture with what the bevel and the bleed treat apart: black (an outline pixel of no colour must not
// read as outside), white and near-black areas (the bevel's clamps), and a few transparent pixels (taken
// already).
void PaintTestPicture(JTEXTURE* t) {
  const JST::VEC2I size = Render()->TextureSize(t);
  uint32_t* p = Render()->LockTexture(t);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      uint32_t c = 0xff000000u | ((static_cast<uint32_t>(x * 7 + y * 3) * 2654435761u) >> 8);
      if ((x / 9 + y / 7) % 5 == 0) c = 0xff000000u;
      if ((x / 11 + y / 5) % 7 == 0) c = 0xffffffffu;
      if ((x / 13 + y / 9) % 11 == 0) c = 0xff020304u;
      if ((x * 31 + y * 17) % 997 == 0) c = 0x00112233u;
      p[y * size.x + x] = c;
    }
  Render()->UnlockTexture(t);
}

// Every piece bitmap of the plain cut of a picture, row by row.
std::vector<cut_reference::PIXELS> PlainCut(const CUT_SPEC& s, JTEXTURE* pictureTexture) {
  CUT_LAYOUT l;
  JTEXTURE* mask = MakeMask(s, l);
  const JST::VEC2I size = Render()->TextureSize(pictureTexture);
  JTEXTURE* work = Render()->CreateTexture(size.x, size.y);
  std::copy_n(pictureTexture->Pixels(), size.x * size.y, Render()->LockTexture(work));
  Render()->UnlockTexture(work);
  const int bw = l.BitmapWidth() + 1, bh = l.BitmapHeight() + 1;
  std::vector<cut_reference::PIXELS> out;
  for (int r = 0; r < l.rows; ++r)
    for (int c = 0; c < l.cols; ++c) {
      JPAINT::POINT_LIST outline;
      JPAINT::MakePointList(l.Contour(c, r), outline, CUT_LAYOUT::kContourPoints);
      const CUT_POINT seed = GAME::PIECE_CUTTER::FindSeed(l, mask, work, c, r, outline);
      const CUT_POINT centre = l.CellCentre(c, r);
      uint32_t* picture = Render()->LockTexture(work);
      uint32_t* m = Render()->LockTexture(mask);
      cut_reference::PIXELS piece =
          cut_reference::Fill(seed.x, seed.y, picture, m, size.x, size.y, bw, bh, centre.x, centre.y);
      Render()->UnlockTexture(mask);
      Render()->UnlockTexture(work);
      cut_reference::Bevel(piece, bw, bh);
      cut_reference::Bleed(piece, bw, bh);
      out.push_back(std::move(piece));
    }
  Render()->ReleaseTexture(work);
  Render()->ReleaseTexture(mask);
  return out;
}

}  // namespace

// The cut is built for speed (span fill, boxed bevel and bleed) and keeps only each bitmap's visible box;
// every whole bitmap must still be the plain cut's, bit for bit (the box the same, 0 round it), on pictures
// with black, white and transparent areas and at the game's largest grid.
TEST(BoardCut, PieceBitmapsAreThePlainCutsToTheBit) {
  SetUpGame();
  std::vector<CUT_SPEC> specs(std::begin(kCuts), std::end(kCuts));
  specs.push_back({800, 600, 15, 0.75f, 1.0f, 0});
  specs.push_back({640, 480, 7, 0.75f, 0.0f, 0});  // straight cuts: the bevel's rows and columns line up
  for (const CUT_SPEC& s : specs) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " Min " << s.min << " distort " << s.distort);
    JTEXTURE* plainPicture = MakePicture(s.w, s.h);
    PaintTestPicture(plainPicture);
    const std::vector<cut_reference::PIXELS> plain = PlainCut(s, plainPicture);
    Render()->ReleaseTexture(plainPicture);
    auto field = MakeField(s);
    PaintTestPicture(field->Parts().picture->GetTexture());
    field->RequestCut();
    field->Update(0, 0.0f);
    ASSERT_EQ(field->Pieces().grid.size(), plain.size());
    size_t kept = 0, whole = 0;
    for (size_t k = 0; k < plain.size(); ++k) {
      const JTEXTURE* t = field->Pieces().grid[k]->sprite->GetTexture();
      kept += static_cast<size_t>(t->Width()) * t->Height();
      whole += plain[k].size();
      const std::vector<uint32_t> bitmap = WholeBitmap(*field->Pieces().grid[k]);
      ASSERT_EQ(bitmap.size(), plain[k].size());
      EXPECT_TRUE(bitmap == plain[k]) << "piece " << k;
    }
    EXPECT_LT(kept, whole * 3 / 4) << "the textures hold the pieces' visible boxes only";
  }
}

// Where pieces meet, an assembled group must show the picture and never the cloth: every pixel of the
// picture, cut lines, their crossings and the picture's border included, is seen (alpha above 0) in at
// least one piece's bitmap laid at its cell; also on pictures with black areas, whose line pixels have no
// colour. (At full deformation on fine grids a tab's curve can close a few pixels off from every seed.)
TEST(BoardCut, AssembledPiecesCoverEveryPixelOfThePicture) {
  SetUpGame();
  const CUT_SPEC specs[] = {
      {160, 120, 2, 0.75f, 0.0f, 0},  // the smallest grid: one crossing, of straight lines
      {200, 150, 2, 0.75f, 1.0f, 0},  {320, 240, 4, 0.75f, 1.0f, 1}, {300, 400, 15, 0.75f, 0.0f, 0},  // fifteen columns
      {300, 400, 15, 0.75f, 0.5f, 0},
  };
  for (const CUT_SPEC& s : specs) {
    for (const bool painted : {false, true}) {
      SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " Min " << s.min << " distort " << s.distort
                                      << (painted ? " painted" : ""));
      auto field = MakeField(s);
      if (painted) {  // black areas, but no transparent pixels: those would cut the fill off from the far side
        JTEXTURE* t = field->Parts().picture->GetTexture();
        PaintTestPicture(t);
        uint32_t* px = Render()->LockTexture(t);
        for (int i = 0; i < s.w * s.h; ++i) px[i] |= 0xff000000u;
        Render()->UnlockTexture(t);
      }
      field->RequestCut();
      field->Update(0, 0.0f);
      ASSERT_FALSE(field->Pieces().grid.empty());
      std::vector<uint8_t> covered(static_cast<size_t>(s.w * s.h), 0);
      for (const PUZZLE_PIECE* p : field->Pieces().grid) {
        const std::vector<uint32_t> bitmap = WholeBitmap(*p);
        const CUT_POINT centre = field->Pieces().layout.CellCentre(p->col, p->row);
        const int bw = p->bitmapWidth, bh = p->bitmapHeight;
        const int left = centre.x + bw / 2 - bw, top = centre.y + bh / 2 - bh;
        for (int y = 0; y < bh; ++y)
          for (int x = 0; x < bw; ++x) {
            const int px = left + x, py = top + y;
            if (px >= 0 && py >= 0 && px < s.w && py < s.h && (bitmap[static_cast<size_t>(y * bw + x)] >> 24) != 0)
              covered[static_cast<size_t>(py * s.w + px)] = 1;
          }
      }
      int holes = 0;
      for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
          if (!covered[static_cast<size_t>(y * s.w + x)] && holes++ < 5) ADD_FAILURE() << "hole at " << x << "," << y;
      EXPECT_EQ(holes, 0);
    }
  }
}
