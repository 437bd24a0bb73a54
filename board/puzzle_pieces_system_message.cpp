// The screen-mode message a loaded puzzle opens when it was saved in another screen mode: while it is open
// it takes the field's frames; "go on" closes it, "leave" ends the puzzle.
#include "board/puzzle_message_resolution.h"
#include "board/puzzle_pieces_system.h"

namespace GAME {

bool PUZZLE_PIECES_SYSTEM::UpdateResolutionMessage(int& event) {
  if (!resolutionMessage) return false;
  const int answer = resolutionMessage->Process();
  if (answer != JST::RESULT_NONE && answer != JST::RESULT_ACCEPTED && answer != JST::RESULT_CLOSED) return false;
  if (answer == JST::RESULT_ACCEPTED || answer == JST::RESULT_CLOSED) DeleteResolutionMessage();
  event = answer == JST::RESULT_CLOSED ? BOARD_EVENT_LEAVE : BOARD_EVENT_NONE;
  return true;
}

void PUZZLE_PIECES_SYSTEM::DrawResolutionMessage() {
  if (resolutionMessage) resolutionMessage->Render();
}

void PUZZLE_PIECES_SYSTEM::DeleteResolutionMessage() {
  delete resolutionMessage;
  resolutionMessage = nullptr;
}

}  // namespace GAME
