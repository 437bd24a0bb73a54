#pragma once
// The play field's own steps, one at a time. Update runs the cut and the record of a finished puzzle, and the
// mouse handling runs the joins, the draw-order moves and the selection, each when the player's input calls
// for it; the game reaches them only that way. A test or a bench that lays a table out, or checks one step,
// takes them here instead of driving the mouse through many frames. Each is the field's own operation, run as
// the field runs it.

#include "board/puzzle_pieces_system.h"

namespace GAME {

class PUZZLE_PIECES_SYSTEM::STEPS {
 public:
  explicit STEPS(PUZZLE_PIECES_SYSTEM& field) : f(field) {}

  // --- the cut and the finish ---------------------------------------------------------------------------
  void CreatePieces() { f.CreatePieces(); }  // the whole cut and deal, as state 3's update runs it
  // The cut lines drawn in black on white by the cut; null once play has begun (the layout frees them).
  JTEXTURE* CutLineTexture() const { return f.cutLineTexture; }
  // The player's totals and trophy levels, the result and the win dialog, as the update runs it once the
  // finishing sparkles are over.
  void RecordFinishedPuzzle() { f.RecordFinishedPuzzle(); }

  // --- pieces, groups and draw order --------------------------------------------------------------------
  int IndexOf(const PUZZLE_PIECE* p) const { return f.IndexOf(p); }  // draw-order index, -1 when absent
  // Aligns and joins the piece at draw-order index i with every piece that fits it, as a drop does; true when
  // it joined any.
  bool TrySnap(int i) { return f.TrySnap(i); }
  void GluePieces(int i, int j) { f.GluePieces(i, j); }  // joins two pieces where they lie, scored
  void BringGroupToFront(int group, int index, bool lift) { f.BringGroupToFront(group, index, lift); }
  void SendGroupToBack(int group, bool sink) { f.SendGroupToBack(group, sink); }
  void SendPieceToBack(int i) { f.SendPieceToBack(i); }
  void BringSelectedToFront() { f.BringSelectedToFront(); }
  void MoveGroupBy(int group, int dx, int dy) { f.MoveGroupBy(group, dx, dy); }
  // The frame while it is docked: nobody moves it.
  bool InFixedFrame(const PUZZLE_PIECE* p) const { return f.InFixedFrame(p); }
  void AlignGroupNeighbours() { f.AlignGroupNeighbours(); }  // as every play draw starts

  // --- the selection and the pocket ---------------------------------------------------------------------
  void ClearSelection() { f.ClearSelection(); }
  // Every selected loose piece goes into the pocket (flag 1, at a random place when the pocket is closed) or
  // out of it (0).
  void PutSelectedInPocket(int flag) { f.PutSelectedInPocket(flag); }

  // --- the field's state, to change -----------------------------------------------------------------------
  // The parts the field's own accessors give read-only: a test or a bench sets a table up or rearranges it
  // through these, never the game.
  FIELD_COUNTERS& Counters() { return f; }
  FIELD_PIECES& Pieces() { return f; }
  FIELD_PLAY& Play() { return f; }
  FIELD_PARTS& Parts() { return f; }

 private:
  PUZZLE_PIECES_SYSTEM& f;
};

inline PUZZLE_PIECES_SYSTEM::STEPS PUZZLE_PIECES_SYSTEM::Steps() { return STEPS(*this); }

}  // namespace GAME
