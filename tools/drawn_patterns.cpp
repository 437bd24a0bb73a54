// Stained glass, kaleidoscopes, circles, woven tiles and patchwork.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/drawn_pictures.h"
#include "tools/picture_canvas.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// One glass cell: its seed point and colour.
struct CELL_SEED {
  float x, y;
  RGB col;
};

// Cell seeds on a grid of buckets, so the nearest-seed search looks at a few buckets only.
class SEED_GRID {
 public:
  // Puts each seed's index in the bucket under it. Index clamps, so seeds beyond the canvas, as in
  // the rose window, land in border buckets. Only a reference to seeds is kept, so that vector
  // must outlive the grid and stay unchanged. With w = 800 and bucket 40 there are 21 columns.
  SEED_GRID(const std::vector<CELL_SEED>& seeds, float bucket, int w, int h)
      : m_seeds(seeds),
        m_bucket(bucket),
        m_cols(static_cast<int>(w / bucket) + 1),
        m_rows(static_cast<int>(h / bucket) + 1),
        m_cells(static_cast<size_t>(m_cols) * m_rows) {
    for (size_t i = 0; i < seeds.size(); ++i) m_cells[Index(seeds[i].x, seeds[i].y)].push_back(i);
  }
  // The nearest and second-nearest seed distances and the nearest seed.
  void Nearest(float x, float y, float& d1, float& d2, size_t& best) const {
    // Scans the 5 × 5 buckets around the point, which holds every seed within two bucket widths in
    // x and y. If none is found, both distances stay 1e9 and best stays 0.
    d1 = d2 = 1e9f;
    best = 0;
    int cx = static_cast<int>(x / m_bucket), cy = static_cast<int>(y / m_bucket);
    for (int gy = cy - 2; gy <= cy + 2; ++gy)
      for (int gx = cx - 2; gx <= cx + 2; ++gx) {
        if (gx < 0 || gy < 0 || gx >= m_cols || gy >= m_rows) continue;
        for (size_t i : m_cells[static_cast<size_t>(gy) * m_cols + gx]) {
          float d = std::hypot(x - m_seeds[i].x, y - m_seeds[i].y);
          // A closer seed pushes the old nearest into second place. An equal distance only updates
          // d2, so a tie reads as a border.
          if (d < d1) {
            d2 = d1;
            d1 = d;
            best = i;
          } else if (d < d2) {
            d2 = d;
          }
        }
      }
  }

 private:
  size_t Index(float x, float y) const {
    int gx = std::clamp(static_cast<int>(x / m_bucket), 0, m_cols - 1);
    int gy = std::clamp(static_cast<int>(y / m_bucket), 0, m_rows - 1);
    return static_cast<size_t>(gy) * m_cols + gx;
  }
  const std::vector<CELL_SEED>& m_seeds;
  float m_bucket;
  int m_cols, m_rows;
  std::vector<std::vector<size_t>> m_cells;
};
}  // namespace

IMAGE DrawStainedGlass(int w, int h, uint32_t seed) {
  PICTURE_RANDOM rnd(seed);
  // Odd seeds give the rose window; even seeds give scattered cells.
  bool rose = seed % 2 == 1;
  float cx = w * 0.5f, cy = h * 0.5f;
  float hue = rnd.Unit();
  const float jewel[] = {0.0f, 0.08f, 0.14f, 0.33f, 0.55f, 0.62f, 0.75f, 0.9f};
  std::vector<CELL_SEED> seeds;
  auto addSeed = [&](float x, float y, float hueShift) {
    float hh = jewel[rnd.Int(0, 7)] + hueShift;
    seeds.push_back({x, y, Hsv(hh, rnd.Range(0.55f, 0.9f), rnd.Range(0.65f, 1.f))});
  };
  if (rose) {  // rings of cells around the centre: a rose window
    int rings = 9;
    // Rings spread out toward the corner distance, so the outer cells fill the corners. Ring r has
    // 6 + 8r cells, 342 in all, and odd rings turn half a step so cells stagger.
    float maxR = std::hypot(cx, cy);
    for (int r = 0; r < rings; ++r) {
      float radius = maxR * (r + 0.5f) / rings;
      int n = 6 + r * 8;
      float ringHue = hue + 0.13f * r;
      for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * (i + 0.5f * (r % 2)) / n;
        seeds.push_back(
            {cx + radius * std::cos(a), cy + radius * std::sin(a), Hsv(ringHue + (i % 2) * 0.5f, 0.75f, 0.95f)});
      }
    }
  } else {
    // About one cell per 2600 pixels, for example 184 on an 800 × 600 canvas. That makes cells
    // roughly 50 pixels across, near the 40-pixel bucket size.
    int n = w * h / 2600;
    for (int i = 0; i < n; ++i) addSeed(rnd.Range(0, static_cast<float>(w)), rnd.Range(0, static_cast<float>(h)), hue);
  }
  SEED_GRID grid(seeds, 40.f, w, h);
  PICTURE_CANVAS c(w, h);
  RGB lead = Rgb(0x1e1a1c);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float d1, d2;
      size_t best;
      grid.Nearest(x + 0.5f, y + 0.5f, d1, d2, best);
      const CELL_SEED& s = seeds[best];
      // Glass: brighter at the cell's heart, with ripples and bubbles in it.
      float ripple = Fbm(x / 14.f, y / 14.f, seed + 3u, 4);
      // glow is 1 at the seed and about 0.37 at 45 pixels.
      float glow = std::exp(-d1 / 45.f);
      RGB col = Scale(s.col, 0.55f + 0.45f * glow + 0.35f * (ripple - 0.5f));
      col = Add(col, Scale(Rgb(0xffffff), 0.12f * Smoothstep(0.7f, 0.9f, ripple)));
      // Lead came between the cells, with a thin highlight along it.
      float edge = (d2 - d1) * 0.5f;
      float leadCover = std::clamp(2.6f - edge, 0.f, 1.f);
      RGB leadCol = Lerp(lead, Rgb(0x8a8a90), std::clamp(1.f - std::fabs(edge - 1.f), 0.f, 1.f) * 0.5f);
      c.Set(x, y, Lerp(col, leadCol, leadCover));
    }
  return c.ToImage(seed);
}

IMAGE DrawKaleidoscope(int w, int h, uint32_t seed) {
  PICTURE_RANDOM rnd(seed);
  int folds = rnd.Int(5, 9);
  float hue = rnd.Unit();
  // The ramp ends on its first colour, so the wrapped t below changes without a seam.
  RAMP ramp{{{0.f, Hsv(hue, 0.8f, 0.3f)},
             {0.25f, Hsv(hue + 0.1f, 0.85f, 0.95f)},
             {0.5f, Hsv(hue + 0.45f, 0.5f, 1.f)},
             {0.75f, Hsv(hue + 0.6f, 0.85f, 0.7f)},
             {1.f, Hsv(hue, 0.8f, 0.3f)}}};
  float cx = w * 0.5f, cy = h * 0.5f, unit = std::min(w, h) * 0.22f;
  PICTURE_CANVAS c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      float r = std::hypot(dx, dy) / unit, a = std::atan2(dy, dx);
      float sector = 2 * kPi / folds;
      // Adding 8π makes atan2's angle positive before fmod. Reflecting past the half sector makes
      // neighbouring sectors mirror images; with 6 folds, 40° becomes 20°.
      float fa = std::fmod(a + 8 * kPi, sector);
      if (fa > sector * 0.5f) fa = sector - fa;  // mirror inside each sector
      float px = r * std::cos(fa), py = r * std::sin(fa);
      // Two noises shift the sample point of a third, which gives the swirls. Features scale with
      // unit, 22% of the shorter side.
      float qx = Fbm(px * 1.3f, py * 1.3f, seed + 1u, 5), qy = Fbm(px * 1.3f + 3.1f, py * 1.3f, seed + 2u, 5);
      float n = Fbm(px * 1.6f + 2.f * qx, py * 1.6f + 2.f * qy, seed + 3u, 6);
      // Colour bands repeat three times per unit of n and creep outward with radius. |sin(40n)|
      // adds fine contour lines that darken by up to 25%.
      float t = std::fmod(n * 3.f + r * 0.15f, 1.f);
      RGB col = ramp.At(t);
      float lines = std::fabs(std::sin(n * 40.f));
      col = Scale(col, 0.75f + 0.25f * lines);
      c.Set(x, y, col);
    }
  return c.ToImage(seed);
}

IMAGE DrawCircles(int w, int h, uint32_t seed) {
  PICTURE_RANDOM rnd(seed);
  float hue = rnd.Unit();
  PICTURE_CANVAS c(w, h);
  for (int y = 0; y < h; ++y)  // diagonal stripes with a woven texture underneath
    for (int x = 0; x < w; ++x) {
      // Stripes run diagonally, 38 pixels per step of x + 0.6y. Each stripe shifts hue by 0.1, and
      // its two halves alternate value 0.85 and 0.7.
      float s = std::fmod((x + y * 0.6f) / 38.f + 100.f, 1.f);
      RGB col = Hsv(hue + 0.1f * std::floor((x + y * 0.6f) / 38.f), 0.35f, s < 0.5f ? 0.85f : 0.7f);
      col = Scale(col, 0.9f + 0.2f * Fbm(x / 3.f, y / 3.f, seed, 3));
      c.Set(x, y, col);
    }
  int n = w * h / 900;
  for (int i = 0; i < n; ++i) {
    // The 2.5 power makes most circles small. The radius is 6 plus up to a quarter of the shorter
    // side, so a draw of 0.5 on a 600-pixel side gives about 33.
    float r = std::pow(rnd.Unit(), 2.5f) * std::min(w, h) * 0.25f + 6.f;
    RGB col = Hsv(hue + rnd.Range(-0.15f, 0.15f) + (rnd.Unit() < 0.3f ? 0.5f : 0.f), rnd.Range(0.5f, 0.95f),
                  rnd.Range(0.6f, 1.f));
    float x = rnd.Range(0, static_cast<float>(w)), y = rnd.Range(0, static_cast<float>(h));
    c.Disc(x, y, r, col, rnd.Range(0.35f, 0.7f));
    c.Ring(x, y, r - 1.5f, 1.2f, Scale(col, 0.55f), 0.8f);  // a darker rim keeps overlaps apart
    // An even chance of an inner disc in the opposite hue with a light ring.
    if (rnd.Unit() < 0.5f) {
      c.Disc(x, y, r * 0.55f, Hsv(hue + 0.5f, 0.4f, 1.f), 0.35f);
      c.Ring(x, y, r * 0.75f, 0.8f, Rgb(0xffffff), 0.5f);
    }
  }
  return c.ToImage(seed);
}

IMAGE DrawTruchet(int w, int h, uint32_t seed) {
  PICTURE_RANDOM rnd(seed);
  const int tile = 50;
  // One extra column and row cover the partial tiles at the right and bottom edges.
  int cols = w / tile + 1, rows = h / tile + 1;
  std::vector<uint8_t> turn(static_cast<size_t>(cols) * rows);
  for (uint8_t& t : turn) t = static_cast<uint8_t>(rnd.Int(0, 1));
  float hue = rnd.Unit();
  PICTURE_CANVAS c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int tx = x / tile, ty = y / tile;
      float u = (x % tile + 0.5f) / tile, v = (y % tile + 0.5f) / tile;
      // Mirroring u flips the tile between its two orientations. Either way the arcs meet each
      // edge at its midpoint, so ribbons run on across tiles.
      if (turn[static_cast<size_t>(ty) * cols + tx]) u = 1.f - u;
      // Two quarter-circle bands joining the midpoints of the tile's edges.
      float d = std::min(std::fabs(std::hypot(u, v) - 0.5f), std::fabs(std::hypot(1.f - u, 1.f - v) - 0.5f));
      float band = 0.17f;
      // shade is 1 on the arc and 0 at the band's edge, 0.17 of a tile (8.5 pixels) away.
      float shade = 1.f - d / band;
      RGB bg = Hsv(hue + 0.5f + 0.1f * Fbm(x / 200.f, y / 200.f, seed, 3), 0.45f,
                   0.35f + 0.2f * Fbm(x / 6.f, y / 6.f, seed + 1u, 3));
      RGB ribbon = Hsv(hue + 0.25f * Fbm(x / 150.f, y / 150.f, seed + 2u, 3), 0.75f, 0.95f);
      RGB col = bg;
      if (shade > 0) {
        col = Lerp(Scale(ribbon, 0.45f), ribbon, std::sqrt(shade));
        // shade × band × tile is the depth in pixels inside the band's edge, which anti-aliases
        // the outer pixel. At d = 0.165 the cover is 0.75.
        col = Lerp(bg, col, std::clamp(shade * band * tile + 0.5f, 0.f, 1.f));
      }
      c.Set(x, y, col);
    }
  return c.ToImage(seed);
}

IMAGE DrawQuilt(int w, int h, uint32_t seed) {
  PICTURE_RANDOM rnd(seed);
  const int patch = 60;
  // One extra patch per row and column covers the partial patches at the edges.
  int cols = w / patch + 1, rows = h / patch + 1;
  float hue = rnd.Unit();
  struct PATCH {
    RGB a, b;
    int kind;
  };
  std::vector<PATCH> patches(static_cast<size_t>(cols) * rows);
  for (PATCH& p : patches) {
    // Colour a stays near the base hue, and b near its opposite and lighter. kind picks one of
    // four layouts.
    p.a = Hsv(hue + rnd.Range(-0.08f, 0.08f), rnd.Range(0.4f, 0.8f), rnd.Range(0.55f, 0.95f));
    p.b = Hsv(hue + 0.5f + rnd.Range(-0.1f, 0.1f), rnd.Range(0.3f, 0.7f), rnd.Range(0.7f, 1.f));
    p.kind = rnd.Int(0, 3);
  }
  PICTURE_CANVAS c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const PATCH& p = patches[static_cast<size_t>(y / patch) * cols + x / patch];
      float u = (x % patch + 0.5f) / patch, v = (y % patch + 0.5f) / patch;
      bool second = false;
      switch (p.kind) {
        case 0:
          second = u > v;
          break;  // half triangles
        case 1:
          second = u + v > 1.f;
          break;
        case 2:
          second = std::fabs(u - 0.5f) + std::fabs(v - 0.5f) < 0.35f;
          break;  // diamond
        default:
          second = (static_cast<int>(u * 3) + static_cast<int>(v * 3)) % 2 == 1;
          break;  // checks
      }
      RGB col = second ? p.b : p.a;
      // Fabric: a fine weave and a small printed dot pattern.
      float weave = 0.92f + 0.08f * std::sin(x * 2.2f) * std::sin(y * 2.2f);
      float print = Smoothstep(0.6f, 0.75f, ValueNoise(x / 3.f, y / 3.f, seed + (second ? 9u : 4u)));
      col = Scale(Lerp(col, Rgb(0xfff8e8), 0.25f * print), weave);
      // Seams, with running stitches just inside them.
      float ex = std::min(u, 1 - u) * patch, ey = std::min(v, 1 - v) * patch;
      float seam = std::min(ex, ey);
      if (seam < 1.2f)
        col = Scale(col, 0.55f);
      else if (seam > 3.f && seam < 4.2f && ((static_cast<int>((ex < ey ? y : x) / 5)) % 2 == 0))
        col = Lerp(col, Rgb(0xfaf0d8), 0.7f);
      c.Set(x, y, col);
    }
  return c.ToImage(seed);
}

// Maps each kind to its drawing family. A value outside the listed cases yields a default IMAGE.
IMAGE DrawPicture(DRAWN_KIND kind, int w, int h, uint32_t seed) {
  switch (kind) {
    case DRAWN_KIND::Landscape:
      return DrawLandscape(w, h, seed, false);
    case DRAWN_KIND::Seascape:
      return DrawLandscape(w, h, seed, true);
    case DRAWN_KIND::Garden:
      return DrawGarden(w, h, seed);
    case DRAWN_KIND::Blossom:
      return DrawBlossom(w, h, seed);
    case DRAWN_KIND::Fractal:
      return DrawFractal(w, h, seed);
    case DRAWN_KIND::StainedGlass:
      return DrawStainedGlass(w, h, seed);
    case DRAWN_KIND::Kaleidoscope:
      return DrawKaleidoscope(w, h, seed);
    case DRAWN_KIND::Nebula:
      return DrawNebula(w, h, seed, false);
    case DRAWN_KIND::Planets:
      return DrawNebula(w, h, seed, true);
    case DRAWN_KIND::Circles:
      return DrawCircles(w, h, seed);
    case DRAWN_KIND::Truchet:
      return DrawTruchet(w, h, seed);
    case DRAWN_KIND::Quilt:
      return DrawQuilt(w, h, seed);
    case DRAWN_KIND::Mosaic:
      return DrawMosaic(w, h, seed);
  }
  return IMAGE();
}
