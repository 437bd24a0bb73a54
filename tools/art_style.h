#pragma once
// The house style of the interface art: one palette and the builders every image is made from
// (glyph buttons in four frames, wooden panels with paper insides, plaques, textures).
#include "tools/art_canvas.h"

namespace art {

namespace palette {
const Rgba kInk = Hex(0x2E4577);  // the game's main text colour, printed over light surfaces
const Rgba kCream = Hex(0xFFF8EA);
const Rgba kPaper = Hex(0xFBF0D9);
const Rgba kPaperShade = Hex(0xEAD7B4);
const Rgba kWood = Hex(0xA5683A);
const Rgba kWoodDark = Hex(0x6B3E1F);
const Rgba kTeal = Hex(0x2F9C95);
const Rgba kOrange = Hex(0xF08C24);
const Rgba kGold = Hex(0xF5C242);
const Rgba kGreen = Hex(0x5BAA3C);
const Rgba kRed = Hex(0xD9503F);
const Rgba kPlum = Hex(0x8C5A9E);
const Rgba kGlow = Hex(0xFFE27A);
}  // namespace palette

// A glyph drawn into a button: the mask of a symbol whose ink fits a square of side `size` centred on (cx, cy).
using Glyph = std::function<Mask(const Canvas&, float cx, float cy, float size)>;

Glyph CharGlyph(const std::string& utf8, const std::string& fontFile = "DejaVuSans-Bold.ttf");
Glyph ShapeGlyph(std::function<Sdf(float cx, float cy, float size)> make);
Glyph NoGlyph();

// What the fourth frame of a button shows: a greyed, faded button, or the button lit as switched on.
enum class Third { Disabled, On };

struct ButtonStyle {
  Rgba base = palette::kTeal;
  bool round = true;    // a round button, else a rounded rectangle
  float radius = 0.3f;  // corner radius as a fraction of the height, for rectangles
  Third third = Third::Disabled;
  float glyphSize = 0.5f;  // the glyph's square as a fraction of the button's height
  Rgba glyphColor = palette::kCream;
  Rgba onColor = palette::kOrange;
};

// One button face in the given frame state (0 normal, 1 hover, 2 pressed, 3 disabled or on).
void DrawButton(Canvas& c, int state, const ButtonStyle& style, const Glyph& glyph);
// The four frames side by side.
Canvas Button4(int frameW, int frameH, const ButtonStyle& style, const Glyph& glyph);

// Paints for surfaces.
Paint WoodPaint(float grainScale, int seed, const Rgba& base = palette::kWood);
Paint PaperPaint(float y0, float y1, int seed);

// A wooden frame around a paper inside, with its drop shadow. rim = frame width; brass caps the corners.
void DrawWoodPanel(Canvas& c, float x0, float y0, float x1, float y1, float radius, float rim, int seed,
                   bool brassCorners = false);
// A wooden tray rising from the bottom edge (its lower rows run off the canvas) with a felt-lined channel the
// buttons sit in, rimmed by a brass lip; its shadow falls upwards.
void DrawFeltTray(Canvas& c, float x0, float y0, float x1, float y1, float radius, int seed, float cx0, float cy0,
                  float cx1, float cy1, float channelRadius);
// A light plaque (cream face, golden rim) for headers and labels printed in the ink colour.
void DrawPlaque(Canvas& c, float x0, float y0, float x1, float y1, float radius, const Rgba& rim = palette::kGold);
// A ribbon banner across the width with swallow-tail ends, for headers.
void DrawRibbon(Canvas& c, float x0, float y0, float x1, float y1, const Rgba& colour);

// Fills the glyph with a soft shadow below it.
void DrawGlyph(Canvas& c, const Mask& glyph, const Rgba& colour, float shadowOpacity = 0.45f);

}  // namespace art
