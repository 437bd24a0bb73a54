// The play field's score counter in the sign at the top of the table, and its list of join effects.
//
// Not built into the field yet: it makes no counter and adds no effect, so the sign stays empty.
#include "board/puzzle_pieces_system.h"

namespace GAME {

void PUZZLE_PIECES_SYSTEM::CreateScoreCounter() {}

void PUZZLE_PIECES_SYSTEM::UpdateScoreCounter() {}

void PUZZLE_PIECES_SYSTEM::DrawScoreCounter() {}

void PUZZLE_PIECES_SYSTEM::DeleteScoreCounter() {}

void PUZZLE_PIECES_SYSTEM::UpdateEffects() {}

void PUZZLE_PIECES_SYSTEM::DrawEffects() {}

void PUZZLE_PIECES_SYSTEM::DeleteEffects() {}

}  // namespace GAME
