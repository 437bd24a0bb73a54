// The play field's mouse handling: picking the topmost piece, dragging pieces, groups and the selection,
// quarter turns with the right button, the rubber band, hover highlights, and the alignment of a dropped
// piece on the neighbour it fits.

#include <cstdlib>

#include "board/pieces_pocket.h"
#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "data/puzzle_player_profile.h"
#include "data/shared_assets.h"
#include "engine/jinput.h"
#include "engine/jpaint.h"
#include "engine/st_game.h"

namespace GAME {

// A piece in the pocket is hit where it is drawn, shifted with the sliding panel, and only while the pocket is open.
// The same point over the same pieces, each where it was, gives the answer of the last test without a new one.
int PUZZLE_PIECES_SYSTEM::PieceAtPoint(int x, int y) {
  const bool open = IsPocketOpen();
  const JST::VEC2 shift = PocketOffset();
  std::vector<HIT_MEMO::TARGET>& targets = hitMemo.Begin(x, y);
  for (const PUZZLE_PIECE* p : order) {
    const bool hittable = !(borderOnly && p->group == 0 && !p->border) && !(p->inPocket && !open);
    const JST::VEC2 at = p->inPocket ? JST::VEC2(p->GetPos().x + shift.x, p->GetPos().y + shift.y) : p->GetPos();
    targets.push_back({p, p->outlineSerial, static_cast<int>(at.x), static_cast<int>(at.y), hittable});
  }
  int answer = 0;
  if (hitMemo.Recall(answer)) return answer;
  for (size_t i = 0; i < targets.size(); ++i) {
    const HIT_MEMO::TARGET& t = targets[i];
    if (t.hittable && JPAINT::PointInPolygon(t.piece->outline, t.x, t.y, x, y) == 1) {
      answer = static_cast<int>(i) + 1;
      break;
    }
  }
  hitMemo.Keep(answer);
  return answer;
}

bool PUZZLE_PIECES_SYSTEM::IsHinted(const PUZZLE_PIECE* p) const {
  for (int k = 0; k < 2; ++k)
    if (p->col == hintCol[k] && p->row == hintRow[k]) return true;
  return false;
}

void PUZZLE_PIECES_SYSTEM::StopBand() {
  bandActive = 0;
  bandX = bandY = bandW = bandH = 0;
  bandAnchorX = bandAnchorY = bandCornerX = bandCornerY = 0;
}

int PUZZLE_PIECES_SYSTEM::HandleInput() {
  int mx = 0, my = 0;
  input->GetMousePosInt(mx, my);
  int previewEvent = BOARD_EVENT_NONE;
  if (HandleFloatingPreview(previewEvent)) return previewEvent;
  if (input->GetRightButton() == JINPUT::kPressed && !bandActive) return HandleRightPress(mx, my);
  const int left = input->GetLeftButton();
  if (left == JINPUT::kPressed) return HandleLeftPress(mx, my);
  if (left >= JINPUT::kHeld) return HandleLeftHeld(mx, my);
  if (left == JINPUT::kReleased) return HandleLeftRelease();
  // The release went to someone else this frame (or between frames): put the piece down, or end the
  // rubber band, all the same.
  if (held != 0 || bandActive) return HandleLeftRelease();
  return HandleHover(mx, my);
}

int PUZZLE_PIECES_SYSTEM::HandleLeftPress(int mx, int my) {
  bandActive = 0;
  if (magnifierOn) {
    magnifierOn = 0;
    return BOARD_EVENT_MAGNIFIER_CLOSED;
  }
  overPocket = IsMouseOverPocket() ? 1 : 0;
  lastMouseX = mx;
  lastMouseY = my;
  held = PieceAtPoint(mx, my);
  if (held == 0) {
    if (!overPocket || IsPocketOpen()) BeginSelectionFrame();  // a press on the closed pocket does nothing
    return BOARD_EVENT_NONE;
  }
  PUZZLE_PIECE* p = order[static_cast<size_t>(held - 1)];
  // A placed piece and the fixed frame are refused before anything else, the help event included, so
  // that neither can be dragged; so is a piece of the table under the open pocket.
  if (p->placed || InFixedFrame(p) || (!p->inPocket && overPocket)) {
    BeginSelectionFrame();
    return BOARD_EVENT_NONE;
  }
  if (settings && settings->tutorial && helpTrigger) return BOARD_EVENT_SHOW_HELP;
  if (p->selected) {
    BringSelectedToFront();
    PlayShared(g_sndPickup);
    if (IsPocketOpen()) PutSelectedInPocket(1);  // while the pocket is open, what is carried is drawn over it
  } else if (p->group == 0) {
    order.erase(order.begin() + (held - 1));
    order.push_front(p);
    p->liftDirection = 1;
    p->highlighted = 1;
    if (IsPocketOpen()) p->inPocket = 1;
    PlayShared(g_sndPickup);
    held = 1;
    if (hintShown && !IsHinted(p)) {
      ClearHint();
      return BOARD_EVENT_HINT_ENDED;
    }
    ClearSelection();
  } else {
    // As for a loose piece, the selection goes: a selected piece joined to this group would later drag
    // its new group apart.
    ClearSelection();
    FlagGroup(p->group);
    BringGroupToFront(p->group, 0, true);
    PlayShared(g_sndPickup);
    held = 1;
  }
  held = PieceAtPoint(mx, my);
  return BOARD_EVENT_NONE;
}

int PUZZLE_PIECES_SYSTEM::HandleLeftHeld(int mx, int my) {
  if (held != 0) {
    PUZZLE_PIECE* p = order[static_cast<size_t>(held - 1)];
    const int dx = mx - lastMouseX, dy = my - lastMouseY;
    if (p->group == 0)
      p->highlighted = 1;
    else
      FlagGroup(p->group);
    MovePieceBy(held - 1, static_cast<float>(dx), static_cast<float>(dy));
    lastMouseX = mx;
    lastMouseY = my;
    return BOARD_EVENT_NONE;
  }
  if (bandActive) {
    bandCornerX = mx;
    bandCornerY = my;
    SetBandRect(mx, my);
  }
  return BOARD_EVENT_NONE;
}

// The band's rectangle between the anchor and the corner, whichever way it was dragged.
void PUZZLE_PIECES_SYSTEM::SetBandRect(int cx, int cy) {
  const int ax = bandAnchorX, ay = bandAnchorY;
  if (cx == ax || cy == ay) return;
  bandX = cx < ax ? cx : ax;
  bandY = cy < ay ? cy : ay;
  bandW = std::abs(cx - ax);
  bandH = std::abs(cy - ay);
}

int PUZZLE_PIECES_SYSTEM::HandleLeftRelease() {
  if (bandActive) {
    StopBand();
    ClearMixedSelection();
    return BOARD_EVENT_NONE;
  }
  if (held == 0 || held > static_cast<int>(order.size())) {
    held = 0;
    return BOARD_EVENT_NONE;
  }
  PlayShared(g_sndPut);
  StopBand();
  PUZZLE_PIECE* p = order[static_cast<size_t>(held - 1)];
  // Where the piece is let go, not where it was picked up, decides whether it goes into the pocket.
  const bool intoPocket = IsMouseOverPocket();
  placedHome = false;
  if (settings && settings->piecesFix && !intoPocket) placedHome = TryPlaceHome(held - 1);
  if (p->selected) {
    SetSelectedDirection(-1);
    if (intoPocket) {
      PutSelectedInPocket(1);
      ClearHint();
      ClearSelection();
      held = 0;
      return BOARD_EVENT_HINT_ENDED;
    }
    PutSelectedInPocket(0);
  } else if (p->group == 0) {
    p->inPocket = 0;
    p->liftDirection = -1;
    p->highlighted = 1;
    bool joined = false;
    while (TrySnap(IndexOf(p))) {
      joined = true;
      TakeGroupFromPocket(p->group);
    }
    if (joined) {
      held = 0;
      ClearHint();
      return BOARD_EVENT_HINT_ENDED;
    }
    if (intoPocket) {
      ClearHint();
      p->inPocket = 1;
      if (!IsPocketOpen()) DropIntoClosedPocket(p);
      held = 0;
      return BOARD_EVENT_HINT_ENDED;
    }
    if (placedHome) SendPieceToBack(IndexOf(p));
  } else {
    if (InFixedFrame(p)) {
      held = 0;
      return BOARD_EVENT_NONE;
    }
    const int group = p->group;
    droppedGroup = group;
    BringGroupToFront(group, 0, true);
    SetGroupDirection(-1, group, false);
    SnapGroup(IndexOf(p));
    FlagGroup(order.front()->group);
  }
  held = 0;
  return BOARD_EVENT_NONE;
}

int PUZZLE_PIECES_SYSTEM::HandleHover(int mx, int my) {
  if (magnifierOn) return BOARD_EVENT_NONE;
  overPocket = IsMouseOverPocket() ? 1 : 0;
  const int at = PieceAtPoint(mx, my);
  if (at == 0) return BOARD_EVENT_NONE;
  PUZZLE_PIECE* p = order[static_cast<size_t>(at - 1)];
  const bool stillPocket = pocket && !pocket->IsSliding();
  if (p->group == 0) {
    if (!overPocket || (p->inPocket && stillPocket)) p->highlighted = 1;
  } else if (!InFixedFrame(p) && p->group != pulseGroup && (!overPocket || p->inPocket)) {
    FlagGroup(p->group);
  }
  held = 0;
  return BOARD_EVENT_NONE;
}

int PUZZLE_PIECES_SYSTEM::HandleRightPress(int mx, int my) {
  if (magnifierOn) {
    magnifierOn = 0;
    held = 0;
    return BOARD_EVENT_MAGNIFIER_CLOSED;
  }
  if (!rotation) {
    PlayShared(g_sndRotationWrong);
    return BOARD_EVENT_NONE;
  }
  const bool foundHere = held == 0;
  if (foundHere) held = PieceAtPoint(mx, my);
  const int result = TurnAt(mx, my);
  if (foundHere) held = 0;
  return result;
}

int PUZZLE_PIECES_SYSTEM::TurnAt(int mx, int my) {
  if (held == 0) {
    if (!hintShown) return BOARD_EVENT_NONE;
    ClearHint();
    return BOARD_EVENT_HINT_ENDED;
  }
  PUZZLE_PIECE* p = order[static_cast<size_t>(held - 1)];
  const float x = static_cast<float>(mx), y = static_cast<float>(my);
  if (p->selected) {
    PlayShared(g_sndRotation);
    for (PUZZLE_PIECE* q : order)
      if (q->selected && !q->IsTurning()) q->StartRotate(x, y);
  } else if (p->group == 0) {
    if (!p->inPocket && IsMouseOverPocket()) {
      PlayShared(g_sndRotationWrong);
      return BOARD_EVENT_NONE;
    }
    if (!p->IsTurning()) {
      PlayShared(g_sndRotation);
      p->StartRotate(x, y);
    }
  } else {
    if (InFixedFrame(p)) {
      PlayShared(g_sndRotationWrong);
      return BOARD_EVENT_NONE;
    }
    PlayShared(g_sndRotation);
    TurnGroupQuarter(p->group, x, y);
  }
  if (IsHinted(p)) return BOARD_EVENT_NONE;
  ClearHint();
  return BOARD_EVENT_HINT_ENDED;
}

int PUZZLE_PIECES_SYSTEM::AlignToNeighbour(int a, int b, int) {
  PUZZLE_PIECE* pa = At(a);
  PUZZLE_PIECE* pb = At(b);
  if (!pa || !pb || AreNeighbours(pa, pb) == 0) return 1;
  const int w = pa->TurnedWidth(), h = pa->TurnedHeight();
  const int ax = pa->GetX(), ay = pa->GetY(), bx = pb->GetX(), by = pb->GetY();
  const int dx = bx - ax, dy = by - ay;
  if (std::abs(ax - bx) > 9) {
    if (std::abs(by - ay) <= 9) MovePieceBy(a, static_cast<float>(ax > bx ? dx + w : dx - w), static_cast<float>(dy));
  } else {
    MovePieceBy(a, static_cast<float>(dx), static_cast<float>(ay > by ? dy + h : dy - h));
  }
  return 0;
}

void PUZZLE_PIECES_SYSTEM::AlignInGrid(int a, int b) {
  PUZZLE_PIECE* pa = grid[static_cast<size_t>(a)];
  PUZZLE_PIECE* pb = grid[static_cast<size_t>(b)];
  const int w = pa->TurnedWidth(), h = pa->TurnedHeight();
  const int ax = pa->GetX(), ay = pa->GetY(), bx = pb->GetX(), by = pb->GetY();
  const int dx = bx - ax, dy = by - ay;
  if (static_cast<float>(h) / 1.5f > static_cast<float>(std::abs(ax - bx))) {
    MoveGridPieceBy(a, static_cast<float>(dx), static_cast<float>(ay > by ? dy + h : dy - h));
  } else if (static_cast<float>(w) / 1.5f > static_cast<float>(std::abs(by - ay))) {
    MoveGridPieceBy(a, static_cast<float>(ax > bx ? dx + w : dx - w), static_cast<float>(dy));
  }
}

}  // namespace GAME
