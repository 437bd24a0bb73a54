// The board tools the tool bar switches: hint, sort, ghost picture, border-only view, floating preview,
// magnifier.
//
// Not built yet: no hint is ever shown, and the field makes no floating preview frame and draws none.
#include "board/puzzle_pieces_system.h"

namespace GAME {

void PUZZLE_PIECES_SYSTEM::UpdateHintBlink() {}

void PUZZLE_PIECES_SYSTEM::CreateFloatingPreview() {}

void PUZZLE_PIECES_SYSTEM::DrawFloatingPreview() {}

void PUZZLE_PIECES_SYSTEM::DeleteFloatingPreview() {}

}  // namespace GAME
