// Fit tests, joining, the draw order, moves of groups and selections, the rubber-band selection, the fixed
// frame of the finished border and the pieces-fix placement.
//
// Operations that reorder the draw order while they walk it hold on to pieces, not indices: an index taken
// before a join may point at another piece after it.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "data/shared_assets.h"
#include "engine/partic.h"
#include "engine/st_game.h"

namespace GAME {

namespace {

constexpr int kSnapTolerance = 9;   // distance slack of a fit
constexpr int kSideTolerance = 10;  // cross-axis offset below which two sides line up
// A join made while holdTimer is below this counts as a fast join in regFastGlue.
constexpr float kFastJoinSeconds = 2.0f;

}  // namespace

// Linear search of the draw order; gives -1 when p is not in it.
int PUZZLE_PIECES_SYSTEM::IndexOf(const PUZZLE_PIECE* p) const {
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == p) return static_cast<int>(i);
  return -1;
}

PUZZLE_PIECE* PUZZLE_PIECES_SYSTEM::At(int i) const {
  return (i >= 0 && i < static_cast<int>(order.size())) ? order[static_cast<size_t>(i)] : nullptr;
}

int PUZZLE_PIECES_SYSTEM::FrameGroup() const {
  // There is no frame while regBr is 2 or more, or while grid piece 0 is still loose. Otherwise
  // the frame is grid piece 0's group.
  if (regBr >= 2 || grid.empty() || grid[0]->group == 0) return -1;
  return grid[0]->group;
}

bool PUZZLE_PIECES_SYSTEM::InFrame(const PUZZLE_PIECE* p) const {
  return p && p->group != 0 && p->group == FrameGroup();
}

// The frame is fixed only while regBr is exactly 1, the value CentreFirstGroup leaves.
bool PUZZLE_PIECES_SYSTEM::InFixedFrame(const PUZZLE_PIECE* p) const { return regBr == 1 && InFrame(p); }

// ---- fit tests ------------------------------------------------------------------------------------------

bool PUZZLE_PIECES_SYSTEM::DistanceMatches(const PUZZLE_PIECE* a, const PUZZLE_PIECE* b) const {
  const double dx = a->GetX() - b->GetX();
  const double dy = a->GetY() - b->GetY();
  // The centre distance is truncated and may match either cell side within 9. For example, with
  // cellW 80 and cellH 60, a distance of 68 fits because |68-60| = 8.
  const int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
  return std::abs(d - b->cellH) <= kSnapTolerance || std::abs(d - b->cellW) <= kSnapTolerance;
}

int PUZZLE_PIECES_SYSTEM::AreNeighbours(const PUZZLE_PIECE* a, const PUZZLE_PIECE* b) const {
  // Returns 1 for grid neighbours in the same row and 2 for neighbours in the same column. It
  // returns 0 when the turns differ, both are already in one group, or either piece is not fully
  // opaque.
  if (a->quarterTurns != b->quarterTurns) return 0;
  if (a->group != 0 && a->group == b->group) return 0;
  if (a->alpha != 1.0f || b->alpha != 1.0f) return 0;
  if ((a->col == b->col + 1 || a->col == b->col - 1) && a->row == b->row) return 1;
  if ((a->row == b->row + 1 || a->row == b->row - 1) && a->col == b->col) return 2;
  return 0;
}

bool PUZZLE_PIECES_SYSTEM::SidesMatch(const PUZZLE_PIECE* a, const PUZZLE_PIECE* b) const {
  const int t = a->quarterTurns;
  if (t < 0 || t > 3) return false;
  const int ax = a->GetX(), ay = a->GetY(), bx = b->GetX(), by = b->GetY();
  // Which grid neighbour of a lies below, to the right, above and to the left of it on screen, by turns:
  // the grid direction turned clockwise t times. Offsets are (dcol, drow) of a relative to b.
  struct REL {
    int dcol, drow;
  };
  static const REL kBelow[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  static const REL kLeft[4] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
  // True when a's grid cell equals b's cell plus the offset r. With t = 0 and a below b on screen,
  // a must be one row below b in the same column.
  auto is = [a, b](REL r) { return a->col == b->col + r.dcol && a->row == b->row + r.drow; };
  const bool lineV = std::abs(ax - bx) < kSideTolerance;
  const bool lineH = std::abs(ay - by) < kSideTolerance;
  if (ay > by && lineV && is(kBelow[t])) return true;
  if (ax < bx && lineH && is(kLeft[t])) return true;
  // The last two tests use the reversed offsets, for a above and to the right of b.
  if (ay < by && lineV && is({-kBelow[t].dcol, -kBelow[t].drow})) return true;
  if (ax > bx && lineH && is({-kLeft[t].dcol, -kLeft[t].drow})) return true;
  return false;
}

bool PUZZLE_PIECES_SYSTEM::DistanceMatches(int i, int j) { return DistanceMatches(At(i), At(j)); }
int PUZZLE_PIECES_SYSTEM::AreNeighbours(int i, int j) { return AreNeighbours(At(i), At(j)); }
bool PUZZLE_PIECES_SYSTEM::SidesMatch(int i, int j) { return SidesMatch(At(i), At(j)); }

// A piece in the middle of a quarter turn never fits: its turn count changes once the turn ends, and a join
// made before that would leave it turned inside an upright group for good.
bool PUZZLE_PIECES_SYSTEM::Fits(const PUZZLE_PIECE* a, const PUZZLE_PIECE* b) const {
  if (a == b || a->IsTurning() || b->IsTurning()) return false;
  return DistanceMatches(a, b) && AreNeighbours(a, b) != 0 && SidesMatch(a, b);
}

// ---- snapping and joining ---------------------------------------------------------------------------

bool PUZZLE_PIECES_SYSTEM::TrySnap(int i) {
  PUZZLE_PIECE* a = At(i);
  if (!a) return false;
  // The loop walks a copy, because each glue reorders order; positions are looked up again with
  // IndexOf before every align and glue.
  const std::vector<PUZZLE_PIECE*> others(order.begin(), order.end());
  bool joined = false;
  for (auto it = others.rbegin(); it != others.rend(); ++it) {
    PUZZLE_PIECE* b = *it;
    if (!Fits(a, b)) continue;
    // a is first moved flush against b and only then glued. Callers repeat TrySnap until it
    // returns false, since a join moves a and can bring new fits.
    AlignToNeighbour(IndexOf(a), IndexOf(b), 0);
    GluePieces(IndexOf(a), IndexOf(b));
    joined = true;
  }
  return joined;
}

void PUZZLE_PIECES_SYSTEM::SnapGroup(int i) {
  const PUZZLE_PIECE* first = At(i);
  if (!first) return;
  // The group's pieces as they stand now; each join renumbers the group, so the walk keeps the pieces.
  std::vector<PUZZLE_PIECE*> members;
  for (PUZZLE_PIECE* p : order)
    if (p->group == first->group) members.push_back(p);
  for (PUZZLE_PIECE* p : members)
    while (TrySnap(IndexOf(p))) {
    }
}

void PUZZLE_PIECES_SYSTEM::GluePieces(int i, int j) {
  PUZZLE_PIECE* a = At(i);
  PUZZLE_PIECE* b = At(j);
  if (!a || !b) return;
  // The fast-join count is taken before the glue is scored.
  if (holdTimer < kFastJoinSeconds) ++regFastGlue;
  const int gained = ScoreGlue(i, j);
  a->inPocket = 0;
  b->inPocket = 0;
  // The glue effects appear at the midpoint of the two piece positions.
  const int cx = static_cast<int>((a->GetPos().x + b->GetPos().x) / 2.0f);
  const int cy = static_cast<int>((a->GetPos().y + b->GetPos().y) / 2.0f);
  // The join effect's radius follows the cell width; for example, cellW 90 gives 60.
  if (ownJoin) ownJoin->radius = static_cast<int>(static_cast<float>(a->cellW) / 1.5f);
  SpawnGlueEffects(cx, cy, ("+" + std::to_string(gained)).c_str());
  // Each join takes a fresh group id, and both sides are moved into it. For example, a in group 3
  // and a loose b both end up in group cstr, along with the rest of group 3.
  ++cstr;
  for (PUZZLE_PIECE* p : {a, b}) {
    if (p->group == 0)
      p->group = cstr;
    else
      RenumberGroup(p->group, cstr);
  }
  // What joins a piece locked on its place lies on its own place too, and is locked with it: otherwise the
  // new group could be dragged or turned, taking the locked piece along or turning around it.
  if (a->placed || b->placed) MarkPlaced(IndexOf(a));
  a->lift = 0.0f;
  // This lift is overridden just below: the reset sets lift to 1, then the direction is turned
  // downward.
  BringGroupToFront(cstr, 0, true);
  SetGroupDirection(+1, cstr, true);  // starts fully lifted and sinks
  SetGroupDirection(-1, cstr, false);
  // The new group becomes both the dropped group and the pulsing group, and its pulse restarts
  // from zero.
  droppedGroup = cstr;
  pulseGroup = cstr;
  pulsePhase = 0.0f;
  ClearHint();
}

// sideA and sideB receive the member counts. When both ids are non-zero and equal, every member is
// counted in A.
void PUZZLE_PIECES_SYSTEM::CountGroupSizes(int groupA, int groupB, bool looseIsBorder) {
  int countA = 0, countB = 0;
  bool borderA = false, borderB = false;
  for (const PUZZLE_PIECE* p : order) {
    if (groupA != 0 && p->group == groupA) {
      ++countA;
      borderA = borderA || p->border;
    } else if (groupB != 0 && p->group == groupB) {
      ++countB;
      borderB = borderB || p->border;
    }
  }
  sideA = countA;
  sideB = countB;
  // Two groups lower regBr only if each holds a border piece. With a loose border piece on one
  // side, it is enough that the group on the other side holds one.
  if (!looseIsBorder && borderA && borderB) --regBr;
  if (looseIsBorder && (borderA || borderB)) --regBr;
}

int PUZZLE_PIECES_SYSTEM::CountJoin(int i, int j) {
  PUZZLE_PIECE* a = At(i);
  PUZZLE_PIECE* b = At(j);
  // regF goes down by one on every join, whatever the sizes.
  --regF;
  if (a->group == 0 && b->group == 0) {
    sideA = sideB = 1;
    if (a->border && b->border) --regBr;
  } else if (a->group != 0 && b->group != 0) {
    CountGroupSizes(a->group, b->group, false);
  } else if (a->group != 0) {
    CountGroupSizes(a->group, 0, b->border != 0);
    sideB = 1;
  } else {
    CountGroupSizes(0, b->group, a->border != 0);
    sideA = 1;
  }
  // For example, a group of 5 joined to a loose piece gives a joinSize of 6.
  joinSize = sideA + sideB;
  // Once regBr drops below 2, regFinishP tracks how many pieces are in the frame. The first such
  // join starts it at joinSize, clears borderOnly (which limits PieceAtPoint to border pieces
  // while loose) and calls onBorderDone.
  if (regBr < 2) {
    if (regFinishP != 0) {
      const int frame = grid.empty() ? 0 : grid[0]->group;
      // The frame is matched against a's and b's group numbers as they stand when CountJoin runs.
      if (frame != 0 && a->group == frame) regFinishP += sideB;
      if (frame != 0 && b->group == frame) regFinishP += sideA;
    } else {
      borderOnly = 0;
      if (onBorderDone) onBorderDone();
      regFinishP = joinSize;
    }
    // ringIndex starts at 0 just once, and only while more than one join is still to come.
    if (regF > 1 && ringIndex == -1) ringIndex = 0;
  }
  ++regCg;
  return joinSize;
}

void PUZZLE_PIECES_SYSTEM::RenumberGroup(int from, int to) {
  for (PUZZLE_PIECE* p : order)
    if (p->group == from) p->group = to;
}

// ---- draw order --------------------------------------------------------------------------------------

void PUZZLE_PIECES_SYSTEM::BringGroupToFront(int group, int /*index*/, bool lift) {
  if (group == 0) return;
  // Moves the group's pieces to the front of order, keeping the relative order both within the
  // group and among the rest.
  std::stable_partition(order.begin(), order.end(), [group](const PUZZLE_PIECE* p) { return p->group == group; });
  for (PUZZLE_PIECE* p : order) {
    // After the partition the group is one run at the front, so the first non-member ends it.
    if (p->group != group) break;
    if (lift)
      p->liftDirection = 1;
    else
      p->lift = 0.0f;
  }
}

int PUZZLE_PIECES_SYSTEM::BottomReserve(int group) const {
  // The fixed frame stays at the very bottom. Counting the frame's run at the bottom (rather than trusting
  // the frame's size) keeps every other group in one piece when the frame is not yet down there.
  const int frame = FrameGroup();
  // No reserve is kept when there is no frame, when the group being moved is the frame, or when
  // regF is 1 or less.
  if (regBr >= 2 || regF <= 1 || frame < 0 || group == frame) return 0;
  int n = 0;
  // Counts only the unbroken run of frame pieces at the very end of order.
  for (auto it = order.rbegin(); it != order.rend() && (*it)->group == frame; ++it) ++n;
  return n;
}

void PUZZLE_PIECES_SYSTEM::SendGroupToBack(int group, bool sink) {
  if (group == 0) return;
  std::deque<PUZZLE_PIECE*> block, rest;
  for (PUZZLE_PIECE* p : order) (p->group == group ? block : rest).push_back(p);
  if (block.empty()) return;
  order.swap(rest);
  const int reserve = BottomReserve(group);
  // The block lands just above the frame's run. For example, 20 remaining pieces with a reserve of
  // 6 put it at position 14.
  order.insert(order.end() - reserve, block.begin(), block.end());
  if (sink)
    for (PUZZLE_PIECE* p : block) p->liftDirection = -1;
}

void PUZZLE_PIECES_SYSTEM::SendPieceToBack(int i) {
  PUZZLE_PIECE* p = At(i);
  if (!p || p->group != 0) return;
  const int reserve = BottomReserve(0);
  order.erase(order.begin() + i);
  // Starting above the reserve, the insertion point moves up past grouped pieces, so the loose
  // piece goes in just behind the last loose piece there.
  int place = static_cast<int>(order.size()) - reserve;
  while (place > 0 && order[static_cast<size_t>(place - 1)]->group != 0) --place;
  order.insert(order.begin() + place, p);
  p->liftDirection = -1;
}

void PUZZLE_PIECES_SYSTEM::BringSelectedToFront() {
  // Selected pieces move to the front in their existing order, and the loop below lifts that front
  // run.
  std::stable_partition(order.begin(), order.end(), [](const PUZZLE_PIECE* p) { return p->selected != 0; });
  for (PUZZLE_PIECE* p : order) {
    if (!p->selected) break;
    p->liftDirection = 1;
  }
}

// ---- moves -------------------------------------------------------------------------------------------

void PUZZLE_PIECES_SYSTEM::MoveGroupBy(int group, int dx, int dy) {
  MoveGroupByF(group, static_cast<float>(dx), static_cast<float>(dy));
}

void PUZZLE_PIECES_SYSTEM::MoveGroupByF(int group, float dx, float dy) {
  if (group == 0) return;
  for (PUZZLE_PIECE* p : order)
    if (p->group == group && !InFixedFrame(p)) p->MoveBy(dx, dy);
}

void PUZZLE_PIECES_SYSTEM::MoveSelectedBy(float dx, float dy) {
  for (PUZZLE_PIECE* p : order) {
    if (!p->selected || InFixedFrame(p)) continue;
    float mx = dx, my = dy;
    // Only loose pieces that rest flat and are not turning are kept inside the field. An axis is
    // zeroed when the step would bring the centre within half a cell of the edge. For example,
    // fieldRight 800, cellW 80, x 755 and mx 10 give 765 > 760, so mx becomes 0.
    if (p->group == 0 && p->lift == 0.0f && !p->IsTurning()) {
      const float half = static_cast<float>(p->cellW / 2);
      const float x = p->GetPos().x, y = p->GetPos().y;
      if ((mx > 0 && x + mx > fieldRight - half) || (mx < 0 && x + mx < fieldLeft + half)) mx = 0;
      if ((my > 0 && y + my > fieldBottom - half) || (my < 0 && y + my < fieldTop + half)) my = 0;
    }
    p->MoveBy(mx, my);
  }
}

void PUZZLE_PIECES_SYSTEM::MovePieceBy(int i, float dx, float dy) {
  PUZZLE_PIECE* p = At(i);
  if (!p) return;
  // A selected piece moves the whole selection, even when it also belongs to a group.
  if (p->selected)
    MoveSelectedBy(dx, dy);
  else if (p->group != 0)
    MoveGroupByF(p->group, dx, dy);
  else
    p->MoveBy(dx, dy);
}

void PUZZLE_PIECES_SYSTEM::MoveGridPieceBy(int gridIndex, float dx, float dy) {
  if (gridIndex >= 0 && gridIndex < static_cast<int>(grid.size())) grid[static_cast<size_t>(gridIndex)]->MoveBy(dx, dy);
}

void PUZZLE_PIECES_SYSTEM::TurnGroupQuarter(int group, float x, float y) {
  if (group == 0) return;
  for (PUZZLE_PIECE* p : order)
    if (p->group == group && !p->IsTurning()) p->StartRotate(x, y);
}

void PUZZLE_PIECES_SYSTEM::SetGroupDirection(int direction, int group, bool reset) {
  if (group == 0) return;
  for (PUZZLE_PIECE* p : order) {
    if (p->group != group) continue;
    p->liftDirection = direction < 0 ? -1 : 1;
    // With reset, lift starts at the far end of its travel: 0 when heading down, 1 when heading
    // up.
    if (reset) p->lift = direction < 0 ? 0.0f : 1.0f;
  }
}

void PUZZLE_PIECES_SYSTEM::SetSelectedDirection(int direction) {
  for (PUZZLE_PIECE* p : order)
    if (p->selected) p->liftDirection = direction;
}

void PUZZLE_PIECES_SYSTEM::FlagGroup(int group) {
  if (group == 0) return;
  for (PUZZLE_PIECE* p : order)
    if (p->group == group) p->highlighted = 1;
}

// ---- the rubber-band selection ---------------------------------------------------------------------

void PUZZLE_PIECES_SYSTEM::BeginSelectionFrame() {
  ClearSelection();
  held = 0;
  bandActive = 1;
  // Remembers whether the band began over the open pocket; SelectInFrame selects by this.
  bandOverPocket = overPocket && IsPocketOpen() ? 1 : 0;
  bandAnchorX = bandCornerX = input ? input->GetMouseX() : 0;
  bandAnchorY = bandCornerY = input ? input->GetMouseY() : 0;
  bandX = bandAnchorX;
  bandY = bandAnchorY;
  bandW = bandH = 0;
}

int PUZZLE_PIECES_SYSTEM::SelectGroupFrom(int i) {
  // Selects every member of the group, then returns the index just past the run of that group
  // starting at i, so the caller skips that run.
  const int group = At(i)->group;
  for (PUZZLE_PIECE* p : order)
    if (p->group == group) p->selected = 1;
  int next = i;
  while (next < static_cast<int>(order.size()) && order[static_cast<size_t>(next)]->group == group) ++next;
  return next;
}

// A band started over the open pocket selects only pieces in it; any other band only pieces outside it.
void PUZZLE_PIECES_SYSTEM::SelectInFrame() {
  const bool open = IsPocketOpen();
  int i = 0;
  while (i < static_cast<int>(order.size())) {
    PUZZLE_PIECE* p = order[static_cast<size_t>(i)];
    const bool inside = p->InRect(bandAnchorX, bandAnchorY, bandCornerX, bandCornerY) != 0;
    const bool pocketed = p->inPocket != 0;
    // A piece is eligible only if it is not in the fixed frame, not placed, not pocketed while the
    // pocket is closed, and in or out of the pocket to match where the band began.
    const bool eligible = !InFixedFrame(p) && !p->placed && (open || !pocketed) && pocketed == (bandOverPocket != 0);
    if (inside && eligible) {
      if (p->group != 0) {
        i = SelectGroupFrom(i);
        continue;
      }
      p->selected = 1;
    } else if (!inside) {
      p->selected = 0;
    }
    ++i;
  }
}

void PUZZLE_PIECES_SYSTEM::ClearSelection() {
  // Clears the flag through grid rather than order.
  for (PUZZLE_PIECE* p : grid) p->selected = 0;
}

void PUZZLE_PIECES_SYSTEM::ClearMixedSelection() {
  int count = 0;
  int group = -1;
  bool oneGroup = true;
  for (const PUZZLE_PIECE* p : order) {
    if (!p->selected) continue;
    ++count;
    // oneGroup stays true only if every selected piece belongs to the same non-zero group.
    if (p->group == 0 || (group != -1 && p->group != group)) oneGroup = false;
    group = p->group;
  }
  // The selection survives only when it holds two or more pieces that are not all of one group.
  if (count <= 1 || oneGroup) ClearSelection();
}

// ---- keeping groups straight ------------------------------------------------------------------------

void PUZZLE_PIECES_SYSTEM::AlignGroupNeighbours() {
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // g is the row-major grid index of cell (r, c).
      const int g = r * cols + c;
      const PUZZLE_PIECE* p = grid[static_cast<size_t>(g)];
      if (p->group == 0 || p->IsTurning()) continue;
      auto same = [&](int other) { return grid[static_cast<size_t>(other)]->group == p->group; };
      // In every pair, the piece further down or to the right is moved onto its neighbour, so each
      // group's upper-left pieces stay put.
      if (r > 0 && same(g - cols)) AlignInGrid(g, g - cols);
      if (c > 0 && same(g - 1)) AlignInGrid(g, g - 1);
      if (c < cols - 1 && same(g + 1)) AlignInGrid(g + 1, g);
      if (r < rows - 1 && same(g + cols)) AlignInGrid(g + cols, g);
    }
  }
}

void PUZZLE_PIECES_SYSTEM::CentreFirstGroup() {
  const int frame = FrameGroup();
  if (frame < 0) return;
  CentrePicture();
  PUZZLE_PIECE* first = grid[0];
  // The home of grid piece 0 is the centre of the top-left cell of the layout, centred on screen.
  // For example, centre 640, width 800 and cellW 80 give 280.
  const int homeX = GetGame()->GetCenterX() - layout.width / 2 + first->cellW / 2;
  const int homeY = GetGame()->GetCenterY() - layout.height / 2 + first->cellH / 2;
  if (first->quarterTurns > 0) {
    const JST::VEC2 at = first->GetPos();
    // Adds the quarter turns still needed to get back upright; for example, quarterTurns 1 gets 3
    // more turns.
    for (int n = 0; n < 4 - first->quarterTurns; ++n) TurnGroupQuarter(frame, at.x, at.y);
  }
  // regBr is raised to 2 for the move so that InFixedFrame is false and the frame moves; setting
  // it back to 1 fixes the frame in place.
  regBr = 2;
  MoveGroupBy(frame, homeX - first->GetX(), homeY - first->GetY());
  regBr = 1;
}

void PUZZLE_PIECES_SYSTEM::SettleGroups() {
  for (PUZZLE_PIECE* p : grid) {
    if (p->group == 0) continue;
    // Runs once for every grouped piece, so a group is sent back as many times as it has members.
    SendGroupToBack(p->group, true);
    SetGroupDirection(-1, p->group, false);
  }
}

// ---- the pieces-fix option --------------------------------------------------------------------------

// Only an upright piece at rest goes home: one still in a quarter turn would finish it locked on its place.
bool PUZZLE_PIECES_SYSTEM::TryPlaceHome(int i) {
  PUZZLE_PIECE* p = At(i);
  if (!p || p->quarterTurns != 0 || p->IsTurning() || grid.empty()) return false;
  // Every home position is computed from grid piece 0's cell size.
  const int w0 = grid[0]->cellW, h0 = grid[0]->cellH;
  const int homeX = GetGame()->GetCenterX() - layout.width / 2 + w0 / 2 + p->col * w0;
  const int homeY = GetGame()->GetCenterY() - layout.height / 2 + h0 / 2 + p->row * h0;
  const double dx = homeX - p->GetPos().x, dy = homeY - p->GetPos().y;
  const int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
  // The piece goes home only within a third of either cell side; for example, cellW 90 gives a
  // reach of 30.
  if (!(d < p->cellW / 3 || d < p->cellH / 3)) return false;
  // MovePieceBy carries the piece's selection or group along with it.
  MovePieceBy(i, static_cast<float>(dx), static_cast<float>(dy));
  MarkPlaced(i);
  return true;
}

void PUZZLE_PIECES_SYSTEM::MarkPlaced(int i) {
  PUZZLE_PIECE* p = At(i);
  if (!p) return;
  if (p->group == 0) {
    p->placed = 1;
    return;
  }
  for (PUZZLE_PIECE* q : order)
    if (q->group == p->group) q->placed = 1;
}

}  // namespace GAME
