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

void CutPiece(int seedX, int seedY, JTEXTURE* picture, JTEXTURE* piece, JTEXTURE* mask, int pw, int ph, int cx,
              int cy) {
  LOCKED pic(picture), out(piece), msk(mask);
  if (!pic.Pixels() || !out.Pixels() || !msk.Pixels()) return;
  const int W = pic.Width(), H = pic.Height();
  const int MW = msk.Width(), MH = msk.Height();
  // The piece bitmap: the texture's own size bounds it too.
  const int right = cx + pw / 2, bottom = cy + ph / 2;
  const int left = right - pw, top = bottom - ph;
  const int bw = pw < out.Width() ? pw : out.Width();
  const int bh = ph < out.Height() ? ph : out.Height();
  uint32_t* P = pic.Pixels();
  uint32_t* O = out.Pixels();
  uint32_t* M = msk.Pixels();

  // A closed border on the mask keeps the fill on the picture.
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
  // Pixels the mask does not cover count as outline.
  const auto maskAlpha = [&](int x, int y) -> uint32_t {
    return (x < MW && y < MH) ? (M[static_cast<size_t>(y) * MW + x] >> 24) : 0u;
  };

  // Two frontiers that grow as the fill front needs.
  std::vector<JST::VEC2I> current{JST::VEC2I(seedX, seedY)}, next;
  const auto visit = [&](int x, int y, std::vector<JST::VEC2I>& target) {
    if (x < 0 || x >= W || y < 0 || y >= H) return;
    const int px = x - left, py = y - top;
    const bool inPiece = px >= 0 && px < bw && py >= 0 && py < bh;
    uint32_t& src = P[static_cast<size_t>(y) * W + x];
    if (maskAlpha(x, y) == 0) {
      if (inPiece) O[static_cast<size_t>(py) * out.Width() + px] = src & 0x00FFFFFFu;
    } else if (inPiece && (src >> 24) != 0) {
      O[static_cast<size_t>(py) * out.Width() + px] = src | 0xFF000000u;
      src &= 0x00FFFFFFu;  // taken
      target.emplace_back(x, y);
    }
  };
  const auto expand = [&](const std::vector<JST::VEC2I>& from, std::vector<JST::VEC2I>& to) {
    to.clear();
    for (const JST::VEC2I& p : from) {
      visit(p.x + 1, p.y, to);
      visit(p.x - 1, p.y, to);
      visit(p.x, p.y + 1, to);
      visit(p.x, p.y - 1, to);
    }
  };
  for (;;) {
    expand(current, next);
    if (next.empty()) break;
    expand(next, current);
    if (current.empty()) break;
  }
}

void Brighten(int x, int y, uint32_t* pixels, int width, int height, int amount) {
  if (!pixels || x < 0 || x >= width || y < 0 || y >= height) return;
  uint32_t& p = pixels[static_cast<size_t>(y) * width + x];
  if ((p >> 24) == 0) return;
  uint32_t result = p & 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    int c = static_cast<int>((p >> shift) & 0xFF) + amount;
    c = c < 0 ? 0 : (c > 255 ? 255 : c);
    result |= static_cast<uint32_t>(c) << shift;
  }
  p = result;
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
