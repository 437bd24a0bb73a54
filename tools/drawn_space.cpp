// Nebulae, planets and fractals.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/drawn_pictures.h"
#include "tools/picture_canvas.h"

namespace {

// Fills the whole canvas, then scatters stars. Its generator is seeded from seed alone, and
// DrawNebula gives the planets a separately seeded one, so adding planets doesn't alter the draws
// made here.
void PaintNebula(PICTURE_CANVAS& c, uint32_t seed) {
  PICTURE_RANDOM rnd(seed);
  const float w = static_cast<float>(c.W());
  // The second gas hue lies 0.25–0.5 around the wheel. The background is a third, very dark hue.
  float hueA = rnd.Unit(), hueB = hueA + rnd.Range(0.25f, 0.5f);
  RGB gasA = Hsv(hueA, 0.75f, 1.f), gasB = Hsv(hueB, 0.7f, 0.95f);
  RGB deep = Hsv(hueA + 0.6f, 0.6f, 0.1f);
  for (int y = 0; y < c.H(); ++y)
    for (int x = 0; x < c.W(); ++x) {
      // Noise coordinates are in units of 0.3 widths, so cloud features scale with the picture.
      float fx = x / (w * 0.3f), fy = y / (w * 0.3f);
      // Domain warping gives the wisps and filaments.
      float qx = Fbm(fx, fy, seed + 1u, 5), qy = Fbm(fx + 5.2f, fy + 1.3f, seed + 2u, 5);
      float n = Fbm(fx + 2.5f * qx, fy + 2.5f * qy, seed + 3u, 7);
      // Ridged noise on the warped point. Cubed below, only its peaks show as bright filaments.
      float fil = RidgedFbm(fx * 1.7f + qx, fy * 1.7f + qy, seed + 4u, 6);
      float dust = Smoothstep(0.55f, 0.75f, Fbm(fx * 1.3f + 9.f, fy * 1.3f, seed + 5u, 6));
      RGB col = Lerp(deep, Scale(gasA, 0.9f), Smoothstep(0.3f, 0.8f, n));
      // A second gas drifting through the first, bright filaments, and a fine grain everywhere.
      float m = Fbm(fx * 1.4f + 3.f * qy, fy * 1.4f + 3.f * qx, seed + 6u, 6);
      col = Lerp(col, Scale(gasB, 0.85f), Smoothstep(0.45f, 0.75f, m) * 0.7f);
      col = Add(col, Scale(Lerp(gasA, Rgb(0xffffff), 0.5f), 0.45f * fil * fil * fil));
      col = Add(col, Scale(gasB, 0.6f * fil * fil * Smoothstep(0.35f, 0.7f, qx)));
      col = Scale(col, (1.f - 0.55f * dust) * (0.85f + 0.3f * Fbm(x / 5.f, y / 5.f, seed + 7u, 3)));
      c.Set(x, y, col);
    }
  // Stars: many faint, some bright with a glow, a few with spikes.
  int stars = c.W() * c.H() / 180;
  // One star per 180 pixels.
  for (int i = 0; i < stars; ++i) {
    float x = rnd.Range(0, w), y = rnd.Range(0, static_cast<float>(c.H()));
    // The sixth power keeps most stars faint. A halo needs m > 0.3, a draw above about 0.82.
    // Spikes need m > 0.85, a draw above about 0.97.
    float m = std::pow(rnd.Unit(), 6.f);
    RGB col = Lerp(Rgb(0xffffff), Hsv(rnd.Unit() < 0.5f ? 0.6f : 0.1f, 0.5f, 1.f), rnd.Unit() * 0.6f);
    if (m > 0.3f)  // a soft halo: stacked faint discs fall off toward the rim
      for (int k = 4; k >= 1; --k) c.Disc(x, y, (2.f + 8.f * m) * k / 4.f, col, 0.06f);
    c.Disc(x, y, 0.5f + 1.6f * m, col, 0.5f + 0.5f * m);
    if (m > 0.85f)
      for (int k = -int(16 * m); k <= int(16 * m); ++k) {
        float a = 0.7f * (1.f - std::fabs(k) / (16 * m + 1));
        c.Blend(static_cast<int>(x) + k, static_cast<int>(y), col, a);
        c.Blend(static_cast<int>(x), static_cast<int>(y) + k, col, a);
      }
  }
}

// A shaded sphere with optional rings. The back half of the ring is drawn before the disc and the
// front half after, so the planet hides one half and the other crosses it.
void PaintPlanet(PICTURE_CANVAS& c, float cx, float cy, float r, uint32_t seed, PICTURE_RANDOM& rnd) {
  RGB base = Hsv(rnd.Unit(), rnd.Range(0.35f, 0.7f), 0.95f), band = Hsv(rnd.Unit(), 0.5f, 0.6f);
  bool ringed = rnd.Unit() < 0.6f;
  float tilt = rnd.Range(-0.35f, 0.35f), lx = -0.6f, ly = -0.5f;
  auto ring = [&](int x, int y, bool front) {
    float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
    float rx = dx * std::cos(tilt) + dy * std::sin(tilt), ry = -dx * std::sin(tilt) + dy * std::cos(tilt);
    // Rotated by tilt and stretched 4× vertically, the ring spans 1.35–2.2 radii, with smooth
    // inner and outer edges. front selects the half with ry > 0.
    float e = std::hypot(rx, ry * 4.f) / r;
    if (e < 1.35f || e > 2.2f || (ry > 0) != front) return;
    float stripes = 0.5f + 0.5f * std::sin(e * 60.f) * ValueNoise(e * 30.f, 0.5f, seed);
    c.Blend(x, y, Lerp(Rgb(0xd8c8a8), Rgb(0x8a7050), stripes),
            0.75f * Smoothstep(1.35f, 1.45f, e) * (1.f - Smoothstep(2.1f, 2.2f, e)));
  };
  // The box reaches 2.3 radii across to hold the rings, and 1.2 up and down.
  int x0 = static_cast<int>(cx - r * 2.3f), x1 = static_cast<int>(cx + r * 2.3f);
  int y0 = static_cast<int>(cy - r * 1.2f), y1 = static_cast<int>(cy + r * 1.2f);
  for (int y = std::max(0, y0); y <= std::min(c.H() - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(c.W() - 1, x1); ++x) {
      if (ringed) ring(x, y, false);
      float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
      float d2 = dx * dx + dy * dy;
      // The limit of 1.05 leaves a thin rim outside the unit circle for the anti-aliased edge. z
      // is the sphere's height there.
      if (d2 < 1.05f) {
        float z = std::sqrt(std::max(0.f, 1.f - d2));
        // Noise wobbles the latitude, so the bands curve.
        float lat = dy + 0.08f * Fbm(dx * 4.f, dy * 4.f, seed + 7u, 4);
        float bands = Fbm(lat * 9.f, dx * 0.7f, seed + 8u, 5);
        // Strong bands with swirls in them, so the disc is not one colour across many pieces.
        float swirl = Fbm(dx * 14.f + bands * 3.f, dy * 30.f, seed + 9u, 4);
        RGB col = Lerp(base, band, Smoothstep(0.3f, 0.7f, bands));
        col = Scale(Lerp(col, Lerp(base, Rgb(0xffffff), 0.4f), Smoothstep(0.62f, 0.8f, swirl) * 0.6f),
                    0.8f + 0.35f * swirl);
        // At the centre, z = 1, so light is 0.7 and the scale is 0.12 + 0.95 × 0.7 ≈ 0.79. The rim
        // toward negative dx and dy falls to the 0.12 floor.
        float light = std::clamp(-(dx * lx + dy * ly) + z * 0.7f, 0.f, 1.f);
        col = Scale(col, 0.12f + 0.95f * light);
        col = Add(col, Scale(Rgb(0x8ab0ff), 0.35f * std::pow(1.f - z, 3.f)));  // atmosphere at the rim
        c.Blend(x, y, col, std::clamp((1.f - std::sqrt(d2)) * r + 0.5f, 0.f, 1.f));
      }
      if (ringed) ring(x, y, true);
    }
}
}  // namespace

IMAGE DrawNebula(int w, int h, uint32_t seed, bool planets) {
  PICTURE_CANVAS c(w, h);
  PaintNebula(c, seed);
  if (planets) {
    PICTURE_RANDOM rnd(seed * 31u + 7u);
    // The main planet's radius is 22–30% of the shorter side. Moons are 12–30% of that, each with
    // a different noise seed, and are painted after it so they can overlap it.
    float big = std::min(w, h) * rnd.Range(0.22f, 0.3f);
    PaintPlanet(c, w * rnd.Range(0.3f, 0.7f), h * rnd.Range(0.4f, 0.65f), big, seed, rnd);
    int moons = rnd.Int(1, 3);
    for (int i = 0; i < moons; ++i)
      PaintPlanet(c, w * rnd.Range(0.08f, 0.92f), h * rnd.Range(0.1f, 0.9f), big * rnd.Range(0.12f, 0.3f),
                  seed + 100u * (i + 1), rnd);
  }
  return c.ToImage(seed);
}

namespace {
struct FRACTAL_VIEW {
  double cx, cy, width;
  bool julia;
  double jx, jy;
};

// Views chosen to fill the frame with boundary detail, so no piece is one flat colour.
const FRACTAL_VIEW kViews[] = {
    {-0.7453, 0.1127, 0.012, false, 0, 0},   // seahorse valley
    {-0.1011, 0.9563, 0.018, false, 0, 0},   // spirals at the top
    {-1.2559, 0.3815, 0.02, false, 0, 0},    // antenna bulbs
    {0.0, 0.0, 2.5, true, -0.8, 0.156},      // dragon Julia
    {0.0, 0.0, 2.2, true, 0.285, 0.01},      // spiral Julia
    {0.0, 0.0, 2.4, true, -0.7269, 0.1889},  // curly Julia
};
}  // namespace

IMAGE DrawFractal(int w, int h, uint32_t seed) {
  // The view is picked by seed % 6. The ramp ends on its first colour, so the fmod wrap below
  // leaves no seam.
  const FRACTAL_VIEW& v = kViews[seed % (sizeof kViews / sizeof kViews[0])];
  PICTURE_RANDOM rnd(seed);
  float hue = rnd.Unit();
  RAMP ramp{{{0.f, Hsv(hue, 0.9f, 0.25f)},
             {0.2f, Hsv(hue + 0.08f, 0.8f, 0.9f)},
             {0.45f, Rgb(0xfff4d8)},
             {0.65f, Hsv(hue + 0.5f, 0.7f, 0.85f)},
             {0.85f, Hsv(hue + 0.6f, 0.9f, 0.35f)},
             {1.f, Hsv(hue, 0.9f, 0.25f)}}};
  const int maxIter = 600;
  // Complex units per pixel come from the view width, so the height follows the canvas's aspect.
  double scale = v.width / w;
  PICTURE_CANVAS c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      RGB acc;
      for (int s = 0; s < 4; ++s) {  // 2 x 2 samples per pixel
        // Four samples per pixel at quarter offsets, each weighted 0.25 below.
        double px = v.cx + (x + 0.25 + 0.5 * (s & 1) - w / 2.0) * scale;
        double py = v.cy + (y + 0.25 + 0.5 * (s >> 1) - h / 2.0) * scale;
        // Mandelbrot starts z at 0 with c at the pixel. Julia starts z at the pixel with the
        // view's fixed c.
        double zx = v.julia ? px : 0, zy = v.julia ? py : 0;
        double ax = v.julia ? v.jx : px, ay = v.julia ? v.jy : py;
        int i = 0;
        double trap = 1e9;
        // Escape radius 16 rather than 2 makes the smooth count more even. trap keeps the orbit's
        // closest approach to the axes as the minimum of |zx × zy|.
        for (; i < maxIter && zx * zx + zy * zy < 256.0; ++i) {
          double t = zx * zx - zy * zy + ax;
          zy = 2 * zx * zy + ay;
          zx = t;
          trap = std::min(trap, std::fabs(zx * zy));
        }
        RGB col;
        if (i == maxIter) {  // inside: coloured by an orbit trap, never a flat black
          col = Scale(ramp.At(static_cast<float>(std::fmod(std::sqrt(trap) * 6.0, 1.0))), 0.45f);
        } else {
          // The smooth count is i + 1 − log2(log2|z|), and its square root widens bands deeper in.
          // Smooth 25 gives t = 0, and smooth 30 gives about 0.29.
          double smooth = i + 1 - std::log2(std::log2(zx * zx + zy * zy) * 0.5);
          col = ramp.At(static_cast<float>(std::fmod(std::sqrt(std::max(0.0, smooth)) * 0.6, 1.0)));
        }
        acc = Add(acc, Scale(col, 0.25f));
      }
      // A soft mottling keeps the wide outer bands from being one flat colour.
      c.Set(x, y, Scale(acc, 0.8f + 0.35f * Fbm(x / 18.f, y / 18.f, seed + 9u, 4)));
    }
  return c.ToImage(seed);
}
