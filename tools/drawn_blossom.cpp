// Flower close-ups: one large bloom and a few smaller ones of the same kind over a soft green garden out
// of focus. The seed picks the kind (sunflower, daisy, poppy or aster) and where the blooms stand.
#include <algorithm>
#include <cmath>

#include "tools/drawn_pictures.h"
#include "tools/picture_canvas.h"

namespace {

constexpr float kPi = 3.14159265358979f;

struct BLOOM_KIND {
  int petals;
  float petalWidth;  // share of the petal's angular slot it fills at its widest
  float centre;      // radius of the centre as a share of the bloom's radius
  RGB petalBase, petalTip, centreColour, centreEdge;
};

const BLOOM_KIND kKinds[] = {
    {21, 0.8f, 0.42f, Rgb(0xe89a10), Rgb(0xffd640), Rgb(0x4a2a10), Rgb(0x7a4a18)},   // sunflower
    {26, 0.7f, 0.22f, Rgb(0xe8e4dc), Rgb(0xffffff), Rgb(0xf0b020), Rgb(0xd08010)},   // daisy
    {5, 1.05f, 0.2f, Rgb(0xb01810), Rgb(0xf04a2a), Rgb(0x181010), Rgb(0x403020)},    // poppy
    {16, 0.55f, 0.24f, Rgb(0x5a3aa8), Rgb(0x9a7ae8), Rgb(0x3a2050), Rgb(0xe0c060)},  // aster
};

// The garden behind, out of focus: greens in broad soft patches and a few blurred discs of light.
void PaintBokeh(PICTURE_CANVAS& c, uint32_t seed, PICTURE_RANDOM& rnd) {
  const int w = c.W(), h = c.H();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float n = Fbm(x / 220.f, y / 220.f, seed + 21u, 4);
      RGB col = Lerp(Rgb(0x1e4a1a), Rgb(0x8ab84a), Smoothstep(0.3f, 0.75f, n));
      c.Set(x, y, Lerp(col, Rgb(0xc8d890), 0.25f * (1.f - static_cast<float>(y) / h)));
    }
  int lights = rnd.Int(10, 16);
  for (int i = 0; i < lights; ++i) {
    float r = std::min(w, h) * rnd.Range(0.03f, 0.09f);
    c.Disc(rnd.Range(0, w), rnd.Range(0, h), r, Rgb(0xf4f8c0), rnd.Range(0.12f, 0.3f));
  }
}

void PaintStem(PICTURE_CANVAS& c, float x, float y, float width, float bend) {
  for (int py = static_cast<int>(y); py < c.H(); ++py) {
    float t = (py - y) / std::max(1.f, c.H() - y);
    float cx = x + bend * t * t;
    for (int px = static_cast<int>(cx - width); px <= static_cast<int>(cx + width); ++px) {
      float across = (px + 0.5f - cx) / width;
      if (std::fabs(across) > 1.f) continue;
      c.Blend(px, py, Lerp(Rgb(0x5a9a30), Rgb(0x1e4a14), 0.5f + 0.5f * across), 1.f - std::pow(std::fabs(across), 8.f));
    }
  }
}

void PaintBloom(PICTURE_CANVAS& c, const BLOOM_KIND& k, float cx, float cy, float radius, float turn, float shade,
                uint32_t seed) {
  const float slot = 2.f * kPi / k.petals;
  const int x0 = std::max(0, static_cast<int>(cx - radius - 2)),
            x1 = std::min(c.W() - 1, static_cast<int>(cx + radius + 2));
  const int y0 = std::max(0, static_cast<int>(cy - radius - 2)),
            y1 = std::min(c.H() - 1, static_cast<int>(cy + radius + 2));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy, d = std::hypot(dx, dy), r = d / radius;
      if (r > 1.f) continue;
      float a = std::atan2(dy, dx) + turn;
      float petal = std::floor(a / slot + 0.5f), off = a / slot - petal;  // -0.5 .. 0.5 across the slot
      float wobble = 0.9f + 0.2f * ValueNoise(petal * 3.1f, 0.5f, seed);  // petals differ a little in length
      float reach = r / wobble;
      RGB col;
      float alpha = 1.f;
      if (r < k.centre) {
        // The centre: seeds in a sunflower's spiral read as a fine grain of dots.
        float dots = 0.5f + 0.5f * std::sin(d * 1.3f + a * 13.f) * std::sin(d * 1.3f - a * 21.f);
        col = Lerp(k.centreColour, k.centreEdge, Smoothstep(0.f, k.centre, r) * 0.7f + 0.3f * dots);
      } else {
        if (reach > 1.f) continue;
        float u = (reach - k.centre) / (1.f - k.centre);  // 0 at the centre's rim, 1 at the petal's tip
        float half = 0.5f * k.petalWidth * std::sin(kPi * std::min(1.f, 0.15f + 0.85f * u)) + 0.02f;
        float edge = half - std::fabs(off);
        if (edge <= 0.f) continue;
        alpha = std::clamp(edge * radius * slot * 0.8f, 0.f, 1.f);
        col = Lerp(k.petalBase, k.petalTip, Smoothstep(0.f, 1.f, u));
        col = Scale(col, 0.8f + 0.2f * (1.f - std::fabs(off) / half) + 0.08f * Fbm(x / 6.f, y / 6.f, seed, 2));
        col = Scale(col, 1.f - 0.12f * Smoothstep(0.02f, 0.f, std::fabs(off)));  // the crease down the middle
      }
      c.Blend(x, y, Scale(col, shade), alpha);
    }
}

}  // namespace

IMAGE DrawBlossom(int w, int h, uint32_t seed) {
  const BLOOM_KIND& kind = kKinds[seed % (sizeof kKinds / sizeof kKinds[0])];
  PICTURE_RANDOM rnd(seed * 131u + 17u);
  PICTURE_CANVAS c(w, h);
  PaintBokeh(c, seed, rnd);
  const float unit = static_cast<float>(std::min(w, h));
  // Smaller blooms behind, a little darker, then the large one in front.
  int small = rnd.Int(2, 4);
  for (int i = 0; i < small; ++i) {
    float r = unit * rnd.Range(0.12f, 0.2f), x = rnd.Range(0, w), y = rnd.Range(0, h * 0.8f);
    PaintStem(c, x, y, r * 0.08f, rnd.Range(-0.3f, 0.3f) * r);
    PaintBloom(c, kind, x, y, r, rnd.Range(0, kPi), 0.8f, seed + 1u + i);
  }
  float r = unit * rnd.Range(0.3f, 0.38f), x = w * rnd.Range(0.3f, 0.7f), y = h * rnd.Range(0.35f, 0.55f);
  PaintStem(c, x, y, r * 0.07f, rnd.Range(-0.4f, 0.4f) * r);
  PaintBloom(c, kind, x, y, r, rnd.Range(0, kPi), 1.f, seed);
  return c.ToImage(seed);
}
