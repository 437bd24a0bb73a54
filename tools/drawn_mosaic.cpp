// Tile mosaics: a motif (a fractal, waves, a rosette or harlequin diamonds) laid in small square stones set in mortar.
// Each stone takes one colour of the motif under it and sits a little askew, so the picture reads as stone work up
// close and as its motif from afar.
#include <algorithm>
#include <cmath>

#include "tools/drawn_pictures.h"
#include "tools/picture_canvas.h"

namespace {

constexpr int kStone = 20;  // the stone pitch in pixels, mortar included
constexpr float kPi = 3.14159265358979f;

// Rows of curling waves in three blues over a sandy ground, the border motif of old floors.
IMAGE Waves(int w, int h, uint32_t seed) {
  PICTURE_CANVAS c(w, h);
  const float period = w / 5.f, row = h / 4.f, hue = 0.55f + 0.08f * (seed % 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float band = y / row, k = std::floor(band), v = band - k;
      float phase = x / period + 0.5f * k;
      float crest = 0.55f + 0.3f * std::sin(2 * kPi * phase) + 0.12f * std::sin(4 * kPi * phase);
      RGB col = Rgb(0xf1e2c0);
      if (v > crest) col = Hsv(hue, 0.75f, 0.95f - 0.35f * Smoothstep(crest, 1.f, v));
      if (std::fabs(v - crest) < 0.05f) col = Hsv(hue + 0.02f, 0.9f, 0.35f);
      c.Set(x, y, col);
    }
  return c.ToImage(seed);
}

// A round rosette of petals in rings, with a plain border around it.
IMAGE Rosette(int w, int h, uint32_t seed) {
  PICTURE_CANVAS c(w, h, Rgb(0xeadcc0));
  PICTURE_RANDOM rnd(seed);
  const float cx = w / 2.f, cy = h / 2.f, radius = std::min(w, h) * 0.47f, hue = rnd.Unit();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = x - cx, dy = y - cy, r = std::hypot(dx, dy) / radius, a = std::atan2(dy, dx);
      if (r > 1.f) {
        if (r < 1.04f) c.Set(x, y, Hsv(hue + 0.5f, 0.7f, 0.35f));
        continue;
      }
      int ring = static_cast<int>(r * 3.f);
      float petals = 4.f + 4.f * ring, petal = std::fabs(std::sin(a * petals / 2.f));
      bool in = petal > (r * 3.f - ring);
      RGB col = Hsv(hue + 0.13f * ring + (in ? 0.f : 0.5f), in ? 0.8f : 0.35f, in ? 0.9f : 0.98f);
      c.Set(x, y, col);
    }
  return c.ToImage(seed);
}

// Harlequin diamonds in two alternating colour families, lined with dark stones.
IMAGE Harlequin(int w, int h, uint32_t seed) {
  PICTURE_CANVAS c(w, h);
  PICTURE_RANDOM rnd(seed);
  const float size = w / 6.f, hue = rnd.Unit();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x / size + y / (size * 0.75f)) / 2.f, v = (x / size - y / (size * 0.75f)) / 2.f;
      int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
      float edge = std::min({u - i, i + 1 - u, v - j, j + 1 - v});
      bool odd = (i + j) % 2 != 0;
      RGB col = odd ? Hsv(hue, 0.7f, 0.9f) : Hsv(hue + 0.45f + 0.05f * ((i - j) % 3), 0.55f, 0.95f);
      c.Set(x, y, edge < 0.07f ? Hsv(hue + 0.6f, 0.5f, 0.25f) : col);
    }
  return c.ToImage(seed);
}

IMAGE Motif(int w, int h, uint32_t seed) {
  switch (seed % 4) {
    case 0:
      return DrawFractal(w, h, seed);
    case 1:
      return Waves(w, h, seed);
    case 2:
      return Rosette(w, h, seed);
    default:
      return Harlequin(w, h, seed);
  }
}

RGB At(const IMAGE& img, float x, float y) {
  int ix = std::clamp(static_cast<int>(x), 0, img.w - 1), iy = std::clamp(static_cast<int>(y), 0, img.h - 1);
  const uint8_t* p = img.At(ix, iy);
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
}

// Signed distance to a square of half size s turned by a, centred at the origin (negative inside).
float SquareDistance(float x, float y, float s, float a) {
  float c = std::cos(a), sn = std::sin(a);
  float u = std::fabs(c * x + sn * y) - s, v = std::fabs(-sn * x + c * y) - s;
  return std::max(u, v);
}

}  // namespace

IMAGE DrawMosaic(int w, int h, uint32_t seed) {
  const IMAGE motif = Motif(w, h, seed);
  PICTURE_RANDOM rnd(seed * 97u + 5u);
  PICTURE_CANVAS c(w, h);
  // Mortar first: warm grey with a little grit.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.Set(x, y, Scale(Rgb(0xb8ac98), 0.8f + 0.25f * Fbm(x / 3.f, y / 3.f, seed + 11u, 3)));
  const int cols = w / kStone + 1, rows = h / kStone + 1;
  const float ox = (w - (cols - 1) * kStone) / 2.f, oy = (h - (rows - 1) * kStone) / 2.f;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      float cx = ox + i * kStone + rnd.Range(-1.2f, 1.2f), cy = oy + j * kStone + rnd.Range(-1.2f, 1.2f);
      float turn = rnd.Range(-0.1f, 0.1f), half = kStone / 2.f - rnd.Range(1.1f, 1.7f);
      RGB stone = Scale(At(motif, cx, cy), rnd.Range(0.88f, 1.08f));
      int x0 = static_cast<int>(cx - kStone), x1 = static_cast<int>(cx + kStone);
      int y0 = static_cast<int>(cy - kStone), y1 = static_cast<int>(cy + kStone);
      for (int y = std::max(0, y0); y <= std::min(h - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(w - 1, x1); ++x) {
          float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
          float d = SquareDistance(dx, dy, half, turn);
          if (d > 0.5f) continue;
          // Light from the top left: the stone's upper left rim is lit, its lower right in shade.
          float rim = Smoothstep(-2.5f, 0.f, d), side = (dx + dy) / (2.f * half);
          RGB col = Scale(stone, 1.f + 0.22f * rim * -side + 0.04f * (ValueNoise(x / 2.f, y / 2.f, seed) - 0.5f));
          c.Blend(x, y, col, std::clamp(0.5f - d, 0.f, 1.f));
        }
    }
  return c.ToImage(seed);
}
