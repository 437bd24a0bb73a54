// The pocket: a leather pouch opening from the top-left corner of the table. Its body repeats both ways,
// its bottom hem along x, its right hem along y, and the rounded corner closes them; the toggle button
// shows the pouch and glows while the pocket is open.
#include <algorithm>
#include <cmath>

#include "tools/art_icons.h"
#include "tools/art_packs.h"
#include "tools/art_style.h"

namespace art {

namespace {

const int kHem = 48;
const float kRound = 22;

// Pebbled leather, repeating every 64 px.
Rgba LeatherAt(float x, float y) {
  float n = PeriodicFbm(x / 8.0f, y / 8.0f, 8, 3, 601);
  float pebble = PeriodicNoise(x / 2.0f, y / 2.0f, 32, 602);
  Rgba c = Mix(Hex(0x9A6334), Hex(0x7A4A24), n);
  return Darken(c, pebble * 0.1f);
}

float Smooth(float a, float b, float v) {
  float t = std::clamp((v - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// d = distance inwards from the pouch's outer edge, t = position along it.
Rgba HemAt(float d, float t, float x, float y) {
  if (d < 7) return Rgba{0.1f, 0.05f, 0.02f, 0.45f * Smooth(-2, 7, d)};
  Rgba c = LeatherAt(x, y);
  if (d < 20) {  // the folded hem: darker, rounded
    float u = (d - 7) / 13;
    c = Darken(c, 0.25f * (1 - u));
    c = Lighten(c, 0.15f * std::exp(-std::pow((u - 0.35f) / 0.2f, 2.0f)));
    if (d < 8.5f) c = Darken(c, 0.3f);
  } else if (d < 23) {
    c = Darken(c, 0.2f * (1 - (d - 20) / 3));  // the seam's shadow
  }
  if (std::fabs(d - 14) < 1.0f && std::fmod(t + 64, 8.0f) < 5) c = Mix(c, Hex(0xF3DDB0), 0.9f);
  return c;
}

Canvas PocketPart(bool right, bool bottom, int w, int h) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float dx = right ? w - px : 1e9f, dy = bottom ? h - py : 1e9f;
      float d = std::min(dx, dy), along = dx < dy ? py : px;
      if (right && bottom && dx < kRound && dy < kRound) {
        d = kRound - std::hypot(kRound - dx, kRound - dy);
        along = px + py;
      }
      c.Set(x, y, d > 1e8f ? LeatherAt(px, py) : HemAt(d, along, px, py));
    }
  return c;
}

}  // namespace

int MakePocketArt(const std::string& dir) {
  int failed = 0;
  ButtonStyle st;
  st.base = Hex(0x9A6334);
  st.third = Third::On;
  st.onColor = palette::kOrange;
  st.glyphSize = 0.55f;
  failed += SaveArt(Button4(72, 72, st, ShapeGlyph(PocketIcon)), dir, "button_pocket.png");
  failed += SaveArt(PocketPart(true, true, kHem, kHem), dir, "pocket2-2.png");
  failed += SaveArt(PocketPart(false, true, 64, kHem), dir, "pocket1-2.png");
  failed += SaveArt(PocketPart(true, false, kHem, 64), dir, "pocket2-1.png");
  failed += SaveArt(PocketPart(false, false, 128, 128), dir, "pocket1-1.png");
  return failed;
}

}  // namespace art
