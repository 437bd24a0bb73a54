// One piece on the table: its flight to the target, its quarter turns and its fade.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/jpaint.h"
#include "tests/board_fixture.h"

using namespace board_test;

namespace {

// A 60 × 60 piece whose outline is its square cell, resting at (x, y).
std::unique_ptr<PUZZLE_PIECE> MakePiece(int x, int y, int turns = 0) {
  JST::VEC2I square[24];
  for (int i = 0; i < 24; ++i) {
    const int side = i / 6, k = i % 6;  // six points a side, clockwise from the top-left corner
    const int along = -30 + k * 10;
    const JST::VEC2I pts[4] = {{along, -30}, {30, along}, {-along, 30}, {-30, -along}};
    square[i] = pts[side];
  }
  auto p = std::make_unique<PUZZLE_PIECE>();
  JPAINT::POINT_LIST outline;
  JPAINT::MakePointList(square, outline, 24);
  p->SetOutline(std::move(outline));
  p->Init(Render()->CreateTexture(61, 61), 1, 1, x, y, 60, 60, x, y, turns, 0);
  return p;
}

void Age(PUZZLE_PIECE& p, float seconds, uint8_t fade = 0) {
  for (float t = 0; t < seconds; t += GetGame()->GetDeltaTime()) p.Update(fade);
}

}  // namespace

TEST(BoardPiece, FlightStopsWithinSixPixelsOfTheTarget) {
  SetUpGame();
  struct {
    int dx, dy;
    bool moves;
  } cases[] = {{5, 0, false}, {0, -5, false}, {6, 0, true}, {-40, 25, true}, {300, -200, true}};
  for (const auto& c : cases) {
    auto p = MakePiece(400, 300);
    p->SetTarget(400 + c.dx, 300 + c.dy);
    Age(*p, 3.0f);
    EXPECT_EQ(p->GetX() != 400 || p->GetY() != 300, c.moves) << c.dx << "," << c.dy;
    EXPECT_LE(std::abs(p->GetX() - p->targetX), 5);
    EXPECT_LE(std::abs(p->GetY() - p->targetY), 5);
    EXPECT_EQ(p->velocityX, 0);
    EXPECT_EQ(p->velocityY, 0);
  }
}

TEST(BoardPiece, FourQuarterTurnsComeBackUpright) {
  SetUpGame();
  auto p = MakePiece(400, 300);
  const int hitBefore = JPAINT::PointInPolygon(p->outline, 400, 300, 420, 300);
  for (int turn = 1; turn <= 4; ++turn) {
    p->StartRotate(400.0f, 300.0f);
    ASSERT_TRUE(p->IsTurning());
    Age(*p, 0.3f);  // a quarter lasts about 0.11 s
    EXPECT_FALSE(p->IsTurning());
    EXPECT_EQ(p->quarterTurns, turn % 4);
    EXPECT_EQ(p->GetX(), 400);
    EXPECT_EQ(p->GetY(), 300);
  }
  EXPECT_FLOAT_EQ(p->sprite->angle, 0.0f);
  EXPECT_EQ(JPAINT::PointInPolygon(p->outline, 400, 300, 420, 300), hitBefore);

  // Turning about another point carries the piece round it, clockwise on screen.
  p->StartRotate(300.0f, 300.0f);
  Age(*p, 0.3f);
  EXPECT_EQ(p->GetX(), 300);
  EXPECT_EQ(p->GetY(), 400);

  p->placed = 1;  // a piece put on its place stays as it is
  p->StartRotate(300.0f, 300.0f);
  EXPECT_FALSE(p->IsTurning());
}

TEST(BoardPiece, AFadedPieceIsNeitherSelectedNorDrawnWithAShadow) {
  SetUpGame();
  auto p = MakePiece(400, 300);
  EXPECT_EQ(p->InRect(350, 250, 450, 350), 1);
  EXPECT_EQ(p->InRect(450, 350, 350, 250), 1);  // corners in either order
  EXPECT_EQ(p->InRect(400, 250, 450, 350), 0);  // strictly inside only
  Age(*p, 1.1f, 1);
  EXPECT_FLOAT_EQ(p->alpha, 0.0f);
  EXPECT_EQ(p->InRect(350, 250, 450, 350), 0);
  Age(*p, 1.1f, 0);
  EXPECT_FLOAT_EQ(p->alpha, 1.0f);
  p->border = 1;  // border pieces never fade
  Age(*p, 0.5f, 1);
  EXPECT_FLOAT_EQ(p->alpha, 1.0f);
}
