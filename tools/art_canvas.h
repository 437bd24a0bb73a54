#pragma once
// A small anti-aliased 2D drawing toolkit for the generated interface art.
// Shapes are signed distance functions (negative inside, in pixels), turned into coverage masks with a
// one-pixel soft edge; masks are blurred, shifted and combined, then composited onto the canvas with a
// paint (a colour as a function of position). The canvas keeps premultiplied colour and writes straight
// alpha, with colour bled into the transparent texels so filtered edges never turn dark.
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;  // straight alpha, 0..1
};

Rgba Hex(unsigned rgb, float a = 1.0f);           // 0xRRGGBB
Rgba Mix(const Rgba& x, const Rgba& y, float t);  // t = 0 gives x
Rgba Lighten(const Rgba& c, float t);             // towards white
Rgba Darken(const Rgba& c, float t);              // towards black
Rgba Desaturate(const Rgba& c, float t);          // towards its own grey
Rgba WithAlpha(const Rgba& c, float a);

using Sdf = std::function<float(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

// Shapes. Pixel centres are at integer + 0.5.
Sdf RoundRect(float x0, float y0, float x1, float y1, float radius);
Sdf Circle(float cx, float cy, float r);
Sdf Ellipse(float cx, float cy, float rx, float ry);
Sdf Ring(float cx, float cy, float r, float halfWidth);
Sdf Capsule(float ax, float ay, float bx, float by, float r);  // a thick line with round ends
Sdf Polygon(std::vector<float> xy);                            // x0,y0,x1,y1,... any winding
Sdf Star(float cx, float cy, float outer, float inner, int points, float turn = 0.0f);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Grow(Sdf a, float by);  // positive grows the shape

// Paints.
Paint Solid(const Rgba& c);
Paint Linear(float x0, float y0, float x1, float y1, std::vector<std::pair<float, Rgba>> stops);
Paint Vertical(float y0, float y1, const Rgba& top, const Rgba& bottom);
Paint Radial(float cx, float cy, float r, const Rgba& inner, const Rgba& outer);

// A coverage buffer the size of its canvas.
class Mask {
 public:
  Mask(int w, int h);
  int Width() const { return m_w; }
  int Height() const { return m_h; }
  float At(int x, int y) const;  // 0 outside
  float& Ref(int x, int y) { return m_a[y * m_w + x]; }
  Mask Blurred(float radius) const;        // three box passes, close to a gaussian
  Mask Shifted(float dx, float dy) const;  // bilinear
  Mask Inverted() const;
  Mask Times(const Mask& o) const;
  Mask Minus(const Mask& o) const;
  Mask Plus(const Mask& o) const;
  Mask Scaled(float k) const;

 private:
  int m_w, m_h;
  std::vector<float> m_a;
};

enum class Align { Left, Center, Right };

struct Font {
  std::string file;  // a file under the DejaVu folder, e.g. "DejaVuSans-Bold.ttf"
  float px = 16;     // pixel size
};
Font SansBold(float px);
Font Sans(float px);
Font SerifBold(float px);
Font CondensedBold(float px);

// How many font files this thread could not open (their texts come out empty).
int MissingFonts();

// Ink box of a text at the origin (baseline y = 0): x0, y0, x1, y1.
void MeasureText(const std::string& utf8, const Font& font, float box[4]);

class Canvas {
 public:
  Canvas(int w, int h);
  int Width() const { return m_w; }
  int Height() const { return m_h; }

  Mask Shape(const Sdf& sdf) const;
  // Text whose ink box is centred on (x, y), or, with atBaseline, whose baseline starts/centres/ends at (x, y).
  Mask Text(const std::string& utf8, const Font& font, float x, float y, Align align = Align::Center,
            bool atBaseline = false) const;
  // A text shrunk until its ink fits maxWidth.
  Mask TextFit(const std::string& utf8, Font font, float x, float y, float maxWidth) const;

  void Fill(const Mask& m, const Paint& p, float opacity = 1.0f);
  void Fill(const Sdf& s, const Paint& p, float opacity = 1.0f) { Fill(Shape(s), p, opacity); }
  void Shadow(const Mask& m, float dx, float dy, float blur, float opacity, const Rgba& c = Rgba{0, 0, 0, 1});
  void Glow(const Mask& m, float blur, const Rgba& c, float opacity) { Shadow(m, 0, 0, blur, opacity, c); }
  // Light from the top-left: the rim facing it brightens, the far rim darkens.
  void Bevel(const Mask& m, float width, float strength);
  // A dark gradient inside the shape, along its edge.
  void InnerShadow(const Mask& m, float dx, float dy, float blur, float opacity);
  void Blit(const Canvas& src, int x, int y);  // source-over
  void MultiplyAlpha(float k);
  void Desaturate(float t);
  void Adjust(float brightness);  // > 0 towards white, < 0 towards black, colour only

  Rgba Get(int x, int y) const;  // straight alpha
  void Set(int x, int y, const Rgba& c);

  // Files are written whole: the folders are made as needed.
  bool SavePng(const std::string& path) const;
  std::vector<unsigned char> Rgba8() const;  // straight, colour bled into clear texels

 private:
  int m_w, m_h;
  std::vector<float> m_p;  // premultiplied r, g, b, a
};

// Four equal frames side by side: frame k is drawn by draw(canvas, k) on its own canvas.
Canvas Strip(int frames, int frameW, int frameH, const std::function<void(Canvas&, int)>& draw);

// Deterministic noise for textures: a hash and a periodic value noise (period in lattice cells).
float Hash01(int x, int y, int seed);
// periodY 0 means the same period as x.
float PeriodicNoise(float x, float y, int period, int seed, int periodY = 0);
float PeriodicFbm(float x, float y, int period, int octaves, int seed, int periodY = 0);

}  // namespace art
