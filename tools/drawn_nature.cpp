// Landscapes, seascapes and gardens.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/drawn_pictures.h"
#include "tools/picture_canvas.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// Colours for one scene. When snow is set, PaintMountains caps the two farthest ridge layers.
struct NATURE_PALETTE {
  RGB skyTop, skyHorizon, sun, cloudLit, cloudShade;
  RGB farHill, nearHill, haze, water, tree, grass, grassDark;
  bool snow;
};

// DrawLandscape picks an entry by seed modulo the count. DrawGarden indexes only the first three,
// so the fourth entry appears only in landscapes and seascapes.
const NATURE_PALETTE kPalettes[] = {
    // bright day in the mountains
    {Rgb(0x2f6fc4), Rgb(0xbfe0f5), Rgb(0xfff6d8), Rgb(0xffffff), Rgb(0x9aaac4), Rgb(0x6a7fa8), Rgb(0x3f6b4a),
     Rgb(0xc5d8ea), Rgb(0x2a5f86), Rgb(0x1f4a2c), Rgb(0x6fa843), Rgb(0x2f5f22), true},
    // warm evening
    {Rgb(0x3b3a78), Rgb(0xf7a65a), Rgb(0xfff0b0), Rgb(0xffd2a0), Rgb(0x7a4f7a), Rgb(0x6b4f80), Rgb(0x4a3a50),
     Rgb(0xe8a07a), Rgb(0x3a3560), Rgb(0x2a2030), Rgb(0x8a6a3a), Rgb(0x3a2a20), false},
    // autumn
    {Rgb(0x4f86c6), Rgb(0xe8e2c8), Rgb(0xfff8e0), Rgb(0xfffaf0), Rgb(0xa8a8b8), Rgb(0x8a7f9a), Rgb(0x9a5a2a),
     Rgb(0xd8d0c8), Rgb(0x3a6080), Rgb(0x2c4a22), Rgb(0xc08a30), Rgb(0x6a4a18), false},
    // winter dawn
    {Rgb(0x5a6aa8), Rgb(0xf4c8c8), Rgb(0xfffaf0), Rgb(0xfff4f4), Rgb(0x9a9ab8), Rgb(0xa8b0d0), Rgb(0x6a7898),
     Rgb(0xe8dcea), Rgb(0x5a6a98), Rgb(0x2a3a48), Rgb(0xdde6f0), Rgb(0x8a9ab0), true},
};

// Fills every pixel, the ground included. PaintSea and PaintLake read back what lies above their
// water line, and later painters overwrite the rest.
void PaintSky(PICTURE_CANVAS& c, const NATURE_PALETTE& p, float horizonY, float sunX, float sunY, uint32_t seed) {
  const float w = static_cast<float>(c.W());
  for (int y = 0; y < c.H(); ++y)
    for (int x = 0; x < c.W(); ++x) {
      // The 0.8 power pulls the horizon colour up the sky. Halfway down to the horizon, t is
      // 0.5^0.8 ≈ 0.57 instead of 0.5, and rows at or below the horizon clamp to 1.
      float t = std::pow(std::clamp(y / horizonY, 0.f, 1.f), 0.8f);
      RGB col = Lerp(p.skyTop, p.skyHorizon, t);
      // The vertical offset counts 1.3 times, so the glow is flatter than round. Distance is
      // measured in canvas widths, and the glow adds 0.4 of the sun colour at the sun, falling to
      // about 0.15 a sixth of a width away.
      float d = std::hypot(x - sunX, (y - sunY) * 1.3f) / w;
      col = Add(col, Scale(p.sun, 0.4f * std::exp(-d * 6.f)));
      // Clouds: stretched fBm, lit from the sun's side.
      float n = Fbm(x / (w * 0.16f), y / (w * 0.045f), seed, 6);
      // Cover steps from clear to full as the noise goes from 0.47 to 0.72. The height factor is 1
      // above a tenth of the horizon height and falls to about 0.42 at the horizon, so clouds thin
      // out toward it.
      float cover = Smoothstep(0.47f, 0.72f, n) * (0.35f + 0.65f * std::clamp(1.1f - y / horizonY, 0.f, 1.f));
      // The same cloud field, sampled 4 pixels higher and 2% of the way toward the sun's column.
      // Where the cloud is denser here than there, the pixel takes the lit colour, and a
      // difference of 1/12 already saturates the blend.
      float lit = Fbm((x - (x - sunX) * 0.02f) / (w * 0.16f), (y - 4) / (w * 0.045f), seed, 6);
      RGB cloud = Lerp(p.cloudShade, p.cloudLit, std::clamp(0.5f + (n - lit) * 6.f, 0.f, 1.f));
      // Even full cover lets a tenth of the sky colour through.
      col = Lerp(col, cloud, cover * 0.9f);
      c.Set(x, y, col);
    }
}

// Drawn after the sea, whose mirror of the sky would otherwise show the disc as a flat pale coin in the
// water; the sea reflects only the glow and the sun's glitter path.
void PaintSun(PICTURE_CANVAS& c, const NATURE_PALETTE& p, float sunX, float sunY) {
  c.Disc(sunX, sunY, c.W() * 0.035f, p.sun, 0.95f);
}

// A one-dimensional ridge profile per layer. The x scale shrinks from 0.45 to 0.21 widths over
// layers 0 to 3, so nearer ridges are more jagged. The row offset and seed step keep layers from
// repeating each other.
float RidgeHeight(float x, int layer, uint32_t seed, float w) {
  return RidgedFbm(x / (w * (0.45f - 0.08f * layer)), layer * 7.3f, seed + 31u * layer, 6);
}

void PaintMountains(PICTURE_CANVAS& c, const NATURE_PALETTE& p, float horizonY, uint32_t seed) {
  const float w = static_cast<float>(c.W()), h = static_cast<float>(c.H());
  for (int layer = 0; layer < 4; ++layer) {
    float base = horizonY - h * (0.30f - 0.065f * layer), amp = h * (0.26f - 0.045f * layer);
    float haze = 0.65f - 0.2f * layer;
    RGB body = Lerp(p.farHill, p.nearHill, layer / 3.f);
    for (int x = 0; x < c.W(); ++x) {
      // Profile values above 0.3 raise the ridge above its base; lower ones drop it toward the
      // horizon.
      float top = base - amp * (RidgeHeight(static_cast<float>(x), layer, seed, w) - 0.3f);
      // Each column is filled from the ridge down to one row past the horizon, so no gap opens at
      // the shore. Rows above the canvas are skipped.
      for (int y = std::max(0, static_cast<int>(top)); y < static_cast<int>(horizonY) + 2 && y < c.H(); ++y) {
        // edge anti-aliases the ridge's top pixel. depth runs from 0 at the ridge to about 1 at
        // the horizon and drives darkening, snow and haze.
        float edge = std::clamp(y - top + 0.5f, 0.f, 1.f);
        float depth = (y - top) / (horizonY - top + 1.f);
        // Rock faces lit from the upper left: the slope of a ridged height field.
        float hx = x / (w * 0.05f), hy = y / (w * 0.035f);
        uint32_t rs = seed + 100u + layer;
        float n0 = RidgedFbm(hx, hy, rs, 5);
        // The sum of two forward differences of the ridged field, with steps of 0.06 in x and y.
        // Multiplied by 5 below, it swings the shade around its base of 0.85.
        float light = (n0 - RidgedFbm(hx + 0.06f, hy, rs, 5)) + (n0 - RidgedFbm(hx, hy + 0.06f, rs, 5));
        float rock = Fbm(x / 7.f, y / 5.f, seed + 200u + layer, 3);
        // The clamp to 0.35–1.35 lets lit faces brighten past the body colour. Rock grain adds at
        // most ±0.175, and depth darkens by up to 0.2.
        float shade = std::clamp(0.85f + light * 5.f + (rock - 0.5f) * 0.35f - depth * 0.2f, 0.35f, 1.35f);
        RGB col = Scale(body, shade);
        // Snow appears only on layers 0 and 1, in a band under the ridge whose depth limit wanders
        // with n0. With n0 = 0.4 the band reaches depth 0.3 on layer 0 and 0.22 on layer 1.
        if (p.snow && layer < 2 && depth < 0.2f + 0.25f * n0 - 0.08f * layer)
          col = Lerp(col, Scale(Rgb(0xf4f8ff), std::clamp(shade, 0.7f, 1.1f)), 0.9f);
        // Layer 0 mixes in 0.31 of the haze at its ridge and 0.52 at its foot, while layer 3 stays
        // below 0.04, so farther ridges fade.
        col = Lerp(col, p.haze, haze * (0.6f + 0.4f * depth) * 0.8f);
        c.Blend(x, y, col, edge);
      }
    }
  }
}

// A conifer: stacked, jagged triangles, darker on the shaded side.
void PaintFir(PICTURE_CANVAS& c, float x, float baseY, float height, const RGB& col, PICTURE_RANDOM& rnd) {
  float halfW = height * rnd.Range(0.2f, 0.28f);
  float top = baseY - height;
  for (int y = std::max(0, static_cast<int>(top)); y < static_cast<int>(baseY) && y < c.H(); ++y) {
    float t = (y - top) / height;
    // tier runs 0 to 1 five times down the tree. Within each tier the width flares from 65% to
    // full, on a taper from 25% at the top to 100% at the base. At t = 0.5, tier is 0.5 and hw ≈
    // 0.625 × 0.825 ≈ 0.52 of halfW.
    float tier = std::fmod(t * 5.f, 1.f);
    float hw = halfW * (0.25f + 0.75f * t) * (0.65f + 0.35f * tier);
    for (int xi = static_cast<int>(x - hw - 1); xi <= static_cast<int>(x + hw + 1); ++xi) {
      // d is the signed distance inside the tree's edge, so d + 0.5 gives one pixel of
      // anti-aliasing. The half left of the axis is brightened and the right half darkened.
      float d = hw - std::fabs(xi + 0.5f - x);
      float side = (xi < x) ? 1.15f : 0.8f;
      // Each tier lit towards its hanging tips and shaded under the tier above, with needle streaks,
      // so a piece cut from a big tree in front still shows where it belongs.
      float tierLight = 0.6f + 0.7f * tier;
      // The noise seed is fixed, so needle streaks depend only on pixel position and match across
      // every tree.
      float needles = 0.7f + 0.6f * ValueNoise(xi / 2.5f, y / 1.2f, 77u);
      c.Blend(xi, y, Scale(col, side * tierLight * needles), std::clamp(d + 0.5f, 0.f, 1.f));
    }
  }
  // An opaque trunk below baseY, 8% of the tree's height long and about three pixels wide.
  for (int y = static_cast<int>(baseY); y < static_cast<int>(baseY + height * 0.08f) && y < c.H(); ++y)
    for (int xi = static_cast<int>(x - 1.5f); xi <= static_cast<int>(x + 1.5f); ++xi)
      c.Blend(xi, y, Rgb(0x3a2818), 1.f);
}

// Paints upward from shoreY only. In DrawLandscape, PaintLake then overwrites rows from shoreY
// down, trunks included, so the trees stand at the water's edge.
void PaintShoreForest(PICTURE_CANVAS& c, const NATURE_PALETTE& p, float shoreY, uint32_t seed) {
  PICTURE_RANDOM rnd(seed ^ 0xF0E57u);
  const float w = static_cast<float>(c.W()), h = static_cast<float>(c.H());
  // A band of low shrubs, then firs of varied height standing on it.
  for (int y = static_cast<int>(shoreY - h * 0.03f); y < static_cast<int>(shoreY); ++y)
    for (int x = 0; x < c.W(); ++x) {
      float n = Fbm(x / 7.f, y / 5.f, seed + 5u, 4);
      // Noise is sampled per pixel, not per column, so the shrub top is ragged.
      float top = shoreY - h * 0.03f * (0.4f + n);
      if (y >= top) c.Set(x, y, Scale(p.tree, 0.7f + 0.7f * n));
    }
  // One fir per 9 pixels of width, for example 100 on a 900-pixel canvas, placed at random so they
  // overlap.
  int count = static_cast<int>(w / 9.f);
  for (int i = 0; i < count; ++i) {
    float x = rnd.Range(0, w);
    // A slow noise along x, sampled at x/90, scales the 4–11% base height, so neighbouring trees
    // share a trend and form taller and lower groves.
    float height = h * rnd.Range(0.04f, 0.11f) * (0.6f + 0.8f * ValueNoise(x / 90.f, 3.f, seed));
    PaintFir(c, x, shoreY + 1, height, Scale(p.tree, rnd.Range(0.8f, 1.25f)), rnd);
  }
}

// Must run after everything above the shore is painted, because each water pixel copies a
// mirrored, wave-shifted pixel from above.
void PaintLake(PICTURE_CANVAS& c, const NATURE_PALETTE& p, float shoreY, float endY, uint32_t seed) {
  const float w = static_cast<float>(c.W());
  for (int y = static_cast<int>(shoreY); y < static_cast<int>(endY) && y < c.H(); ++y) {
    float depth = (y - shoreY) / (endY - shoreY);
    for (int x = 0; x < c.W(); ++x) {
      // The vertical noise scale grows from 2 to 12 pixels toward endY, so ripples are thin near
      // the shore and broad nearby.
      float wave = Fbm(x / (w * 0.05f), y / (2.f + 10.f * depth), seed + 9u, 4);
      // Horizontal wobble is up to ±7 × (0.3 + depth) pixels: about ±2 at the shore and ±9 at
      // endY.
      float sx = x + (wave - 0.5f) * 14.f * (0.3f + depth);
      // Mirrors about the row just above the shore, give or take 3 rows of wave. Row shoreY reads
      // shoreY − 2, and row shoreY + 10 reads shoreY − 12.
      float sy = 2.f * shoreY - y - 2.f + (wave - 0.5f) * 6.f;
      int ix = std::clamp(static_cast<int>(sx), 0, c.W() - 1), iy = std::clamp(static_cast<int>(sy), 0, c.H() - 1);
      // The water colour's weight rises from 30% at the shore to 65% at endY.
      RGB col = Lerp(c.Get(ix, iy), p.water, 0.3f + 0.35f * depth);
      col = Scale(col, 0.82f + 0.3f * (wave - 0.5f));
      // Wave crests above 0.66 catch the horizon colour; at 0.8 the blend is 0.35.
      if (wave > 0.66f) col = Lerp(col, p.skyHorizon, (wave - 0.66f) * 2.5f);
      c.Set(x, y, col);
    }
  }
}

void PaintMeadow(PICTURE_CANVAS& c, const NATURE_PALETTE& p, float fromY, uint32_t seed) {
  PICTURE_RANDOM rnd(seed ^ 0x3EAD0u);
  const float h = static_cast<float>(c.H());
  for (int y = static_cast<int>(fromY); y < c.H(); ++y) {
    float persp = (y - fromY) / (h - fromY);
    for (int x = 0; x < c.W(); ++x) {
      // The blade noise scale grows with persp, from 1.5 to 4.5 pixels across and 4 to 14 down, so
      // blades look bigger near the bottom.
      float blades = Fbm(x / (1.5f + 3.f * persp), y / (4.f + 10.f * persp), seed + 21u, 5);
      float patches = Fbm(x / 120.f, y / 40.f, seed + 22u, 3);
      RGB col = Lerp(p.grassDark, p.grass, std::clamp(blades * 1.4f - 0.2f + (patches - 0.5f) * 0.5f, 0.f, 1.f));
      c.Set(x, y, col);
    }
  }
  // Two flowers per pixel of width. Each is a dot growing from 0.6 to 2.8 pixels in radius toward
  // the bottom, with an even chance of a hue in 0–0.15 or 0.55–0.9.
  int flowers = c.W() * 2;
  for (int i = 0; i < flowers; ++i) {
    float y = rnd.Range(fromY, h);
    float persp = (y - fromY) / (h - fromY);
    RGB col = Hsv(rnd.Unit() < 0.5f ? rnd.Range(0.0f, 0.15f) : rnd.Range(0.55f, 0.9f), 0.6f, 1.f);
    c.Disc(rnd.Range(0, static_cast<float>(c.W())), y, 0.6f + 2.2f * persp, col, 0.9f);
  }
}

// Runs after PaintSky, whose rows above the horizon it mirrors, and before the sun disc.
void PaintSea(PICTURE_CANVAS& c, const NATURE_PALETTE& p, float horizonY, float sunX, uint32_t seed) {
  const float w = static_cast<float>(c.W()), h = static_cast<float>(c.H());
  for (int y = static_cast<int>(horizonY); y < c.H(); ++y) {
    float persp = (y - horizonY) / (h - horizonY);
    float scale = 0.04f + persp;
    for (int x = 0; x < c.W(); ++x) {
      // Wave periods foreshorten. Across, they are 2 pixels plus 3% of the width times scale;
      // down, they go from 1.36 pixels at the horizon to about 10 at the bottom.
      float wave = Fbm(x / (w * 0.03f * scale + 2.f), y / (1.f + 9.f * scale), seed + 40u, 5);
      int my = std::clamp(static_cast<int>(2.f * horizonY - y), 0, c.H() - 1);
      RGB col = Lerp(c.Get(x, my), p.water, 0.35f + 0.5f * persp);
      col = Scale(col, 0.7f + 0.55f * wave);
      // The sun's path of glitter widens toward the viewer.
      float path = std::fabs(x - sunX) / (w * (0.03f + 0.22f * persp));
      if (path < 1.f && wave > 0.55f) col = Lerp(col, p.sun, (1.f - path) * (wave - 0.55f) * 3.f);
      c.Set(x, y, col);
    }
  }
}

void PaintBoat(PICTURE_CANVAS& c, float x, float y, float size, const RGB& sail, PICTURE_RANDOM& rnd) {
  RGB hull = Rgb(0x2a1c18);
  for (int yy = static_cast<int>(y - size * 1.4f); yy < static_cast<int>(y + size * 0.25f); ++yy)
    for (int xx = static_cast<int>(x - size); xx < static_cast<int>(x + size); ++xx) {
      float dx = xx + 0.5f - x, dy = yy + 0.5f - y;
      if (dy >= 0) {  // hull: a trapezoid
        // The half-width shrinks from size at the waterline to 0.7 × size at the keel.
        float half = size * (1.f - dy / (size * 0.25f) * 0.3f);
        c.Blend(xx, yy, hull, std::clamp(half - std::fabs(dx) + 0.5f, 0.f, 1.f));
      } else if (dx > -size * 0.05f) {  // sail: a triangle right of the mast
        // t runs from 0 at the waterline to 1 at the sail top. The sail reaches 0.8 × size right
        // of the mast at its foot, narrows to nothing at the top, and dims from 1.1 to 0.8 of its
        // colour going up.
        float t = -dy / (size * 1.4f);
        float reach = size * 0.8f * (1.f - t);
        c.Blend(xx, yy, Scale(sail, 0.8f + 0.3f * (1.f - t)), std::clamp(reach - dx + 0.5f, 0.f, 1.f));
      }
    }
  (void)rnd;
}
}  // namespace

IMAGE DrawLandscape(int w, int h, uint32_t seed, bool sea) {
  PICTURE_RANDOM rnd(seed);
  const NATURE_PALETTE& p = kPalettes[seed % (sizeof kPalettes / sizeof kPalettes[0])];
  PICTURE_CANVAS c(w, h);
  // Seascapes put the horizon at 52% of the height and the sun low, 70–85% of the way down to it.
  // Landscapes use 60% and a sun 20–45% of the way down.
  float horizonY = h * (sea ? 0.52f : 0.6f);
  float sunX = w * rnd.Range(0.2f, 0.8f), sunY = horizonY * (sea ? rnd.Range(0.7f, 0.85f) : rnd.Range(0.2f, 0.45f));
  PaintSky(c, p, horizonY, sunX, sunY, seed);
  if (sea) PaintSea(c, p, horizonY, sunX, seed);
  // On land the mountains are painted after this, hiding the sun where they overlap.
  PaintSun(c, p, sunX, sunY);
  if (sea) {
    int boats = rnd.Int(2, 4);
    for (int i = 0; i < boats; ++i) {
      float y = horizonY + (h - horizonY) * rnd.Range(0.08f, 0.6f);
      // Boat size grows with distance below the horizon: about 11 pixels at 8% of the way to the
      // bottom, and 42 at 60%.
      float size = 6.f + 60.f * (y - horizonY) / (h - horizonY);
      PaintBoat(c, w * rnd.Range(0.1f, 0.9f), y, size, Hsv(rnd.Range(0.0f, 0.15f), 0.3f, 1.f), rnd);
    }
  } else {
    PaintMountains(c, p, horizonY, seed);
    PaintShoreForest(c, p, horizonY, seed);
    // The lake ends at 84% of the height, exactly where the meadow begins.
    PaintLake(c, p, horizonY, h * 0.84f, seed);
    PaintMeadow(c, p, h * 0.84f, seed);
    for (int i = 0; i < 5; ++i) {  // a few big firs in front frame the view
      // Each big fir has an even chance of the left or right 15% of the width. Bases sit at
      // 90–102% of the height, so some trunks fall below the frame.
      float x = rnd.Unit() < 0.5f ? rnd.Range(0, w * 0.15f) : rnd.Range(w * 0.85f, static_cast<float>(w));
      PaintFir(c, x, h * rnd.Range(0.9f, 1.02f), h * rnd.Range(0.25f, 0.45f), Scale(p.tree, 0.8f), rnd);
    }
  }
  return c.ToImage(seed);
}

namespace {
struct FLOWER {
  float x, y, r, turn;
  int petals;
  RGB petal, heart;
};

void PaintFlower(PICTURE_CANVAS& c, const FLOWER& f) {
  int x0 = static_cast<int>(f.x - f.r - 2), x1 = static_cast<int>(f.x + f.r + 2);
  int y0 = static_cast<int>(f.y - f.r - 2), y1 = static_cast<int>(f.y + f.r + 2);
  for (int y = std::max(0, y0); y <= std::min(c.H() - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(c.W() - 1, x1); ++x) {
      float dx = x + 0.5f - f.x, dy = (y + 0.5f - f.y) * 1.25f;  // seen a little from above
      float d = std::hypot(dx, dy);
      float a = std::atan2(dy, dx) + f.turn;
      // |cos(a × petals / 2)| peaks petals times around the circle, giving that many lobes that
      // reach r, with notches down to 0.45 × r. The 0.6 power fattens the lobes. With 5 petals,
      // the tips are 72° apart.
      float petalR = f.r * (0.45f + 0.55f * std::pow(std::fabs(std::cos(a * f.petals * 0.5f)), 0.6f));
      float cover = std::clamp(petalR - d + 0.5f, 0.f, 1.f);
      if (cover <= 0) continue;
      float along = d / petalR;
      // Colour runs from 55% of the petal colour at the centre to a slightly whitened petal at the
      // tip. The square root puts most of the change near the centre.
      RGB col = Lerp(Scale(f.petal, 0.55f), Lerp(f.petal, Rgb(0xffffff), 0.25f), std::sqrt(along));
      // cos(a × petals × 4) gives four ripples across each petal, shading by ±7%.
      if (f.r > 12.f) col = Scale(col, 0.93f + 0.07f * std::cos(a * f.petals * 4.f));  // veins on big petals
      // The heart's radius is 28% of r. A fixed-seed noise dots it, and it blends in with a
      // one-pixel soft edge.
      float heart = f.r * 0.28f;
      if (d < heart + 0.5f) {
        float dots = ValueNoise(x * 0.9f, y * 0.9f, 5u);
        col = Lerp(col, Scale(f.heart, 0.7f + 0.5f * dots), std::clamp(heart - d + 0.5f, 0.f, 1.f));
      }
      c.Blend(x, y, col, cover);
    }
}
}  // namespace

namespace {
// Close up: large blossoms crowding a bed of leaves, like a photograph taken from above.
IMAGE DrawFlowerBed(int w, int h, uint32_t seed) {
  PICTURE_RANDOM rnd(seed);
  PICTURE_CANVAS c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float n = Fbm(x / 60.f, y / 60.f, seed + 1u, 5), vein = Fbm(x / 6.f, y / 6.f, seed + 2u, 3);
      c.Set(x, y, Lerp(Rgb(0x12300f), Rgb(0x4f8a2c), std::clamp(n * 1.3f - 0.15f + (vein - 0.5f) * 0.3f, 0.f, 1.f)));
    }
  for (int i = 0; i < w * h / 900; ++i) {  // leaves: long ellipses with a midrib
    float cx = rnd.Range(0, static_cast<float>(w)), cy = rnd.Range(0, static_cast<float>(h));
    float len = rnd.Range(18.f, 50.f), a = rnd.Range(0, kPi), ca = std::cos(a), sa = std::sin(a);
    RGB leaf = Hsv(rnd.Range(0.22f, 0.36f), rnd.Range(0.5f, 0.8f), rnd.Range(0.35f, 0.7f));
    for (int y = static_cast<int>(cy - len); y <= static_cast<int>(cy + len); ++y)
      for (int x = static_cast<int>(cx - len); x <= static_cast<int>(cx + len); ++x) {
        // u runs along the leaf's axis in units of len, and v runs across it in units of 0.3 ×
        // len, so d < 1 is an ellipse 0.3 times as wide as long. |v| < 0.08 marks the darker
        // midrib.
        float u = ((x - cx) * ca + (y - cy) * sa) / len, v = (-(x - cx) * sa + (y - cy) * ca) / (len * 0.3f);
        float d = u * u + v * v;
        if (d >= 1.f) continue;
        RGB col = Scale(leaf, 0.8f + 0.4f * (1.f - d) - (std::fabs(v) < 0.08f ? 0.25f : 0.f));
        // Soft rim: with len 30, cover reaches 1 once d falls below about 0.89.
        c.Blend(x, y, col, std::clamp((1.f - d) * len * 0.3f, 0.f, 1.f));
      }
  }
  std::vector<FLOWER> flowers;
  float hue = rnd.Unit();
  // One blossom per 5000 pixels, placed up to 20 pixels beyond each edge so some are cut by the
  // frame.
  for (int i = 0; i < w * h / 5000; ++i) {
    FLOWER f;
    f.x = rnd.Range(-20, w + 20.f);
    f.y = rnd.Range(-20, h + 20.f);
    f.r = rnd.Range(22.f, 70.f);
    f.turn = rnd.Range(0, 2 * kPi);
    f.petals = rnd.Int(5, 12);
    f.petal = Hsv(hue + rnd.Range(-0.08f, 0.08f) + (rnd.Unit() < 0.3f ? 0.5f : 0.f), rnd.Range(0.5f, 0.9f), 1.f);
    f.heart = rnd.Unit() < 0.5f ? Rgb(0xf8d040) : Rgb(0x6a3a10);
    flowers.push_back(f);
  }
  // Smallest first, so large blossoms cover small ones.
  std::sort(flowers.begin(), flowers.end(), [](const FLOWER& a, const FLOWER& b) { return a.r < b.r; });
  for (const FLOWER& f : flowers) PaintFlower(c, f);
  return c.ToImage(seed);
}
}  // namespace

// A seed divisible by 3 gives the flower-bed close-up. Other seeds pick one of the first three
// palettes by seed / 3 and paint sky, hedge, meadow and flowers from the top down.
IMAGE DrawGarden(int w, int h, uint32_t seed) {
  if (seed % 3 == 0) return DrawFlowerBed(w, h, seed);
  PICTURE_RANDOM rnd(seed);
  const NATURE_PALETTE& p = kPalettes[(seed / 3) % 3];
  PICTURE_CANVAS c(w, h);
  float skyEnd = h * 0.14f, hedgeEnd = h * 0.28f;
  // horizonY is 1.6 times the sky band, so the gradient is still unfinished where the hedge
  // starts. The sun sits 30% of the way down the band.
  PaintSky(c, p, skyEnd * 1.6f, w * rnd.Range(0.2f, 0.8f), skyEnd * 0.3f, seed);
  // A hedge of round bushes behind the meadow.
  for (int y = static_cast<int>(skyEnd * 0.6f); y < static_cast<int>(hedgeEnd) + 1; ++y)
    for (int x = 0; x < w; ++x) {
      // bumps uses a fixed y, so it gives one height profile along x. The hedge rises up to 6% of
      // the height above skyEnd, and the meadow later covers it from hedgeEnd down.
      float bumps = Fbm(x / 40.f, 0.5f, seed + 3u, 3);
      float top = skyEnd - h * 0.06f * bumps;
      if (y < top) continue;
      float leaf = Fbm(x / 4.f, y / 4.f, seed + 4u, 4);
      RGB col = Lerp(Rgb(0x1c3a18), Rgb(0x5a8a3a), leaf * 1.2f - 0.1f);
      c.Blend(x, y, col, std::clamp(y - top + 0.5f, 0.f, 1.f));
    }
  // A copy with garden grass colours, so the meadow's greens do not depend on which palette lit
  // the sky.
  NATURE_PALETTE meadow = p;
  meadow.grass = Rgb(0x7ab648);
  meadow.grassDark = Rgb(0x28561c);
  PaintMeadow(c, meadow, hedgeEnd, seed);
  // Flowers in drifts of colour, far ones small, near ones large; drawn back to front.
  const float hues[][2] = {{0.95f, 0.05f}, {0.1f, 0.16f}, {0.55f, 0.7f}, {0.75f, 0.9f}, {0.0f, 0.02f}};
  std::vector<FLOWER> flowers;
  int count = w * h / 500;
  for (int i = 0; i < count; ++i) {
    FLOWER f;
    f.y = rnd.Range(hedgeEnd - 4, h + 10.f);
    float persp = std::clamp((f.y - hedgeEnd) / (h - hedgeEnd), 0.f, 1.f);
    f.x = rnd.Range(-10, w + 10.f);
    // The radius grows from 3 to 29 pixels with persp, slowly at first. At persp 0.5 it is 3 + 26
    // × 0.38 ≈ 12.9 before the 0.7–1.2 jitter.
    f.r = (3.f + 26.f * std::pow(persp, 1.4f)) * rnd.Range(0.7f, 1.2f);
    f.turn = rnd.Range(0, 2 * kPi);
    f.petals = rnd.Int(5, 8);
    // Broad noise times 9, truncated, modulo 5 picks a hue pair, so neighbouring flowers share a
    // colour. Noise 0.5 gives 4, and noise 0.7 gives 6 % 5 = 1.
    int drift = static_cast<int>(Fbm(f.x / 160.f, f.y / 90.f, seed + 50u, 3) * 9.f) % 5;
    f.petal = Hsv(hues[drift][0] + (hues[drift][1] - hues[drift][0]) * rnd.Unit(), rnd.Range(0.55f, 0.85f), 1.f);
    f.heart = drift == 1 ? Rgb(0x8a4a10) : Rgb(0xf8d040);
    flowers.push_back(f);
  }
  // Drawn in order of y, so lower, nearer flowers overlap farther ones.
  std::sort(flowers.begin(), flowers.end(), [](const FLOWER& a, const FLOWER& b) { return a.y < b.y; });
  for (const FLOWER& f : flowers) PaintFlower(c, f);
  return c.ToImage(seed);
}
