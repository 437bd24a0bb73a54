#pragma once
// Every join of a table, made by the field's own join step through its test door: the last one starts the
// finishing sparkles, as a player's last drop would.
#include <vector>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_steps.h"
#include "board/puzzle_pieces_system.h"

inline void JoinEverything(GAME::PUZZLE_PIECES_SYSTEM& f) {
  const std::vector<PUZZLE_PIECE*>& grid = f.Pieces().grid;
  for (size_t k = 1; k < grid.size(); ++k) {
    PUZZLE_PIECE* a = grid[k - 1];
    PUZZLE_PIECE* b = grid[k];
    if (a->group != 0 && a->group == b->group) continue;
    f.Steps().GluePieces(f.Steps().IndexOf(a), f.Steps().IndexOf(b));
  }
}
