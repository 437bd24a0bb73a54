// The play field's pocket: the panel that slides out of the table's top-left corner and keeps pieces set aside.
//
// Not built yet: the field makes no pocket, so it draws nothing, takes no input and keeps no piece.
#include "board/puzzle_pieces_system.h"

namespace GAME {

void PUZZLE_PIECES_SYSTEM::CreatePocket() {}

bool PUZZLE_PIECES_SYSTEM::UpdatePocket() { return false; }

void PUZZLE_PIECES_SYSTEM::KeepInPocket(int) {}

void PUZZLE_PIECES_SYSTEM::DrawPocket() {}

void PUZZLE_PIECES_SYSTEM::DrawPocketButton() {}

void PUZZLE_PIECES_SYSTEM::DeletePocket() {}

}  // namespace GAME
