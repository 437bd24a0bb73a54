/*
 * Holds the drawing pieces shared by the pack files: glyph makers that turn a character or a shape
 * into a mask centred in a square, the four-state button, the wood and paper paints, and the
 * panel, tray, plaque and ribbon drawers. DrawButton calls a Glyph with the body's centre and a
 * size, then colours the returned mask with DrawGlyph. Each drawer works on one canvas in a fixed
 * order: shadow first, then fills, bevels and inner shadows, so each later layer covers the
 * earlier ones.
 */
#include "tools/art_style.h"

#include <algorithm>
#include <cmath>

namespace art {

// Measures the text at 100 px, then scales the font so the larger side of the ink box equals size:
// ink 50 wide at 100 px with size 30 gives px = 60. A blank character measures 0 and keeps 100 px.
Glyph CharGlyph(const std::string& utf8, const std::string& fontFile) {
  return [=](const Canvas& c, float cx, float cy, float size) {
    // Scale the font so that the larger side of the ink box fills the square.
    Font f{fontFile, 100};
    float box[4];
    MeasureText(utf8, f, box);
    float ink = std::max(box[2] - box[0], box[3] - box[1]);
    if (ink > 0) f.px = 100 * size / ink;
    return c.Text(utf8, f, cx, cy);
  };
}

Glyph ShapeGlyph(std::function<Sdf(float cx, float cy, float size)> make) {
  return [make](const Canvas& c, float cx, float cy, float size) { return c.Shape(make(cx, cy, size)); };
}

Glyph NoGlyph() {
  return [](const Canvas& c, float, float, float) { return Mask(c.Width(), c.Height()); };
}

// The gradient spans the whole canvas height, so a glyph's tone depends on where it sits in the
// frame.
void DrawGlyph(Canvas& c, const Mask& glyph, const Rgba& colour, float shadowOpacity) {
  c.Shadow(glyph, 0, 1.5f, 2.5f, shadowOpacity, Hex(0x2A1606));
  c.Fill(glyph, Vertical(0, float(c.Height()), Lighten(colour, 0.4f), colour));
}

// state is 0 resting, 1 hover, 2 pressed and 3 the style's third state. The margin m is 8% of the
// shorter side, rounded, at least 2: an 80 px frame gives m = 6, and pressing moves the body down
// by dy = 2.
void DrawButton(Canvas& c, int state, const ButtonStyle& st, const Glyph& glyph) {
  const float w = float(c.Width()), h = float(c.Height());
  const float side = std::min(w, h);
  const float m = std::max(2.0f, std::round(side * 0.08f));
  const bool hover = state == 1, pressed = state == 2;
  const bool on = state == 3 && st.third == Third::On;
  const bool disabled = state == 3 && st.third == Third::Disabled;
  const float dy = pressed ? std::max(1.0f, std::round(h * 0.03f)) : 0.0f;

  Rgba base = on ? st.onColor : st.base;
  if (hover) base = Lighten(base, 0.2f);
  if (pressed) base = Darken(base, 0.12f);

  // The body is lifted a quarter margin to leave room for its shadow below. For an 80 px round
  // button: centre (40, 38.5), radius 34.
  Sdf body = st.round ? Circle(w / 2, h / 2 - m * 0.25f + dy, side / 2 - m)
                      : RoundRect(m, m * 0.75f + dy, w - m, h - m * 1.25f + dy, (h - 2 * m) * st.radius);
  const float rimW = std::max(1.5f, side * 0.035f);
  Mask bodyMask = c.Shape(body);
  Mask inner = c.Shape(Grow(body, -rimW));

  // The glow is drawn before the body so it only shows around the outside.
  if (hover || on) c.Glow(bodyMask, m * 1.8f, on ? palette::kGlow : Hex(0xFFF1C0), on ? 1.0f : 0.9f);
  c.Shadow(bodyMask, 0, pressed ? m * 0.2f : m * 0.5f, m * 0.9f, 0.5f, Hex(0x2A1606));
  // The whole body is filled dark and the inset part repainted, leaving a dark rim rimW wide (at
  // least 1.5 px).
  c.Fill(bodyMask, Solid(Darken(base, 0.45f)));
  c.Fill(inner, Vertical(m, h - m, Lighten(base, 0.32f), Darken(base, 0.12f)));
  c.Bevel(inner, std::max(2.0f, side * 0.08f), 0.5f);

  // A soft gloss on the upper half.
  float innerH = h - 2 * m, innerW = w - 2 * m;
  // Round bodies use a square inner box so the gloss fits the circle even in a wide frame.
  if (st.round) innerW = innerH = side - 2 * m;
  Sdf gloss = Intersect(Ellipse(w / 2, m + dy + innerH * 0.26f, innerW * 0.40f, innerH * 0.22f), Grow(body, -rimW));
  c.Fill(gloss, Vertical(m + dy, m + dy + innerH * 0.48f, Rgba{1, 1, 1, 0.5f}, Rgba{1, 1, 1, 0.0f}));
  if (pressed) c.InnerShadow(inner, 0, 2, std::max(3.0f, side * 0.08f), 0.45f);

  // For an 80 px tool with glyphSize 0.58: innerH = 68, so the glyph square is about 39 px.
  Mask g = glyph(c, w / 2, h / 2 - m * 0.25f + dy, innerH * st.glyphSize);
  DrawGlyph(c, g, on ? Hex(0xFFFFFF) : st.glyphColor, 0.55f);

  // Applied last so the whole frame, shadow and glyph included, is greyed and faded.
  if (disabled) {
    c.Desaturate(0.9f);
    c.Adjust(0.15f);
    c.MultiplyAlpha(0.55f);
  }
}

// The drawer holds style and glyph by reference, so it must only be called while Button4 runs.
Canvas Button4(int frameW, int frameH, const ButtonStyle& style, const Glyph& glyph) {
  return Strip(4, frameW, frameH, [&](Canvas& c, int k) { DrawButton(c, k, style, glyph); });
}

// Noise repeats every 4096 units; t leans toward the dark end where the cubed sine growth lines
// peak.
Paint WoodPaint(float grainScale, int seed, const Rgba& base) {
  return [=](float x, float y) {
    // Long grain along x: noise stretched along the board, with a few darker growth lines.
    float n = PeriodicFbm(x * grainScale * 0.02f, y * grainScale * 0.25f, 4096, 4, seed);
    float lines = 0.5f + 0.5f * std::sin((y * grainScale * 0.35f + n * 9.0f));
    float t = 0.55f * n + 0.45f * lines * lines * lines;
    return Mix(Lighten(base, 0.16f), Darken(base, 0.28f), t);
  };
}

// Runs from cream at y0 to paper at y1; the max guards against y1 == y0, and the noise shifts tone
// by under 2%.
Paint PaperPaint(float y0, float y1, int seed) {
  return [=](float x, float y) {
    float n = PeriodicFbm(x * 0.2f, y * 0.2f, 4096, 3, seed);
    Rgba c = Mix(palette::kCream, palette::kPaper, std::clamp((y - y0) / std::max(1.0f, y1 - y0), 0.0f, 1.0f));
    return Darken(c, (n - 0.5f) * 0.035f);
  };
}

void DrawWoodPanel(Canvas& c, float x0, float y0, float x1, float y1, float radius, float rim, int seed,
                   bool brassCorners) {
  Sdf outer = RoundRect(x0, y0, x1, y1, radius);
  Mask outerMask = c.Shape(outer);
  c.Shadow(outerMask, 0, 5, 12, 0.5f, Hex(0x1E0E04));
  c.Fill(outerMask, WoodPaint(1.0f, seed));
  c.Bevel(outerMask, rim * 0.45f, 0.6f);

  Sdf inside = RoundRect(x0 + rim, y0 + rim, x1 - rim, y1 - rim, std::max(2.0f, radius - rim * 0.7f));
  if (brassCorners) {
    const float cx[2] = {x0, x1}, cy[2] = {y0, y1};
    for (float px : cx)
      for (float py : cy) {
        // Each cap is a corner disc clipped to the panel and cut back 1 px beyond the paper, so it
        // covers only the frame.
        Sdf cap = Subtract(Intersect(outer, Circle(px, py, rim * 2.6f)), Grow(inside, 1.0f));
        Mask cm = c.Shape(cap);
        c.Shadow(cm, 0, 1.5f, 3, 0.4f, Hex(0x1E0E04));
        // Each cap lit from its own top-left, like everything else.
        const float r = rim * 2.6f;
        // For right or bottom corners the gradient start moves back by r so it begins at the cap's
        // top-left.
        float gx = px == x0 ? px : px - r, gy = py == y0 ? py : py - r;
        c.Fill(cm, Linear(gx, gy, gx + r, gy + r, {{0, Hex(0xFFF0B8)}, {0.5f, Hex(0xD9A743)}, {1, Hex(0x8A5A14)}}));
        c.Bevel(cm, 3, 0.6f);
        float sx = px + (px == x0 ? 1 : -1) * rim * 0.75f, sy = py + (py == y0 ? 1 : -1) * rim * 0.75f;
        Mask stud = c.Shape(Circle(sx, sy, rim * 0.22f));
        c.Fill(stud, Radial(sx - 1, sy - 1, rim * 0.3f, Hex(0xFFF6D0), Hex(0x9A6A1C)));
        c.Shadow(stud, 0.5f, 1, 1.5f, 0.35f);
      }
  }
  Mask insideMask = c.Shape(inside);
  // A dark groove where the paper meets the frame, then the paper.
  c.Fill(c.Shape(Grow(inside, 2.0f)), Solid(Darken(palette::kWoodDark, 0.2f)), 0.8f);
  c.Fill(insideMask, PaperPaint(y0 + rim, y1 - rim, seed + 7));
  c.InnerShadow(insideMask, 0, 3, 10, 0.45f);
  // A fine ornamental line inset into the paper.
  float in = rim + 9;
  Sdf line = Subtract(RoundRect(x0 + in, y0 + in, x1 - in, y1 - in, std::max(2.0f, radius - in * 0.6f)),
                      RoundRect(x0 + in + 1.5f, y0 + in + 1.5f, x1 - in - 1.5f, y1 - in - 1.5f,
                                std::max(1.0f, radius - in * 0.6f - 1.5f)));
  c.Fill(line, Solid(Hex(0xD9B77E)), 0.8f);
}

void DrawFeltTray(Canvas& c, float x0, float y0, float x1, float y1, float radius, int seed, float cx0, float cy0,
                  float cx1, float cy1, float channelRadius) {
  Mask tray = c.Shape(RoundRect(x0, y0, x1, y1, radius));
  c.Shadow(tray, 0, -3, 10, 0.45f, Hex(0x1E0E04));
  c.Fill(tray, WoodPaint(1.0f, seed, palette::kWood));
  c.Bevel(tray, 6, 0.65f);
  Sdf channel = RoundRect(cx0, cy0, cx1, cy1, channelRadius);
  Mask felt = c.Shape(channel);
  // The gradient ends at the canvas bottom because callers let the channel run below the canvas
  // (cy1 of 150 on a 100 px canvas).
  c.Fill(felt, Vertical(cy0, std::min(cy1, float(c.Height())), Hex(0x3F6F64), Hex(0x2C5249)));
  c.InnerShadow(felt, 0, 3, 10, 0.6f);
  c.Fill(Subtract(RoundRect(cx0 - 3, cy0 - 3, cx1 + 3, cy1 + 3, channelRadius + 3), channel), Solid(Hex(0xE8C27A)),
         0.55f);
}

void DrawPlaque(Canvas& c, float x0, float y0, float x1, float y1, float radius, const Rgba& rim) {
  Sdf outer = RoundRect(x0, y0, x1, y1, radius);
  Mask om = c.Shape(outer);
  c.Shadow(om, 0, 3, 7, 0.45f, Hex(0x1E0E04));
  c.Fill(om, Vertical(y0, y1, Lighten(rim, 0.35f), Darken(rim, 0.3f)));
  c.Bevel(om, 3, 0.6f);
  float r = std::max(3.0f, (y1 - y0) * 0.06f);
  Sdf face = RoundRect(x0 + r, y0 + r, x1 - r, y1 - r, std::max(1.0f, radius - r));
  Mask fm = c.Shape(face);
  c.Fill(fm, PaperPaint(y0, y1, 3));
  c.InnerShadow(fm, 0, 2, 5, 0.35f);
}

void DrawRibbon(Canvas& c, float x0, float y0, float x1, float y1, const Rgba& colour) {
  // The band is inset 1.2 tails at each end so the darker tails show beyond it.
  float h = y1 - y0, tail = h * 0.45f;
  // The two tails, set back and darker, then the band.
  Rgba dark = Mix(Darken(colour, 0.2f), Hex(0xB06A1E), 0.45f);
  for (int side = 0; side < 2; ++side) {
    float ex = side == 0 ? x0 : x1, ix = side == 0 ? x0 + tail * 2.2f : x1 - tail * 2.2f;
    float notch = side == 0 ? ex + tail * 0.8f : ex - tail * 0.8f;
    // Five points: a rectangle from the end to 2.2 tails in, with a notch pointing inward at 61%
    // of the height.
    Sdf t = Polygon({ex, y0 + h * 0.22f, ix, y0 + h * 0.22f, ix, y1, ex, y1, notch, y0 + h * 0.61f});
    Mask tm = c.Shape(t);
    c.Shadow(tm, 0, 3, 6, 0.4f, Hex(0x1E0E04));
    c.Fill(tm, Vertical(y0, y1, dark, Darken(dark, 0.2f)));
  }
  Sdf band = RoundRect(x0 + tail * 1.2f, y0, x1 - tail * 1.2f, y1 - h * 0.2f, h * 0.12f);
  Mask bm = c.Shape(band);
  c.Shadow(bm, 0, 3, 7, 0.45f, Hex(0x1E0E04));
  c.Fill(bm, Vertical(y0, y1 - h * 0.2f, Lighten(colour, 0.25f), Darken(colour, 0.1f)));
  c.Bevel(bm, 4, 0.45f);
  // Stitching along both long edges.
  for (int k = 0; k < 2; ++k) {
    float yy = k == 0 ? y0 + 5 : y1 - h * 0.2f - 5;
    Sdf stitch = [=](float x, float y) {
      float d = std::fabs(y - yy) - 0.8f;
      float phase = std::fmod(x - x0, 10.0f);
      return (phase < 6 && x > x0 + tail * 1.2f + 6 && x < x1 - tail * 1.2f - 6) ? d : 10.0f;
    };
    c.Fill(stitch, Solid(Lighten(colour, 0.55f)), 0.8f);
  }
}

}  // namespace art
