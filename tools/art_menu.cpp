// The main menu's images: the top plaque and bottom shelf, its seven buttons, the book's page tabs and
// sheet buttons, the table texture, the corner decorations, the cursor and the shared slot and shadow.
#include <cmath>

#include "tools/art_icons.h"
#include "tools/art_packs.h"
#include "tools/art_style.h"

namespace art {

namespace {

using namespace palette;

Canvas UpPanel() {
  Canvas c(480, 96);
  DrawWoodPanel(c, 12, -40, 468, 84, 26, 10, 11);
  // Small brass studs at the two lower corners hold the plaque to the wall.
  for (float x : {34.0f, 446.0f}) {
    Mask stud = c.Shape(Circle(x, 64, 5));
    c.Fill(stud, Radial(x - 1.5f, 62.5f, 6, Hex(0xFFF0B0), Hex(0xB07A1C)));
    c.Shadow(stud, 0, 1, 1.5f, 0.3f);
  }
  return c;
}

Canvas MenuPanel() {
  Canvas c(760, 110);
  DrawFeltTray(c, 6, 12, 754, 150, 34, 21, 30, 30, 730, 96, 30);
  return c;
}

Canvas MenuButton(int frame, Rgba base, const Glyph& g) {
  ButtonStyle st;
  st.base = base;
  st.third = Third::Disabled;
  st.glyphSize = 0.52f;
  return Button4(frame, frame, st, g);
}

Canvas BorderBar() {
  // Both halves carry one symmetric bead profile, uniform along the bar.
  Canvas c(32, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 32; ++x) {
      float t = ((x % 16) + 0.5f) / 16.0f;
      float bead = std::sin(3.14159265f * t);
      Rgba col = Mix(Hex(0x4A2812), Hex(0xC58A55), std::pow(bead, 0.7f));
      if (std::fabs(t - 0.5f) < 0.08f) col = Lighten(col, 0.18f);  // the highlight along the ridge
      c.Set(x, y, col);
    }
  return c;
}

void DrawPencil(Canvas& c, float ax, float ay, float bx, float by, float w, Rgba colour) {
  float len = std::hypot(bx - ax, by - ay), ang = std::atan2(by - ay, bx - ax);
  float ux = (bx - ax) / len, uy = (by - ay) / len, nx = -uy, ny = ux;
  auto at = [&](float along, float across, float& x, float& y) {
    x = ax + ux * along + nx * across;
    y = ay + uy * along + ny * across;
  };
  float bodyEnd = len - w * 2.6f;
  float x0, y0, x1, y1;
  at(0, 0, x0, y0);
  // Shadow of the whole pencil first.
  at(len * 0.5f, 0, x1, y1);
  Mask all = c.Shape(RotBox(x1, y1, len / 2, w / 2, ang, w * 0.2f));
  c.Shadow(all, 4, 6, 8, 0.45f, Hex(0x1E0E04));
  // Eraser, ferrule, body.
  float ex, ey;
  at(w * 0.7f, 0, ex, ey);
  c.Fill(RotBox(ex, ey, w * 0.7f, w / 2, ang, w * 0.25f), Solid(Hex(0xEE8E9A)));
  at(w * 1.9f, 0, ex, ey);
  c.Fill(RotBox(ex, ey, w * 0.5f, w / 2 + 0.5f, ang),
         Linear(ex - nx * w / 2, ey - ny * w / 2, ex + nx * w / 2, ey + ny * w / 2,
                {{0, Hex(0x8E949A)}, {0.35f, Hex(0xF2F4F6)}, {1, Hex(0x6B7075)}}));
  float mid = (w * 2.4f + bodyEnd) / 2, half = (bodyEnd - w * 2.4f) / 2;
  at(mid, 0, ex, ey);
  Paint across = Linear(ex - nx * w / 2, ey - ny * w / 2, ex + nx * w / 2, ey + ny * w / 2,
                        {{0, Lighten(colour, 0.35f)},
                         {0.33f, colour},
                         {0.34f, Darken(colour, 0.08f)},
                         {0.66f, Darken(colour, 0.12f)},
                         {0.67f, Darken(colour, 0.25f)},
                         {1, Darken(colour, 0.4f)}});
  c.Fill(RotBox(ex, ey, half, w / 2, ang), across);
  // The sharpened cone and its lead.
  float t0x, t0y, t1x, t1y, tipx, tipy, l0x, l0y, l1x, l1y;
  at(bodyEnd, -w / 2, t0x, t0y);
  at(bodyEnd, w / 2, t1x, t1y);
  at(len, 0, tipx, tipy);
  c.Fill(Polygon({t0x, t0y, t1x, t1y, tipx, tipy}),
         Linear(t0x, t0y, t1x, t1y, {{0, Hex(0xF6D9AE)}, {1, Hex(0xC99A62)}}));
  at(len - w * 0.9f, -w * 0.17f, l0x, l0y);
  at(len - w * 0.9f, w * 0.17f, l1x, l1y);
  c.Fill(Polygon({l0x, l0y, l1x, l1y, tipx, tipy}), Solid(Darken(colour, 0.55f)));
}

// The corner decorations lie in the corner triangle of their image (legs along the image's bottom edge and
// its outer side), which the menu layout keeps clear of the book and the menu panel, and stay off every
// image edge so nothing is cut off.
Canvas LeftCorner() {
  Canvas c(320, 320);
  DrawPencil(c, 18, 192, 246, 288, 22, Hex(0x3D7CC9));
  DrawPencil(c, 12, 226, 206, 298, 22, Hex(0xE0B12A));
  DrawPencil(c, 42, 128, 146, 294, 22, Hex(0xD5493A));
  return c;
}

Canvas RightCorner() {
  // A few loose puzzle pieces waiting in the corner.
  Canvas c(320, 320);
  struct Piece {
    float x, y, s, turn;
    unsigned colour;
  };
  const Piece pieces[] = {{240, 236, 100, 0.35f, 0x4C9A6A},
                          {160, 262, 84, -0.5f, 0xE0883A},
                          {268, 148, 74, 1.2f, 0x4F7DC4},
                          {200, 200, 60, 2.3f, 0xC9544A}};
  for (const Piece& p : pieces) {
    Sdf shape = Rotated(PuzzlePieceIcon(p.x, p.y, p.s), p.x, p.y, p.turn);
    Mask m = c.Shape(shape);
    c.Shadow(m, 4, 6, 8, 0.45f, Hex(0x1E0E04));
    Rgba col = Hex(p.colour);
    c.Fill(m, Linear(p.x - p.s / 2, p.y - p.s / 2, p.x + p.s / 2, p.y + p.s / 2,
                     {{0, Lighten(col, 0.25f)}, {1, Darken(col, 0.2f)}}));
    c.Bevel(m, 6, 0.6f);
  }
  return c;
}

Canvas Linoleum() {
  // Honey parquet: rows of planks 32 high and 128 long, ends staggered; every noise repeats over 256.
  const int size = 256, rowH = 32, plankL = 128;
  Canvas c(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int row = y / rowH;
      int shift = (row * 3 % 4) * 32;
      int plank = ((x + shift) % size) / plankL;
      float tint = Hash01(row, plank, 77) - 0.5f;
      float grain = PeriodicFbm(x / 32.0f, y / 3.0f, size / 32, 4, 100 + row, size / 3 + 1);
      float rings = 0.5f + 0.5f * std::sin(y * 0.9f + grain * 10.0f + row);
      Rgba col = Hex(0xC7935C);
      col = tint > 0 ? Lighten(col, tint * 0.18f) : Darken(col, -tint * 0.22f);
      col = Darken(col, grain * 0.22f + rings * rings * 0.08f);
      int yIn = y % rowH, xIn = (x + shift) % plankL;
      // Fine joints between the boards: a dark gap, a lit edge below it, a soft shade above.
      if (yIn == 0 || xIn == 0)
        col = Darken(col, 0.32f);
      else if (yIn == 1 || xIn == 1)
        col = Lighten(col, 0.08f);
      else if (yIn == rowH - 1 || xIn == plankL - 1)
        col = Darken(col, 0.08f);
      c.Set(x, y, col);
    }
  return c;
}

void DrawTab(Canvas& c, int state) {
  // A bookmark tab lying on the book's left edge. It is centred in its frame, where the page label is
  // printed, and ends well before the frame's right edge, which the layout puts next to the first column
  // of thumbnails. It sits high in its frame: the label prints a little above the frame's middle, and the
  // tab's shadow needs the room below.
  const float w = float(c.Width()), h = float(c.Height());
  const bool hover = state == 1, pressed = state == 2, open = state == 3;
  const float x0 = open ? 6 : 12, x1 = w - 12, y0 = 2, y1 = h - 9;
  Rgba face = open ? Hex(0xFFF9EC) : Hex(0xF1D9A8);
  if (hover) face = Lighten(face, 0.4f);
  if (pressed) face = Darken(face, 0.1f);
  Sdf tab = Union(RoundRect(x0, y0, x1, y1, 12), RoundRect(x0 + 20, y0, x1, y1, 4));
  Mask tm = c.Shape(tab);
  if (hover) c.Glow(tm, 5, Hex(0xFFF1C0), 0.9f);
  c.Shadow(tm, 0, pressed ? 1 : 2.5f, 4, 0.45f, Hex(0x1E0E04));
  c.Fill(tm, Solid(open ? kOrange : Hex(0xB98B52)));
  Mask inner = c.Shape(Grow(tab, -2));
  c.Fill(inner, Vertical(y0, y1, Lighten(face, 0.35f), face));
  c.Bevel(inner, 3, 0.45f);
  if (pressed) c.InnerShadow(inner, 0, 2, 4, 0.4f);
  // The open page's tab carries a coloured stripe on its outer end.
  if (open)
    c.Fill(Intersect(RoundRect(x0 + 2, y0 + 2, x0 + 12, y1 - 2, 6), Grow(tab, -2)),
           Vertical(y0, y1, Hex(0xFFB347), kOrange));
}

Canvas Cursor() {
  Canvas c(32, 32);
  Sdf arrow = Polygon({0, 0, 0, 23, 5.5f, 18, 9.5f, 27, 13.5f, 25.2f, 9.8f, 16.6f, 17, 16.6f});
  c.Shadow(c.Shape(Grow(arrow, 1.2f)), 2, 2.5f, 3, 0.45f);
  c.Fill(Grow(arrow, 1.3f), Solid(Hex(0x1F2A44)));
  c.Fill(Grow(arrow, -0.4f), Vertical(0, 27, Hex(0xFFFFFF), Hex(0xF3E6CC)));
  return c;
}

Canvas RotationBadge(bool yes) {
  // Printed at the end of a thumbnail's grey count badge and in the win dialog: a coin with a white rim that
  // stands out on grey, teal with a light arrow for turning pieces, light with a struck-out dark arrow for
  // pieces that keep their way up.
  Canvas c(40, 40);
  Mask disc = c.Shape(Circle(20, 19.5f, 17.5f));
  c.Shadow(disc, 0, 1.5f, 2.5f, 0.5f);
  c.Fill(disc, Solid(Hex(0xFFFFFF)));
  Mask face = c.Shape(Circle(20, 19.5f, 15));
  Rgba base = yes ? kTeal : Hex(0xEFE6D6);
  c.Fill(face, Vertical(4, 35, Lighten(base, 0.25f), Darken(base, 0.12f)));
  c.Bevel(face, 3, 0.4f);
  Mask arrow = c.Shape(CurvedArrowIcon(20, 19.5f, 8.5f, -2.6f, 2.2f, 3.4f));
  if (yes)
    DrawGlyph(c, arrow, kCream, 0.4f);
  else
    c.Fill(arrow, Solid(Hex(0x6B7A99)));
  if (!yes) {
    c.Fill(c.Shape(Capsule(10, 10, 30, 29, 2.6f)), Solid(Hex(0xFFFFFF)));
    c.Fill(c.Shape(Capsule(10, 10, 30, 29, 1.6f)), Solid(kRed));
  }
  return c;
}

Canvas ChangePlayerLabel() {
  Canvas c(220, 48);
  DrawPlaque(c, 4, 4, 216, 42, 17, Hex(0xC98A4B));
  // Two turning arrows, then the words.
  Mask icon =
      c.Shape(Union(CurvedArrowIcon(28, 23, 9, 3.4f, 5.9f, 3.0f), CurvedArrowIcon(28, 23, 9, 0.3f, 2.8f, 3.0f)));
  c.Fill(icon, Solid(kOrange));
  Mask text = c.TextFit("Change player", CondensedBold(19), 124, 23, 160);
  c.Fill(text, Solid(kInk));
  return c;
}

Canvas WhitePlain() {
  Canvas c(32, 32);
  c.Fill(c.Shape([](float, float) { return -100.0f; }), Solid(Hex(0xFFFFFF)));
  return c;
}

Canvas SelectionGlow() {
  // Drawn under the selected thumbnail's slot, of the slot's size and shifted 10 px down and right, so a
  // band along the slot's right and bottom edges shows. The band is a warm glow, bright up to near the
  // edge and then soft, so the picture that Enter starts is plain at a glance.
  Canvas c(64, 64);
  Mask core = c.Shape(RoundRect(1.5f, 1.5f, 62.5f, 62.5f, 6)).Blurred(1.5f);
  c.Fill(core, Radial(32, 32, 30, Hex(0xFFC640), Hex(0xF26A00)), 1.0f);
  return c;
}

}  // namespace

int MakeMenuArt(const std::string& dir) {
  int failed = 0;
  failed += SaveArt(UpPanel(), dir, "up_panel.png");
  failed += SaveArt(MenuPanel(), dir, "menu_panel.png");
  failed += SaveArt(MenuButton(88, kTeal, ShapeGlyph(PodiumIcon)), dir, "top_button.png");
  failed += SaveArt(MenuButton(88, kTeal, ShapeGlyph(CupIcon)), dir, "trophy_button.png");
  failed += SaveArt(MenuButton(88, kTeal, ShapeGlyph(ListIcon)), dir, "compleate_button.png");
  failed += SaveArt(MenuButton(112, kOrange, ShapeGlyph(PlayIcon)), dir, "play_button.png");
  failed += SaveArt(MenuButton(88, kTeal, CharGlyph("\u2702")), dir, "cut_button.png");
  failed += SaveArt(MenuButton(88, kRed, ShapeGlyph(ExitDoorIcon)), dir, "exit_button.png");
  failed += SaveArt(MenuButton(88, kTeal, ShapeGlyph([](float x, float y, float s) { return GearIcon(x, y, s); })), dir,
                    "settings_button.png");
  failed += SaveArt(BorderBar(), dir, "Border.png");
  failed += SaveArt(LeftCorner(), dir, "left_corner.png");
  failed += SaveArt(RightCorner(), dir, "right_corner.png");
  failed += SaveArt(WhitePlain(), dir, "white_plain.png");
  failed += SaveArt(SelectionGlow(), dir, "QSadow.png");
  ButtonStyle trash;
  trash.base = kRed;
  failed += SaveArt(Button4(56, 56, trash, ShapeGlyph(BinIcon)), dir, "button_trash.png");
  ButtonStyle sheet;
  sheet.round = false;
  sheet.radius = 0.35f;
  sheet.glyphSize = 0.5f;
  failed += SaveArt(Button4(64, 48, sheet, ShapeGlyph(PlayIcon)), dir, "button_right.png");
  failed += SaveArt(Button4(64, 48, sheet, ShapeGlyph([](float x, float y, float s) {
                              return Rotated(PlayIcon(x, y, s), x, y, 3.14159265f);
                            })),
                    dir, "button_left.png");
  failed += SaveArt(Linoleum(), dir, "lenolium.jpg");
  failed += SaveArt(ChangePlayerLabel(), dir, "change_player.png");
  failed += SaveArt(Strip(4, 144, 40, DrawTab), dir, "gallery_button.png");
  failed += SaveArt(Cursor(), dir, "Cursor.png");
  failed += SaveArt(RotationBadge(true), dir, "complit_rotation.png");
  failed += SaveArt(RotationBadge(false), dir, "complit_no_rotation.png");
  return failed;
}

}  // namespace art
