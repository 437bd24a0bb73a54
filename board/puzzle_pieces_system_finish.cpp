// Finishing a puzzle: the sparkles after the last join, the record of the finished puzzle and the win dialog.
//
// Not built yet: the sparkles never run, so the finish never comes and the field reports "all joined" from
// the last join on.
#include "board/puzzle_pieces_system.h"

namespace GAME {

void PUZZLE_PIECES_SYSTEM::UpdateFinishSparkles() {}

int PUZZLE_PIECES_SYSTEM::UpdateFinish() { return regF == 1 ? BOARD_EVENT_ALL_JOINED : BOARD_EVENT_NONE; }

void PUZZLE_PIECES_SYSTEM::DrawWinDialog() {}

void PUZZLE_PIECES_SYSTEM::DeleteWinDialog() {}

}  // namespace GAME
