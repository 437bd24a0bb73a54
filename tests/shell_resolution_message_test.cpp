// The message shown for a saved puzzle made in another screen mode: its buttons and their answers.
#include <gtest/gtest.h>

#include "board/puzzle_message_resolution.h"
#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/jinput.h"
#include "engine/st_game.h"
#include "tests/shell_fixture.h"

namespace {

// Press on a point in one pass and release there in the next; the message's answer of the release pass.
int ClickAt(PUZZLE_MESSAGE_RESOLUTION& message, int x, int y) {
  JINPUT* input = GetGame()->GetInput();
  input->SetMouse(x, y);
  input->SetLeftButton(1);
  EXPECT_EQ(message.Process(), 0);
  input->Update();
  input->SetLeftButton(0);
  const int answer = message.Process();
  input->Update();
  input->Update();
  return answer;
}

}  // namespace

TEST(ResolutionMessage, OkGoesOnCancelLeaves) {
  UseGameData();
  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  PUZZLE_MESSAGE_RESOLUTION message;
  const int cx = GetGame()->GetCenterX(), cy = GetGame()->GetCenterY();
  const int y = static_cast<int>(GAME_CATALOGUE::settings.button_sokand_cancel_identy * message.GetHeight(1) + cy);
  // The two buttons meet at the centre line: OK left of it, cancel right of it.
  EXPECT_EQ(ClickAt(message, cx - 20, y), 1);
  EXPECT_EQ(ClickAt(message, cx + 20, y), -1);
  EXPECT_EQ(ClickAt(message, cx, cy - message.GetHeight(1) / 4), 0);  // on the panel, on no button
}
