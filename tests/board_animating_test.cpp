// The play field's answer to the main loop's question "is anything animating": yes while pieces fly, turn,
// fade, sink or get pushed back onto the table, while a join pulses; no on a resting table, so that the idle
// game may draw less.
#include <functional>

#include <gtest/gtest.h>

#include "board/puzzle_pieces_steps.h"
#include "tests/board_fixture.h"

using namespace board_test;

namespace {

// Updates until nothing animates any more; false when it never comes to rest.
bool RunUntilResting(GAME::PUZZLE_PIECES_SYSTEM& field, int maxPasses = 2000) {
  for (int i = 0; i < maxPasses; ++i) {
    if (!field.IsAnimating()) return true;
    field.Update(0, 0.0f);
  }
  return false;
}

}  // namespace

TEST(BoardAnimating, ADealtTableAnimatesUntilEveryPieceHasLanded) {
  SetUpGame();
  auto field = MakeCutField({240, 180, 3, 0.75f, 1.0f, 0});
  EXPECT_TRUE(field->IsAnimating());  // the pieces fly in
  ASSERT_TRUE(RunUntilResting(*field));
  for (const PUZZLE_PIECE* p : field->Pieces().order) EXPECT_TRUE(p->velocityX == 0 && p->velocityY == 0);
}

TEST(BoardAnimating, EachMotionOnARestingTableCountsUntilItEnds) {
  SetUpGame();
  struct Case {
    const char* name;
    std::function<void(GAME::PUZZLE_PIECES_SYSTEM&)> start;
  } cases[] = {
      {"a quarter turn",
       [](auto& f) {
         f.Pieces().order[0]->StartRotate(f.Pieces().order[0]->GetPos().x, f.Pieces().order[0]->GetPos().y);
       }},
      {"a dropped piece sinking",
       [](auto& f) {
         f.Pieces().order[0]->lift = 1.0f;
         f.Pieces().order[0]->liftDirection = -1;
       }},
      {"the border-only fade", [](auto& f) { f.Steps().Play().borderOnly = 1; }},
      {"a join's pulse", [](auto& f) { f.Steps().Play().pulseGroup = 1; }},
      {"a piece pushed back onto the table",
       [](auto& f) { f.Pieces().order[0]->MoveTo(f.Pieces().fieldRight + 5, f.Pieces().fieldTop + 100); }},
      {"a flight",
       [](auto& f) {
         PUZZLE_PIECE* p = f.Pieces().order[0];
         p->sprite->pos.x = static_cast<float>(p->targetX - 200);
         p->velocityX = 400;
       }},
  };
  auto field = MakeCutField({240, 180, 3, 0.75f, 1.0f, 0});
  ASSERT_TRUE(RunUntilResting(*field));
  for (const Case& c : cases) {
    c.start(*field);
    field->Update(0, 0.0f);
    EXPECT_TRUE(field->IsAnimating()) << c.name;
    EXPECT_TRUE(RunUntilResting(*field)) << c.name << " never ends";
  }
  // The states on the way to play each last a pass; an empty field rests.
  for (int state : {GAME::PUZZLE_PIECES_SYSTEM::STATE_PICTURE, GAME::PUZZLE_PIECES_SYSTEM::STATE_PREVIEW,
                    GAME::PUZZLE_PIECES_SYSTEM::STATE_CUT}) {
    field->Steps().Play().state = state;
    EXPECT_TRUE(field->IsAnimating()) << state;
  }
  field->Steps().Play().state = GAME::PUZZLE_PIECES_SYSTEM::STATE_EMPTY;
  EXPECT_FALSE(field->IsAnimating());
  field->Steps().Play().state = GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY;
}
