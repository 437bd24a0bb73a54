// Board input driven by a scripted mouse on a small puzzle: picking, dragging, turning, the rubber band,
// dropping beside a neighbour, and a release that never reached the board.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "board/puzzle_pieces_steps.h"
#include "data/puzzle_player_profile.h"
#include "tests/board_fixture.h"

using namespace board_test;
using GAME::PUZZLE_PIECES_SYSTEM;

namespace {

class BoardInput : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpGame();
    GetGame()->GetInput()->ResetButtons();
    field = MakeCutField({240, 180, 3, 0.75f, 0.5f, 0});  // 4 × 3 pieces of 60 × 60
    ASSERT_EQ(field->Cols(), 4);
    ASSERT_EQ(field->Rows(), 3);
    Settle(*field);
    // Park every piece apart from the others, clear of the middle of the table.
    for (size_t i = 0; i < field->Pieces().grid.size(); ++i)
      field->Pieces().grid[i]->MoveTo(120 + static_cast<int>(i % 6) * 140, i < 6 ? 120 : 640);
  }
  void TearDown() override { GetGame()->GetInput()->ResetButtons(); }

  PUZZLE_PIECE* G(int i) { return field->Pieces().grid[static_cast<size_t>(i)]; }
  // Puts two grid pieces side by side, joined.
  void Join(int a, int b, int x, int y) {
    G(a)->MoveTo(x, y);
    G(b)->MoveTo(x + (G(b)->col - G(a)->col) * 60, y + (G(b)->row - G(a)->row) * 60);
    ASSERT_TRUE(field->Steps().TrySnap(field->Steps().IndexOf(G(b))));
    Settle(*field);
  }

  std::unique_ptr<PUZZLE_PIECES_SYSTEM> field;
};

}  // namespace

TEST_F(BoardInput, ThePieceOnTopOfTwoIsPickedAndComesToTheFront) {
  MOUSE m{*field};
  G(0)->MoveTo(500, 380);
  G(5)->MoveTo(510, 380);
  PUZZLE_PIECE* top = field->Steps().IndexOf(G(0)) < field->Steps().IndexOf(G(5)) ? G(0) : G(5);
  PUZZLE_PIECE* under = top == G(0) ? G(5) : G(0);
  field->Steps().Pieces().order.erase(field->Steps().Pieces().order.begin() + field->Steps().IndexOf(top));
  field->Steps().Pieces().order.insert(field->Steps().Pieces().order.begin() + 3,
                                       top);  // on top of the other, not at the front
  EXPECT_EQ(m.Press(505, 380), 0);
  EXPECT_EQ(field->Pieces().order.front(), top);
  EXPECT_EQ(field->Play().held, 1);
  EXPECT_EQ(top->liftDirection, 1);
  EXPECT_EQ(under->liftDirection, 0);
  m.Release();
  EXPECT_EQ(field->Play().held, 0);
  EXPECT_EQ(top->liftDirection, -1);
}

TEST_F(BoardInput, AGroupIsDraggedAsOneBody) {
  MOUSE m{*field};
  Join(0, 1, 400, 380);
  m.Press(400, 380);
  m.MoveTo(430, 390);
  m.MoveTo(450, 410);
  m.Release();
  EXPECT_EQ(G(0)->GetX(), 450);
  EXPECT_EQ(G(0)->GetY(), 410);
  EXPECT_EQ(G(1)->GetX(), 510);
  EXPECT_EQ(G(1)->GetY(), 410);
  EXPECT_EQ(field->Play().droppedGroup, G(0)->group);
}

TEST_F(BoardInput, RightPressesTurnAPieceAGroupOrTheSelectionAQuarter) {
  MOUSE m{*field};
  field->SetOptions(field->Options().Min, field->Options().distort, 0, field->Options().typeborder);
  m.RightPress(G(2)->GetX(), G(2)->GetY());
  EXPECT_FALSE(G(2)->IsTurning());  // rotation off: only the refusal sound

  field->SetOptions(field->Options().Min, field->Options().distort, 1, field->Options().typeborder);
  EXPECT_EQ(m.RightPress(G(2)->GetX(), G(2)->GetY()), GAME::BOARD_EVENT_HINT_ENDED);
  EXPECT_TRUE(G(2)->IsTurning());
  EXPECT_EQ(field->Play().held, 0);  // turning never leaves a piece in hand
  for (int i = 0; i < 30; ++i) m.Frame();
  EXPECT_EQ(G(2)->quarterTurns, 1);

  Join(0, 1, 400, 380);
  m.RightPress(400, 380);
  for (int i = 0; i < 30; ++i) m.Frame();
  EXPECT_EQ(G(0)->quarterTurns, 1);
  EXPECT_EQ(G(1)->quarterTurns, 1);
  EXPECT_EQ(G(0)->GetX(), 400);  // the group turned about the mouse: the right neighbour is now below
  EXPECT_EQ(G(1)->GetX(), 400);
  EXPECT_EQ(G(1)->GetY(), 440);

  G(3)->selected = G(4)->selected = 1;
  m.RightPress(G(3)->GetX(), G(3)->GetY());
  EXPECT_TRUE(G(3)->IsTurning());
  EXPECT_TRUE(G(4)->IsTurning());
}

TEST_F(BoardInput, TheRubberBandSelectsInAllFourQuadrants) {
  const int ax = 500, ay = 380;
  struct {
    int dx, dy;
  } quadrants[] = {{-100, -100}, {100, -100}, {-100, 100}, {100, 100}};
  for (const auto& q : quadrants) {
    MOUSE m{*field};
    G(6)->MoveTo(ax + q.dx / 2, ay + q.dy / 2);  // inside this quadrant's band
    G(7)->MoveTo(ax - q.dx / 2, ay - q.dy / 2);  // in the opposite quadrant
    m.Press(ax, ay);
    EXPECT_TRUE(field->Play().bandActive);
    m.MoveTo(ax + q.dx, ay + q.dy);
    m.Frame();
    EXPECT_EQ(field->Play().bandX, std::min(ax, ax + q.dx));
    EXPECT_EQ(field->Play().bandY, std::min(ay, ay + q.dy));
    EXPECT_EQ(field->Play().bandW, 100);
    EXPECT_EQ(field->Play().bandH, 100);
    EXPECT_TRUE(G(6)->selected) << q.dx << "," << q.dy;
    EXPECT_FALSE(G(7)->selected);
    m.Release();
    EXPECT_FALSE(field->Play().bandActive);
    EXPECT_FALSE(G(6)->selected);  // a selection of one piece is dropped with the band
  }
  MOUSE m{*field};
  G(6)->MoveTo(450, 330);
  G(7)->MoveTo(470, 350);
  m.Drag(400, 280, 520, 400);
  EXPECT_TRUE(G(6)->selected);  // two loose pieces stay selected
  EXPECT_TRUE(G(7)->selected);
}

TEST_F(BoardInput, ADropBesideAFittingNeighbourJoins) {
  struct {
    int dx, dy;
    bool joins;
  } drops[] = {{68, 3, true}, {60, 9, true}, {51, 0, true}, {60, 10, false}, {70, 0, false}, {60, -60, false}};
  for (const auto& d : drops) {
    field.reset();
    SetUp();
    MOUSE m{*field};
    G(0)->MoveTo(400, 380);
    const int event = m.Drag(G(1)->GetX(), G(1)->GetY(), 400 + d.dx, 380 + d.dy);
    EXPECT_EQ(event, d.joins ? GAME::BOARD_EVENT_HINT_ENDED : 0) << d.dx << "," << d.dy;
    EXPECT_EQ(G(1)->group != 0 && G(1)->group == G(0)->group, d.joins);
    if (d.joins) {  // aligned exactly beside its neighbour
      EXPECT_EQ(G(1)->GetX(), 460);
      EXPECT_EQ(G(1)->GetY(), 380);
      EXPECT_EQ(field->Counters().regF, 11);
    }
  }
}

TEST_F(BoardInput, APieceStillTurningWhenDroppedJoinsNothing) {
  MOUSE m{*field};
  field->SetOptions(field->Options().Min, field->Options().distort, 1, field->Options().typeborder);
  G(0)->MoveTo(400, 380);
  m.Press(G(1)->GetX(), G(1)->GetY());
  m.MoveTo(460, 380);
  m.RightPress(460, 380);  // a quarter turn about the piece's own centre starts while it is held
  ASSERT_TRUE(G(1)->IsTurning());
  m.Release();
  for (int i = 0; i < 30; ++i) m.Frame();
  EXPECT_EQ(G(1)->quarterTurns, 1);
  EXPECT_EQ(G(1)->group, 0);  // joined while turning, it would lie turned in an upright group
}

TEST_F(BoardInput, AReleaseThatNeverReachedTheBoardStillDropsThePiece) {
  MOUSE m{*field};
  G(0)->MoveTo(400, 380);
  m.Press(G(1)->GetX(), G(1)->GetY());
  m.MoveTo(460, 380);
  ASSERT_NE(field->Play().held, 0);
  // Another object took the frame of the release.
  m.in->SetLeftButton(0);
  m.in->Update();
  m.Frame();
  EXPECT_EQ(field->Play().held, 0);
  EXPECT_NE(G(1)->group, 0);  // dropped as on a release: it joined its neighbour

  // The same for the rubber band: it ends instead of staying on the table until the next press.
  G(6)->MoveTo(450, 600);
  G(7)->MoveTo(470, 620);
  m.Press(400, 550);
  m.MoveTo(520, 660);
  ASSERT_TRUE(field->Play().bandActive);
  m.in->SetLeftButton(0);
  m.in->Update();
  m.Frame();
  EXPECT_FALSE(field->Play().bandActive);
  EXPECT_EQ(field->Play().bandW, 0);
  EXPECT_TRUE(G(6)->selected && G(7)->selected);  // the selection stands as on a release
}

TEST_F(BoardInput, PressesTheBoardRefusesFirst) {
  MOUSE m{*field};
  field->Steps().Play().magnifierOn = 1;
  EXPECT_EQ(m.Press(G(0)->GetX(), G(0)->GetY()), GAME::BOARD_EVENT_MAGNIFIER_CLOSED);
  EXPECT_EQ(field->Play().held, 0);
  EXPECT_FALSE(field->Play().magnifierOn);
  m.Release();

  PUZZLE_PLAYER_PROFILE record;
  record.tutorial = 1;
  field->Steps().Parts().settings = &record;
  field->NoteHelpShown();
  EXPECT_EQ(m.Press(G(0)->GetX(), G(0)->GetY()), GAME::BOARD_EVENT_SHOW_HELP);
  m.Release();
  G(0)->placed = 1;  // a placed piece is refused before the help event
  EXPECT_EQ(m.Press(G(0)->GetX(), G(0)->GetY()), 0);
  EXPECT_EQ(field->Play().held, 0);
  EXPECT_TRUE(field->Play().bandActive);
  m.Release();
  field->Steps().Parts().settings = nullptr;
}

TEST_F(BoardInput, TheBorderOnlyViewFadesInnerPiecesOutOfReach) {
  MOUSE m{*field};
  PUZZLE_PIECE* inner = G(5);  // column 1, row 1
  PUZZLE_PIECE* edge = G(0);
  inner->MoveTo(400, 380);
  edge->MoveTo(600, 380);
  field->Steps().Play().borderOnly = 1;
  for (int i = 0; i < 70; ++i) m.Frame();
  EXPECT_FLOAT_EQ(inner->alpha, 0.0f);
  EXPECT_FLOAT_EQ(edge->alpha, 1.0f);
  EXPECT_EQ(field->PieceAtPoint(400, 380), 0);
  EXPECT_NE(field->PieceAtPoint(600, 380), 0);
  m.Press(400, 380);
  EXPECT_EQ(field->Play().held, 0);
  EXPECT_TRUE(field->Play().bandActive);  // the press met empty table
  m.Release();
}

// The hover test is made again only when the mouse or something under it changed; the highlight follows
// either way.
TEST_F(BoardInput, TheHoverIsTestedAgainOnlyWhenTheMouseOrThePiecesChange) {
  MOUSE m{*field};
  G(0)->MoveTo(500, 380);
  G(5)->MoveTo(520, 380);  // overlapping G(0): which one is under (510, 380) is the draw order's call
  auto highlightedAt = [&] {
    std::vector<const PUZZLE_PIECE*> lit;
    for (const PUZZLE_PIECE* p : field->Pieces().order)
      if (p->highlighted) lit.push_back(p);
    return lit;
  };
  auto topOf = [&](const PUZZLE_PIECE* a, const PUZZLE_PIECE* b) {
    return field->Steps().IndexOf(a) < field->Steps().IndexOf(b) ? a : b;
  };
  m.MoveTo(510, 380);
  const PUZZLE_PIECE* top = topOf(G(0), G(5));
  EXPECT_EQ(highlightedAt(), std::vector<const PUZZLE_PIECE*>{top});
  int tests = field->HitTestsMade();
  for (int i = 0; i < 30; ++i) m.Frame();
  EXPECT_EQ(field->HitTestsMade(), tests) << "a still mouse over still pieces";
  EXPECT_EQ(highlightedAt(), std::vector<const PUZZLE_PIECE*>{top});

  const int gx = G(2)->GetX(), gy = G(2)->GetY();
  struct Case {
    const char* name;
    std::function<void()> change;
    std::function<const PUZZLE_PIECE*()> lit;  // the piece highlighted after it, null for none
  } cases[] = {
      {"the mouse moves onto another piece", [&] { GetGame()->GetInput()->SetMouse(gx, gy); }, [&] { return G(2); }},
      {"the piece moves away under the mouse", [&] { G(2)->MoveTo(300, 640); }, [] { return nullptr; }},
      {"a piece moves in under the mouse", [&] { G(2)->MoveTo(gx, gy); }, [&] { return G(2); }},
      {"back over the two", [&] { GetGame()->GetInput()->SetMouse(510, 380); }, [&] { return topOf(G(0), G(5)); }},
      {"the one below comes to the front",
       [&] {
         PUZZLE_PIECE* below = topOf(G(0), G(5)) == G(0) ? G(5) : G(0);
         auto& order = field->Steps().Pieces().order;
         order.erase(order.begin() + field->Steps().IndexOf(below));
         order.push_front(below);
       },
       [&] { return field->Pieces().order.front(); }},
      {"the border-only view hides the inner one", [&] { field->Steps().Play().borderOnly = 1; }, [&] { return G(0); }},
      {"and shows it again", [&] { field->Steps().Play().borderOnly = 0; }, [&] { return topOf(G(0), G(5)); }},
  };
  for (const Case& c : cases) {
    c.change();
    const PUZZLE_PIECE* expected = c.lit();
    m.Frame();
    EXPECT_EQ(field->HitTestsMade(), tests + 1) << c.name;
    EXPECT_EQ(highlightedAt(),
              expected ? std::vector<const PUZZLE_PIECE*>{expected} : std::vector<const PUZZLE_PIECE*>{})
        << c.name;
    tests = field->HitTestsMade();
    m.Frame();
    EXPECT_EQ(field->HitTestsMade(), tests) << c.name << ", then still";
  }
  // A quarter turn turns the outline the test walks.
  GetGame()->GetInput()->SetMouse(G(0)->GetX(), G(0)->GetY());
  m.Frame();
  tests = field->HitTestsMade();
  G(0)->SetQuarterTurns(G(0)->quarterTurns + 1);
  m.Frame();
  EXPECT_EQ(field->HitTestsMade(), tests + 1) << "a turned piece";
}

TEST(BoardStates, EachPreviewStateLastsOneUpdateAndPlayTimeKeepsCounting) {
  SetUpGame(1.0f / 90.0f);
  auto field = MakeField({240, 180, 3, 0.75f, 0.5f, 0});
  EXPECT_EQ(field->Update(0, 0.0f), 0);  // state 0: nothing happens
  EXPECT_EQ(field->Play().state, PUZZLE_PIECES_SYSTEM::STATE_EMPTY);
  field->Steps().Play().state = PUZZLE_PIECES_SYSTEM::STATE_PICTURE;
  for (int expected :
       {PUZZLE_PIECES_SYSTEM::STATE_PREVIEW, PUZZLE_PIECES_SYSTEM::STATE_CUT, PUZZLE_PIECES_SYSTEM::STATE_PLAY}) {
    EXPECT_EQ(field->Update(0, 0.0f), 0);
    EXPECT_EQ(field->Play().state, expected);
  }
  EXPECT_EQ(field->Pieces().grid.size(), 12u);
  // Sixty hours into a puzzle a frame still adds to the play time.
  field->Steps().Counters().regTa = 60.0 * 3600.0;
  MOUSE m{*field};
  m.Frame();
  EXPECT_GT(field->Counters().regTa, 60.0 * 3600.0);
}
