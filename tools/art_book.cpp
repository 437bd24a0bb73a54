// The book of puzzles: fifteen nine-piece parts of a two-page spread. Column 1 and 5 are the outer
// edges, 2 and 4 the pages, 3 the spine; row 1 the top, 2 the middle, 3 the bottom. Every part is
// coloured from one profile across the distance to the book's outer edge, so neighbouring parts meet
// without a seam. The rim parts do not change along their length, so they look the same whether the
// panel repeats or stretches them; only the paper in the middle carries a grain, repeating every 64 px.
#include <algorithm>
#include <cmath>

#include "tools/art_packs.h"
#include "tools/art_style.h"

namespace art {

namespace {

const int kEdge = 48;     // thickness of the rim rows and columns
const float kRound = 16;  // outer corner radius

float Smooth(float a, float b, float v) {
  float t = std::clamp((v - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Fine paper fibre, repeating every 64 px in both directions.
Rgba PaperAt(float x, float y) {
  float n = PeriodicFbm(x / 4.0f, y / 4.0f, 16, 3, 501);
  float fibre = PeriodicNoise(x / 16.0f, y / 2.0f, 4, 502, 32);
  return Darken(Hex(0xFCF3DF), (n - 0.5f) * 0.035f + fibre * 0.02f);
}

// Colour at distance d from the outer edge (d < 0 is outside).
Rgba RimAt(float d) {
  if (d < 6) {  // the book's shadow on the table
    float a = 0.35f * Smooth(-2, 6, d);
    return Rgba{0.12f, 0.06f, 0.02f, a};
  }
  if (d < 19) {  // leather cover with a raised rim and a piped seam
    float u = (d - 6) / 13;
    Rgba c = Mix(Hex(0x8E3A28), Hex(0x5C2216), u);
    c = Lighten(c, 0.22f * std::exp(-std::pow((u - 0.25f) / 0.18f, 2.0f)));
    c = Darken(c, 0.35f * Smooth(7.5f, 6.0f, d));
    return Mix(c, Hex(0xE8CC96), 0.8f * Smooth(1.3f, 0.4f, std::fabs(d - 12.5f)));
  }
  if (d < 28) {  // the stacked page edges
    float v = d - 19;
    Rgba c = Mix(Hex(0xE9DABD), Hex(0xF8EEDA), 0.5f + 0.5f * std::cos(3.14159265f * v));
    return Darken(c, 0.18f * (1 - v / 9));
  }
  Rgba paper = Darken(Hex(0xFCF3DF), 0.01f);              // the paper grain's mean tone
  return Darken(paper, 0.14f * (1 - Smooth(28, 40, d)));  // the page curls down into its edge
}

// Shading of the spine's fold across its width (x from 0 to 48).
Rgba Fold(const Rgba& c, float x) {
  float u = (x + 0.5f - kEdge / 2.0f) / 12.0f;
  float shade = 0.32f * std::exp(-u * u) + (std::fabs(x + 0.5f - kEdge / 2.0f) < 1 ? 0.2f : 0.0f);
  return Darken(c, shade);
}

// Outer distance for each part. col/row: 1..5 / 1..3.
float OuterDistance(int col, int row, float x, float y, float w, float h) {
  float dx = col == 1 ? x : col == 5 ? w - x : 1e9f;
  float dy = row == 1 ? y : row == 3 ? h - y : 1e9f;
  if (dx < 1e8f && dy < 1e8f && dx < kRound && dy < kRound) return kRound - std::hypot(kRound - dx, kRound - dy);
  return std::min(dx, dy);
}

Canvas BookPart(int col, int row) {
  int w = (col == 2 || col == 4) ? (row == 2 ? 128 : 64) : kEdge;
  int h = row == 2 ? (col == 2 || col == 4 ? 128 : 64) : kEdge;
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float d = OuterDistance(col, row, px, py, float(w), float(h));
      Rgba colour = d > 1e8f ? (col == 3 ? RimAt(100) : PaperAt(px, py)) : RimAt(d);
      // The fold runs down the pages; on the cover's rim only a faint crease shows.
      if (col == 3 && colour.a > 0.99f)
        colour = d > 19 ? Fold(colour, float(x)) : Mix(colour, Fold(colour, float(x)), 0.35f);
      c.Set(x, y, colour);
    }
  return c;
}

}  // namespace

int MakeBookArt(const std::string& dir) {
  int failed = 0;
  for (int col = 1; col <= 5; ++col)
    for (int row = 1; row <= 3; ++row)
      failed += SaveArt(BookPart(col, row), dir, std::to_string(col) + "-" + std::to_string(row) + ".png");
  return failed;
}

}  // namespace art
