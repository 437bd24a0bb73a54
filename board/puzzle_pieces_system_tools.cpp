// The board tools the tool bar switches: the hint with its sparkles, the sort, the ghost picture, the
// border-only view, the floating preview and the magnifier.

#include <algorithm>

#include "board/fluing_frame.h"
#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "engine/asset_bracket.h"
#include "engine/jinput.h"
#include "engine/jrandom.h"
#include "engine/jrender.h"
#include "engine/jsprite.h"
#include "engine/partic.h"
#include "engine/st_game.h"

namespace GAME {

namespace {

constexpr uint32_t kGhostTint = 0xaaffffff;
constexpr uint32_t kOpaque = 0xffffffff;
constexpr float kBlinkPerPiece = 0.003f;  // the hint sparkles once every Min × this many seconds
constexpr float kSparkleReach = 0.7f;     // sparkles fall within this share of a cell around a hinted piece

JRENDER* Render() { return GetGame()->GetRender(); }
JRANDOM& Random() { return *GetGame()->GetRandom(); }

// A random integer between lo and hi. A quarter narrower than a piece gives hi below lo: the number is drawn
// across that range all the same, so such pieces still spread out (the table placement then keeps them on it).
int RandomIn(float lo, float hi) { return static_cast<int>(Random().Float(lo, hi)); }

void PlaySwitch(bool on) { PlayShared(on ? g_sndToolsOn : g_sndToolsOff); }

}  // namespace

// ---- hint --------------------------------------------------------------------------------------------

// What the tools leave alone: pieces faded out by the border-only view and pieces shut in the closed pocket.
bool PUZZLE_PIECES_SYSTEM::HiddenFromTools(const PUZZLE_PIECE* p) const {
  if (borderOnly && !p->border) return true;
  return p->inPocket && !IsPocketOpen();
}

// The grid neighbour of p that a hint may show beside it: the first in draw order.
PUZZLE_PIECE* PUZZLE_PIECES_SYSTEM::HintPartner(const PUZZLE_PIECE* p) const {
  for (PUZZLE_PIECE* q : order) {
    if (q == p || HiddenFromTools(q)) continue;
    if (p->group != 0 && q->group == p->group) continue;
    const bool sameCol = q->col == p->col && (q->row == p->row + 1 || q->row == p->row - 1);
    const bool sameRow = q->row == p->row && (q->col == p->col + 1 || q->col == p->col - 1);
    if (sameCol || sameRow) return q;
  }
  return nullptr;
}

// A hinted piece comes to the top: a loose one alone, an inner group whole.
void PUZZLE_PIECES_SYSTEM::LiftHinted(PUZZLE_PIECE* p) {
  if (p->group == 0) {
    order.erase(order.begin() + IndexOf(p));
    order.push_front(p);
  } else if (!p->border) {
    BringGroupToFront(p->group, 0, true);
  }
}

bool PUZZLE_PIECES_SYSTEM::TryHint(bool freshRowAndCol) {
  const int count = static_cast<int>(order.size());
  PUZZLE_PIECE* p = order[static_cast<size_t>(Random().Int(0, count - 1))];
  if (HiddenFromTools(p)) return false;
  // Two hints in a row never share a row or a column, so the player is shown somewhere new.
  if (freshRowAndCol && (p->row == hintRow[0] || p->row == hintRow[1] || p->col == hintCol[0] || p->col == hintCol[1]))
    return false;
  hintCol[0] = p->col;  // also for a try that fails: later tries of this hint avoid its row and column too
  hintRow[0] = p->row;
  LiftHinted(p);
  ClearHint();
  p->hint = 1;
  PUZZLE_PIECE* q = HintPartner(p);
  if (!q) {
    p->hint = 0;
    return false;
  }
  q->hint = 1;
  LiftHinted(q);
  hintCol[1] = q->col;
  hintRow[1] = q->row;
  hintShown = 1;
  ++regH;
  return true;
}

bool PUZZLE_PIECES_SYSTEM::ShowHint() {
  if (regF < 2 || order.empty()) return false;
  PlayShared(g_sndToolsHint);
  const int tries = 2 * rows * cols;
  for (int t = 0; t < tries; ++t)
    if (TryHint(true)) return true;
  // In a puzzle of two rows (or columns) every piece may share a line with the last pair: try again
  // without that rule rather than show nothing.
  for (int t = 0; t < tries; ++t)
    if (TryHint(false)) return true;
  ClearHint();
  return false;
}

void PUZZLE_PIECES_SYSTEM::EmitHintSparkles() {
  if (!hintShown || !g_hintEmitter || blinkTimer < BlinkPeriod()) return;
  for (const PUZZLE_PIECE* p : order) {
    if (!p->hint) continue;
    auto* circle = dynamic_cast<PARTIC_CIRCLE*>(g_hintEmitter);
    if (circle) circle->radius = static_cast<int>(kSparkleReach * static_cast<float>(p->cellW));
    const JST::VEC2 at = PocketShifted(p);
    g_hintEmitter->EmitAt(1, static_cast<int>(at.x), static_cast<int>(at.y));
  }
}

// Where a piece shows: pieces in the pocket slide with it.
JST::VEC2 PUZZLE_PIECES_SYSTEM::PocketShifted(const PUZZLE_PIECE* p) const {
  JST::VEC2 at = p->GetPos();
  if (p->inPocket) {
    const JST::VEC2 offset = PocketOffset();
    at.x += offset.x;
    at.y += offset.y;
  }
  return at;
}

float PUZZLE_PIECES_SYSTEM::BlinkPeriod() const { return static_cast<float>(Min) * kBlinkPerPiece; }

// The hint's sparkles, one round each time the blink timer comes round.
void PUZZLE_PIECES_SYSTEM::UpdateHintBlink() {
  EmitHintSparkles();
  AdvanceBlink(GetGame()->GetDeltaTime());
}

void PUZZLE_PIECES_SYSTEM::AdvanceBlink(float dt) {
  if (blinkTimer >= BlinkPeriod()) blinkTimer = 0.0f;
  blinkTimer += dt;
}

// ---- sort --------------------------------------------------------------------------------------------

// A piece the sort may deal: loose, outside the pocket, shown, and not locked on its place.
bool PUZZLE_PIECES_SYSTEM::Sortable(const PUZZLE_PIECE* p) const {
  return p->group == 0 && !p->inPocket && p->alpha != 0.0f && !p->placed;
}

void PUZZLE_PIECES_SYSTEM::ScatterPieces() {
  if (grid.empty()) return;
  PlayShared(g_sndToolsSort);
  std::vector<PUZZLE_PIECE*> list;
  for (PUZZLE_PIECE* p : grid)
    if (!p->inPocket) list.push_back(p);
  const size_t n = list.size();
  const size_t q = n / 4 + 1;
  regGVN2 = 1;
  const float m = static_cast<float>(grid[0]->cellW);
  const float cx = static_cast<float>(GetGame()->GetCenterX()), cy = static_cast<float>(GetGame()->GetCenterY());
  const float left = static_cast<float>(fieldLeft), top = static_cast<float>(fieldTop);
  const float right = static_cast<float>(fieldRight), bottom = static_cast<float>(fieldBottom);
  // Quarters: upper left, upper right, lower left, lower right.
  const float ys[4][2] = {{top + m, cy - m}, {top + m, cy - m}, {cy + m, bottom - m}, {cy + m, bottom - m}};
  const float xs[4][2] = {{left + m, cx - m}, {cx + m, right - m}, {left + m, cx - m}, {cx + m, right - m}};
  for (size_t k = 0; k < q; ++k) {
    for (size_t quarter = 0; quarter < 4; ++quarter) {
      const size_t i = quarter * q + k;
      if (i >= n || !Sortable(list[i])) continue;
      const int y = RandomIn(ys[quarter][0], ys[quarter][1]);
      const int x = RandomIn(xs[quarter][0], xs[quarter][1]);
      const JST::VEC2I at = OnTable(list[i]->Reach(), x, y);
      list[i]->SetTarget(at.x, at.y);
    }
  }
  const int mi = static_cast<int>(m);
  const size_t corners[4] = {0, static_cast<size_t>(cols - 1), static_cast<size_t>(rows * cols - cols),
                             grid.size() - 1};
  const int cornerX[4] = {fieldLeft + mi, fieldRight - mi, fieldLeft + mi, fieldRight - mi};
  const int cornerY[4] = {fieldTop + mi, fieldTop + mi, fieldBottom - mi, fieldBottom - mi};
  for (int c = 0; c < 4; ++c) {
    PUZZLE_PIECE* p = grid[corners[c]];
    if (!Sortable(p)) continue;
    const JST::VEC2I at = OnTable(p->Reach(), cornerX[c], cornerY[c]);
    p->SetTarget(at.x, at.y);
  }
}

// ---- switches ----------------------------------------------------------------------------------------

int PUZZLE_PIECES_SYSTEM::ToggleGhost() {
  if (grid.empty()) return ghostOn;
  ghostOn = ghostOn ? 0 : 1;
  PlaySwitch(ghostOn != 0);
  if (picture) {
    picture->SetScale(1.0f, 1.0f);
    picture->SetColor(kGhostTint);
    CentrePicture();
  }
  return ghostOn;
}

// Once the border is complete there is nothing left to show it alone for: the view is refused from that
// join on, the ring of light included.
int PUZZLE_PIECES_SYSTEM::ToggleBorderOnly() {
  if (grid.empty() || ringIndex == -2 || regBr < 2) return borderOnly;
  borderOnly = borderOnly ? 0 : 1;
  PlaySwitch(borderOnly != 0);
  return borderOnly;
}

int PUZZLE_PIECES_SYSTEM::ToggleFloatingPreview() {
  if (grid.empty() || !floatingPreview) return previewOn;
  previewOn = previewOn ? 0 : 1;
  PlaySwitch(previewOn != 0);
  return previewOn;
}

int PUZZLE_PIECES_SYSTEM::ToggleMagnifier() {
  if (grid.empty()) return magnifierOn;
  magnifierOn = magnifierOn ? 0 : 1;
  PlaySwitch(magnifierOn != 0);
  // The rendered scene is the magnifier's source; a screen-mode change may have made a new one.
  if (magnifierOn && magnifier) magnifier->SetTexture(Render()->GetTargetTexture(), false);
  // From this frame on the scene is drawn where the magnifier can read it.
  ReadFrameTarget(magnifierOn != 0);
  return magnifierOn;
}

// ---- floating preview --------------------------------------------------------------------------------

void PUZZLE_PIECES_SYSTEM::CreateFloatingPreview() {
  DeleteFloatingPreview();
  if (!picture) return;
  ASSET_BRACKET level(GAME_CATALOGUE::packs.level_pack);
  floatingPreview = new FLUING_FRAME(picture->GetWidth(1), picture->GetHeight(1));
  floatingPreview->SetSize(2);
  floatingPreview->Open(ScorePanelBox());
}

JPAINT::BOX PUZZLE_PIECES_SYSTEM::ScorePanelBox() const {
  if (!scorePanel) return {};
  const int left = static_cast<int>(scorePanel->pos.x) - scorePanel->GetHotSpot().x;
  const int top = static_cast<int>(scorePanel->pos.y) - scorePanel->GetHotSpot().y;
  return {left, top, left + scorePanel->GetWidth(1), top + scorePanel->GetHeight(1)};
}

void PUZZLE_PIECES_SYSTEM::DeleteFloatingPreview() {
  delete floatingPreview;
  floatingPreview = nullptr;
}

// The preview takes the mouse before the pieces: its buttons, dragging it, and resting on it. Returns
// false when the mouse is elsewhere and the pieces may have it; else event is what the frame reports.
bool PUZZLE_PIECES_SYSTEM::HandleFloatingPreview(int& event) {
  event = BOARD_EVENT_NONE;
  if (!previewOn || !floatingPreview || held != 0 || bandActive) return false;
  if (!floatingPreview->IsDragging() && IsMouseOverPocket()) return false;  // a drag may pass over the pocket
  const int answer = floatingPreview->Update(0, 0.0f);
  switch (answer) {
    case FLUING_FRAME::kNothing:
      return false;
    case FLUING_FRAME::kSize1:
    case FLUING_FRAME::kSize2:
    case FLUING_FRAME::kSize3:
      floatingPreview->SetSize(answer);
      return true;
    case FLUING_FRAME::kDrag: {
      int dx = 0, dy = 0;
      input->GetMouseDelta(dx, dy);
      floatingPreview->MoveBy(static_cast<float>(dx), static_cast<float>(dy));
      return true;
    }
    case FLUING_FRAME::kClose:
      ToggleFloatingPreview();
      event = BOARD_EVENT_PREVIEW_CLOSED;
      return true;
    default:
      return true;  // resting on the frame: the pieces under it are not picked
  }
}

void PUZZLE_PIECES_SYSTEM::DrawFloatingPreview() {
  if (!previewOn || !floatingPreview || !picture) return;
  floatingPreview->Layout();
  const float x = floatingPreview->pos.x, y = floatingPreview->pos.y, s = floatingPreview->Scale();
  if (g_slotSprite) {
    const int extra = GAME_CATALOGUE::settings.white_splain_extra;
    g_slotSprite->SetQuadSize(static_cast<float>(picture->GetWidth(1) + extra),
                              static_cast<float>(picture->GetHeight(1) + extra));
    Render()->SetSmoothing(1);
    g_slotSprite->DrawEx(x, y, s, s, 0.0f, extra / 2, extra / 2);
    Render()->SetSmoothing(0);
  }
  const uint32_t tint = picture->GetColor();
  picture->SetColor(kOpaque);
  Render()->SetSmoothing(1);  // the picture is shown smaller than it is
  picture->DrawEx(x, y, s, s, 0.0f, 0, 0);
  Render()->SetSmoothing(0);
  picture->SetColor(tint);
  floatingPreview->Draw(0);
}

}  // namespace GAME
