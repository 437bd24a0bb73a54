// The play field's side of the pocket: making and drawing it, its frame, putting pieces in and taking them out,
// and keeping pocketed pieces inside the open panel.

#include "board/pieces_pocket.h"
#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "engine/st_game.h"

namespace GAME {

void PUZZLE_PIECES_SYSTEM::CreatePocket() { pocket = new PIECES_POCKET(); }

void PUZZLE_PIECES_SYSTEM::DeletePocket() {
  delete pocket;
  pocket = nullptr;
}

// The pocket's button takes the frame when it toggles the pocket or is held down.
bool PUZZLE_PIECES_SYSTEM::UpdatePocket() {
  if (!pocket) return false;
  const int answer = pocket->Update();
  if (answer == PIECES_POCKET::kToggled) {
    regGVN = 1;
    ClearHint();
    ClearSelection();
    StopBand();
  }
  return answer == PIECES_POCKET::kToggled || answer == PIECES_POCKET::kButtonHeld;
}

bool PUZZLE_PIECES_SYSTEM::IsPocketOpen() const { return pocket && pocket->IsOpen(); }

bool PUZZLE_PIECES_SYSTEM::IsMouseOverPocket() const { return pocket && pocket->IsMouseOver(); }

JST::VEC2 PUZZLE_PIECES_SYSTEM::PocketOffset() const { return pocket ? pocket->SlideOffset() : JST::VEC2(); }

// A random resting place in the open panel's area. A panel narrower or lower than a piece gives its corner.
void PUZZLE_PIECES_SYSTEM::DropIntoClosedPocket(PUZZLE_PIECE* p) {
  if (!pocket || grid.empty()) return;
  const int w0 = grid[0]->cellW;
  auto draw = [](int hi) { return hi > 0 ? GetGame()->RandomInt(0, hi) : 0; };
  const int y = draw(pocket->GetOpenHeight() - w0);
  const int x = draw(pocket->GetOpenWidth() - w0);
  p->MoveTo(x, y);
}

void PUZZLE_PIECES_SYSTEM::PutSelectedInPocket(int flag) {
  for (PUZZLE_PIECE* p : order) {
    if (!p->selected || p->group != 0) continue;
    p->inPocket = flag ? 1 : 0;
    if (flag && !IsPocketOpen()) DropIntoClosedPocket(p);
  }
}

void PUZZLE_PIECES_SYSTEM::TakeGroupFromPocket(int group) {
  if (group == 0) return;
  for (PUZZLE_PIECE* p : order)
    if (p->group == group) p->inPocket = 0;
}

// A pocketed piece at rest is pushed back inside the open panel's area.
void PUZZLE_PIECES_SYSTEM::KeepInPocket(int i) {
  if (!pocket) return;
  PUZZLE_PIECE* p = order[static_cast<size_t>(i)];
  const float step = 1000.0f * GetGame()->GetDeltaTime();
  float dx = 0.0f, dy = 0.0f;
  if (p->GetPos().x > static_cast<float>(pocket->GetOpenWidth()) - static_cast<float>(p->cellW) / 1.2f) dx = -step;
  if (p->GetPos().y > static_cast<float>(pocket->GetOpenHeight()) - static_cast<float>(p->cellH) / 1.2f) dy = -step;
  if (dx != 0.0f || dy != 0.0f) MovePieceBy(i, dx, dy);
}

void PUZZLE_PIECES_SYSTEM::DrawPocket() {
  if (pocket) pocket->Draw();
}

void PUZZLE_PIECES_SYSTEM::DrawPocketButton() {
  if (pocket) pocket->DrawButton();
}

}  // namespace GAME
