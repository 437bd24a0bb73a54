// The pixel cut: the cut lines, the mask, one flood fill per piece, and the bevel, colour bleed and crop of
// each piece's bitmap. Nothing here draws from the running generator.

#include "board/piece_cutter.h"

#include <cstdlib>
#include <cstring>

#include "engine/jrender.h"
#include "engine/st_game.h"

namespace GAME {

namespace {

constexpr uint32_t kGlow = 0x77ffffff;

JRENDER* Render() { return GetGame()->GetRender(); }

uint8_t Alpha(uint32_t px) { return static_cast<uint8_t>(px >> 24); }

// The outer rows and columns of a texture, in the order PutBorder writes them back.
template <class PIXEL, class VISIT>
void WalkBorder(PIXEL* pixels, int w, int h, VISIT visit) {
  for (int x = 0; x < w; ++x) visit(pixels[x]);
  for (int x = 0; x < w; ++x) visit(pixels[static_cast<size_t>(h - 1) * w + x]);
  for (int y = 0; y < h; ++y) visit(pixels[static_cast<size_t>(y) * w]);
  for (int y = 0; y < h; ++y) visit(pixels[static_cast<size_t>(y) * w + w - 1]);
}

}  // namespace

void PIECE_CUTTER::DrawCutLines(const CUT_LAYOUT& layout, JTEXTURE* texture, uint32_t colour, int glow) {
  const JST::VEC2I size = Render()->TextureSize(texture);
  uint32_t* pixels = Render()->LockTexture(texture);
  if (!pixels) return;
  for (const CUT_EDGE& e : layout.edges)
    JPAINT::DrawPieceEdge(e.start.x, e.start.y, e.end.x, e.end.y, e.points, size.x, size.y, pixels, colour, layout.Min);
  Render()->UnlockTexture(texture);
  if (glow != 1) return;

  pixels = Render()->LockTexture(texture);
  if (!pixels) return;
  const int w = size.x, h = size.y;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (pixels[y * w + x] != colour) continue;
      const int nx[4] = {x - 1, x + 1, x, x};
      const int ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k) {
        if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
        uint32_t& n = pixels[ny[k] * w + nx[k]];
        if (n != colour) n = kGlow;
      }
    }
  }
  Render()->UnlockTexture(texture);
}

PIECE_CUTTER::PIECE_CUTTER(const CUT_LAYOUT& layout, JTEXTURE* picture, JTEXTURE* mask)
    : m_layout(layout), m_mask(mask) {
  const JST::VEC2I size = Render()->TextureSize(picture);
  m_work = Render()->CreateTexture(size.x, size.y);
  if (!m_work) return;
  const uint32_t* from = Render()->LockTexture(picture);
  uint32_t* to = Render()->LockTexture(m_work);
  if (from && to) std::memcpy(to, from, static_cast<size_t>(size.x) * size.y * 4);
  Render()->UnlockTexture(m_work);
  Render()->UnlockTexture(picture);
}

PIECE_CUTTER::~PIECE_CUTTER() {
  if (m_bitmap) Render()->ReleaseTexture(m_bitmap);
  if (m_work) Render()->ReleaseTexture(m_work);
}

void PIECE_CUTTER::Begin() { m_border = MaskBorder(); }  // the first fill closes it

PIECE_CUTTER::PIECE PIECE_CUTTER::Cut(int col, int row) {
  const bool first = m_first;
  // Every piece is cut in one whole-size bitmap, which the cut leaves all 0 again for the next.
  if (first) m_bitmap = Render()->CreateTexture(BitmapWidth(), BitmapHeight());
  m_first = false;
  PIECE piece;
  JPAINT::MakePointList(m_layout.Contour(col, row), piece.outline, CUT_LAYOUT::kContourPoints);
  const CUT_POINT seed = FindSeed(m_layout, m_mask, m_work, col, row, piece.outline);
  piece.texture = CutPieceImage(seed.x, seed.y, col, row, piece.place, first);
  if (piece.texture) {  // the opaque pixels round the piece's centre
    const JST::VEC2I size = Render()->TextureSize(piece.texture);
    const int left = piece.place.x - BitmapWidth() / 2;
    const int top = piece.place.y - BitmapHeight() / 2;
    piece.seen = {left, top, left + size.x, top + size.y};
  }
  return piece;
}

void PIECE_CUTTER::Finish() {
  if (m_bitmap) Render()->ReleaseTexture(m_bitmap);
  m_bitmap = nullptr;
  BlackenCutLines(m_border);
  if (m_work) Render()->ReleaseTexture(m_work);
  m_work = nullptr;
}

std::vector<uint32_t> PIECE_CUTTER::MaskBorder() const {
  std::vector<uint32_t> border;
  const JST::VEC2I size = Render()->TextureSize(m_mask);
  if (const uint32_t* pixels = Render()->LockTexture(m_mask)) {
    WalkBorder(pixels, size.x, size.y, [&border](uint32_t px) { border.push_back(px); });
    Render()->UnlockTexture(m_mask);
  }
  return border;
}

// After the cut the cut-line texture shows the lines in black on white, as BuildCutGrid draws them in
// colour 0 on a white fill. The mask holds the same lines (alpha 0 on white) but for its border, which the
// fill closed: the border goes back as it was, and then every line pixel turns black.
void PIECE_CUTTER::BlackenCutLines(const std::vector<uint32_t>& border) {
  const JST::VEC2I size = Render()->TextureSize(m_mask);
  uint32_t* pixels = Render()->LockTexture(m_mask);
  if (!pixels) return;
  if (border.size() == 2 * static_cast<size_t>(size.x + size.y)) {
    size_t i = 0;
    WalkBorder(pixels, size.x, size.y, [&](uint32_t& px) { px = border[i++]; });
  }
  const size_t n = static_cast<size_t>(size.x) * size.y;
  for (size_t i = 0; i < n; ++i) pixels[i] = (pixels[i] >> 24) == 0 ? 0u : 0xffffffffu;
  Render()->UnlockTexture(m_mask);
}

// The seed of a piece's flood fill. The usual seed sits near the cell centre; on long, thin cells at high
// deformation it can fall on a cut line or inside a neighbour's tab, and a fill from there would leave the
// piece empty or take the neighbour's pixels. Such a seed moves to the nearest pixel of its own outline that
// is open in the mask and not yet taken, preferring one with open room around it.
CUT_POINT PIECE_CUTTER::FindSeed(const CUT_LAYOUT& layout, JTEXTURE* maskTexture, JTEXTURE* work, int col, int row,
                                 const JPAINT::POINT_LIST& outline) {
  const CUT_POINT seed = layout.SeedOf(col, row);
  const CUT_POINT centre = layout.CellCentre(col, row);
  const int w = layout.width, h = layout.height;
  const uint32_t* taken = Render()->LockTexture(work);
  const uint32_t* mask = Render()->LockTexture(maskTexture);
  auto open = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && Alpha(mask[y * w + x]) != 0 && Alpha(taken[y * w + x]) != 0;
  };
  auto mine = [&](int x, int y) {
    return open(x, y) && JPAINT::PointInPolygon(outline, centre.x, centre.y, x, y) == 1;
  };
  auto roomy = [&](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (!mine(x + dx, y + dy)) return false;
    return true;
  };
  CUT_POINT found = seed;
  if (!mine(seed.x, seed.y)) {
    const int reach = (layout.BitmapWidth() > layout.BitmapHeight() ? layout.BitmapWidth() : layout.BitmapHeight()) / 2;
    bool done = false;
    for (int pass = 0; pass < 2 && !done; ++pass) {
      for (int radius = 1; radius <= reach && !done; ++radius) {
        for (int dy = -radius; dy <= radius && !done; ++dy) {
          for (int dx = -radius; dx <= radius && !done; ++dx) {
            if (std::abs(dx) != radius && std::abs(dy) != radius) continue;
            const int x = seed.x + dx, y = seed.y + dy;
            if (pass == 0 ? roomy(x, y) : mine(x, y)) {
              found = {x, y};
              done = true;
            }
          }
        }
      }
    }
    if (done)
      std::fprintf(stderr, "cut: seed of piece %d,%d moved from %d,%d to %d,%d\n", col, row, seed.x, seed.y, found.x,
                   found.y);
  }
  Render()->UnlockTexture(maskTexture);
  Render()->UnlockTexture(work);
  return found;
}

JTEXTURE* PIECE_CUTTER::CutPieceImage(int seedX, int seedY, int col, int row, CUT_POINT& place, bool first) {
  JTEXTURE* bitmap = m_bitmap;
  if (!bitmap) return nullptr;
  const JST::VEC2I size = Render()->TextureSize(bitmap);
  const CUT_POINT centre = m_layout.CellCentre(col, row);
  const JPAINT::BOX written =
      JPAINT::CutPiece(seedX, seedY, m_work, bitmap, m_mask, size.x, size.y, centre.x, centre.y, first);
  uint32_t* pixels = Render()->LockTexture(bitmap);
  if (!pixels) return nullptr;
  BevelPieceTexture(pixels, size.x, size.y, written);
  BleedTextureEdges(pixels, size.x, size.y, written);
  // The bleed reaches one pixel past what the fill wrote.
  const JPAINT::BOX touched{written.left > 0 ? written.left - 1 : 0, written.top > 0 ? written.top - 1 : 0,
                            written.right < size.x ? written.right + 1 : size.x,
                            written.bottom < size.y ? written.bottom + 1 : size.y};
  const JPAINT::BOX crop = VisibleBox(pixels, size.x, size.y, written.Empty() ? JPAINT::BOX{} : touched);
  place = {crop.left, crop.top};
  JTEXTURE* texture = Render()->CreateTexture(crop.right - crop.left, crop.bottom - crop.top);
  if (uint32_t* to = texture ? Render()->LockTexture(texture) : nullptr) {
    const int w = crop.right - crop.left;
    for (int y = crop.top; y < crop.bottom; ++y)
      std::memcpy(to + static_cast<size_t>(y - crop.top) * w, pixels + static_cast<size_t>(y) * size.x + crop.left,
                  static_cast<size_t>(w) * 4);
    Render()->UnlockTexture(texture);  // locked last: the piece's sprite takes its size
  }
  if (!written.Empty())
    for (int y = touched.top; y < touched.bottom; ++y)
      std::memset(pixels + static_cast<size_t>(y) * size.x + touched.left, 0,
                  static_cast<size_t>(touched.right - touched.left) * 4);
  Render()->UnlockTexture(bitmap);
  return texture;
}

// The box of the pixels that are not 0 (all of them lie in within), with one transparent pixel around it so
// that a filtered draw blends the same texels at the crop's edges as on the whole bitmap. A crop that would
// touch an edge of the bitmap takes that whole axis instead: there a filtered draw wraps round to the far
// edge, which must be the whole bitmap's. A bitmap of nothing but 0 gives one transparent pixel.
JPAINT::BOX PIECE_CUTTER::VisibleBox(const uint32_t* pixels, int w, int h, const JPAINT::BOX& within) {
  // Each row is read from both ends only as far as it could widen the box found so far.
  JPAINT::BOX box{w, h, 0, 0};
  for (int y = within.top; y < within.bottom; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * w;
    const int leftEnd = box.left < within.right ? box.left : within.right;
    const int rightEnd = box.right > within.left ? box.right : within.left;
    bool any = false;
    int x = within.left;
    while (x < leftEnd && row[x] == 0) ++x;
    if (x < leftEnd) box.left = x, any = true;
    int r = within.right;
    while (r > rightEnd && row[r - 1] == 0) --r;
    if (r > rightEnd) box.right = r, any = true;
    for (int i = leftEnd; !any && i < rightEnd; ++i) any = row[i] != 0;
    if (any) {
      box.top = y < box.top ? y : box.top;
      box.bottom = y + 1;
    }
  }
  if (box.Empty()) return JPAINT::BOX{0, 0, 1, 1};
  box = {box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
  if (box.left <= 0 || box.right >= w) box.left = 0, box.right = w;
  if (box.top <= 0 || box.bottom >= h) box.top = 0, box.bottom = h;
  return box;
}

// Lights the top and left edges of the piece and darkens the bottom and right ones, d pixels deep: first
// down every column, then along every row. A pixel is inside when it is not 0 (the outline keeps its colour
// at alpha 0); pixels outside the box are all 0, so nothing happens there. The columns are walked row by
// row with one state each: a column's steps only touch that column, so the order within it is kept.
void PIECE_CUTTER::BevelPieceTexture(uint32_t* pixels, int w, int h, const JPAINT::BOX& box) {
  if (box.Empty()) return;
  int d = static_cast<int>(static_cast<float>(w) * 0.02f);
  int base = 6 * d;
  if (d < 2) {
    d = 2;
    base = 20;
  }
  if (d > 5) {
    d = 5;
    base = 30;
  }
  int lightUp[5], darken[6];
  for (int i = 0; i < d; ++i) lightUp[i] = std::abs(base - i * d);
  for (int i = 1; i <= d; ++i) darken[i] = -std::abs(base + (1 - d) * i);
  auto at = [pixels, w](int x, int y) -> uint32_t& { return pixels[static_cast<size_t>(y) * w + x]; };

  const int colRight = box.right < w - 1 ? box.right : w - 1;  // columns 0 .. w - 2
  const int colBottom = box.bottom < h - 2 ? box.bottom : h - 2;
  std::vector<uint8_t> in(static_cast<size_t>(w), 0);
  for (int y = box.top; y <= colBottom; ++y) {
    for (int x = box.left; x < colRight; ++x) {
      uint32_t& px = at(x, y);
      if (px != 0) {
        if ((px >> 24) == 0) px |= 0xff000000u;
        if (!in[x])
          for (int i = 0; i < d && y + i < h; ++i) JPAINT::BrightenPixel(at(x, y + i), lightUp[i]);
        in[x] = 1;
      } else {
        if (in[x])
          for (int i = 1; i <= d && y - i >= 0; ++i) JPAINT::BrightenPixel(at(x, y - i), darken[i]);
        in[x] = 0;
      }
    }
  }
  const int rowRight = box.right < w - 2 ? box.right : w - 2;
  for (int y = box.top; y < box.bottom; ++y) {
    bool inRow = false;
    for (int x = box.left; x <= rowRight; ++x) {
      uint32_t& px = at(x, y);
      if (px != 0) {
        if (!inRow)
          for (int i = 0; i < d && x + i < w; ++i) JPAINT::BrightenPixel(at(x + i, y), lightUp[i]);
        if ((px >> 24) == 0) px = (px & 0x00ffffff) | 0xfe000000u;
        inRow = true;
      } else {
        if (inRow)
          for (int i = 1; i <= d && x - i >= 0; ++i) JPAINT::BrightenPixel(at(x - i, y), darken[i]);
        inRow = false;
      }
    }
  }
}

// Soft edges: a transparent pixel beside two opaque ones takes the colour of the last at alpha 230, beside
// three or more it becomes the last one; beside exactly one it joins the fringe, which fades from 210 down
// to 30 in steps of 20 wherever a neighbour holds the step before. Only pixels beside an opaque one can
// change, and the opaque pixels lie in the box: the first pass walks the box and one pixel around it.
void PIECE_CUTTER::BleedTextureEdges(uint32_t* pixels, int w, int h, const JPAINT::BOX& box) {
  if (box.Empty()) return;
  auto alpha = [pixels](int i) { return pixels[i] >> 24; };
  // The neighbours in the order left, right, up, down; the last opaque one gives its colour.
  auto lastOpaque = [&](int x, int y, int& count) {
    const int i = y * w + x;
    int last = -1;
    count = 0;
    if (x > 0 && alpha(i - 1) == 255) ++count, last = i - 1;
    if (x < w - 1 && alpha(i + 1) == 255) ++count, last = i + 1;
    if (y > 0 && alpha(i - w) == 255) ++count, last = i - w;
    if (y < h - 1 && alpha(i + w) == 255) ++count, last = i + w;
    return last;
  };
  const int x0 = box.left > 0 ? box.left - 1 : 0, x1 = box.right < w ? box.right + 1 : w;
  const int y0 = box.top > 0 ? box.top - 1 : 0, y1 = box.bottom < h ? box.bottom + 1 : h;
  std::vector<int> fringe;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      uint32_t& px = pixels[y * w + x];
      if ((px >> 24) != 0) continue;
      int opaque = 0;
      const int last = lastOpaque(x, y, opaque);
      if (opaque == 1)
        fringe.push_back(y * w + x);
      else if (opaque == 2)
        px = (pixels[last] & 0x00ffffff) | (230u << 24);
      else if (opaque >= 3)
        px = pixels[last];
    }
  }
  // A fringe pixel keeps its opaque neighbour (more may have joined since): fixed from here on.
  struct FRINGE {
    int index, colourFrom;
  };
  std::vector<FRINGE> open;
  open.reserve(fringe.size());
  for (int index : fringe) {
    int count = 0;
    open.push_back({index, lastOpaque(index % w, index / w, count)});
  }
  for (int a = 210; a >= 30 && !open.empty(); a -= 20) {
    const uint32_t before = static_cast<uint32_t>(a + 20);
    size_t kept = 0;
    for (const FRINGE& f : open) {
      const int i = f.index, x = i % w, y = i / w;
      const bool source = (x > 0 && alpha(i - 1) == before) || (x < w - 1 && alpha(i + 1) == before) ||
                          (y > 0 && alpha(i - w) == before) || (y < h - 1 && alpha(i + w) == before);
      if (source)
        pixels[i] = (pixels[f.colourFrom] & 0x00ffffff) | (static_cast<uint32_t>(a) << 24);
      else
        open[kept++] = f;
    }
    open.resize(kept);
  }
}

}  // namespace GAME
