// The board tools on a small puzzle with known pieces: hint, sort, ghost, border-only view, floating preview
// and magnifier.
#include <gtest/gtest.h>

#include <map>

#include "board/fluing_frame.h"
#include "board/pieces_pocket.h"
#include "board/puzzle_pieces_steps.h"
#include "engine/jbuttonmap4.h"
#include "tests/board_fixture.h"

using namespace board_test;
using GAME::PUZZLE_PIECES_SYSTEM;

namespace {

class BoardTools : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpGame();
    GetGame()->GetInput()->ResetButtons();
    field = MakeCutField({240, 180, 3, 0.75f, 0.5f, 0});  // 4 × 3 pieces of 60 × 60
    ASSERT_EQ(field->Pieces().grid.size(), 12u);
    Park();
  }
  void TearDown() override { GetGame()->GetInput()->ResetButtons(); }

  // Every piece at rest, apart from the others, clear of the middle of the table.
  void Park() {
    Settle(*field);
    for (size_t i = 0; i < field->Pieces().grid.size(); ++i)
      field->Pieces().grid[i]->MoveTo(120 + static_cast<int>(i % 6) * 140, i < 6 ? 120 : 640);
  }
  PUZZLE_PIECE* G(int i) { return field->Pieces().grid[static_cast<size_t>(i)]; }
  // The bookkeeping of a join without the geometry: enough for tools that read groups only.
  void Join(int a, int b) {
    field->Steps().GluePieces(field->Steps().IndexOf(G(a)), field->Steps().IndexOf(G(b)));
    Settle(*field);
  }
  std::vector<PUZZLE_PIECE*> Hinted() {
    std::vector<PUZZLE_PIECE*> out;
    for (PUZZLE_PIECE* p : field->Pieces().order)
      if (p->hint) out.push_back(p);
    return out;
  }
  static bool Neighbours(const PUZZLE_PIECE* a, const PUZZLE_PIECE* b) {
    return std::abs(a->col - b->col) + std::abs(a->row - b->row) == 1;
  }

  std::unique_ptr<PUZZLE_PIECES_SYSTEM> field;
};

}  // namespace

TEST_F(BoardTools, AHintLiftsTwoNeighboursAndTheNextAvoidsTheirRowsAndColumns) {
  GetGame()->GetRandom()->Seed(7.0f);
  for (int round = 0; round < 6; ++round) {
    const int oldCols[2] = {field->Play().hintCol[0], field->Play().hintCol[1]};
    const int oldRows[2] = {field->Play().hintRow[0], field->Play().hintRow[1]};
    ASSERT_TRUE(field->ShowHint());
    const auto hinted = Hinted();
    ASSERT_EQ(hinted.size(), 2u);
    EXPECT_TRUE(Neighbours(hinted[0], hinted[1]));
    // Both loose pieces were lifted to the top of the draw order.
    EXPECT_LE(field->Steps().IndexOf(hinted[0]), 1);
    EXPECT_LE(field->Steps().IndexOf(hinted[1]), 1);
    EXPECT_EQ(field->Play().hintShown, 1);
    EXPECT_EQ(field->Counters().regH, round + 1);
    // The first hinted piece lies off every row and column of the pair before, (0, 0) before the first.
    const PUZZLE_PIECE* first =
        field->Pieces().grid[static_cast<size_t>(field->Play().hintRow[0] * 4 + field->Play().hintCol[0])];
    EXPECT_TRUE(first->hint);
    for (int k = 0; k < 2; ++k) {
      EXPECT_NE(first->col, oldCols[k]);
      EXPECT_NE(first->row, oldRows[k]);
    }
    field->ClearHint();
  }
}

TEST_F(BoardTools, ATwoRowPuzzleStillFindsASecondHint) {
  field = MakeCutField({240, 120, 2, 0.5f, 0.5f, 0});  // 4 × 2
  ASSERT_EQ(field->Rows(), 2);
  Park();
  for (int round = 0; round < 4; ++round) {
    ASSERT_TRUE(field->ShowHint()) << "hint " << round;
    field->ClearHint();
  }
}

TEST_F(BoardTools, NoHintWhereEveryNeighbourIsInTheSameGroupOrHidden) {
  // Columns 0-1 in one group and columns 2-3 in another: the only neighbours apart are across the middle.
  for (int r = 0; r < 3; ++r) Join(r * 4, r * 4 + 1);
  Join(0, 4);
  Join(4, 8);
  for (int r = 0; r < 3; ++r) Join(r * 4 + 2, r * 4 + 3);
  Join(2, 6);
  Join(6, 10);
  EXPECT_EQ(field->Counters().regF, 2);
  EXPECT_TRUE(field->ShowHint());  // the two groups still meet along the middle
  field->ClearHint();
  Join(1, 2);
  EXPECT_EQ(field->Counters().regF, 1);
  EXPECT_FALSE(field->ShowHint());  // everything joined
  EXPECT_EQ(field->Counters().regH, 1);
}

TEST_F(BoardTools, InnerPiecesFadedByTheBorderViewAreNeverHinted) {
  ASSERT_EQ(field->ToggleBorderOnly(), 1);
  for (int i = 0; i < 70; ++i) MOUSE{*field}.Frame();
  for (int round = 0; round < 20; ++round) {
    if (!field->ShowHint()) continue;
    for (const PUZZLE_PIECE* p : Hinted()) EXPECT_TRUE(p->border) << p->col << "," << p->row;
    field->ClearHint();
  }
  ASSERT_EQ(field->ToggleBorderOnly(), 0);
}

TEST_F(BoardTools, TheSortDealsLoosePiecesIntoQuartersAndCornersAndLeavesTheRestAlone) {
  G(5)->placed = 1;  // locked on its place by the pieces-fix option
  G(6)->inPocket = 1;
  Join(9, 10);
  G(7)->alpha = 0.0f;  // faded out
  std::map<const PUZZLE_PIECE*, std::pair<int, int>> kept;
  for (int i : {5, 6, 7, 9, 10}) kept[G(i)] = {G(i)->targetX, G(i)->targetY};
  field->ScatterPieces();
  EXPECT_EQ(field->Counters().regGVN2, 1);
  for (const auto& k : kept) {
    EXPECT_EQ(k.first->targetX, k.second.first);
    EXPECT_EQ(k.first->targetY, k.second.second);
  }
  // 11 pieces outside the pocket: q = 3, so list entries 0-2 go up left, 3-5 up right, 6-8 down left,
  // 9-10 down right (the list is grid order without the pocketed piece 6).
  const int cx = kGameWidth / 2, cy = kGameHeight / 2, m = 60;
  const int list[11] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11};
  for (int k = 0; k < 11; ++k) {
    const PUZZLE_PIECE* p = G(list[k]);
    if (kept.count(p) || p->col == 0 || p->col == 3) continue;  // kept, or a corner column (below)
    const int quarter = k / 3;
    SCOPED_TRACE(k);
    if (quarter % 2 == 0) {
      EXPECT_GE(p->targetX, 50 + m);
      EXPECT_LE(p->targetX, cx - m);
    } else {
      EXPECT_GE(p->targetX, cx + m);
      EXPECT_LE(p->targetX, kGameWidth - 50 - m);
    }
    if (quarter < 2) {
      EXPECT_GE(p->targetY, 50 + m);
      EXPECT_LE(p->targetY, cy - m);
    } else {
      EXPECT_GE(p->targetY, cy + m);
      EXPECT_LE(p->targetY, kGameHeight - 50 - m);
    }
  }
  const std::pair<int, int> corners[4] = {{50 + m, 50 + m},
                                          {kGameWidth - 50 - m, 50 + m},
                                          {50 + m, kGameHeight - 50 - m},
                                          {kGameWidth - 50 - m, kGameHeight - 50 - m}};
  const int cornerPieces[4] = {0, 3, 8, 11};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(G(cornerPieces[c])->targetX, corners[c].first);
    EXPECT_EQ(G(cornerPieces[c])->targetY, corners[c].second);
  }
}

TEST_F(BoardTools, TheGhostShowsThePictureAtFullSizeInTheMiddle) {
  field->Parts().picture->SetScale(0.5f, 0.5f);
  ASSERT_EQ(field->ToggleGhost(), 1);
  EXPECT_FLOAT_EQ(field->Parts().picture->scale.x, 1.0f);
  EXPECT_EQ(static_cast<int>(field->Parts().picture->pos.x), GetGame()->GetCenterX());
  EXPECT_EQ(static_cast<int>(field->Parts().picture->pos.y), GetGame()->GetCenterY());
  EXPECT_EQ(field->ToggleGhost(), 0);
}

TEST_F(BoardTools, TheBorderViewIsRefusedOnceTheBorderIsComplete) {
  const int ring[10] = {0, 1, 2, 3, 7, 11, 10, 9, 8, 4};
  for (int k = 0; k + 1 < 10; ++k) Join(ring[k], ring[k + 1]);
  EXPECT_LT(field->Counters().regBr, 2);
  EXPECT_GE(field->Play().ringIndex, 0);  // the ring of light runs: the view is refused already
  EXPECT_EQ(field->ToggleBorderOnly(), 0);
  EXPECT_EQ(field->Play().borderOnly, 0);
}

TEST_F(BoardTools, ToolsDoNothingWithoutPieces) {
  auto empty = MakeField({240, 180, 3, 0.75f, 0.5f, 0});  // never cut
  empty->Steps().Play().state = PUZZLE_PIECES_SYSTEM::STATE_PLAY;
  EXPECT_FALSE(empty->ShowHint());
  empty->ScatterPieces();
  EXPECT_EQ(empty->Counters().regGVN2, 0);
  EXPECT_EQ(empty->ToggleGhost(), 0);
  EXPECT_EQ(empty->ToggleBorderOnly(), 0);
  EXPECT_EQ(empty->ToggleFloatingPreview(), 0);
  EXPECT_EQ(empty->ToggleMagnifier(), 0);
  MOUSE{*empty}.Frame();
}

TEST_F(BoardTools, TheFloatingPreviewIsDraggedSizedAndClosedByItsOwnButtons) {
  MOUSE m{*field};
  GAME::FLUING_FRAME* frame = field->Parts().floatingPreview;
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(field->ToggleFloatingPreview(), 1);
  frame->Layout();
  EXPECT_FLOAT_EQ(frame->Scale(), 0.6f);
  EXPECT_EQ(frame->FrameWidth(), 144);
  // It opens wholly on the screen with its white border; pushed right, it is pulled back to 20 pixels off
  // the right edge.
  frame->Layout();
  const JPAINT::BOX opened = frame->Box();
  EXPECT_GE(opened.left, 0);
  EXPECT_GE(opened.top, 0);
  EXPECT_LE(opened.right, kGameWidth);
  const JST::VEC2 start = frame->pos;
  frame->MoveBy(1000.0f, 0.0f);
  frame->Layout();
  EXPECT_FLOAT_EQ(frame->pos.x, static_cast<float>(kGameWidth - 144 - 20));
  frame->SetPosition(start.x, start.y);
  frame->Layout();

  // A piece under the frame is not picked: the press starts a drag of the frame.
  int x = static_cast<int>(frame->pos.x) + 100, y = static_cast<int>(frame->pos.y) + 80;
  G(0)->MoveTo(x, y);
  m.MoveTo(x, y);
  EXPECT_EQ(m.Press(x, y), 0);
  EXPECT_EQ(field->Play().held, 0);
  EXPECT_TRUE(frame->IsDragging());
  for (int step = 0; step < 20; ++step) m.MoveTo(x -= 10, y += 5);  // the frame follows the mouse
  m.Release();
  EXPECT_FLOAT_EQ(frame->pos.x, start.x - 200.0f);
  EXPECT_FLOAT_EQ(frame->pos.y, start.y + 100.0f);
  m.MoveTo(10, 700);  // away
  frame->Layout();

  // Pushed up past the top edge, the frame stops where its close button is still whole on the screen.
  const float dragged = frame->pos.y;
  frame->MoveBy(0.0f, -1000.0f);
  frame->Layout();
  EXPECT_GE(frame->Button(3)->pos.y - frame->Button(3)->GetHeight(1) / 2.0f, 0.0f);
  frame->MoveBy(0.0f, dragged - frame->pos.y);
  frame->Layout();

  // Size 3 through its button, then closed by the close button: 1005.
  JBUTTONMAP4* size3 = frame->Button(2);
  m.Press(static_cast<int>(size3->pos.x), static_cast<int>(size3->pos.y));
  m.Release();
  EXPECT_FLOAT_EQ(frame->Scale(), 0.9f);
  EXPECT_FALSE(size3->IsEnabled());  // the chosen size shows as switched on
  frame->Layout();
  JBUTTONMAP4* close = frame->Button(3);
  m.Press(static_cast<int>(close->pos.x), static_cast<int>(close->pos.y));
  EXPECT_EQ(m.Release(), GAME::BOARD_EVENT_PREVIEW_CLOSED);
  EXPECT_EQ(field->Play().previewOn, 0);
}

// At its smallest size one quick movement carries the pointer far past the frame's edge: the frame goes on
// following the held button, over a piece and over the pocket button, and stays where the release leaves it.
TEST_F(BoardTools, AHeldDragKeepsTheFloatingPreviewUntilTheRelease) {
  MOUSE m{*field};
  GAME::FLUING_FRAME* frame = field->Parts().floatingPreview;
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(field->ToggleFloatingPreview(), 1);
  frame->SetSize(1);
  frame->Layout();
  ASSERT_LT(frame->FrameWidth(), 100);
  const JST::VEC2 start = frame->pos;
  const int x0 = static_cast<int>(start.x) + frame->FrameWidth() / 2, y0 = static_cast<int>(start.y) + 10;
  m.MoveTo(x0, y0);
  m.Press(x0, y0);
  ASSERT_TRUE(frame->IsDragging());
  const auto followed = [&](int x, int y) {
    return frame->pos.x == start.x + static_cast<float>(x - x0) && frame->pos.y == start.y + static_cast<float>(y - y0);
  };
  G(5)->MoveTo(x0 - 300, y0 + 250);
  const struct {
    int x, y;
    const char* where;
  } path[] = {{x0 - 300, y0 + 250, "over a piece, in one movement"},
              {1, 4, "over the pocket button"},
              {x0 - 200, y0 + 150, "back on the table"}};
  for (const auto& to : path) {
    m.MoveTo(to.x, to.y);
    if (to.x == 1) {
      EXPECT_TRUE(field->Parts().pocket->IsMouseOver());
    }
    EXPECT_TRUE(frame->IsDragging()) << to.where;
    EXPECT_TRUE(followed(to.x, to.y)) << to.where << ": the frame stays at " << frame->pos.x << ", " << frame->pos.y;
    EXPECT_EQ(field->Play().held, 0) << to.where;
  }
  m.Release();
  EXPECT_FALSE(frame->IsDragging());
  const JST::VEC2 left = frame->pos;
  m.MoveTo(x0 - 100, y0 + 100);
  EXPECT_EQ(frame->pos.x, left.x);
  EXPECT_EQ(frame->pos.y, left.y);
}

TEST_F(BoardTools, APressWithTheMagnifierOnOnlySwitchesItOff) {
  MOUSE m{*field};
  ASSERT_EQ(field->ToggleMagnifier(), 1);
  EXPECT_EQ(m.Press(G(0)->GetX(), G(0)->GetY()), GAME::BOARD_EVENT_MAGNIFIER_CLOSED);
  EXPECT_EQ(field->Play().magnifierOn, 0);
  EXPECT_EQ(field->Play().held, 0);
  m.Release();
  ASSERT_EQ(field->ToggleMagnifier(), 1);
  EXPECT_EQ(m.RightPress(G(0)->GetX(), G(0)->GetY()), GAME::BOARD_EVENT_MAGNIFIER_CLOSED);
  EXPECT_EQ(field->Play().magnifierOn, 0);
}
