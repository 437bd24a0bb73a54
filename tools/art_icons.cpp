/*
 * Defines the vector shapes used for icons and help pictures as signed-distance callables (Sdf).
 * These are negative inside, so Grow with a negative amount shrinks a shape. Each icon builds a
 * new Sdf closure from Circle, RoundRect, Capsule, Polygon and Ring, combined with Union and
 * Subtract; nothing is drawn until a canvas evaluates the result. Frame maps icon coordinates, in
 * which the square runs from -0.5 to 0.5, onto pixels. Rotated and RotBox turn shapes by rotating
 * the sample point the other way.
 */
#include "tools/art_icons.h"

#include <cmath>

namespace art {

namespace {

const float kPi = 3.14159265f;

// Shapes below are written in units of the icon square: (u, v) in -0.5..0.5, scaled by s.
struct Frame {
  // Centre and edge length in pixels; every u, v and radius is multiplied by s.
  float cx, cy, s;
  float X(float u) const { return cx + u * s; }
  float Y(float v) const { return cy + v * s; }
  Sdf Box(float u0, float v0, float u1, float v1, float r = 0.0f) const {
    return RoundRect(X(u0), Y(v0), X(u1), Y(v1), r * s);
  }
  Sdf Disc(float u, float v, float r) const { return Circle(X(u), Y(v), r * s); }
  Sdf Line(float u0, float v0, float u1, float v1, float r) const { return Capsule(X(u0), Y(v0), X(u1), Y(v1), r * s); }
  // The list is taken by value and converted in place as (u, v) pairs.
  Sdf Poly(std::vector<float> uv) const {
    for (size_t i = 0; i < uv.size(); i += 2) {
      uv[i] = X(uv[i]);
      uv[i + 1] = Y(uv[i + 1]);
    }
    return Polygon(std::move(uv));
  }
};

}  // namespace

// Rotates the shape by angle about (cx, cy) by turning each sample point by -angle; a rigid
// rotation keeps the distances exact.
Sdf Rotated(Sdf shape, float cx, float cy, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  return [=](float x, float y) {
    float dx = x - cx, dy = y - cy;
    return shape(cx + dx * c + dy * s, cy - dx * s + dy * c);
  };
}

// The box is built around the origin and sampled in its own rotated coordinates, with the move to
// (cx, cy) folded in.
Sdf RotBox(float cx, float cy, float hw, float hh, float angle, float radius) {
  Sdf box = RoundRect(-hw, -hh, hw, hh, radius);
  float c = std::cos(angle), s = std::sin(angle);
  return [=](float x, float y) {
    float dx = x - cx, dy = y - cy;
    return box(dx * c + dy * s, -dx * s + dy * c);
  };
}

Sdf GearIcon(float cx, float cy, float s, int teeth) {
  Sdf g = Circle(cx, cy, 0.34f * s);
  for (int i = 0; i < teeth; ++i) {
    float a = 2 * kPi * i / teeth;
    // Tooth centres lie at 0.4s and reach 0.3s–0.5s along the radius, so they overlap the 0.34s
    // disc with no seam.
    g = Union(g, RotBox(cx + 0.4f * s * std::cos(a), cy + 0.4f * s * std::sin(a), 0.1f * s, 0.075f * s, a, 0.02f * s));
  }
  return Subtract(g, Circle(cx, cy, 0.14f * s));
}

Sdf MagnifierIcon(float cx, float cy, float s) {
  Frame f{cx, cy, s};
  // The lens sits up and to the left of centre, and the handle runs down-right from it.
  return Union(Ring(f.X(-0.1f), f.Y(-0.1f), 0.26f * s, 0.075f * s), f.Line(0.12f, 0.12f, 0.38f, 0.38f, 0.09f));
}

Sdf PodiumIcon(float cx, float cy, float s) {
  Frame f{cx, cy, s};
  // Three steps: the tallest in the middle, then the left one, then the lowest on the right; the
  // star floats above the middle step.
  Sdf p = Union(f.Box(-0.15f, -0.12f, 0.15f, 0.42f, 0.03f), f.Box(-0.47f, 0.06f, -0.18f, 0.42f, 0.03f));
  p = Union(p, f.Box(0.18f, 0.18f, 0.47f, 0.42f, 0.03f));
  return Union(p, Star(f.X(0), f.Y(-0.34f), 0.14f * s, 0.06f * s, 5));
}

Sdf ListIcon(float cx, float cy, float s) {
  Frame f{cx, cy, s};
  Sdf l = f.Disc(-0.36f, -0.3f, 0.075f);
  for (int i = 0; i < 3; ++i) {
    float v = -0.3f + 0.3f * i;
    // The first dot was made before the loop, so i = 0 adds only its line.
    if (i) l = Union(l, f.Disc(-0.36f, v, 0.075f));
    l = Union(l, f.Line(-0.16f, v, 0.42f, v, 0.06f));
  }
  return l;
}

Sdf ExitDoorIcon(float cx, float cy, float s) {
  Frame f{cx, cy, s};
  // The cut-out runs to the bottom edge, so the frame loses its lower bar and stands open like a
  // doorway.
  Sdf frame = Subtract(f.Box(-0.44f, -0.44f, 0.14f, 0.44f, 0.04f), f.Box(-0.33f, -0.33f, 0.03f, 0.44f));
  frame = Subtract(frame, f.Box(0.0f, -0.12f, 0.2f, 0.12f));  // the way out
  Sdf door = f.Poly({-0.33f, -0.33f, -0.08f, -0.22f, -0.08f, 0.44f, -0.33f, 0.44f});
  return Union(Union(frame, door), ArrowIcon(f.X(-0.02f), f.Y(0), f.X(0.48f), f.Y(0), 0.1f * s));
}

Sdf CupIcon(float cx, float cy, float s) {
  Frame f{cx, cy, s};
  Sdf bowl = Grow(f.Poly({-0.27f, -0.4f, 0.27f, -0.4f, 0.17f, 0.0f, -0.17f, 0.0f}), 0.04f * s);
  Sdf handles =
      Union(Ring(f.X(-0.3f), f.Y(-0.22f), 0.12f * s, 0.04f * s), Ring(f.X(0.3f), f.Y(-0.22f), 0.12f * s, 0.04f * s));
  Sdf c = Union(bowl, handles);
  c = Union(c, f.Box(-0.06f, -0.02f, 0.06f, 0.24f));
  return Union(c, f.Box(-0.24f, 0.24f, 0.24f, 0.4f, 0.04f));
}

Sdf PictureIcon(float cx, float cy, float s) {
  Frame f{cx, cy, s};
  Sdf frame = Subtract(f.Box(-0.46f, -0.36f, 0.46f, 0.36f, 0.05f), f.Box(-0.36f, -0.26f, 0.36f, 0.26f));
  Sdf hills = f.Poly({-0.36f, 0.26f, -0.12f, -0.06f, 0.02f, 0.1f, 0.16f, -0.12f, 0.36f, 0.16f, 0.36f, 0.26f});
  return Union(Union(frame, hills), f.Disc(-0.17f, -0.11f, 0.07f));
}

Sdf GhostIcon(float cx, float cy, float s) {
  Frame f{cx, cy, s};
  Sdf g = Union(f.Disc(0, -0.1f, 0.33f), f.Box(-0.33f, -0.1f, 0.33f, 0.4f));
  // Three discs centred below the body's bottom edge bite a scalloped hem.
  for (int i = 0; i < 3; ++i) g = Subtract(g, f.Disc(-0.22f + 0.22f * i, 0.46f, 0.09f));
  g = Subtract(g, f.Disc(-0.12f, -0.12f, 0.075f));
  return Subtract(g, f.Disc(0.12f, -0.12f, 0.075f));
}

Sdf DashedSquareIcon(float cx, float cy, float s) {
  Sdf square = RoundRect(cx - 0.38f * s, cy - 0.38f * s, cx + 0.38f * s, cy + 0.38f * s, 0.04f * s);
  float half = 0.055f * s, period = 0.19f * s;
  return [=](float x, float y) {
    float band = std::fabs(square(x, y)) - half;
    float dx = x - cx, dy = y - cy;
    // The stroke on the left and right sides runs vertically, so dy measures the position along
    // them; on the top and bottom sides it is dx.
    float t = std::fabs(dx) > std::fabs(dy) ? dy : dx;  // position along the nearer side
    // Adding 100 periods keeps fmod's argument positive for points near the icon; ph is the offset
    // from the nearest dash centre.
    float ph = std::fmod(t + 100 * period + period / 2, period) - period / 2;
    // Dashes cover ±0.3 of a period around each centre: for s = 100 the period is 19 px, so each
    // dash is about 11.4 px long.
    float gap = std::fabs(ph) - period * 0.3f;
    // The maximum keeps only points that are both on the stroke and inside a dash.
    return std::max(band, gap);
  };
}

Sdf BulbIcon(float cx, float cy, float s) {
  Frame f{cx, cy, s};
  Sdf b = Union(f.Disc(0, -0.13f, 0.3f), f.Poly({-0.17f, 0.02f, 0.17f, 0.02f, 0.12f, 0.2f, -0.12f, 0.2f}));
  b = Union(b, f.Box(-0.13f, 0.22f, 0.13f, 0.3f, 0.03f));
  b = Union(b, f.Box(-0.11f, 0.33f, 0.11f, 0.4f, 0.03f));
  return Union(b, f.Box(-0.06f, 0.4f, 0.06f, 0.46f, 0.03f));
}

Sdf PocketIcon(float cx, float cy, float s) {
  // A patch pocket: straight hem at the top, pointed bottom, a stitched seam inside its edge.
  Frame f{cx, cy, s};
  Sdf body = Grow(f.Poly({-0.36f, -0.38f, 0.36f, -0.38f, 0.36f, 0.18f, 0.0f, 0.4f, -0.36f, 0.18f}), 0.06f * s);
  Sdf p = Subtract(body, f.Line(-0.5f, -0.2f, 0.5f, -0.2f, 0.025f));  // the hem's fold
  const float seam[] = {-0.26f, -0.1f, -0.26f, 0.13f, 0.0f, 0.29f, 0.26f, 0.13f, 0.26f, -0.1f};
  for (int k = 0; k < 4; ++k) {
    float u0 = seam[2 * k], v0 = seam[2 * k + 1], u1 = seam[2 * k + 2], v1 = seam[2 * k + 3];
    for (int d = 0; d < 3; ++d) {  // three stitches per side
      // Each stitch covers about 0.07 to 0.25 of its third of a side, leaving gaps between
      // stitches.
      float a = (d + 0.2f) / 3, b = (d + 0.75f) / 3;
      p = Subtract(p, f.Line(u0 + (u1 - u0) * a, v0 + (v1 - v0) * a, u0 + (u1 - u0) * b, v0 + (v1 - v0) * b, 0.022f));
    }
  }
  return p;
}

Sdf BinIcon(float cx, float cy, float s) {
  Frame f{cx, cy, s};
  Sdf b = Union(f.Box(-0.38f, -0.36f, 0.38f, -0.26f, 0.03f), f.Box(-0.11f, -0.45f, 0.11f, -0.33f, 0.03f));
  Sdf body = f.Poly({-0.3f, -0.2f, 0.3f, -0.2f, 0.24f, 0.45f, -0.24f, 0.45f});
  // Each slat narrows its x offset from 0.12 to 0.1 going down, so the three lean slightly toward
  // the centre.
  for (int i = -1; i <= 1; ++i) body = Subtract(body, f.Line(0.12f * i, -0.1f, 0.1f * i, 0.34f, 0.03f));
  return Union(b, body);
}

Sdf PuzzlePieceIcon(float cx, float cy, float s) {
  Frame f{cx, cy, s};
  Sdf p = Union(f.Box(-0.3f, -0.26f, 0.3f, 0.34f, 0.03f), f.Disc(0, -0.34f, 0.12f));
  p = Union(p, f.Disc(0.38f, 0.04f, 0.12f));
  p = Subtract(p, f.Disc(-0.22f, 0.04f, 0.11f));
  return Subtract(p, f.Disc(0, 0.26f, 0.11f));
}

Sdf ArrowIcon(float ax, float ay, float bx, float by, float width) {
  float dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
  // A zero-length arrow becomes a dot, which also avoids dividing by zero below.
  if (len <= 0) return Circle(ax, ay, width / 2);
  float ux = dx / len, uy = dy / len, head = width * 2.2f;
  float hx = bx - ux * head, hy = by - uy * head;
  // The shaft runs half a width into the head so that no gap shows at the joint.
  Sdf shaft = Capsule(ax, ay, hx + ux * width * 0.5f, hy + uy * width * 0.5f, width / 2);
  Sdf tip =
      Polygon({bx, by, hx - uy * head * 0.75f, hy + ux * head * 0.75f, hx + uy * head * 0.75f, hy - ux * head * 0.75f});
  return Union(shaft, tip);
}

Sdf CurvedArrowIcon(float cx, float cy, float r, float from, float to, float width) {
  // headAng is the angle the head spans on the circle; the arc stops 0.8 of it before `to`, so it
  // ends inside the head.
  float headAng = width * 2.2f / r;  // leave room for the head
  float end = to - headAng * 0.8f;
  float ex = cx + r * std::cos(end), ey = cy + r * std::sin(end);
  float sx = cx + r * std::cos(from), sy = cy + r * std::sin(from);
  Sdf arc = [=](float x, float y) {
    float a = std::atan2(y - cy, x - cx);
    while (a < from) a += 2 * kPi;
    if (a <= end) return std::fabs(std::hypot(x - cx, y - cy) - r) - width / 2;
    // Outside the sweep, the distance to the nearer end point gives both ends round caps.
    return std::min(std::hypot(x - ex, y - ey), std::hypot(x - sx, y - sy)) - width / 2;
  };
  float tx = cx + r * std::cos(to), ty = cy + r * std::sin(to);
  // The tangent points toward increasing angle, so the head points along the sweep from `from` to
  // `to`.
  float dirx = -std::sin(to), diry = std::cos(to);  // increasing angle
  float head = width * 2.2f;
  float bx = tx - dirx * head, by = ty - diry * head;
  float nx = std::cos(to), ny = std::sin(to);
  // The tip reaches 0.2 head lengths past the arc's end point, and the base spreads 0.8 head
  // lengths to each side along the radius.
  Sdf tip = Polygon({tx + dirx * head * 0.2f, ty + diry * head * 0.2f, bx + nx * head * 0.8f, by + ny * head * 0.8f,
                     bx - nx * head * 0.8f, by - ny * head * 0.8f});
  return Union(arc, tip);
}

Sdf PlayIcon(float cx, float cy, float s) {
  Frame f{cx, cy, s};
  // Growing the triangle rounds its corners.
  return Grow(f.Poly({-0.22f, -0.34f, 0.38f, 0.0f, -0.22f, 0.34f}), 0.06f * s);
}

}  // namespace art
