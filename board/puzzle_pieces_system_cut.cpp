// The cut as the play field runs it: the layout from the field's options, the pixel cut (PIECE_CUTTER), and
// the deal of the new pieces onto the table. The cut is exact to the bit for the same picture
// size, Min, aspect and distort; the deal is repeatable because it starts the running generator from 0.

#include <algorithm>
#include <cmath>

#include "board/piece_cutter.h"
#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "engine/jpaint.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"

namespace GAME {

namespace {

JRENDER* Render() { return GetGame()->GetRender(); }

}  // namespace

void PUZZLE_PIECES_SYSTEM::AdoptPicture(JSPRITE* sprite) {
  delete picture;
  delete cutLines;
  picture = sprite;
  const int w = picture->GetWidth(1), h = picture->GetHeight(1);
  cutLineTexture = Render()->CreateTexture(w > 0 ? w : 1, h > 0 ? h : 1);
  cutLines = new JSPRITE(cutLineTexture);
  cutLines->pos = picture->pos;
  CreateFloatingPreview();
}

void PUZZLE_PIECES_SYSTEM::BuildCutGrid(uint32_t colour, int glow, JTEXTURE* texture) {
  if (!texture) {
    texture = cutLineTexture;
    if (!texture) return;
    JPAINT::Fill(0x00ffffff, texture);
  }
  const JST::VEC2I size = Render()->TextureSize(texture);
  layout.Min = Min;
  layout.aspect = aspect;
  layout.distort = distort;
  if (!layout.Compute(size.x, size.y)) {  // nothing to cut: no grid, so nothing indexes a missing piece
    cols = rows = 0;
    return;
  }
  // The cut may have refused what it was given; keep what it actually used.
  Min = layout.Min;
  aspect = layout.aspect;
  distort = layout.distort;
  cols = layout.cols;
  rows = layout.rows;
  PIECE_CUTTER::DrawCutLines(layout, texture, colour, glow);
}

void PUZZLE_PIECES_SYSTEM::BeginPreview() {
  state = STATE_PREVIEW;
  BuildCutGrid(0xFFFFFFFF, 1);
}

void PUZZLE_PIECES_SYSTEM::CreatePieces() {
  if (!picture || !cutLineTexture) return;
  GetGame()->GetRandom()->Seed(0.0f);
  PIECE_CUTTER cutter(layout, picture->GetTexture(), cutLineTexture);
  if (!cutter.HasPicture()) return;
  JPAINT::Fill(0xffffffff, cutLineTexture);
  BuildCutGrid(0x00ffffff, 0, cutLineTexture);
  cutter.Begin();
  typeborder = 0;
  if (layout.PieceCount() > 0) {
    for (PUZZLE_PIECE* p : order) delete p;
    order.clear();
    grid.clear();
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        PIECE_CUTTER::PIECE piece = cutter.Cut(c, r);
        DealPiece(c, r, piece.texture, std::move(piece.outline), piece.seen);
        if (piece.texture)
          order.back()->PlaceBitmap(cutter.BitmapWidth(), cutter.BitmapHeight(), piece.place.x, piece.place.y);
      }
    }
  }
  cutter.Finish();
  ResetCounters();
  BuildBorderRing();
  ringStep = 2.0f * (0.4f / static_cast<float>(rows + cols - 2));
  sparklesLeft = 12;
}

// A piece whose visible box would lie partly under the cover is dealt above it instead, keeping its place
// in the drawn range scaled into the room left (so such pieces stay spread out); every other piece keeps the
// place it was drawn, and the generator is asked the same questions either way.
int PUZZLE_PIECES_SYSTEM::DealClearOfCover(int x, int y, REACH reach, int lowest) const {
  const JPAINT::BOX& c = keepClear;
  const int margin = kCoverMargin;
  const int up = reach.up + margin, down = reach.down + margin;
  const bool under = !c.Empty() && reach.right > -reach.left && x + reach.right + margin > c.left &&
                     x - reach.left - margin < c.right && y + down > c.top && y - up < c.bottom;
  const int highest = c.top - down;
  if (!under || highest < lowest) return y;
  const int drawnTop = fieldBottom - layout.cellH / 2;
  if (drawnTop <= highest) return highest;
  return lowest + static_cast<int>(static_cast<long long>(y - lowest) * (highest - lowest) / (drawnTop - lowest));
}

void PUZZLE_PIECES_SYSTEM::DealPiece(int col, int row, JTEXTURE* texture, JPAINT::POINT_LIST&& outline,
                                     const JPAINT::BOX& seen) {
  JRANDOM* random = GetGame()->GetRandom();
  const int cellW = layout.cellW, cellH = layout.cellH;
  const uint8_t border = (row == 0 || col == 0 || col == cols - 1 || row == rows - 1) ? 1 : 0;
  const int turns = rotation ? random->Int(0, 3) : 0;
  // A cell larger than the table would give an empty range: such pieces land on the table's middle.
  auto range = [random](int lo, int hi) {
    return lo <= hi ? random->Int(lo, hi) : random->Int((lo + hi) / 2, (lo + hi) / 2);
  };
  const int tx = range(fieldLeft + cellW / 2, fieldRight - cellW / 2);
  // How far the piece's pixels reach from its centre; a turned piece may reach any way that far.
  const int any = std::max({-seen.left, seen.right, -seen.top, seen.bottom});
  const REACH reach = seen.Empty() ? REACH{}
                      : turns      ? REACH{any, any, any, any}
                                   : REACH{-seen.left, seen.right, -seen.top, seen.bottom};
  const int ty =
      DealClearOfCover(tx, range(fieldTop + cellH / 2, fieldBottom - cellH / 2), reach, fieldTop + cellH / 2);
  // Tabs stay on the table too; an empty reach (no pixels) keeps the drawn place.
  const JST::VEC2I target = seen.Empty() ? JST::VEC2I(tx, ty) : OnTable(reach, tx, ty);
  const int cx = GetGame()->GetCenterX(), cy = GetGame()->GetCenterY();
  const float radius = static_cast<float>((cx > cy ? cx : cy) + 200);
  const float angle = random->Float(0.0f, 6.2831855f);
  const int sx = static_cast<int>(std::cos(angle) * radius) + cx;
  const int sy = static_cast<int>(std::sin(angle) * radius) + cy;

  auto* piece = new PUZZLE_PIECE();
  piece->SetOutline(std::move(outline));
  piece->Init(texture, col, row, target.x, target.y, cellW, cellH, sx, sy, turns, border);
  order.push_back(piece);
  grid.push_back(piece);
}

}  // namespace GAME
