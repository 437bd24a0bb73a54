// Trophy medals: one per achievement and level. The rim's metal and the stars on it rise with the level
// (bronze, silver, gold, platinum, ruby, diamond); the centre carries the achievement's own colour and sign.
#include <cmath>

#include "tools/art_icons.h"
#include "tools/art_packs.h"
#include "tools/art_style.h"

namespace art {

namespace {

struct Achievement {
  const char* base;
  int levels;
  unsigned colour;
  Glyph sign;
};

Rgba Metal(int level) {
  static const unsigned metals[] = {0xC7803D, 0xC9D0D6, 0xF2C14E, 0xE3ECF5, 0xD0314C, 0x86E6F2};
  return Hex(metals[std::max(0, std::min(5, level - 1))]);
}

// 72 px: the win dialog stacks its two rows of new trophies 65 px apart, and the medals must not overlap.
const int kSize = 72;

Canvas Medal(const Achievement& a, int level) {
  const float k = kSize / 80.0f;  // drawn on an 80-px design grid
  const float cx = 40 * k, cy = 39 * k;
  Canvas c(kSize, kSize);
  Rgba metal = Metal(level);
  Mask rim = c.Shape(Circle(cx, cy, 36 * k));
  c.Shadow(rim, 0, 2 * k, 4 * k, 0.5f);
  c.Fill(
      rim,
      Linear(8 * k, 4 * k, 72 * k, 76 * k,
             {{0, Lighten(metal, 0.55f)}, {0.45f, metal}, {0.55f, Darken(metal, 0.15f)}, {1, Darken(metal, 0.45f)}}));
  c.Bevel(rim, 4 * k, 0.7f);
  Rgba col = Hex(a.colour);
  Mask face = c.Shape(Circle(cx, cy, 27 * k));
  c.Fill(face, Radial(cx - 8 * k, cy - 10 * k, 40 * k, Lighten(col, 0.35f), Darken(col, 0.3f)));
  c.InnerShadow(face, 0, 2 * k, 5 * k, 0.55f);
  DrawGlyph(c, a.sign(c, cx, cy - k, 30 * k), Hex(0xFFF8E6), 0.6f);
  // One small star per level, spread over the lower arc of the rim.
  int stars = level;
  for (int i = 0; i < stars; ++i) {
    float t = stars == 1 ? 0.5f : float(i) / (stars - 1);
    float ang = 3.14159265f * (0.5f + (t - 0.5f) * 0.22f * stars);
    float px = cx + 31.5f * k * std::cos(ang), py = cy + 31.5f * k * std::sin(ang);
    Mask st = c.Shape(Star(px, py, 4.6f * k, 2.0f * k, 5));
    c.Shadow(st, 0, 0.8f, 1.2f, 0.5f);
    c.Fill(st, Solid(Hex(0xFFFFFF)));
  }
  return c;
}

Glyph Grid() {
  return ShapeGlyph([](float cx, float cy, float s) {
    // Nine cells of a puzzle grid.
    Sdf g;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        float x = cx + (i - 1) * s * 0.33f, y = cy + (j - 1) * s * 0.33f;
        Sdf cell = RoundRect(x - s * 0.14f, y - s * 0.14f, x + s * 0.14f, y + s * 0.14f, s * 0.03f);
        g = g ? Union(g, cell) : cell;
      }
    return g;
  });
}

}  // namespace

int MakeTrophyArt(const std::string& dir) {
  const Achievement all[] = {
      {"trofi_sobiratel", 5, 0x2F9C95, ShapeGlyph(PuzzlePieceIcon)},
      {"trofi_master", 3, 0x3E6FC2,
       ShapeGlyph([](float x, float y, float s) { return Star(x, y + s * 0.04f, s * 0.5f, s * 0.21f, 5); })},
      {"trofi_terpenie", 4, 0x4E9A3C, Grid()},
      {"trofi_meditaciya", 4, 0x8C5A9E, CharGlyph("\u262F")},
      {"trofi_nepostoyanstvo", 4, 0xE07B24,
       ShapeGlyph([](float x, float y, float s) { return CurvedArrowIcon(x, y, s * 0.34f, -2.6f, 2.2f, s * 0.13f); })},
      {"trofi_mudrec", 6, 0x4B4FA8, ShapeGlyph([](float x, float y, float s) {
         // A lightning bolt.
         return Polygon({x + 0.12f * s, y - 0.5f * s, x - 0.3f * s, y + 0.08f * s, x - 0.02f * s, y + 0.08f * s,
                         x - 0.14f * s, y + 0.5f * s, x + 0.3f * s, y - 0.1f * s, x + 0.02f * s, y - 0.1f * s});
       })},
  };
  int failed = 0;
  for (const Achievement& a : all)
    for (int level = 1; level <= a.levels; ++level)
      failed += SaveArt(Medal(a, level), dir, std::string(a.base) + std::to_string(level) + ".png");
  Achievement lord{"trofi_povelitel", 1, 0xB3243A, CharGlyph("\u265B")};
  failed += SaveArt(Medal(lord, 3), dir, "trofi_povelitel.png");
  return failed;
}

}  // namespace art
