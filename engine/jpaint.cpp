#include "engine/jpaint.h"

#include <cstdlib>
#include <vector>

namespace JPAINT {

namespace {

inline void Put(int x, int y, int width, int height, uint32_t* pixels, uint32_t color) {
  if (x >= 0 && x < width && y >= 0 && y < height) pixels[static_cast<size_t>(y) * width + x] = color;
}

inline int Sign(int v) { return (v > 0) - (v < 0); }

// One locked texture, unlocked again when the scope ends.
class LOCKED {
 public:
  explicit LOCKED(JTEXTURE* t) : m_t(t), m_p(t ? t->Lock() : nullptr) {}
  ~LOCKED() {
    if (m_p) m_t->Unlock();
  }
  LOCKED(const LOCKED&) = delete;
  LOCKED& operator=(const LOCKED&) = delete;
  uint32_t* Pixels() const { return m_p; }
  int Width() const { return m_t->Width(); }
  int Height() const { return m_t->Height(); }

 private:
  JTEXTURE* m_t;
  uint32_t* m_p;
};

}  // namespace

JST::VEC2I Bezier2(int x0, int y0, int x1, int y1, int x2, int y2, double t) {
  const double a = (1.0 - t) * (1.0 - t), b = 2.0 * t * (1.0 - t), c = t * t;
  return JST::VEC2I(static_cast<int>(a * x0 + b * x1 + c * x2), static_cast<int>(a * y0 + b * y1 + c * y2));
}

JST::VEC2I Midpoint(int x0, int y0, int x1, int y1, int x2, int y2, double t) {
  return Bezier2((x0 + x1) / 2, (y0 + y1) / 2, x1, y1, (x1 + x2) / 2, (y1 + y2) / 2, t);
}

namespace {

// A curve as 100 chained lines; t = i / 100 from an integer i, so the last segment always ends at t = 1.
template <class CURVE>
void DrawCurve(CURVE curve, int width, int height, uint32_t* pixels, uint32_t color) {
  JST::VEC2I prev = curve(0.0);
  for (int i = 1; i <= 100; ++i) {
    const JST::VEC2I cur = curve(i / 100.0);
    Line(prev.x, prev.y, cur.x, cur.y, width, height, pixels, color);
    prev = cur;
  }
}

}  // namespace

void DrawBezier2(int x0, int y0, int x1, int y1, int x2, int y2, int width, int height, uint32_t* pixels,
                 uint32_t color) {
  DrawCurve([&](double t) { return Bezier2(x0, y0, x1, y1, x2, y2, t); }, width, height, pixels, color);
}

void DrawBezier3(int x0, int y0, int x1, int y1, int x2, int y2, int width, int height, uint32_t* pixels,
                 uint32_t color) {
  DrawCurve([&](double t) { return Midpoint(x0, y0, x1, y1, x2, y2, t); }, width, height, pixels, color);
}

void Line(int x0, int y0, int x1, int y1, int width, int height, uint32_t* pixels, uint32_t color) {
  if (!pixels) return;
  const int dx = x1 - x0, dy = y1 - y0;
  const int sx = Sign(dx), sy = Sign(dy);
  const int adx = std::abs(dx), ady = std::abs(dy);
  const int n = adx > ady ? adx : ady;
  int x = x0, y = y0;
  Put(x, y, width, height, pixels, color);
  int ex = 0, ey = 0;
  for (int i = 0; i < n; ++i) {
    ex += adx;
    ey += ady;
    if (ex > n) {
      ex -= n;
      x += sx;
    }
    if (ey > n) {
      ey -= n;
      y += sy;
    }
    Put(x, y, width, height, pixels, color);
  }
}

void DrawPieceEdge(int x0, int y0, int x1, int y1, const JST::VEC2I p[7], int width, int height, uint32_t* pixels,
                   uint32_t color, int min) {
  if (!pixels) return;
  const JST::VEC2I mA((p[0].x + x0) / 2, (p[0].y + y0) / 2);
  const JST::VEC2I mB((x1 + p[6].x) / 2, (y1 + p[6].y) / 2);
  // The inner curve pieces as dots, only over pixels that are not 0. A size below 1 would never step.
  const double step = (min > 0 ? min : 1) * 0.002;
  for (int k = 0; k <= 4; ++k) {
    for (int j = 0;; ++j) {
      const double t = j * step;
      if (t > 1.0) break;
      const JST::VEC2I q = Midpoint(p[k].x, p[k].y, p[k + 1].x, p[k + 1].y, p[k + 2].x, p[k + 2].y, t);
      if (q.x >= 0 && q.x < width && q.y >= 0 && q.y < height) {
        uint32_t& px = pixels[static_cast<size_t>(q.y) * width + q.x];
        if (px != 0) px = color;
      }
    }
  }
  DrawBezier3(x0, y0, p[0].x, p[0].y, p[1].x, p[1].y, width, height, pixels, color);
  DrawBezier3(p[5].x, p[5].y, p[6].x, p[6].y, x1, y1, width, height, pixels, color);
  DrawBezier2(mB.x, mB.y, static_cast<int>((x1 + mB.x) / 2.0f), static_cast<int>((y1 + mB.y) / 2.0f), x1, y1, width,
              height, pixels, color);
  DrawBezier2(x0, y0, static_cast<int>((x0 + mA.x) / 2.0f), static_cast<int>((y0 + mA.y) / 2.0f), mA.x, mA.y, width,
              height, pixels, color);
}

void Fill(uint32_t color, JTEXTURE* texture) {
  LOCKED t(texture);
  if (!t.Pixels()) return;
  const size_t n = static_cast<size_t>(t.Width()) * static_cast<size_t>(t.Height());
  for (size_t i = 0; i < n; ++i) t.Pixels()[i] = color;
}

namespace {

// An outline pixel keeps its colour at alpha 0; black becomes the nearest colour that is not 0, since a 0
// in the bitmap means outside to the bevel and the bleed, and the line pixel would show as a hole.
inline uint32_t OutlineOf(uint32_t px) {
  const uint32_t colour = px & 0x00FFFFFFu;
  return colour != 0 ? colour : 0x00000001u;
}

// The flood fill of one piece, span by span. The region it takes is the set of pixels four-connected to the
// seed's neighbours that are open in the mask, not yet taken and inside the piece bitmap; every closed pixel
// next to the region (or to the seed) inside the bitmap, diagonally too, is written as outline. Both sets do
// not depend on the order of the fill, so a span fill gives the same bitmap as a pixel-by-pixel one. The
// diagonal outline gives the pixel where cut lines cross (closed on all four sides) to the pieces round it:
// without it no piece holds that pixel and an assembled group shows a hole there.
class SPAN_FILL {
 public:
  SPAN_FILL(uint32_t* picture, int w, int h, const uint32_t* mask, int mw, int mh, uint32_t* out, int outW, int left,
            int top, int bw, int bh)
      : m_p(picture), m_w(w), m_m(mask), m_mw(mw), m_mh(mh), m_o(out), m_ow(outW), m_left(left), m_top(top) {
    // Both the region and the outline stay inside the bitmap and the picture.
    m_x0 = Max(left, 0);
    m_x1 = Min(left + bw, w);
    m_y0 = Max(top, 0);
    m_y1 = Min(top + bh, h);
  }

  BOX Run(int seedX, int seedY) {
    Neighbour(seedX - 1, seedY);
    Neighbour(seedX + 1, seedY);
    Neighbour(seedX, seedY - 1);
    Neighbour(seedX, seedY + 1);
    for (int dy = -1; dy <= 1; dy += 2)
      for (int dx = -1; dx <= 1; dx += 2) Outline(seedX + dx, seedY + dy);
    while (!m_stack.empty()) {
      const JST::VEC2I s = m_stack.back();
      m_stack.pop_back();
      if (Takes(s.x, s.y)) Span(s.x, s.y);
    }
    return m_box;
  }

 private:
  bool Inside(int x, int y) const { return x >= m_x0 && x < m_x1 && y >= m_y0 && y < m_y1; }
  bool Open(int x, int y) const { return x < m_mw && y < m_mh && (m_m[static_cast<size_t>(y) * m_mw + x] >> 24) != 0; }
  uint32_t& Picture(int x, int y) const { return m_p[static_cast<size_t>(y) * m_w + x]; }
  bool Takes(int x, int y) const { return Inside(x, y) && Open(x, y) && (Picture(x, y) >> 24) != 0; }
  void Write(int x, int y, uint32_t value) {
    const int px = x - m_left, py = y - m_top;
    m_o[static_cast<size_t>(py) * m_ow + px] = value;
    m_box.left = Min(m_box.left, px);
    m_box.right = Max(m_box.right, px + 1);
    m_box.top = Min(m_box.top, py);
    m_box.bottom = Max(m_box.bottom, py + 1);
  }
  // A pixel diagonal to the region: outline when closed.
  void Outline(int x, int y) {
    if (Inside(x, y) && !Open(x, y)) Write(x, y, OutlineOf(Picture(x, y)));
  }
  // A pixel next to the region: outline when closed, else a start of more region.
  void Neighbour(int x, int y) {
    if (!Inside(x, y)) return;
    if (!Open(x, y))
      Write(x, y, OutlineOf(Picture(x, y)));
    else if ((Picture(x, y) >> 24) != 0)
      m_stack.emplace_back(x, y);
  }
  void Span(int x, int y) {
    int xl = x, xr = x;
    while (Takes(xl - 1, y)) --xl;
    while (Takes(xr + 1, y)) ++xr;
    for (int i = xl; i <= xr; ++i) {
      uint32_t& src = Picture(i, y);
      Write(i, y, src | 0xFF000000u);
      src &= 0x00FFFFFFu;  // taken
    }
    Neighbour(xl - 1, y);
    Neighbour(xr + 1, y);
    for (int ny = y - 1; ny <= y + 1; ny += 2) {
      if (ny < m_y0 || ny >= m_y1) continue;
      Outline(xl - 1, ny);
      Outline(xr + 1, ny);
      bool run = false;  // one stack entry per run of open pixels
      for (int i = xl; i <= xr; ++i) {
        if (!Open(i, ny)) {
          Write(i, ny, OutlineOf(Picture(i, ny)));
          run = false;
        } else if ((Picture(i, ny) >> 24) != 0) {
          if (!run) m_stack.emplace_back(i, ny);
          run = true;
        } else {
          run = false;
        }
      }
    }
  }

  uint32_t* m_p;
  int m_w;
  const uint32_t* m_m;
  int m_mw, m_mh;
  uint32_t* m_o;
  int m_ow, m_left, m_top;
  int m_x0 = 0, m_x1 = 0, m_y0 = 0, m_y1 = 0;
  std::vector<JST::VEC2I> m_stack;
  BOX m_box{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
};

}  // namespace

namespace {

void CloseBorderPixels(uint32_t* M, int MW, int MH, int W, int H) {
  const auto clearAlpha = [&](int x, int y) {
    if (x >= 0 && x < MW && y >= 0 && y < MH) M[static_cast<size_t>(y) * MW + x] &= 0x00FFFFFFu;
  };
  for (int x = 0; x < W; ++x) {
    clearAlpha(x, 0);
    clearAlpha(x, H - 1);
  }
  for (int y = 0; y < H; ++y) {
    clearAlpha(0, y);
    clearAlpha(W - 1, y);
  }
}

}  // namespace

BOX CutPiece(int seedX, int seedY, JTEXTURE* picture, JTEXTURE* piece, JTEXTURE* mask, int pw, int ph, int cx, int cy,
             bool closeBorder) {
  LOCKED pic(picture), out(piece), msk(mask);
  if (!pic.Pixels() || !out.Pixels() || !msk.Pixels()) return BOX{};
  const int W = pic.Width(), H = pic.Height();
  const int MW = msk.Width(), MH = msk.Height();
  // The piece bitmap: the texture's own size bounds it too.
  const int right = cx + pw / 2, bottom = cy + ph / 2;
  const int left = right - pw, top = bottom - ph;
  const int bw = pw < out.Width() ? pw : out.Width();
  const int bh = ph < out.Height() ? ph : out.Height();
  // A closed border on the mask keeps the fill on the picture.
  if (closeBorder) CloseBorderPixels(msk.Pixels(), MW, MH, W, H);
  SPAN_FILL fill(pic.Pixels(), W, H, msk.Pixels(), MW, MH, out.Pixels(), out.Width(), left, top, bw, bh);
  const BOX box = fill.Run(seedX, seedY);
  return box.right > box.left ? box : BOX{};
}

void Brighten(int x, int y, uint32_t* pixels, int width, int height, int amount) {
  if (!pixels || x < 0 || x >= width || y < 0 || y >= height) return;
  BrightenPixel(pixels[static_cast<size_t>(y) * width + x], amount);
}

void MakePointList(const JST::VEC2I* points, POINT_LIST& list, int count) {
  for (int i = 0; i < count; ++i) {
    POINT_NODE* node = new POINT_NODE;
    node->index = i;
    node->x = static_cast<float>(points[i].x);
    node->y = static_cast<float>(points[i].y);
    node->next = list.head;
    list.head = node;
  }
}

int PointInPolygon(const POINT_LIST& list, int ox, int oy, int x, int y) {
  if (!list.head) return 0;
  const int tx = x - ox, ty = y - oy;
  const POINT_NODE* last = list.head;
  while (last->next) last = last->next;
  int xj = static_cast<int>(last->x), yj = static_cast<int>(last->y);
  bool inside = false;
  for (const POINT_NODE* n = list.head; n; n = n->next) {
    const int xi = static_cast<int>(n->x), yi = static_cast<int>(n->y);
    if ((yi < ty && ty <= yj) || (yj < ty && ty <= yi)) {
      const int xc = xi + (ty - yi) * (xj - xi) / (yj - yi);
      if (xc < tx) inside = !inside;
    }
    xj = xi;
    yj = yi;
  }
  return inside ? 1 : 0;
}

}  // namespace JPAINT
