// Where a fresh cut deals its pieces: never under the tool bar, and where nothing covers the table, exactly
// where they always went.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/jpaint.h"
#include "tests/board_fixture.h"

using namespace board_test;

namespace {

// The opaque pixels of a piece, where they lie on the table once it reaches its target (unturned pieces).
JPAINT::BOX VisibleBox(const PUZZLE_PIECE& p) {
  const std::vector<uint32_t> whole = WholeBitmap(p);
  const int w = p.bitmapWidth ? p.bitmapWidth : p.sprite->GetTexture()->Width();
  const int h = static_cast<int>(whole.size()) / w;
  JPAINT::BOX box{w, h, 0, 0};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (whole[static_cast<size_t>(y * w + x)] >> 24) {
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
      }
  const int left = p.targetX - w / 2, top = p.targetY - h / 2;
  return {box.left + left, box.top + top, box.right + left, box.bottom + top};
}

bool Overlap(const JPAINT::BOX& a, const JPAINT::BOX& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> Deal(const CUT_SPEC& s, const JPAINT::BOX& cover) {
  auto field = MakeField(s);
  field->KeepClear(cover);
  field->RequestCut();
  field->Update(0, 0.0f);
  return field;
}

}  // namespace

// The tool bar of a 1024x768 game (its Bounds there), and a narrower cover at one side.
TEST(BoardDeal, NoPieceLandsUnderTheCoverAndTheOthersKeepTheirPlaces) {
  SetUpGame();
  const CUT_SPEC cuts[] = {{700, 525, 3, 0.75f, 1.0f, 0}, {700, 525, 8, 0.75f, 0.6f, 0}, {400, 600, 5, 0.6f, 1.0f, 0}};
  const JPAINT::BOX covers[] = {{112, 695, 912, 795}, {0, 600, 300, 768}};
  int moved = 0;
  for (const CUT_SPEC& s : cuts)
    for (const JPAINT::BOX& cover : covers) {
      const auto open = Deal(s, JPAINT::BOX{});
      const auto kept = Deal(s, cover);
      ASSERT_EQ(open->Pieces().grid.size(), kept->Pieces().grid.size());
      for (size_t k = 0; k < kept->Pieces().grid.size(); ++k) {
        const PUZZLE_PIECE& a = *open->Pieces().grid[k];
        const PUZZLE_PIECE& b = *kept->Pieces().grid[k];
        EXPECT_FALSE(Overlap(VisibleBox(b), cover)) << s.w << "x" << s.h << " min " << s.min << " piece " << k;
        EXPECT_EQ(a.targetX, b.targetX);
        EXPECT_GE(b.targetY, kept->Pieces().fieldTop);
        const JPAINT::BOX near{cover.left - 3, cover.top - 3, cover.right + 3, cover.bottom + 3};
        if (!Overlap(VisibleBox(a), near)) {
          EXPECT_EQ(a.targetY, b.targetY) << "piece " << k << " was clear and moved";
        } else {
          ++moved;
        }
      }
    }
  EXPECT_GT(moved, 0);  // the cases do put pieces under the covers
}

namespace {

const JPAINT::BOX kBar{112, 695, 912, 795};  // the tool bar of a 1024x768 game

// Where a piece's opaque pixels lie now.
JPAINT::BOX Covers(const PUZZLE_PIECE& p) {
  const PIECE_REACH r = p.Reach();
  return {p.GetX() - r.left, p.GetY() - r.up, p.GetX() + r.right, p.GetY() + r.down};
}

// The piece lies whole on the table and clear of the bar; the reason when not.
std::string OffTable(const GAME::PUZZLE_PIECES_SYSTEM& f, const PUZZLE_PIECE& p) {
  const JPAINT::BOX b = Covers(p);
  std::string where = "piece " + std::to_string(p.col) + "," + std::to_string(p.row) + " covers " +
                      std::to_string(b.left) + "," + std::to_string(b.top) + " - " + std::to_string(b.right) + "," +
                      std::to_string(b.bottom);
  if (b.left < f.Pieces().fieldLeft || b.right > f.Pieces().fieldRight || b.top < f.Pieces().fieldTop ||
      b.bottom > f.Pieces().fieldBottom)
    return where + ": off the table";
  if (Overlap(b, kBar)) return where + ": under the bar";
  return "";
}

void Frames(GAME::PUZZLE_PIECES_SYSTEM& f, int n) {
  GetGame()->GetTimer()->SetDelta(0.02f);
  for (int i = 0; i < n; ++i) f.Update(0, 0.0f);
  GetGame()->GetTimer()->SetDelta(0.0f);
}

}  // namespace

// A 12-piece picture of 800x600 on a 1024x768 table: each quarter is smaller than a piece (200 px), so the
// sort's ranges run backwards. The pieces still spread over the range rather than pile up on one line, and
// like every place the game puts a piece (the deal, the sort) they lie whole on the table, clear of the bar.
TEST(BoardDeal, TheSortSpreadsLargePiecesAndKeepsThemOnTheTableClearOfTheBar) {
  SetUpGame();
  for (uint8_t rotation : {0, 1}) {
    SCOPED_TRACE(rotation ? "turning pieces" : "upright pieces");
    auto field = Deal({800, 600, 3, 0.75f, 1.0f, rotation}, kBar);
    ASSERT_EQ(field->Pieces().grid.size(), 12u);
    Settle(*field);
    for (const PUZZLE_PIECE* p : field->Pieces().grid) EXPECT_EQ(OffTable(*field, *p), "") << "dealt";
    for (int round = 0; round < 3; ++round) {
      field->ScatterPieces();
      Settle(*field);
      std::set<int> xs, ys;
      for (const PUZZLE_PIECE* p : field->Pieces().grid) {
        EXPECT_EQ(OffTable(*field, *p), "") << "sorted, round " << round;
        xs.insert(p->targetX);
        ys.insert(p->targetY);
      }
      EXPECT_GT(xs.size(), 6u) << "the pieces pile up in columns";
      EXPECT_GT(ys.size(), 4u) << "the pieces pile up on lines";
    }
  }
}

// A piece the player leaves with a tab under the bar, or half over the frame, or that a new screen mode leaves
// off the smaller table, is pushed back whole onto the table; a group follows.
TEST(BoardDeal, RestingPiecesArePushedOntoTheTableAndOutFromUnderTheBar) {
  SetUpGame();
  auto field = Deal({800, 600, 3, 0.75f, 1.0f, 0}, kBar);
  Settle(*field);
  PUZZLE_PIECE* p = field->Pieces().grid[5];
  const PIECE_REACH r = p->Reach();
  const JST::VEC2I places[] = {
      {500, kBar.top - r.down + 10},           // a tab under the bar
      {field->Pieces().fieldLeft + 10, 300},   // half over the frame on the left
      {field->Pieces().fieldRight + 40, 200},  // past the right edge (a larger mode's place)
      {300, field->Pieces().fieldTop - 30},    // over the top edge
  };
  for (const JST::VEC2I& at : places) {
    for (PUZZLE_PIECE* q : field->Pieces().grid) q->MoveTo(q == p ? at.x : 100000, 100000);  // the others out of reach
    p->MoveTo(at.x, at.y);
    Frames(*field, 30);
    EXPECT_EQ(OffTable(*field, *p), "") << "left at " << at.x << "," << at.y;
  }
}
