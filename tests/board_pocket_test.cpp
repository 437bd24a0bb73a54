// The pocket: its toggle and slide, and the play field's pocket branches (putting pieces in, picking them only
// while it is open, taking them out, the rubber band over it, drops on a pocket smaller than a piece).
#include <gtest/gtest.h>

#include <memory>

#include "board/pieces_pocket.h"
#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_steps.h"
#include "board/puzzle_pieces_system.h"
#include "engine/jinput.h"
#include "engine/st_game.h"
#include "tests/board_fixture.h"
#include "tests/board_sound_probe.h"

using namespace board_test;

namespace {

// The pocket's button is 2 × 8 pixels in tests (the default image's frame): its centre is (1, 4).
constexpr int kButtonX = 1, kButtonY = 4;

// One pocket update with the left button in the given state, then the input ages as in the main loop.
int Step(PIECES_POCKET& pocket, int x, int y, bool down) {
  JINPUT* in = GetGame()->GetInput();
  in->SetMouse(x, y);
  in->SetLeftButton(down ? 1 : 0);
  const int result = pocket.Update();
  in->Update();
  return result;
}

int Click(PIECES_POCKET& pocket) {
  Step(pocket, kButtonX, kButtonY, true);
  return Step(pocket, kButtonX, kButtonY, false);
}

}  // namespace

TEST(Pocket, ButtonOpensAndClosesAndASecondClickMidSlideTurnsBack) {
  SetUpGame();
  SOUND_PROBE sounds;
  ASSERT_TRUE(sounds.AudioOn());
  GetGame()->GetInput()->ResetButtons();
  PIECES_POCKET pocket;
  EXPECT_FALSE(pocket.IsOpen());
  EXPECT_EQ(pocket.GetOpenWidth(), 614);  // 0.6 of 1024
  EXPECT_EQ(pocket.GetOpenHeight(), 460);
  GetGame()->GetInput()->SetMouse(kButtonX, kButtonY);
  EXPECT_TRUE(pocket.IsMouseOver());
  GetGame()->GetInput()->SetMouse(kButtonX + 3, kButtonY);
  EXPECT_FALSE(pocket.IsMouseOver()) << "closed, only the button counts";

  EXPECT_EQ(Step(pocket, kButtonX, kButtonY, true), PIECES_POCKET::kButtonHeld);
  EXPECT_EQ(Step(pocket, kButtonX, kButtonY, false), PIECES_POCKET::kToggled);
  EXPECT_TRUE(pocket.IsOpen());
  EXPECT_EQ(sounds.Played(), std::set<std::string>{"close_pocket"});
  sounds.Clear();
  for (int i = 0; i < 10; ++i) Step(pocket, 900, 700, false);
  const float midway = pocket.GetPosition().x;
  EXPECT_GT(midway, 100.0f);
  EXPECT_TRUE(pocket.IsSliding());
  GetGame()->GetInput()->SetMouse(midway - 5, 10);
  EXPECT_TRUE(pocket.IsMouseOver()) << "open, the panel counts";

  Step(pocket, kButtonX, kButtonY, true);
  const float turned = pocket.GetPosition().x;
  EXPECT_EQ(Step(pocket, kButtonX, kButtonY, false), PIECES_POCKET::kToggled);
  EXPECT_EQ(sounds.Played(), std::set<std::string>{"use_pocket"});
  EXPECT_FALSE(pocket.IsOpen());
  EXPECT_LT(pocket.GetPosition().x, turned) << "closing starts from where the panel was";
  EXPECT_GT(pocket.GetPosition().x, midway - 50.0f);
  for (int i = 0; i < 60; ++i) Step(pocket, 900, 700, false);
  EXPECT_FALSE(pocket.IsSliding());
  EXPECT_EQ(pocket.GetPosition().x, 20.0f);

  Click(pocket);
  for (int i = 0; i < 60; ++i) Step(pocket, 900, 700, false);
  EXPECT_FALSE(pocket.IsSliding());
  EXPECT_EQ(pocket.SlideOffset().x, 0.0f) << "fully open: pocketed pieces lie where they are";
  EXPECT_EQ(pocket.SlideOffset().y, 0.0f);
  pocket.Relayout();
  EXPECT_FALSE(pocket.IsOpen());
  EXPECT_FALSE(pocket.IsSliding());
}

// ---- the play field's pocket branches --------------------------------------------------------------------

namespace {

std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> Field(int cols, int rows, int cell = 60) {
  GetGame()->GetInput()->ResetButtons();
  auto field = MakeCutField({cell * cols, cell * rows, std::min(cols, rows),
                             static_cast<float>(std::min(cols, rows)) / std::max(cols, rows), 0.0f, 0});
  Settle(*field);
  // Every piece away from the pocket's corner, apart from each other.
  for (size_t i = 0; i < field->Pieces().grid.size(); ++i)
    field->Pieces().grid[i]->MoveTo(700 + static_cast<int>(i % 3) * 90, 300 + static_cast<int>(i / 3) * 90);
  return field;
}

void Frames(MOUSE& mouse, int n) {
  for (int i = 0; i < n; ++i) mouse.Frame();
}

}  // namespace

TEST(Pocket, PiecesGoInTheClosedPocketAndComeOutOfTheOpenOne) {
  SetUpGame();
  SOUND_PROBE sounds;
  ASSERT_TRUE(sounds.AudioOn());
  auto field = Field(3, 3);
  MOUSE mouse{*field};
  PUZZLE_PIECE* p = field->Pieces().grid[4];

  // Dropped on the closed pocket's button: into the pocket, at a random place of the open panel's area.
  EXPECT_EQ(mouse.Press(p->GetX(), p->GetY()), 0);
  mouse.MoveTo(kButtonX, kButtonY);
  EXPECT_EQ(mouse.Release(), GAME::BOARD_EVENT_HINT_ENDED);
  EXPECT_EQ(p->inPocket, 1);
  EXPECT_GE(p->GetX(), 0);
  EXPECT_LE(p->GetX(), field->Parts().pocket->GetOpenWidth() - p->cellW);
  EXPECT_LE(p->GetY(), field->Parts().pocket->GetOpenHeight() - p->cellW);
  EXPECT_EQ(field->Counters().regGVN, 0) << "putting a piece in is not opening the pocket";

  // Closed: the piece cannot be picked (a press there starts a rubber band or does nothing).
  const int at = field->PieceAtPoint(p->GetX(), p->GetY());
  EXPECT_TRUE(at == 0 || field->Pieces().order[at - 1] != p);

  // The button opens the pocket.
  sounds.Clear();
  mouse.Press(kButtonX, kButtonY);
  mouse.Release();
  EXPECT_TRUE(field->Parts().pocket->IsOpen());
  EXPECT_EQ(field->Counters().regGVN, 1);
  EXPECT_EQ(sounds.Played(), std::set<std::string>{"close_pocket"});
  Frames(mouse, 60);
  EXPECT_FALSE(field->Parts().pocket->IsSliding());

  // Open: picked up, and dragged out of the pocket it leaves it.
  mouse.Press(p->GetX(), p->GetY());
  ASSERT_NE(field->Play().held, 0);
  EXPECT_EQ(field->Pieces().order[field->Play().held - 1], p);
  mouse.MoveTo(800, 650);
  mouse.Release();
  EXPECT_EQ(p->inPocket, 0);
  EXPECT_EQ(field->Play().held, 0);
}

TEST(Pocket, RubberBandOverTheOpenPocketSelectsOnlyPocketedPieces) {
  SetUpGame();
  auto field = Field(3, 3);
  MOUSE mouse{*field};
  mouse.Press(kButtonX, kButtonY);
  mouse.Release();
  Frames(mouse, 60);
  ASSERT_TRUE(field->Parts().pocket->IsOpen());
  PUZZLE_PIECE* pocketed = field->Pieces().grid[0];
  PUZZLE_PIECE* table = field->Pieces().grid[1];  // lies on the table under the open pocket
  pocketed->MoveTo(200, 200);
  pocketed->inPocket = 1;
  table->MoveTo(300, 200);

  struct CASE {
    const char* what;
    int fromX, fromY, toX, toY;
    bool pocketedSelected, tableSelected;
  } cases[] = {{"started over the pocket", 100, 380, 400, 100, true, false},
               {"started outside it", 950, 650, 150, 150, false, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    field->Steps().ClearSelection();
    mouse.Press(c.fromX, c.fromY);
    ASSERT_TRUE(field->Play().bandActive);
    mouse.MoveTo(c.toX, c.toY);
    mouse.MoveTo(c.toX, c.toY);
    EXPECT_EQ(pocketed->selected != 0, c.pocketedSelected);
    EXPECT_EQ(table->selected != 0, c.tableSelected);
    mouse.Release();
  }
}

// A pocket smaller than a piece, and a field without pieces: dropping into the pocket still works.
TEST(Pocket, PocketSmallerThanAPieceAndAFieldWithoutPieces) {
  struct CASE {
    int gameW, gameH, cell;
  } cases[] = {{1024, 768, 60}, {320, 240, 300}, {200, 150, 400}, {1024, 768, 700}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gameW << "x" << c.gameH << ", cell " << c.cell);
    SetUpGame();
    GetGame()->SetResolution(c.gameW, c.gameH, 0);
    auto field = Field(2, 2, c.cell);
    for (PUZZLE_PIECE* p : field->Pieces().grid) p->selected = 1;
    field->Steps().PutSelectedInPocket(1);
    for (PUZZLE_PIECE* p : field->Pieces().grid) {
      EXPECT_EQ(p->inPocket, 1);
      EXPECT_GE(p->GetX(), 0);
      EXPECT_GE(p->GetY(), 0);
      EXPECT_LE(p->GetX(), std::max(0, field->Parts().pocket->GetOpenWidth() - p->cellW));
    }
    MOUSE mouse{*field};
    Frames(mouse, 10);
  }
  SetUpGame();
  auto empty = MakeField({60, 60, 2, 1.0f, 0.0f, 0});
  empty->Steps().Play().state = GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY;
  empty->Steps().PutSelectedInPocket(1);
  MOUSE mouse{*empty};
  mouse.Press(kButtonX, kButtonY);
  mouse.Release();
  mouse.Drag(300, 300, kButtonX, kButtonY);
  EXPECT_EQ(empty->Counters().regF, 0);
}
