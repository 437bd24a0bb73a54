// Joining as a property: random valid drops until the picture is whole, with the draw order and the
// counters checked after every join; a group that fits at two places; the frame of the finished border;
// the pieces-fix placement.
#include <algorithm>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "board/puzzle_pieces_steps.h"
#include "data/puzzle_player_profile.h"
#include "tests/board_fixture.h"

using namespace board_test;
using GAME::PUZZLE_PIECES_SYSTEM;

namespace {

std::unique_ptr<PUZZLE_PIECES_SYSTEM> Field(int cols, int rows) {
  SetUpGame();
  GetGame()->GetInput()->ResetButtons();
  auto field = MakeCutField({60 * cols, 60 * rows, std::min(cols, rows),
                             static_cast<float>(std::min(cols, rows)) / std::max(cols, rows), 0.7f, 0});
  EXPECT_EQ(field->Cols(), cols);
  EXPECT_EQ(field->Rows(), rows);
  Settle(*field);
  for (size_t i = 0; i < field->Pieces().grid.size(); ++i)
    field->Pieces().grid[i]->MoveTo(120 + static_cast<int>(i % 6) * 140, i < 6 ? 120 : 640);
  return field;
}

// The pieces of a group stand next to each other in the draw order, and regF counts the parts.
void ExpectConsistent(const PUZZLE_PIECES_SYSTEM& field) {
  std::set<int> closed;
  int current = -1, loose = 0;
  for (const PUZZLE_PIECE* p : field.Pieces().order) {
    if (p->group == 0) {
      ++loose;
    } else if (p->group != current) {
      EXPECT_EQ(closed.count(p->group), 0u) << "group " << p->group << " is split in the draw order";
      closed.insert(p->group);
    }
    current = p->group;
  }
  EXPECT_EQ(field.Counters().regF, loose + static_cast<int>(closed.size()));
}

void BringToFront(PUZZLE_PIECES_SYSTEM& field, PUZZLE_PIECE* p) {
  if (p->group != 0) {
    field.Steps().BringGroupToFront(p->group, 0, false);
    return;
  }
  field.Steps().Pieces().order.erase(field.Steps().Pieces().order.begin() + field.Steps().IndexOf(p));
  field.Steps().Pieces().order.push_front(p);
}

}  // namespace

TEST(BoardJoin, RandomValidDropsAssembleThePicture) {
  for (const auto& size : {std::pair<int, int>{3, 3}, {4, 3}}) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      auto field = Field(size.first, size.second);
      std::mt19937 rng(seed);
      int joins = 0;
      for (int step = 0; step < 400 && field->Counters().regF > 1; ++step) {
        PUZZLE_PIECE* a = field->Pieces().grid[rng() % field->Pieces().grid.size()];
        std::vector<PUZZLE_PIECE*> others;
        for (PUZZLE_PIECE* b : field->Pieces().grid)
          if (std::abs(a->col - b->col) + std::abs(a->row - b->row) == 1 && (a->group == 0 || a->group != b->group))
            others.push_back(b);
        if (others.empty()) continue;
        PUZZLE_PIECE* b = others[rng() % others.size()];
        if (field->Steps().InFixedFrame(a)) std::swap(a, b);  // the docked border stays; the other part comes
        // Pieces resting at the table's edge are pushed back onto it over a few frames: wait for that.
        for (int frame = 0; frame < 120; ++frame) MOUSE{*field}.Frame();
        Settle(*field);
        const int before = field->Counters().regF;
        BringToFront(*field, a);
        const int tx = b->GetX() + (a->col - b->col) * 60 + static_cast<int>(rng() % 11) - 5;
        const int ty = b->GetY() + (a->row - b->row) * 60 + static_cast<int>(rng() % 11) - 5;
        MOUSE m{*field};
        const int ax0 = a->GetX(), ay0 = a->GetY();
        const int hit = field->PieceAtPoint(ax0, ay0);
        m.Drag(a->GetX(), a->GetY(), tx, ty);
        Settle(*field);
        EXPECT_LT(field->Counters().regF, before)
            << "a valid drop joined nothing: a " << a->col << "," << a->row << " g" << a->group << " at " << ax0 << ","
            << ay0 << " hit " << hit << " (a index " << field->Steps().IndexOf(a) << ") -> " << a->GetX() << ","
            << a->GetY() << " b " << b->col << "," << b->row << " g" << b->group << " at " << b->GetX() << ","
            << b->GetY() << " target " << tx << "," << ty;
        ExpectConsistent(*field);
        ++joins;
      }
      ASSERT_EQ(field->Counters().regF, 1) << size.first << "x" << size.second << " seed " << seed;
      const int group = field->Pieces().grid[0]->group;
      EXPECT_NE(group, 0);
      for (const PUZZLE_PIECE* p : field->Pieces().grid) EXPECT_EQ(p->group, group);
      EXPECT_EQ(field->Counters().regCg, size.first * size.second - 1);
      MOUSE m{*field};
      EXPECT_EQ(m.Frame(), GAME::BOARD_EVENT_ALL_JOINED);
    }
  }
}

TEST(BoardJoin, AGroupThatFitsAtTwoPlacesJoinsBoth) {
  auto field = Field(3, 3);
  PUZZLE_PIECE* g0 = field->Pieces().grid[0];
  PUZZLE_PIECE* g3 = field->Pieces().grid[3];
  g0->MoveTo(300, 500);
  g3->MoveTo(300, 560);
  ASSERT_TRUE(field->Steps().TrySnap(field->Steps().IndexOf(g3)));
  Settle(*field);
  field->Pieces().grid[1]->MoveTo(460, 380);  // both loose, where the group's right side belongs
  field->Pieces().grid[4]->MoveTo(460, 440);
  BringToFront(*field, g0);
  MOUSE m{*field};
  m.Drag(300, 500, 400, 380);
  EXPECT_EQ(field->Counters().regF, 9 - 3);
  for (int i : {1, 3, 4}) EXPECT_EQ(field->Pieces().grid[static_cast<size_t>(i)]->group, g0->group);
  ExpectConsistent(*field);
}

TEST(BoardJoin, AGroupPickedUpWhileOtherPiecesAreSelectedJoinsWhole) {
  auto field = Field(4, 3);
  PUZZLE_PIECE* g0 = field->Pieces().grid[0];
  PUZZLE_PIECE* g1 = field->Pieces().grid[1];
  PUZZLE_PIECE* r = field->Pieces().grid[2];
  PUZZLE_PIECE* s = field->Pieces().grid[11];
  g0->MoveTo(200, 400);
  g1->MoveTo(260, 400);
  ASSERT_TRUE(field->Steps().TrySnap(field->Steps().IndexOf(g1)));
  Settle(*field);
  r->MoveTo(600, 400);
  s->MoveTo(660, 480);
  MOUSE m{*field};
  m.Drag(560, 360, 720, 540);  // the band takes r and s
  ASSERT_TRUE(r->selected && s->selected);
  m.Drag(200, 400, 480, 400);  // the group, dropped with its right piece beside r: they join
  ASSERT_EQ(r->group, g0->group);
  ExpectConsistent(*field);
  m.Drag(600, 400, 600, 300);  // r carries its whole group, never the old selection alone
  ExpectConsistent(*field);
  EXPECT_EQ(g0->GetY(), 300);
  EXPECT_EQ(s->GetY(), 480);
}

TEST(BoardJoin, TheFinishedBorderIsDockedAndFixed) {
  auto field = Field(4, 3);
  field->SetOptions(field->Options().Min, field->Options().distort, 1, field->Options().typeborder);
  // Every border piece in its solved place around (200, 200), joined one by one.
  for (PUZZLE_PIECE* p : field->Pieces().grid)
    if (p->border) p->MoveTo(200 + p->col * 60, 200 + p->row * 60);
  for (PUZZLE_PIECE* p : field->Pieces().grid)
    if (p->border) field->Steps().TrySnap(field->Steps().IndexOf(p));
  Settle(*field);
  EXPECT_LT(field->Counters().regBr, 2);
  EXPECT_EQ(field->Counters().regFinishP, 10);
  ExpectConsistent(*field);
  MOUSE m{*field};
  m.Frame();
  EXPECT_EQ(field->Counters().regBr, 1);
  const int homeX = GetGame()->GetCenterX() - 120 + 30, homeY = GetGame()->GetCenterY() - 90 + 30;
  EXPECT_EQ(field->Pieces().grid[0]->GetX(), homeX);
  EXPECT_EQ(field->Pieces().grid[0]->GetY(), homeY);
  EXPECT_EQ(field->Pieces().grid[11]->GetX(), homeX + 180);
  EXPECT_EQ(field->Pieces().grid[11]->GetY(), homeY + 120);

  // The frame cannot be picked up, dragged or turned.
  PUZZLE_PIECE* corner = field->Pieces().grid[0];
  m.Drag(corner->GetX(), corner->GetY(), corner->GetX() + 50, corner->GetY() + 50);
  EXPECT_EQ(corner->GetX(), homeX);
  m.RightPress(corner->GetX(), corner->GetY());
  EXPECT_FALSE(corner->IsTurning());

  // Other groups sent to the back stay above it.
  PUZZLE_PIECE* a = field->Pieces().grid[5];
  PUZZLE_PIECE* b = field->Pieces().grid[6];
  a->MoveTo(700, 500);
  b->MoveTo(760, 500);
  ASSERT_TRUE(field->Steps().TrySnap(field->Steps().IndexOf(b)));
  field->Steps().SendGroupToBack(a->group, true);
  for (size_t i = field->Pieces().order.size() - 10; i < field->Pieces().order.size(); ++i)
    EXPECT_EQ(field->Pieces().order[i]->group, field->Pieces().grid[0]->group);
  ExpectConsistent(*field);

  // The last pieces dropped into the frame finish the picture.
  m.Drag(a->GetX(), a->GetY(), homeX + 60, homeY + 60 + 4);
  Settle(*field);
  EXPECT_EQ(field->Counters().regF, 1);
  EXPECT_EQ(field->Counters().regFinishP, 12);
  EXPECT_EQ(field->Pieces().grid[5]->GetX(), homeX + 60);
  EXPECT_EQ(field->Pieces().grid[5]->GetY(), homeY + 60);
}

TEST(BoardJoin, PiecesFixPutsANearbyUprightPieceOnItsPlace) {
  auto field = Field(4, 3);
  PUZZLE_PLAYER_PROFILE record;
  record.piecesFix = 1;
  field->Steps().Parts().settings = &record;
  const int homeX = GetGame()->GetCenterX() - 120 + 30 + 60, homeY = GetGame()->GetCenterY() - 90 + 30 + 60;
  PUZZLE_PIECE* p = field->Pieces().grid[5];
  field->SetOptions(field->Options().Min, field->Options().distort, 1, field->Options().typeborder);
  struct {
    int dx, dy, turns;
    bool turning;  // a quarter turn started just before the drop
    bool placed;
  } drops[] = {{25, 0, 0, false, false}, {0, 0, 1, false, false}, {0, 0, 0, true, false}, {12, -10, 0, false, true}};
  for (const auto& d : drops) {
    p->quarterTurns = d.turns;
    BringToFront(*field, p);
    MOUSE m{*field};
    m.Press(p->GetX(), p->GetY());
    m.MoveTo(homeX + d.dx, homeY + d.dy);
    if (d.turning) m.RightPress(homeX + d.dx, homeY + d.dy);
    m.Release();
    for (int i = 0; i < 30; ++i) m.Frame();  // any turn ends
    Settle(*field);
    EXPECT_EQ(p->placed != 0, d.placed) << d.dx << "," << d.dy << " turns " << d.turns;
  }
  EXPECT_EQ(p->quarterTurns, 0);
  EXPECT_EQ(p->GetX(), homeX);
  EXPECT_EQ(p->GetY(), homeY);
  EXPECT_EQ(field->Pieces().order.back(), p);  // under every loose piece
  MOUSE m{*field};
  m.Drag(homeX, homeY, homeX + 100, homeY);
  EXPECT_EQ(p->GetX(), homeX);  // locked on its place

  // With the option off, a piece joined to the placed one is locked with it: its group can be neither
  // dragged nor turned, or the placed piece would leave its place or the group turn around it.
  record.piecesFix = 0;
  PUZZLE_PIECE* q = field->Pieces().grid[6];
  BringToFront(*field, q);
  m.Drag(q->GetX(), q->GetY(), homeX + 60 + 5, homeY + 4);
  ASSERT_EQ(q->group, p->group);
  EXPECT_NE(q->placed, 0);
  m.Drag(homeX + 60, homeY, homeX + 160, homeY);
  m.RightPress(homeX + 60, homeY);
  for (int i = 0; i < 30; ++i) m.Frame();
  EXPECT_EQ(q->GetX(), homeX + 60);
  EXPECT_EQ(q->quarterTurns, 0);
  EXPECT_EQ(p->GetX(), homeX);
  field->Steps().Parts().settings = nullptr;
}

TEST(BoardJoin, ABorderFinishedOnItsSideTurnsUprightAsItDocks) {
  auto field = Field(4, 3);
  field->SetOptions(field->Options().Min, field->Options().distort, 1, field->Options().typeborder);
  // The whole border turned a quarter clockwise: grid offset (dc, dr) lies at (-dr, dc) cells on screen.
  for (PUZZLE_PIECE* p : field->Pieces().grid) {
    if (!p->border) continue;
    p->quarterTurns = 1;
    p->MoveTo(500 - p->row * 60, 200 + p->col * 60);
  }
  for (PUZZLE_PIECE* p : field->Pieces().grid)
    if (p->border) field->Steps().TrySnap(field->Steps().IndexOf(p));
  Settle(*field);
  ASSERT_LT(field->Counters().regBr, 2);
  MOUSE m{*field};
  for (int frame = 0; frame < 90; ++frame) m.Frame();
  const int homeX = GetGame()->GetCenterX() - 120 + 30, homeY = GetGame()->GetCenterY() - 90 + 30;
  for (const PUZZLE_PIECE* p : field->Pieces().grid) {
    if (!p->border) continue;
    EXPECT_EQ(p->quarterTurns, 0);
    EXPECT_NEAR(p->GetX(), homeX + p->col * 60, 1) << p->col << "," << p->row;
    EXPECT_NEAR(p->GetY(), homeY + p->row * 60, 1) << p->col << "," << p->row;
  }
  EXPECT_EQ(field->Counters().regBr, 1);
}

// The draw order as a string of group numbers (0 for a loose piece), top first.
static std::vector<int> Groups(const PUZZLE_PIECES_SYSTEM& field) {
  std::vector<int> out;
  for (const PUZZLE_PIECE* p : field.Pieces().order) out.push_back(p->group);
  return out;
}

TEST(BoardJoin, DrawOrderMovesKeepGroupsTogether) {
  auto field = Field(4, 3);
  // Twelve pieces arranged top to bottom as: loose, 5 5, loose, 7 7 7, loose, 9 9, loose, loose.
  const int layout[12] = {0, 5, 5, 0, 7, 7, 7, 0, 9, 9, 0, 0};
  field->Steps().Pieces().order.assign(field->Steps().Pieces().grid.begin(), field->Steps().Pieces().grid.end());
  for (int i = 0; i < 12; ++i) field->Pieces().order[static_cast<size_t>(i)]->group = layout[i];
  PUZZLE_PIECE* first = field->Pieces().order[0];

  field->Steps().BringGroupToFront(7, 0, true);
  EXPECT_EQ(Groups(*field), (std::vector<int>{7, 7, 7, 0, 5, 5, 0, 0, 9, 9, 0, 0}));
  field->Steps().SendGroupToBack(5, true);
  EXPECT_EQ(Groups(*field), (std::vector<int>{7, 7, 7, 0, 0, 0, 9, 9, 0, 0, 5, 5}));
  // A loose piece goes under every other loose piece, above the groups lying below them.
  field->Steps().SendPieceToBack(field->Steps().IndexOf(first));
  EXPECT_EQ(field->Pieces().order[9], first);
  EXPECT_EQ(Groups(*field), (std::vector<int>{7, 7, 7, 0, 0, 9, 9, 0, 0, 0, 5, 5}));
  field->Steps().SendPieceToBack(field->Steps().IndexOf(field->Pieces().order[0]));  // grouped: stays
  EXPECT_EQ(Groups(*field)[0], 7);
  field->Pieces().grid[2]->selected = field->Pieces().grid[10]->selected = 1;
  field->Steps().BringSelectedToFront();
  EXPECT_TRUE(field->Pieces().order[0]->selected && field->Pieces().order[1]->selected);
}
