// Windows, dialogs and widgets: the two window panels, dialog buttons, sliders and check boxes, the
// header plates of the screens, list and table rows, small icons, the table cloth and the help pictures.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "tools/art_icons.h"
#include "tools/art_packs.h"
#include "tools/art_style.h"

namespace art {

namespace {

using namespace palette;

Canvas Window(int w, int h, int seed) {
  Canvas c(w, h);
  DrawWoodPanel(c, 8, 6, float(w - 8), float(h - 12), 30, 18, seed, true);
  return c;
}

Canvas DialogButton(Rgba base, const Glyph& g) {
  ButtonStyle st;
  st.base = base;
  st.round = false;
  st.radius = 0.4f;
  st.glyphSize = 0.55f;
  return Button4(120, 56, st, g);
}

Canvas FlatButton() {
  ButtonStyle st;
  st.base = Hex(0xF2D49A);
  st.round = false;
  st.radius = 0.4f;
  return Button4(200, 48, st, NoGlyph());
}

Canvas SliderEnd(bool plus) {
  ButtonStyle st;
  st.base = kTeal;
  st.glyphSize = 0.46f;
  return Button4(36, 36, st, ShapeGlyph([plus](float x, float y, float s) {
                   Sdf bar = RoundRect(x - s / 2, y - s * 0.12f, x + s / 2, y + s * 0.12f, s * 0.06f);
                   if (!plus) return bar;
                   return Union(bar, RoundRect(x - s * 0.12f, y - s / 2, x + s * 0.12f, y + s / 2, s * 0.06f));
                 }));
}

// Left cap, track, right cap and knob, 36 px each. The groove runs along the middle of the strip.
Canvas SliderStrip() {
  Canvas c(144, 36);
  const float g0 = 12, g1 = 24;
  auto groove = [&](Canvas& q, float x0, float x1) {
    Sdf s = RoundRect(x0, g0, x1, g1, 6);
    Mask m = q.Shape(s);
    q.Fill(m, Vertical(g0, g1, Hex(0x5B3A20), Hex(0x8A6040)));
    q.InnerShadow(m, 0, 2, 4, 0.6f);
    q.Fill(Subtract(Grow(s, 1.2f), s), Solid(Hex(0xF5DEB0)), 0.7f);
  };
  Canvas left(36, 36), track(36, 36), right(36, 36), knob(36, 36);
  groove(left, 8, 60);
  groove(track, -20, 56);  // reaches past both sides: uniform along the strip
  groove(right, -24, 28);
  Mask k = knob.Shape(Circle(18, 18, 13));
  knob.Shadow(k, 0, 2, 4, 0.5f);
  knob.Fill(k, Solid(Darken(kOrange, 0.4f)));
  Mask kf = knob.Shape(Circle(18, 18, 11.5f));
  knob.Fill(kf, Radial(14, 13, 16, Lighten(kOrange, 0.45f), Darken(kOrange, 0.1f)));
  knob.Bevel(kf, 3, 0.5f);
  c.Blit(left, 0, 0);
  c.Blit(track, 36, 0);
  c.Blit(right, 72, 0);
  c.Blit(knob, 108, 0);
  return c;
}

void DrawBox(Canvas& c, float x0, float s) {
  Sdf box = RoundRect(x0 + s * 0.14f, s * 0.12f, x0 + s * 0.86f, s * 0.84f, s * 0.16f);
  Mask m = c.Shape(box);
  c.Shadow(m, 0, 1.5f, 3, 0.45f);
  c.Fill(m, Solid(Hex(0x8A5A34)));
  Mask in = c.Shape(Grow(box, -2.2f));
  c.Fill(in, Vertical(s * 0.12f, s * 0.84f, Hex(0xF1E4CB), Hex(0xFFFCF4)));
  c.InnerShadow(in, 0, 2, 4, 0.45f);
}

void DrawTick(Canvas& c, float x0, float s) {
  Sdf tick = Union(Capsule(x0 + s * 0.28f, s * 0.48f, x0 + s * 0.45f, s * 0.66f, s * 0.08f),
                   Capsule(x0 + s * 0.45f, s * 0.66f, x0 + s * 0.8f, s * 0.2f, s * 0.08f));
  Mask m = c.Shape(tick);
  c.Shadow(m, 0, 1.5f, 2, 0.4f);
  c.Fill(m, Vertical(s * 0.2f, s * 0.7f, Lighten(kGreen, 0.3f), Darken(kGreen, 0.15f)));
}

// Left half the empty box, right half the tick; boxInRight puts a whole checked box in the right half.
Canvas CheckBox(int s, bool boxInRight) {
  Canvas c(2 * s, s);
  DrawBox(c, 0, float(s));
  if (boxInRight) DrawBox(c, float(s), float(s));
  DrawTick(c, float(s), float(s));
  return c;
}

Canvas RibbonPlate(int w, int h, Rgba colour) {
  Canvas c(w, h);
  DrawRibbon(c, 4, 6, float(w - 4), float(h - 4), colour);
  return c;
}

Canvas IconBadge(int size, Rgba base, const Glyph& g, float glyphSize = 0.55f) {
  Canvas c(size, size);
  float r = size / 2.0f - std::max(2.0f, size * 0.06f);
  Mask disc = c.Shape(Circle(size / 2.0f, size / 2.0f - 1, r));
  c.Shadow(disc, 0, size * 0.03f, size * 0.06f, 0.45f);
  c.Fill(disc, Solid(Darken(base, 0.45f)));
  Mask face = c.Shape(Circle(size / 2.0f, size / 2.0f - 1, r - std::max(1.5f, size * 0.035f)));
  c.Fill(face, Vertical(0, float(size), Lighten(base, 0.3f), Darken(base, 0.12f)));
  c.Bevel(face, std::max(2.0f, size * 0.07f), 0.5f);
  DrawGlyph(c, g(c, size / 2.0f, size / 2.0f - 1, r * 2 * glyphSize), kCream, 0.5f);
  return c;
}

Canvas TableRow(int w, int h, bool gold) {
  Canvas c(w, h);
  Sdf row = RoundRect(3, 3, float(w - 3), float(h - 4), (h - 7) * 0.5f);
  Mask m = c.Shape(row);
  if (gold) {
    c.Glow(m, 5, kGlow, 0.8f);
    c.Fill(m, Vertical(3, float(h - 4), Hex(0xFFE9A8), Hex(0xF2C75C)), 0.85f);
    c.Fill(Subtract(row, Grow(row, -2)), Solid(Hex(0xC99A2E)));
  } else {
    c.Fill(m, Vertical(3, float(h - 4), Hex(0xFFFDF6), Hex(0xF3E6CC)), 0.75f);
    c.Fill(Subtract(row, Grow(row, -1.5f)), Solid(Hex(0xD9B77E)), 0.9f);
  }
  return c;
}

Canvas Highlight() {
  Canvas c(420, 70);
  Sdf s = RoundRect(4, 5, 416, 65, 14);
  c.Fill(s, Vertical(5, 65, Hex(0xFFD27A, 0.55f), Hex(0xF5A431, 0.45f)));
  c.Fill(Subtract(s, Grow(s, -2)), Solid(Hex(0xE88B1C)), 0.8f);
  return c;
}

Canvas LinedPaper() {
  Canvas c(420, 420);
  Paint paper = PaperPaint(0, 420, 71);
  for (int y = 0; y < 420; ++y)
    for (int x = 0; x < 420; ++x) {
      Rgba col = paper(x + 0.5f, y + 0.5f);
      int inRow = y % 70;
      if (inRow == 69 || inRow == 0) col = Mix(col, Hex(0x9DB7D9), 0.6f);
      if (x == 36 || x == 37) col = Mix(col, Hex(0xE58F8F), 0.6f);
      c.Set(x, y, col);
    }
  return c;
}

Canvas EditBox() {
  Canvas c(400, 54);
  Sdf s = RoundRect(2, 2, 398, 51, 10);
  Mask m = c.Shape(s);
  c.Fill(m, Solid(Hex(0x8A5A34)));
  Mask in = c.Shape(Grow(s, -2));
  c.Fill(in, Vertical(2, 52, Hex(0xF4EBDA), Hex(0xFFFFFF)));
  c.InnerShadow(in, 0, 3, 6, 0.5f);
  return c;
}

Canvas Felt() {
  // Near white, so the player's colour tints it; repeats every 256 px.
  Canvas c(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      float n = PeriodicFbm(x / 16.0f, y / 16.0f, 16, 4, 81);
      float fine = PeriodicNoise(x / 2.0f, y / 2.0f, 128, 82);
      float v = 1.0f - 0.07f * n - 0.035f * fine;
      c.Set(x, y, Rgba{v, v, v * 0.99f, 1});
    }
  return c;
}

Canvas WinPlate() {
  Canvas c(460, 280);
  DrawPlaque(c, 8, 6, 452, 270, 26, kGold);
  Sdf line = Subtract(RoundRect(26, 24, 434, 252, 14), RoundRect(27.5f, 25.5f, 432.5f, 250.5f, 12.5f));
  c.Fill(line, Solid(Hex(0xD9B77E)));
  for (float x : {40.0f, 420.0f})
    for (float y : {38.0f, 238.0f}) c.Fill(Star(x, y, 7, 3, 4), Solid(Hex(0xD9A53A)));
  return c;
}

Canvas Monitor() {
  Canvas c(220, 180);
  Sdf body = RoundRect(14, 10, 206, 136, 10);
  Mask bm = c.Shape(body);
  c.Shadow(bm, 0, 4, 8, 0.45f);
  Mask stand = c.Shape(Union(Polygon({96, 134, 124, 134, 130, 160, 90, 160}), RoundRect(64, 156, 156, 168, 5)));
  c.Shadow(stand, 0, 3, 6, 0.4f);
  c.Fill(stand, Vertical(134, 168, Hex(0x8A8F99), Hex(0x50545C)));
  c.Fill(bm, Vertical(10, 136, Hex(0x5A5F6B), Hex(0x2E323A)));
  c.Bevel(bm, 4, 0.5f);
  Sdf screen = RoundRect(24, 20, 196, 124, 4);
  Mask sm = c.Shape(screen);
  // A little landscape on the screen, with a puzzle grid over it.
  c.Fill(sm, Vertical(20, 124, Hex(0x7EC3F0), Hex(0xDDF1FF)));
  c.Fill(Intersect(screen, Polygon({24, 124, 24, 88, 70, 60, 110, 90, 150, 56, 196, 92, 196, 124})),
         Vertical(56, 124, Hex(0x6BAF4E), Hex(0x3E7D32)));
  c.Fill(Intersect(screen, Circle(160, 42, 12)), Solid(Hex(0xFFE27A)));
  Sdf grid = [](float x, float y) {
    float gx = std::fabs(std::fmod(x - 24 + 43, 43.0f) - 21.5f),
          gy = std::fabs(std::fmod(y - 20 + 34.67f, 34.67f) - 17.33f);
    return std::min(21.5f - gx, 17.33f - gy) - 0.6f;
  };
  c.Fill(Intersect(screen, grid), Solid(Hex(0xFFFFFF)), 0.55f);
  c.InnerShadow(sm, 0, 2, 5, 0.5f);
  Sdf glare = Intersect(screen, Polygon({24, 20, 120, 20, 60, 124, 24, 124}));
  c.Fill(glare, Solid(Hex(0xFFFFFF)), 0.12f);
  return c;
}

Canvas Floppy(int size) {
  // A diskette: the body with its clipped corner, the metal shutter at the top and the hub below.
  return IconBadge(
      size, kTeal, ShapeGlyph([](float cx, float cy, float g) {
        Sdf body = Polygon({cx - g / 2, cy - g / 2, cx + g * 0.3f, cy - g / 2, cx + g / 2, cy - g * 0.3f, cx + g / 2,
                            cy + g / 2, cx - g / 2, cy + g / 2});
        body = Grow(body, -g * 0.02f);
        body = Subtract(body, RoundRect(cx - g * 0.3f, cy - g * 0.5f, cx + g * 0.2f, cy - g * 0.12f, g * 0.03f));
        body = Union(body, RoundRect(cx + g * 0.02f, cy - g * 0.42f, cx + g * 0.13f, cy - g * 0.2f, g * 0.02f));
        return Subtract(body, Circle(cx, cy + g * 0.2f, g * 0.14f));
      }),
      0.5f);
}

Canvas Speaker() {
  return IconBadge(48, kPlum, ShapeGlyph([](float cx, float cy, float g) {
                     Sdf sp = Union(RoundRect(cx - g * 0.5f, cy - g * 0.17f, cx - g * 0.22f, cy + g * 0.17f, 1),
                                    Polygon({cx - g * 0.26f, cy - g * 0.17f, cx + g * 0.04f, cy - g * 0.45f,
                                             cx + g * 0.04f, cy + g * 0.45f, cx - g * 0.26f, cy + g * 0.17f}));
                     Sdf waves = Intersect(Union(Ring(cx + g * 0.02f, cy, g * 0.26f, g * 0.05f),
                                                 Ring(cx + g * 0.02f, cy, g * 0.44f, g * 0.05f)),
                                           Polygon({cx + g * 0.1f, cy, cx + g, cy - g, cx + g, cy + g}));
                     return Union(sp, waves);
                   }),
                   0.62f);
}

// The help pictures: a drawn mouse with one button lit, beside a piece that moves or turns; a pocket. The help
// pages put a picture a quarter of the window's width left of its centre and the text an eighth left of it, so
// a card stays narrower than a quarter of the small window and lower than its header leaves room for.
constexpr int kHelpCardW = 136;
constexpr int kHelpCardH = 116;

// A mouse of height 88 * k centred on (cx, cy).
void DrawMouse(Canvas& c, float cx, float cy, bool leftLit, float k) {
  Sdf body = RoundRect(cx - 30 * k, cy - 44 * k, cx + 30 * k, cy + 44 * k, 29 * k);
  Mask bm = c.Shape(body);
  c.Shadow(bm, 2, 3, 5, 0.45f);
  c.Fill(bm, Solid(Hex(0x5B5F68)));
  Mask in = c.Shape(Grow(body, -2));
  c.Fill(in, Vertical(cy - 44 * k, cy + 44 * k, Hex(0xFFFFFF), Hex(0xD9DCE2)));
  c.Bevel(in, 5, 0.5f);
  const float top = cy - 44 * k, split = cy - 6 * k;
  Sdf button = Intersect(
      Grow(body, -2), RoundRect(leftLit ? cx - 40 * k : cx + 1, top - 6 * k, leftLit ? cx - 1 : cx + 40 * k, split, 0));
  c.Fill(button, Vertical(top, split, Hex(0xFFC266), kOrange));
  c.Fill(Capsule(cx, top, cx, split, 1.0f), Solid(Hex(0x5B5F68)));
  c.Fill(Capsule(cx - 28 * k, split, cx + 28 * k, split, 1.0f), Solid(Hex(0x5B5F68)));
  c.Fill(RoundRect(cx - 3 * k, cy - 36 * k, cx + 3 * k, cy - 20 * k, 3 * k), Solid(Hex(0x5B5F68)));
}

void DrawPiece(Canvas& c, float cx, float cy, float s, float turn, Rgba colour) {
  Mask m = c.Shape(Rotated(PuzzlePieceIcon(cx, cy, s), cx, cy, turn));
  c.Shadow(m, 2, 3, 4, 0.45f);
  c.Fill(m, Linear(cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2,
                   {{0, Lighten(colour, 0.3f)}, {1, Darken(colour, 0.15f)}}));
  c.Bevel(m, 3, 0.55f);
}

Canvas HelpCard() {
  Canvas c(kHelpCardW, kHelpCardH);
  DrawPlaque(c, 3, 3, kHelpCardW - 3, kHelpCardH - 3, 12, Hex(0xC98A4B));
  return c;
}

Canvas HelpDrag() {
  Canvas c = HelpCard();
  DrawMouse(c, 38, 60, true, 0.68f);
  DrawPiece(c, 76, 78, 28, 0, Hex(0x4F7DC4));
  DrawPiece(c, 108, 40, 28, 0, Hex(0x4F7DC4));
  Mask arrow = c.Shape(ArrowIcon(84, 68, 102, 52, 4));
  c.Fill(arrow, Solid(kOrange));
  return c;
}

Canvas HelpTurn() {
  Canvas c = HelpCard();
  DrawMouse(c, 38, 60, false, 0.68f);
  DrawPiece(c, 96, 60, 34, 0.5f, Hex(0x4C9A6A));
  Mask arrow = c.Shape(CurvedArrowIcon(96, 60, 27, -2.4f, 0.6f, 4));
  c.Fill(arrow, Solid(kOrange));
  return c;
}

Canvas HelpPocket() {
  Canvas c = HelpCard();
  Sdf pouch = RoundRect(22, 54, 114, 104, 14);
  Mask pm = c.Shape(pouch);
  c.Shadow(pm, 0, 3, 5, 0.45f);
  c.Fill(pm, Vertical(54, 104, Hex(0xA56D3C), Hex(0x7A4A24)));
  c.Bevel(pm, 4, 0.5f);
  Sdf stitch = [](float x, float y) {
    float d = std::fabs(RoundRect(28, 60, 108, 98, 10)(x, y)) - 0.9f;
    return std::fmod(x + y + 100, 7.0f) < 4.5f ? d : 10.0f;
  };
  c.Fill(stitch, Solid(Hex(0xF3DDB0)));
  DrawPiece(c, 68, 28, 28, -0.3f, Hex(0xC9544A));
  c.Fill(c.Shape(ArrowIcon(94, 16, 94, 48, 4)), Solid(kOrange));
  c.Fill(c.Shape(ArrowIcon(42, 16, 42, 48, 4)), Solid(kOrange));
  return c;
}

Canvas Emblem() {
  Canvas c(120, 120);
  Mask ring = c.Shape(Circle(60, 59, 54));
  c.Shadow(ring, 0, 3, 6, 0.45f);
  c.Fill(ring, Vertical(5, 113, Lighten(kGold, 0.3f), Darken(kGold, 0.35f)));
  c.Bevel(ring, 5, 0.6f);
  Mask face = c.Shape(Circle(60, 59, 44));
  c.Fill(face, Radial(50, 45, 60, Lighten(kTeal, 0.35f), Darken(kTeal, 0.25f)));
  c.InnerShadow(face, 0, 3, 6, 0.5f);
  for (int i = 0; i < 12; ++i) {
    float a = 6.2831853f * i / 12;
    c.Fill(Star(60 + 49 * std::cos(a), 59 + 49 * std::sin(a), 3.2f, 1.4f, 4, a), Solid(Hex(0xFFF4C8)));
  }
  DrawPiece(c, 60, 60, 52, 0.2f, kOrange);
  return c;
}

// The score board's badge. The board stands it above the top of its scroll bar, so it is short: the tails end
// soon below the disc.
Canvas Rosette() {
  Canvas c(160, 104);
  for (int side = -1; side <= 1; side += 2) {
    Sdf tail = Polygon({80.0f + side * 6, 60, 80.0f + side * 30, 96, 80.0f + side * 18, 90, 80.0f + side * 11, 100,
                        80.0f - side * 8, 64});
    Mask tm = c.Shape(tail);
    c.Shadow(tm, 0, 2, 4, 0.4f);
    c.Fill(tm, Vertical(60, 100, Hex(0x3E7FC2), Hex(0x2A5A8C)));
  }
  Sdf petals = Star(80, 50, 46, 38, 18);
  Mask pm = c.Shape(petals);
  c.Shadow(pm, 0, 3, 6, 0.45f);
  c.Fill(pm, Solid(Hex(0x3E7FC2)));
  c.Bevel(pm, 4, 0.5f);
  Mask disc = c.Shape(Circle(80, 50, 30));
  c.Fill(disc, Vertical(20, 80, Lighten(kGold, 0.35f), Darken(kGold, 0.2f)));
  c.Bevel(disc, 4, 0.6f);
  DrawGlyph(c, c.Shape(Star(80, 51, 20, 8.5f, 5)), Hex(0xFFFFFF), 0.4f);
  return c;
}

// The drawing moved by (dx, dy) from the centre of a larger, otherwise clear image: for images the game places by
// their centre at a point beside where the drawing belongs: a header ribbon under its header, which the
// leaderboard prints 55 px left of its ribbon's place and 10 px above it and the trophies screen 25 px above,
// and the score board's badge clear of its scroll bar.
// The trophies screen's ornament: a reading glass lying on the paper, its handle to the lower left, the paper
// showing through its lens and its shadow falling on the paper beside it. Nothing about it is round and filled
// like the game's buttons, so no one takes it for one. The screen puts its middle 80 pixels left of OK's and
// 60 above the panel's lower edge: the lens ends left of OK and the whole glass above the panel's frame.
Canvas LyingMagnifier() {
  constexpr int kW = 72, kH = 40;
  constexpr float kLensX = 44, kLensY = 17, kLensR = 13.5f, kRim = 3.2f;
  constexpr float kDirX = -0.94f, kDirY = 0.34f;  // from the lens's centre along the handle
  Canvas c(kW, kH);
  const Sdf rim = Ring(kLensX, kLensY, kLensR, kRim / 2);
  const auto along = [&](float d) { return std::pair<float, float>{kLensX + d * kDirX, kLensY + d * kDirY}; };
  const auto [cx0, cy0] = along(kLensR + 1);
  const auto [cx1, cy1] = along(kLensR + 7);
  const auto [hx0, hy0] = along(kLensR + 6);
  const auto [hx1, hy1] = along(kLensR + 26);
  const Sdf collar = Capsule(cx0, cy0, cx1, cy1, 3.2f);
  const Sdf handle = Capsule(hx0, hy0, hx1, hy1, 4.2f);
  c.Shadow(c.Shape(Union(Union(rim, collar), handle)), 2, 3, 2.0f, 0.32f);
  const Mask glass = c.Shape(Circle(kLensX, kLensY, kLensR - kRim / 2));
  c.Fill(glass, Radial(kLensX - 5, kLensY - 5, kLensR * 1.6f, Hex(0xFFFFFF, 0.30f), Hex(0x9FD0E8, 0.22f)));
  const Sdf glintSide =
      Polygon({kLensX - kLensR, kLensY - kLensR, kLensX + 3, kLensY - kLensR, kLensX - kLensR, kLensY + 3});
  c.Fill(Intersect(Ring(kLensX, kLensY, kLensR - 4.5f, 1.1f), glintSide), Solid(Hex(0xFFFFFF)), 0.85f);
  c.Fill(handle, Linear(hx0, hy0 - 4, hx0, hy0 + 4, {{0.0f, Hex(0x8A5530)}, {0.45f, kWood}, {1.0f, Hex(0x3A1E0E)}}));
  const Paint brass = Linear(kLensX - kLensR, kLensY - kLensR, kLensX + kLensR, kLensY + kLensR,
                             {{0.0f, Hex(0xFBE7A1)}, {0.45f, Hex(0xD9A53A)}, {1.0f, Hex(0x8A6418)}});
  c.Fill(collar, brass);
  const Mask rimMask = c.Shape(rim);
  c.Fill(rimMask, brass);
  c.Bevel(rimMask, 1.2f, 0.45f);
  return c;
}

Canvas OffCentre(const Canvas& drawing, int dx, int dy) {
  const int mx = std::abs(dx), my = std::abs(dy);
  Canvas c(drawing.Width() + 2 * mx, drawing.Height() + 2 * my);
  c.Blit(drawing, mx + dx, my + dy);
  return c;
}

}  // namespace

int MakeGuiArt(const std::string& dir) {
  const Glyph turnArrow = ShapeGlyph([](float x, float y, float s) {  // a three-quarter turn: rotation, replay
    return CurvedArrowIcon(x, y, s * 0.36f, -2.6f, 2.2f, s * 0.14f);
  });
  int failed = 0;
  failed += SaveArt(DialogButton(kGreen, CharGlyph("\u2714")), dir, "button_ok.png");
  failed += SaveArt(DialogButton(kRed, CharGlyph("\u2716")), dir, "button_cancel.png");
  failed += SaveArt(FlatButton(), dir, "button_flat.png");
  failed += SaveArt(SliderEnd(true), dir, "slider_right.png");
  failed += SaveArt(SliderEnd(false), dir, "slider_left.png");
  failed += SaveArt(SliderStrip(), dir, "slider_3.png");
  failed += SaveArt(CheckBox(36, false), dir, "checkbox_button.png");
  failed += SaveArt(Window(600, 340, 91), dir, "window_mini.png");
  failed += SaveArt(Window(840, 640, 92), dir, "window_standart.png");
  failed += SaveArt(OffCentre(RibbonPlate(520, 72, Hex(0xF2C75C)), 0, -25), dir, "trofi_fon.png");
  failed += SaveArt(LyingMagnifier(), dir, "zoom.png");
  failed += SaveArt(OffCentre(RibbonPlate(560, 80, Hex(0xF2C75C)), -55, -10), dir, "liderboard_fon.png");
  failed += SaveArt(TableRow(620, 48, false), dir, "liderboard_tablica.png");
  failed += SaveArt(TableRow(640, 56, true), dir, "under_table.png");
  failed += SaveArt(RibbonPlate(480, 80, Hex(0xF2C75C)), dir, "players_fon.png");
  failed += SaveArt(Highlight(), dir, "players_stroke.png");
  failed += SaveArt(LinedPaper(), dir, "Names_back.jpg");
  failed += SaveArt(EditBox(), dir, "edit_name_box.png");
  failed += SaveArt(IconBadge(48, kPlum, CharGlyph("\u266B"), 0.6f), dir, "violin.png");
  failed += SaveArt(IconBadge(48, kTeal, ShapeGlyph([](float x, float y, float s) { return GearIcon(x, y, s); }), 0.7f),
                    dir, "gear.png");
  failed += SaveArt(Speaker(), dir, "fortepiano.png");
  failed += SaveArt(OffCentre(Rosette(), -36, -34), dir, "score_fon.png");
  failed += SaveArt(Monitor(), dir, "select_fon.png");
  failed += SaveArt(CheckBox(40, true), dir, "check_rotate.png");
  failed += SaveArt(IconBadge(128, kRed, ShapeGlyph(ExitDoorIcon)), dir, "ExitQ.png");
  failed += SaveArt(Floppy(128), dir, "window_save_fon.png");
  failed += SaveArt(Felt(), dir, "window_standart_2_2.png");
  failed += SaveArt(IconBadge(64, kTeal, turnArrow), dir, "rotation_text.png");
  failed += SaveArt(WinPlate(), dir, "complit_tablica.png");
  failed += SaveArt(DialogButton(kTeal, turnArrow), dir, "button_replay.png");
  failed += SaveArt(Emblem(), dir, "avtor_fon.png");
  failed += SaveArt(HelpPocket(), dir, "windows_FAQ_fon1.png");
  failed += SaveArt(HelpDrag(), dir, "windows_FAQ_fon2.png");
  failed += SaveArt(HelpTurn(), dir, "windows_FAQ_fon3.png");
  return failed;
}

}  // namespace art
