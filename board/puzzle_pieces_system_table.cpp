// The table pass of the play field: the cloth, the ghost picture and the pieces lying on the table. The part
// that did not change since the last frame comes back from the table cache; what moves, turns, fades, pulses
// or glows is drawn live over it. Units (a loose piece, or a run of one group's pieces) are drawn bottom to
// top, so the cache holds the units below the first live one and everything from that one up is drawn live:
// a live piece stays under the pieces that lie on it.

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"

namespace GAME {

namespace {

JRENDER* Render() { return GetGame()->GetRender(); }

}  // namespace

void PUZZLE_PIECES_SYSTEM::DrawTable() {
  const int split = tableCache.IsEnabled() ? FirstLiveUnit() : static_cast<int>(order.size()) - 1;
  TABLE_CACHE::KEY key;
  if (tableCache.IsEnabled()) MakeTableKey(split, key);
  if (!tableCache.Restore(Render(), key)) {
    DrawCloth();
    DrawPieces(false, static_cast<int>(order.size()) - 1, split);
    // A frame drawn at rest is the last for a while: a copy of it would only hold memory until the rest lets
    // it go, and the rest's next frame (a blink's, a countdown's) draws the table anew anyway.
    if (!GetGame()->IsResting()) tableCache.Save(Render(), key);
  }
  DrawPieces(false, split, -1);
}

void PUZZLE_PIECES_SYSTEM::DrawCloth() {
  background->Draw(0);
  if (ghostOn && picture) {
    picture->SetColor(0xaaffffff);
    picture->Draw(0);
    picture->SetColor(0xffffffff);
  }
}

bool PUZZLE_PIECES_SYSTEM::IsLive(const PUZZLE_PIECE* p) const {
  if (p->velocityX != 0 || p->velocityY != 0 || p->IsTurning() || p->liftDirection != 0) return true;
  if (p->alpha != 0.0f && p->alpha != 1.0f) return true;  // fading in or out
  if (p->hint && p->alpha == 1.0f) return true;           // the hint's glow follows the clock
  if (p->group != 0 && p->group == pulseGroup) return true;
  if (ringIndex >= 0 && ringIndex < static_cast<int>(borderRing.size()) &&
      p == grid[static_cast<size_t>(borderRing[static_cast<size_t>(ringIndex)])])
    return true;
  return finishIndex >= 0 && finishIndex < static_cast<int>(grid.size()) && p == grid[static_cast<size_t>(finishIndex)];
}

// Walks the table pass's units as DrawPieces does.
int PUZZLE_PIECES_SYSTEM::FirstLiveUnit() const {
  for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
    const PUZZLE_PIECE* p = order[static_cast<size_t>(i)];
    if (p->inPocket || p->lift != 0.0f) continue;
    int top = i;
    if (p->group != 0)
      while (top > 0 && order[static_cast<size_t>(top - 1)]->group == p->group) --top;
    for (int k = i; k >= top; --k)
      if (IsLive(order[static_cast<size_t>(k)])) return i;
    i = top;
  }
  return -1;
}

// Everything the cloth, the ghost picture and the pieces below split are drawn from, and what lies under them
// in the frame (the renderer's mode and clear colour).
void PUZZLE_PIECES_SYSTEM::MakeTableKey(int split, TABLE_CACHE::KEY& key) const {
  const JRENDER* r = Render();
  key.Add(r->GetRebuildCount());
  key.Add(r->GetBackBufferWidth());
  key.Add(r->GetBackBufferHeight());
  key.Add(r->GetGameWidth());
  key.Add(r->GetGameHeight());
  key.Add(r->GetClearColor());
  // Straight into the back buffer or through the frame target: the two may differ in a slanted edge's pixel.
  key.Add(r->KeepsFrameTarget() ? 1 : 0);
  key.Add(r->GetSmoothing() ? 1 : 0);
  key.Add(background);
  key.Add(static_cast<int>(ghostOn));
  if (ghostOn) key.Add(picture);
  key.Add(split);
  const int n = static_cast<int>(order.size());
  key.Add(n);
  // Walks the units as DrawPieces does: a piece the pass leaves to the lifted pass counts only by its place.
  for (int i = n - 1; i > split; --i) {
    const PUZZLE_PIECE* p = order[static_cast<size_t>(i)];
    key.Add(static_cast<const void*>(p));
    if (p->inPocket || p->lift != 0.0f) {
      key.Add(-1);
      continue;
    }
    int top = i;
    if (p->group != 0)
      while (top > 0 && order[static_cast<size_t>(top - 1)]->group == p->group) --top;
    for (int k = i; k >= top; --k) {
      const PUZZLE_PIECE* q = order[static_cast<size_t>(k)];
      key.Add(static_cast<const void*>(q));
      key.Add(q->sprite);
      key.Add(q->inPocket);
      key.Add(q->lift);
      key.Add(q->alpha);
      key.Add(q->group);
      key.Add(static_cast<int>(q->selected) | q->highlighted << 8 | q->placed << 16 | q->hint << 24);
    }
    i = top;
  }
}

}  // namespace GAME
