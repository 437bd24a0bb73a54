// Particle textures, white so the emitters tint them (a soft glow, a star, a four-point sparkle), and the
// golden bonus star that flies to the score.
#include <cmath>

#include "tools/art_packs.h"
#include "tools/art_style.h"

namespace art {

namespace {

// Alpha is 1 at the centre and falls to exactly 0 at radius 62 px, because the (1 - r²) factor
// ends the Gaussian there instead of clipping it; at r = 0.5, a = e⁻¹·0.75 ≈ 0.28.
Canvas WhiteGlow() {
  Canvas c(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      float r = std::hypot(x + 0.5f - 64, y + 0.5f - 64) / 62.0f;
      float a = r >= 1 ? 0 : std::exp(-r * r * 4.0f) * (1 - r * r);
      c.Set(x, y, Rgba{1, 1, 1, a});
    }
  return c;
}

Canvas WhiteStar() {
  Canvas c(128, 128);
  // The centre sits 3 px below the middle, presumably to balance the star's visual weight.
  Mask star = c.Shape(Star(64, 67, 54, 23, 5));
  c.Glow(star, 10, Hex(0xFFFFFF), 0.6f);
  c.Fill(star, Solid(Hex(0xFFFFFF)));
  return c;
}

Canvas Sparkle() {
  Canvas c(128, 128);
  // The second, shorter four-point star is turned by π/4, so its rays fall between the long ones.
  Mask rays = c.Shape(Union(Star(64, 64, 54, 7, 4), Star(64, 64, 28, 5, 4, 0.785398f)));
  Mask core = c.Shape(Circle(64, 64, 9));
  c.Glow(core, 24, Hex(0xFFFFFF), 0.8f);
  c.Glow(rays, 6, Hex(0xFFFFFF), 0.7f);
  c.Fill(rays, Solid(Hex(0xFFFFFF)));
  c.Fill(core, Solid(Hex(0xFFFFFF)));
  return c;
}

Canvas BonusStar() {
  Canvas c(64, 64);
  Sdf star = Star(32, 33.5f, 26, 11.5f, 5);
  Mask m = c.Shape(star);
  c.Glow(m, 4, palette::kGlow, 0.7f);
  c.Fill(m, Solid(Hex(0xA8620E)));
  // The face is inset 2.2 px, leaving the darker fill from the line above as a rim.
  Mask in = c.Shape(Grow(star, -2.2f));
  c.Fill(in, Linear(10, 6, 54, 60, {{0, Hex(0xFFF3B0)}, {0.5f, Hex(0xFFC93A)}, {1, Hex(0xE08A10)}}));
  c.Bevel(in, 4, 0.7f);
  return c;
}

}  // namespace

// Sums SaveArt's return values for the four textures.
int MakeEffectsArt(const std::string& dir) {
  int failed = 0;
  failed += SaveArt(WhiteGlow(), dir, "1trackbar_but.png");
  failed += SaveArt(WhiteStar(), dir, "cursor_stars1.png");
  failed += SaveArt(Sparkle(), dir, "ice_piece.png");
  failed += SaveArt(BonusStar(), dir, "bonus.png");
  return failed;
}

}  // namespace art
