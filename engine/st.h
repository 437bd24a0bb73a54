#pragma once
// The roots every screen, widget and board object derives from, and the small value types they share.
// There is no scene graph: a parent holds its children as members and calls their Update and Draw itself.
#include <cstdint>

namespace JST {

struct VEC2 {
  float x = 0.0f, y = 0.0f;

  VEC2() = default;
  VEC2(float x_, float y_) : x(x_), y(y_) {}
  explicit VEC2(float both) : x(both), y(both) {}

  VEC2& operator/=(float d) {
    x /= d;
    y /= d;
    return *this;
  }
  VEC2 operator/(float d) const { return VEC2(x / d, y / d); }
  VEC2& operator-=(const VEC2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  VEC2 operator-(const VEC2& o) const { return VEC2(x - o.x, y - o.y); }
};

struct VEC2I {
  int x = 0, y = 0;

  VEC2I() = default;
  VEC2I(int x_, int y_) : x(x_), y(y_) {}
  bool operator==(const VEC2I& o) const { return x == o.x && y == o.y; }
  bool operator!=(const VEC2I& o) const { return !(*this == o); }
};

// What an Update reports where its owner compares it; 0 is always nothing to report.
enum RESULT : int {
  RESULT_NONE = 0,
  RESULT_CLICKED = 1,   // a widget: clicked, toggled, or its value moved
  RESULT_ACCEPTED = 1,  // a screen or dialog: OK, yes
  RESULT_CLOSED = -1,   // a screen or dialog: closed, cancelled, no; a board effect: over
};

// Root of screens and scene objects. Objects are deleted through this base, hence the virtual destructor.
class ST {
 public:
  virtual ~ST() = default;
  virtual int Update(int code, float step) = 0;
  virtual int Draw(int code) = 0;
  // True while something it shows moves or fades on its own, without any input: an idle game otherwise rests
  // and draws nothing. Whatever animates overrides it; its owner asks it. What changes only now and then at a
  // known time (a caret's blink, a countdown's next number) asks the loop for that pass instead
  // (JIN::ST_GAME::RequestFrameAfter), so that the loop sleeps in between.
  virtual bool IsAnimating() const { return false; }
};

// A scene object with a placement. Derived classes set position, angle and scale themselves.
class STO : public ST {
 public:
  int Update(int, float) override { return 0; }
  int Draw(int) override { return 0; }
  virtual int Query(int) { return 0; }
  virtual void SetScale(float x, float y) {
    scale.x = x;
    scale.y = y;
  }

  int tag = 0;
  VEC2 pos;
  float angle = 0.0f;  // radians, positive turns clockwise on screen
  VEC2 scale{1.0f, 1.0f};
};

// Root of the board's short-lived effects: Update returns 0 while running and -1 when finished.
class STE {
 public:
  virtual ~STE() = default;
  virtual int64_t Update() { return 0; }
  virtual void Draw() {}

  int tag = 0;
  VEC2 pos;
};

}  // namespace JST

namespace JIN {

// A colour as four floats from 0 to 1.
struct JCOLOR {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

  JCOLOR() = default;
  JCOLOR(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  explicit JCOLOR(uint32_t argb)
      : r(((argb >> 16) & 0xFF) * 0.003921569f),
        g(((argb >> 8) & 0xFF) * 0.003921569f),
        b((argb & 0xFF) * 0.003921569f),
        a(((argb >> 24) & 0xFF) * 0.003921569f) {}

  // True when any of r, g, b is above 0; alpha is not looked at.
  bool HasColor() const { return r > 0.0f || g > 0.0f || b > 0.0f; }

  // Back to a packed ARGB word; each channel is clamped to 0..1 and truncated.
  uint32_t ToARGB() const {
    auto byte = [](float v) -> uint32_t {
      if (!(v > 0.0f)) return 0;
      if (v >= 1.0f) return 255;
      return static_cast<uint32_t>(v * 255.0f);
    };
    return (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
  }
};

}  // namespace JIN
