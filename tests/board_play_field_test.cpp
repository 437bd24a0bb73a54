// The play field as the controller sees it: when a puzzle counts as finished, and the screen-mode message that
// holds the field while it is open.
#include <gtest/gtest.h>

#include "board/puzzle_message_resolution.h"
#include "board/puzzle_pieces_steps.h"
#include "engine/asset_bracket.h"
#include "engine/jinput.h"
#include "tests/board_fixture.h"
#include "tests/shell_fixture.h"

using GAME::PUZZLE_PIECES_SYSTEM;

TEST(PlayField, FinishedOnceAllJoinedOrTheFinishRuns) {
  board_test::SetUpGame();
  auto field = board_test::MakeCutField({240, 180, 3, 0.75f, 0.3f, 0});
  ASSERT_EQ(field->Play().state, PUZZLE_PIECES_SYSTEM::STATE_PLAY);
  const struct {
    int state, regF, finishIndex;
    bool finished;
  } cases[] = {
      {PUZZLE_PIECES_SYSTEM::STATE_PLAY, 12, -1, false},    // playing
      {PUZZLE_PIECES_SYSTEM::STATE_PLAY, 2, -1, false},     // one join left
      {PUZZLE_PIECES_SYSTEM::STATE_PLAY, 1, -1, true},      // all in one group
      {PUZZLE_PIECES_SYSTEM::STATE_PLAY, 0, -1, true},      // nothing to join (no pieces)
      {PUZZLE_PIECES_SYSTEM::STATE_PLAY, 5, 0, true},       // sparkles running
      {PUZZLE_PIECES_SYSTEM::STATE_PLAY, 5, -2, true},      // sparkles over
      {PUZZLE_PIECES_SYSTEM::STATE_PREVIEW, 0, -1, false},  // a cut preview is never finished
  };
  for (const auto& c : cases) {
    field->Steps().Play().state = c.state;
    field->Steps().Counters().regF = c.regF;
    field->Steps().Play().finishIndex = c.finishIndex;
    EXPECT_EQ(field->IsFinished(), c.finished) << c.state << " " << c.regF << " " << c.finishIndex;
  }
}

TEST(PlayField, AnOpenScreenModeMessageHoldsTheFieldUntilAnswered) {
  UseGameData();
  board_test::SetUpGame();
  auto field = board_test::MakeCutField({240, 180, 3, 0.75f, 0.3f, 0});
  {
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    field->Steps().Parts().resolutionMessage = new PUZZLE_MESSAGE_RESOLUTION();
  }
  JINPUT* in = GetGame()->GetInput();
  in->SetMouse(0, 0);
  EXPECT_EQ(board_test::PlayPass(*field), GAME::BOARD_EVENT_NONE);
  EXPECT_EQ(field->Counters().regTa, 0.0) << "no time passes while the message is open";

  // Cancel: right of the centre line, at the buttons' height.
  const int cx = GetGame()->GetCenterX(), cy = GetGame()->GetCenterY();
  const int y = static_cast<int>(
      GAME_CATALOGUE::settings.button_sokand_cancel_identy * field->Parts().resolutionMessage->GetHeight(1) + cy);
  in->SetMouse(cx + 20, y);
  in->SetLeftButton(1);
  EXPECT_EQ(board_test::PlayPass(*field), GAME::BOARD_EVENT_NONE);
  in->Update();
  in->SetLeftButton(0);
  EXPECT_EQ(board_test::PlayPass(*field), GAME::BOARD_EVENT_LEAVE);
  EXPECT_EQ(field->Parts().resolutionMessage, nullptr);
  in->Update();
  in->Update();
  board_test::PlayPass(*field);
  EXPECT_GT(field->Counters().regTa, 0.0) << "the field runs again once the message is gone";
}
