/*
 * Shapes are distance lambdas sampled at pixel centres into coverage masks, masks are reshaped by
 * operations that each return a new mask, and Fill composites a paint through a mask onto the
 * premultiplied float canvas. Text goes through a per-thread cache of FreeType faces: LayOut turns
 * UTF-8 into glyph bitmaps placed relative to a baseline pen, which Text positions and MeasureText
 * measures. Shadow, Bevel and InnerShadow are built from mask operations followed by Fill. Rgba8
 * converts to straight 8-bit alpha with colour bled into clear texels, which SavePng encodes.
 */
#include "tools/art_canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "tools/image_io.h"
#include "tools/stage_files.h"

namespace art {

namespace {

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Maps signed distance to coverage with a one-pixel ramp: d of -0.5 or less is fully covered, 0
// gives 0.5, and 0.5 or more gives none.
float Coverage(float d) { return Clamp01(0.5f - d); }

}  // namespace

// ---------------------------------------------------------------- colours

Rgba Hex(unsigned rgb, float a) {
  // Unpacks byte by byte into 0..1, for example 0xFF8000 gives r = 1, g = 128/255 ≈ 0.502, b = 0.
  return Rgba{((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

Rgba Mix(const Rgba& x, const Rgba& y, float t) {
  // Every channel including alpha is interpolated; nothing clamps t, so values outside 0..1
  // extrapolate.
  return Rgba{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Both keep the colour's own alpha, so only the colour moves towards white or black.
Rgba Lighten(const Rgba& c, float t) { return Mix(c, Rgba{1, 1, 1, c.a}, t); }
Rgba Darken(const Rgba& c, float t) { return Mix(c, Rgba{0, 0, 0, c.a}, t); }

Rgba Desaturate(const Rgba& c, float t) {
  // The weights sum to 1, so a grey input is returned unchanged.
  float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return Mix(c, Rgba{l, l, l, c.a}, t);
}

Rgba WithAlpha(const Rgba& c, float a) { return Rgba{c.r, c.g, c.b, a}; }

// ---------------------------------------------------------------- shapes

Sdf RoundRect(float x0, float y0, float x1, float y1, float radius) {
  float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
  // Capping the radius at the smaller half extent turns a short side into a full semicircle.
  radius = std::min(radius, std::min(hx, hy));
  return [=](float x, float y) {
    // q folds the point into one quadrant measured from the corner circle's centre; outside, the
    // corner distance applies, inside, minus the distance to the nearer side.
    float qx = std::fabs(x - cx) - hx + radius, qy = std::fabs(y - cy) - hy + radius;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Sdf Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf Ellipse(float cx, float cy, float rx, float ry) {
  // A first-order approximation, exact enough for the soft edge.
  return [=](float x, float y) {
    float nx = (x - cx) / rx, ny = (y - cy) / ry;
    float k0 = std::hypot(nx, ny);
    float k1 = std::hypot(nx / rx, ny / ry);
    // k1 is zero only at the exact centre, where the formula would divide by zero, so the centre
    // returns minus the smaller radius.
    if (k1 == 0) return -std::min(rx, ry);
    // k0 is 1 on the ellipse, so the value is 0 there and its sign follows inside and outside;
    // dividing by k1 brings it roughly to pixel units.
    return k0 * (k0 - 1.0f) / k1;
  };
}

Sdf Ring(float cx, float cy, float r, float halfWidth) {
  // The band is 2·halfWidth wide, centred on radius r.
  return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - halfWidth; };
}

Sdf Capsule(float ax, float ay, float bx, float by, float r) {
  return [=](float x, float y) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    // t is the point's projection on segment ab clamped to 0..1; a zero-length segment becomes a
    // circle around a.
    float t = len2 > 0 ? Clamp01((px * dx + py * dy) / len2) : 0.0f;
    return std::hypot(px - dx * t, py - dy * t) - r;
  };
}

Sdf Polygon(std::vector<float> xy) {
  return [xy](float x, float y) {
    size_t n = xy.size() / 2;
    float best = 1e30f;
    bool inside = false;
    // j trails i, so the first edge joins the last vertex to the first and the outline is closed.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
      float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
      float len2 = ex * ex + ey * ey;
      float t = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0.0f;
      best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
      // Even-odd crossing test along +x; the first condition requires the edge to span y, which
      // also keeps ey non-zero in the division.
      if ((yi > y) != (yj > y) && x < xi + (y - yi) * ex / ey) inside = !inside;
    }
    // The sign comes from crossing parity, so winding direction does not matter.
    return inside ? -best : best;
  };
}

Sdf Star(float cx, float cy, float outer, float inner, int points, float turn) {
  std::vector<float> xy;
  for (int i = 0; i < points * 2; ++i) {
    // Vertices alternate outer and inner radius, pi/points apart; the -pi/2 start puts the first
    // outer tip at the smallest y when turn is 0.
    float ang = turn - 1.5707963f + 3.14159265f * i / points;
    float r = (i % 2 == 0) ? outer : inner;
    xy.push_back(cx + r * std::cos(ang));
    xy.push_back(cy + r * std::sin(ang));
  }
  return Polygon(std::move(xy));
}

Sdf Union(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf Subtract(Sdf a, Sdf b) {
  // Keeps a where b is outside; after combining, values bound the distance rather than give it
  // exactly.
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf Intersect(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Sdf Grow(Sdf a, float by) {
  // Subtracting moves the zero contour outwards by 'by' pixels.
  return [=](float x, float y) { return a(x, y) - by; };
}

// ---------------------------------------------------------------- paints

Paint Solid(const Rgba& c) {
  return [c](float, float) { return c; };
}

Paint Linear(float x0, float y0, float x1, float y1, std::vector<std::pair<float, Rgba>> stops) {
  float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  return [=](float x, float y) {
    // t is the projection onto the segment from (x0, y0) to (x1, y1), clamped; stops must be
    // non-empty and sorted by position.
    float t = len2 > 0 ? Clamp01(((x - x0) * dx + (y - y0) * dy) / len2) : 0.0f;
    if (t <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
      if (t <= stops[i].first) {
        float span = stops[i].first - stops[i - 1].first;
        // Two stops at one position make a hard edge. Example: stops 0 red, 0.5 white, 1 blue at t
        // = 0.75 give span 0.5, k = 0.5, halfway from white to blue.
        float k = span > 0 ? (t - stops[i - 1].first) / span : 1.0f;
        return Mix(stops[i - 1].second, stops[i].second, k);
      }
    }
    return stops.back().second;
  };
}

Paint Vertical(float y0, float y1, const Rgba& top, const Rgba& bottom) {
  // Both ends have x = 0, so t = (y - y0) / (y1 - y0).
  return Linear(0, y0, 0, y1, {{0.0f, top}, {1.0f, bottom}});
}

Paint Radial(float cx, float cy, float r, const Rgba& inner, const Rgba& outer) {
  // Beyond distance r the outer colour holds, since the ratio is clamped.
  return [=](float x, float y) { return Mix(inner, outer, Clamp01(std::hypot(x - cx, y - cy) / r)); };
}

// ---------------------------------------------------------------- masks

Mask::Mask(int w, int h) : m_w(w), m_h(h), m_a(size_t(w) * h, 0.0f) {}

float Mask::At(int x, int y) const {
  // Reads outside return 0, so blur, shift and gradient code can sample neighbours without their
  // own bounds checks.
  if (x < 0 || y < 0 || x >= m_w || y >= m_h) return 0.0f;
  return m_a[y * m_w + x];
}

namespace {

// One box pass of half-width r along rows (stride 1) or columns (stride w); zero outside.
void BoxPass(std::vector<float>& a, int w, int h, int r, bool rows) {
  int len = rows ? w : h, lines = rows ? h : w;
  std::vector<float> line(len), out(len);
  float norm = 1.0f / (2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    // Each line is copied out first so the sliding sum reads unblurred values while results go to
    // out.
    for (int i = 0; i < len; ++i) line[i] = rows ? a[l * w + i] : a[i * w + l];
    float sum = 0;
    // Seeds the window for i = 0 with indices -r..r; indices outside the line count as zero, so
    // edges fade.
    for (int i = -r; i <= r; ++i)
      if (i >= 0 && i < len) sum += line[i];
    for (int i = 0; i < len; ++i) {
      // out[i] averages line[i-r..i+r], always divided by 2r + 1; then the window slides by adding
      // the entry at i+r+1 and dropping the one at i-r.
      out[i] = sum * norm;
      int add = i + r + 1, sub = i - r;
      if (add < len) sum += line[add];
      if (sub >= 0) sum -= line[sub];
    }
    for (int i = 0; i < len; ++i) (rows ? a[l * w + i] : a[i * w + l]) = out[i];
  }
}

}  // namespace

Mask Mask::Blurred(float radius) const {
  Mask m = *this;
  // Example: radius 6 gives r = 3, a 7-wide box, applied three times per axis.
  int r = std::max(1, int(std::lround(radius / 2.0f)));
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(m.m_a, m_w, m_h, r, true);
    BoxPass(m.m_a, m_w, m_h, r, false);
  }
  return m;
}

Mask Mask::Shifted(float dx, float dy) const {
  Mask m(m_w, m_h);
  // For dx = 1.5: ix = 1, fx = 0.5, so each pixel averages sources x-1 and x-2.
  int ix = int(std::floor(dx)), iy = int(std::floor(dy));
  float fx = dx - ix, fy = dy - iy;
  for (int y = 0; y < m_h; ++y)
    for (int x = 0; x < m_w; ++x) {
      int sx = x - ix, sy = y - iy;
      float a = At(sx, sy), b = At(sx - 1, sy), c = At(sx, sy - 1), d = At(sx - 1, sy - 1);
      m.m_a[y * m_w + x] = (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
    }
  return m;
}

Mask Mask::Inverted() const {
  Mask m = *this;
  for (float& v : m.m_a) v = 1.0f - v;
  return m;
}

Mask Mask::Times(const Mask& o) const {
  Mask m = *this;
  // o must be the same size; only this mask's length bounds the loop.
  for (size_t i = 0; i < m.m_a.size(); ++i) m.m_a[i] *= o.m_a[i];
  return m;
}

Mask Mask::Minus(const Mask& o) const {
  Mask m = *this;
  // Clamping keeps the result valid coverage in 0..1.
  for (size_t i = 0; i < m.m_a.size(); ++i) m.m_a[i] = Clamp01(m.m_a[i] - o.m_a[i]);
  return m;
}

Mask Mask::Plus(const Mask& o) const {
  Mask m = *this;
  for (size_t i = 0; i < m.m_a.size(); ++i) m.m_a[i] = Clamp01(m.m_a[i] + o.m_a[i]);
  return m;
}

Mask Mask::Scaled(float k) const {
  Mask m = *this;
  for (float& v : m.m_a) v = Clamp01(v * k);
  return m;
}

// ---------------------------------------------------------------- text

namespace {

struct FreeTypeFaces {
  FT_Library lib = nullptr;
  // Faces are keyed by file name and released in the destructor before the library.
  std::map<std::string, FT_Face> faces;
  int missing = 0;
  FreeTypeFaces() { FT_Init_FreeType(&lib); }
  ~FreeTypeFaces() {
    for (auto& f : faces) FT_Done_Face(f.second);
    if (lib) FT_Done_FreeType(lib);
  }
  FT_Face Face(const std::string& file) {
    auto it = faces.find(file);
    if (it != faces.end()) return it->second;
    FT_Face face = nullptr;
    // A failed open is cached as null, so each missing file is reported and counted once per
    // thread and never retried.
    if (!lib || FT_New_Face(lib, (std::string(kFontDir) + file).c_str(), 0, &face) != 0) {
      std::fprintf(stderr, "art: cannot open font %s%s\n", kFontDir, file.c_str());
      face = nullptr;
      ++missing;
    }
    faces[file] = face;
    return face;
  }
};

FreeTypeFaces& Faces() {
  thread_local FreeTypeFaces faces;  // FreeType objects are not shared between threads
  return faces;
}

std::vector<unsigned> DecodeUtf8(const std::string& s) {
  std::vector<unsigned> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    // The lead byte decides the length: 0xxxxxxx 1 byte, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; any
    // other byte gives -1 and is skipped.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + extra >= s.size())) {  // a stray or cut-off sequence
      ++i;
      continue;
    }
    // 0x3F >> extra keeps the lead byte's payload bits. Example: C3 A9 gives (0x03 << 6) | 0x29 =
    // 0xE9.
    unsigned cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

struct PlacedGlyph {
  int x = 0, y = 0, w = 0, h = 0;  // top-left relative to the pen origin on the baseline
  std::vector<unsigned char> bits;
};

struct Layout {
  std::vector<PlacedGlyph> glyphs;
  // Ink bounds x0, y0, x1, y1 over glyphs that have pixels; stays all zero when none do.
  float box[4] = {0, 0, 0, 0};
  float advance = 0;
};

Layout LayOut(const std::string& utf8, const Font& font) {
  Layout lay;
  FT_Face face = Faces().Face(font.file);
  // Opened even when unused, so a missing fallback file also counts as missing.
  FT_Face fallback = Faces().Face("DejaVuSans.ttf");
  // Without the primary face the layout is empty: no glyphs, zero box and advance.
  if (!face) return lay;
  float pen = 0;
  bool any = false;
  for (unsigned cp : DecodeUtf8(utf8)) {
    // If the fallback is missing too, the character is dropped and adds no advance.
    FT_Face f = FT_Get_Char_Index(face, cp) ? face : fallback;
    if (!f) continue;
    // Set per glyph since either face may serve it; px is rounded to whole pixels.
    FT_Set_Pixel_Sizes(f, 0, FT_UInt(std::lround(font.px)));
    if (FT_Load_Char(f, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
    FT_GlyphSlot g = f->glyph;
    PlacedGlyph pg;
    // bitmap_left and bitmap_top give the bitmap's left edge and top row relative to the pen, so
    // pg.y is negative for ink above the baseline.
    pg.x = int(std::lround(pen)) + g->bitmap_left;
    pg.y = -g->bitmap_top;
    pg.w = int(g->bitmap.width);
    pg.h = int(g->bitmap.rows);
    pg.bits.resize(size_t(pg.w) * pg.h);
    for (int r = 0; r < pg.h; ++r)
      for (int c = 0; c < pg.w; ++c) pg.bits[r * pg.w + c] = g->bitmap.buffer[r * g->bitmap.pitch + c];
    if (pg.w > 0 && pg.h > 0) {
      float b[4] = {float(pg.x), float(pg.y), float(pg.x + pg.w), float(pg.y + pg.h)};
      // The first inked glyph sets the box, so the zero initial box does not pull the bounds
      // towards the origin.
      if (!any) std::copy(b, b + 4, lay.box);
      lay.box[0] = std::min(lay.box[0], b[0]);
      lay.box[1] = std::min(lay.box[1], b[1]);
      lay.box[2] = std::max(lay.box[2], b[2]);
      lay.box[3] = std::max(lay.box[3], b[3]);
      any = true;
    }
    // advance.x is in 1/64 pixel; the pen stays fractional and is rounded only when placing each
    // glyph.
    pen += g->advance.x / 64.0f;
    lay.glyphs.push_back(std::move(pg));
  }
  lay.advance = pen;
  return lay;
}

}  // namespace

Font SansBold(float px) { return Font{"DejaVuSans-Bold.ttf", px}; }
Font Sans(float px) { return Font{"DejaVuSans.ttf", px}; }
Font SerifBold(float px) { return Font{"DejaVuSerif-Bold.ttf", px}; }
Font CondensedBold(float px) { return Font{"DejaVuSansCondensed-Bold.ttf", px}; }

// Counts only faces this thread tried to open.
int MissingFonts() { return Faces().missing; }

void MeasureText(const std::string& utf8, const Font& font, float box[4]) {
  Layout lay = LayOut(utf8, font);
  std::copy(lay.box, lay.box + 4, box);
}

// ---------------------------------------------------------------- canvas

Canvas::Canvas(int w, int h) : m_w(w), m_h(h), m_p(size_t(w) * h * 4, 0.0f) {}

Mask Canvas::Shape(const Sdf& sdf) const {
  Mask m(m_w, m_h);
  for (int y = 0; y < m_h; ++y)
    for (int x = 0; x < m_w; ++x) m.Ref(x, y) = Coverage(sdf(x + 0.5f, y + 0.5f));
  return m;
}

Mask Canvas::Text(const std::string& utf8, const Font& font, float x, float y, Align align, bool atBaseline) const {
  Layout lay = LayOut(utf8, font);
  float ox, oy;
  if (atBaseline) {
    // Baseline mode aligns on the pen advance, side bearings included, and keeps y as the
    // baseline.
    ox = align == Align::Left ? x : align == Align::Center ? x - lay.advance / 2 : x - lay.advance;
    oy = y;
  } else {
    float inkW = lay.box[2] - lay.box[0];
    // Subtracting box[0] puts the leftmost ink, not the pen origin, on the alignment point.
    // Example: box -1, -12, 21, 3 centred at (50, 40): inkW 22, ox = 40, oy = 44.5.
    ox = (align == Align::Left ? x : align == Align::Center ? x - inkW / 2 : x - inkW) - lay.box[0];
    oy = y - (lay.box[1] + lay.box[3]) / 2;
  }
  int ix = int(std::lround(ox)), iy = int(std::lround(oy));
  Mask m(m_w, m_h);
  for (const PlacedGlyph& g : lay.glyphs)
    for (int r = 0; r < g.h; ++r)
      for (int c = 0; c < g.w; ++c) {
        int px = ix + g.x + c, py = iy + g.y + r;
        if (px < 0 || py < 0 || px >= m_w || py >= m_h) continue;
        float& v = m.Ref(px, py);
        // Overlapping glyphs add coverage, capped at 1; bits falling off the canvas are dropped.
        v = std::min(1.0f, v + g.bits[r * g.w + c] / 255.0f);
      }
  return m;
}

Mask Canvas::TextFit(const std::string& utf8, Font font, float x, float y, float maxWidth) const {
  float box[4];
  // Shrinks one pixel per try, at most 40 tries and not below 6 px, so the text may stay wider
  // than maxWidth; it is drawn with its ink box centred.
  for (int i = 0; i < 40; ++i) {
    MeasureText(utf8, font, box);
    if (box[2] - box[0] <= maxWidth || font.px <= 6) break;
    font.px -= 1;
  }
  return Text(utf8, font, x, y);
}

void Canvas::Fill(const Mask& m, const Paint& p, float opacity) {
  for (int y = 0; y < m_h; ++y)
    for (int x = 0; x < m_w; ++x) {
      float cov = m.At(x, y) * opacity;
      // Zero coverage leaves the pixel untouched.
      if (cov <= 0) continue;
      Rgba c = p(x + 0.5f, y + 0.5f);
      float a = Clamp01(c.a * cov);
      float* d = &m_p[(size_t(y) * m_w + x) * 4];
      // Source-over onto premultiplied storage. Example: white at a = 0.5 over opaque black gives
      // colour 0.5 and alpha 1.
      d[0] = c.r * a + d[0] * (1 - a);
      d[1] = c.g * a + d[1] * (1 - a);
      d[2] = c.b * a + d[2] * (1 - a);
      d[3] = a + d[3] * (1 - a);
    }
}

void Canvas::Shadow(const Mask& m, float dx, float dy, float blur, float opacity, const Rgba& c) {
  Mask s = (dx != 0 || dy != 0) ? m.Shifted(dx, dy) : m;
  if (blur > 0) s = s.Blurred(blur);
  Fill(s, Solid(c), opacity);
}

void Canvas::Bevel(const Mask& m, float width, float strength) {
  // Blurring turns the edge into a slope whose central-difference gradient is positive on the left
  // and top rims, where coverage rises towards +x and +y.
  Mask h = m.Blurred(width);
  Mask light(m_w, m_h), dark(m_w, m_h);
  for (int y = 0; y < m_h; ++y)
    for (int x = 0; x < m_w; ++x) {
      float gx = h.At(x + 1, y) - h.At(x - 1, y);
      float gy = h.At(x, y + 1) - h.At(x, y - 1);
      // Scaling by width keeps wider, gentler slopes comparably strong; m limits the shading to
      // the shape.
      float shade = (gx + gy) * width * 0.45f;
      shade = std::max(-1.0f, std::min(1.0f, shade)) * strength * m.At(x, y);
      // Positive shading goes to the light mask, negative to the dark one at 80%.
      if (shade > 0)
        light.Ref(x, y) = shade;
      else
        dark.Ref(x, y) = -shade * 0.8f;
    }
  Fill(light, Solid(Rgba{1, 1, 0.95f, 1}));
  Fill(dark, Solid(Rgba{0.1f, 0.05f, 0.0f, 1}));
}

void Canvas::InnerShadow(const Mask& m, float dx, float dy, float blur, float opacity) {
  Mask outside = m.Inverted().Shifted(dx, dy);
  // Outside the canvas counts as outside the shape, so the shifted-in border is dark too.
  for (int y = 0; y < m_h; ++y)
    for (int x = 0; x < m_w; ++x) {
      int sx = int(std::floor(x - dx)), sy = int(std::floor(y - dy));
      if (sx < 0 || sy < 0 || sx >= m_w || sy >= m_h) outside.Ref(x, y) = 1.0f;
    }
  // Clipping the blurred outside to m leaves darkness only inside, deepest along the edges the
  // outside is shifted across, left and top for positive dx and dy.
  Fill(outside.Blurred(blur).Times(m), Solid(Rgba{0.08f, 0.04f, 0.0f, 1}), opacity);
}

void Canvas::Blit(const Canvas& src, int ox, int oy) {
  for (int y = 0; y < src.m_h; ++y)
    for (int x = 0; x < src.m_w; ++x) {
      int tx = ox + x, ty = oy + y;
      if (tx < 0 || ty < 0 || tx >= m_w || ty >= m_h) continue;
      const float* s = &src.m_p[(size_t(y) * src.m_w + x) * 4];
      float* d = &m_p[(size_t(ty) * m_w + tx) * 4];
      // Premultiplied source-over: every channel, alpha included, is source plus destination times
      // 1 - source alpha.
      for (int k = 0; k < 4; ++k) d[k] = s[k] + d[k] * (1 - s[3]);
    }
}

void Canvas::MultiplyAlpha(float k) {
  // Scaling colour and alpha together fades premultiplied pixels without changing their hue.
  for (float& v : m_p) v *= k;
}

void Canvas::Desaturate(float t) {
  for (size_t i = 0; i < m_p.size(); i += 4) {
    float l = 0.3f * m_p[i] + 0.59f * m_p[i + 1] + 0.11f * m_p[i + 2];
    for (int k = 0; k < 3; ++k) m_p[i + k] += (l - m_p[i + k]) * t;
  }
}

void Canvas::Adjust(float brightness) {
  for (size_t i = 0; i < m_p.size(); i += 4)
    for (int k = 0; k < 3; ++k) {
      float& v = m_p[i + k];
      // Brightening moves towards alpha, which is white in premultiplied form. Example: brightness
      // 0.5 on colour 0.2 with alpha 0.8 gives 0.5.
      v = brightness > 0 ? v + (m_p[i + 3] - v) * brightness : v * (1 + brightness);
    }
}

Rgba Canvas::Get(int x, int y) const {
  // No bounds check: x and y must lie inside the canvas.
  const float* p = &m_p[(size_t(y) * m_w + x) * 4];
  if (p[3] <= 0) return Rgba{0, 0, 0, 0};
  return Rgba{p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Canvas::Set(int x, int y, const Rgba& c) {
  float* p = &m_p[(size_t(y) * m_w + x) * 4];
  // Replaces the pixel without blending.
  p[0] = c.r * c.a;
  p[1] = c.g * c.a;
  p[2] = c.b * c.a;
  p[3] = c.a;
}

std::vector<unsigned char> Canvas::Rgba8() const {
  size_t n = size_t(m_w) * m_h;
  std::vector<float> rgb(n * 3, 0.0f);
  std::vector<unsigned char> known(n, 0);
  std::vector<unsigned char> out(n * 4);
  for (size_t i = 0; i < n; ++i) {
    float a = m_p[i * 4 + 3];
    // A pixel is known only if its 8-bit alpha is non-zero, so alpha below about 0.002 counts as
    // clear.
    out[i * 4 + 3] = (unsigned char)std::lround(Clamp01(a) * 255.0f);
    if (out[i * 4 + 3] > 0) {
      for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = Clamp01(m_p[i * 4 + k] / a);
      known[i] = 1;
    }
  }
  // Bleed colour outwards into clear texels, a ring per pass, so bilinear filtering keeps edge colours.
  for (int pass = 0; pass < 16; ++pass) {
    // Each pass reads known but writes next, so one pass grows exactly one ring whatever the scan
    // order.
    std::vector<unsigned char> next = known;
    bool grew = false;
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w; ++x) {
        size_t i = size_t(y) * m_w + x;
        if (known[i]) continue;
        float sum[3] = {0, 0, 0};
        int cnt = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= m_w || ny >= m_h) continue;
            size_t j = size_t(ny) * m_w + nx;
            if (!known[j]) continue;
            for (int k = 0; k < 3; ++k) sum[k] += rgb[j * 3 + k];
            ++cnt;
          }
        if (cnt) {
          // A clear texel takes the mean of its known neighbours among the eight around it.
          for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = sum[k] / cnt;
          next[i] = 1;
          grew = true;
        }
      }
    known.swap(next);
    if (!grew) break;
  }
  for (size_t i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k)
      out[i * 4 + k] = (unsigned char)std::lround((known[i] ? rgb[i * 3 + k] : 1.0f) * 255.0f);
  return out;
}

bool Canvas::SavePng(const std::string& path) const {
  IMAGE img;
  img.w = m_w;
  img.h = m_h;
  img.rgba = Rgba8();
  return WriteFileBytes(path, EncodePng(img));  // PNG whatever the name says: a ".jpg" tile stays lossless
}

Canvas Strip(int frames, int frameW, int frameH, const std::function<void(Canvas&, int)>& draw) {
  // Each frame draws on its own clear canvas and is composited at x = k·frameW, so a frame cannot
  // draw into its neighbours.
  Canvas strip(frames * frameW, frameH);
  for (int k = 0; k < frames; ++k) {
    Canvas frame(frameW, frameH);
    draw(frame, k);
    strip.Blit(frame, k * frameW, 0);
  }
  return strip;
}

// ---------------------------------------------------------------- noise

float Hash01(int x, int y, int seed) {
  // Multiplies and xor-shifts in unsigned arithmetic, where overflow wraps; the low 24 bits become
  // a value in 0..1 inclusive.
  unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + unsigned(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / float(0xFFFFFF);
}

float PeriodicNoise(float x, float y, int period, int seed, int periodY) {
  if (periodY <= 0) periodY = period;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - x0, fy = y - y0;
  // A true modulo makes negative coordinates repeat too: -1 with period 4 gives 3.
  auto wx = [period](int v) { return ((v % period) + period) % period; };
  auto wy = [periodY](int v) { return ((v % periodY) + periodY) % periodY; };
  // The smoothstep fade gives zero slope at lattice points.
  auto s = [](float t) { return t * t * (3 - 2 * t); };
  float a = Hash01(wx(x0), wy(y0), seed), b = Hash01(wx(x0 + 1), wy(y0), seed);
  float c = Hash01(wx(x0), wy(y0 + 1), seed), d = Hash01(wx(x0 + 1), wy(y0 + 1), seed);
  float u = s(fx), v = s(fy);
  return (a * (1 - u) + b * u) * (1 - v) + (c * (1 - u) + d * u) * v;
}

float PeriodicFbm(float x, float y, int period, int octaves, int seed, int periodY) {
  if (periodY <= 0) periodY = period;
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Coordinates and periods double together, so every octave repeats over the same input
    // distance: period 16 at x/4 repeats every 64 px.
    sum += amp * PeriodicNoise(x, y, period, seed + o * 101, periodY);
    norm += amp;
    x *= 2;
    y *= 2;
    period *= 2;
    periodY *= 2;
    amp *= 0.5f;
  }
  // Dividing by the summed amplitudes keeps the result in 0..1; octaves must be at least 1 or norm
  // stays 0.
  return sum / norm;
}

}  // namespace art
