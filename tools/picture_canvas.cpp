/*
 * Supplies the float-colour drawing primitives and deterministic randomness the procedural
 * pictures use. Shapes blend into a row-major float canvas with soft, coverage-based edges, and
 * ToImage quantises it to bytes with seeded dither. PICTURE_RANDOM and the hash-based noise take
 * all their variation from explicit seeds, so the same seeds give the same pixels.
 */
#include "tools/picture_canvas.h"

#include <algorithm>
#include <cmath>

RGB Rgb(uint32_t hex) { return {((hex >> 16) & 0xFF) / 255.f, ((hex >> 8) & 0xFF) / 255.f, (hex & 0xFF) / 255.f}; }
RGB Lerp(const RGB& a, const RGB& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
RGB Scale(const RGB& a, float k) { return {a.r * k, a.g * k, a.b * k}; }
RGB Add(const RGB& a, const RGB& b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

// Example: h = -0.25 wraps to 0.75, f = 4.5 picks sector 4 with fr = 0.5, so s = v = 1 gives (0.5,
// 0, 1). The % 6 covers h rounding up to exactly 1.
RGB Hsv(float h, float s, float v) {
  h = h - std::floor(h);
  float f = h * 6.f;
  int i = static_cast<int>(f) % 6;
  float fr = f - std::floor(f);
  float p = v * (1 - s), q = v * (1 - s * fr), t = v * (1 - s * (1 - fr));
  switch (i) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

// Positions before the first stop or after the last take the end colours; with stops (0, black)
// and (1, white), t = 0.25 gives a quarter grey. Two stops at one position give the earlier colour
// instead of dividing by zero.
RGB RAMP::At(float t) const {
  if (stops.empty()) return {};
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].first) {
      float span = stops[i].first - stops[i - 1].first;
      return Lerp(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 0.f);
    }
  return stops.back().second;
}

PICTURE_CANVAS::PICTURE_CANVAS(int w, int h, RGB fill) : m_w(w), m_h(h), m_px(static_cast<size_t>(w) * h, fill) {}

void PICTURE_CANVAS::Blend(int x, int y, const RGB& c, float a) {
  if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
  a = std::clamp(a, 0.f, 1.f);
  RGB& p = m_px[static_cast<size_t>(y) * m_w + x];
  p = Lerp(p, c, a);
}

// Coverage is measured from each pixel's centre: with r = 10 a centre at distance 9.5 is fully
// covered, one at 10 half, one at 10.5 not at all; the box is padded a pixel for that fringe.
void PICTURE_CANVAS::Disc(float cx, float cy, float r, const RGB& c, float alpha) {
  int x0 = static_cast<int>(std::floor(cx - r - 1)), x1 = static_cast<int>(std::ceil(cx + r + 1));
  int y0 = static_cast<int>(std::floor(cy - r - 1)), y1 = static_cast<int>(std::ceil(cy + r + 1));
  for (int y = std::max(0, y0); y <= std::min(m_h - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(m_w - 1, x1); ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      float cover = std::clamp(r - d + 0.5f, 0.f, 1.f);
      if (cover > 0) Blend(x, y, c, cover * alpha);
    }
}

void PICTURE_CANVAS::Ring(float cx, float cy, float r, float halfWidth, const RGB& c, float alpha) {
  float outer = r + halfWidth + 1;
  int x0 = static_cast<int>(std::floor(cx - outer)), x1 = static_cast<int>(std::ceil(cx + outer));
  int y0 = static_cast<int>(std::floor(cy - outer)), y1 = static_cast<int>(std::ceil(cy + outer));
  for (int y = std::max(0, y0); y <= std::min(m_h - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(m_w - 1, x1); ++x) {
      float d = std::fabs(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r);
      float cover = std::clamp(halfWidth - d + 0.5f, 0.f, 1.f);
      if (cover > 0) Blend(x, y, c, cover * alpha);
    }
}

IMAGE PICTURE_CANVAS::ToImage(uint32_t seed) const {
  IMAGE img(m_w, m_h, 0x000000FFu);
  PICTURE_RANDOM rnd(seed);
  for (int y = 0; y < m_h; ++y)
    for (int x = 0; x < m_w; ++x) {
      const RGB& c = m_px[static_cast<size_t>(y) * m_w + x];
      // One draw per pixel, shared by all three channels, shifts brightness by under half a level
      // without tinting; the fixed row-major order repeats the pattern for a given seed.
      float d = rnd.Unit() - 0.5f;
      uint8_t* p = img.At(x, y);
      p[0] = static_cast<uint8_t>(std::clamp(c.r * 255.f + d, 0.f, 255.f));
      p[1] = static_cast<uint8_t>(std::clamp(c.g * 255.f + d, 0.f, 255.f));
      p[2] = static_cast<uint8_t>(std::clamp(c.b * 255.f + d, 0.f, 255.f));
    }
  return img;
}

PICTURE_RANDOM::PICTURE_RANDOM(uint64_t seed) : m_state(seed * 6364136223846793005ull + 1442695040888963407ull) {
  Next();
}

uint32_t PICTURE_RANDOM::Next() {
  uint64_t old = m_state;
  m_state = old * 6364136223846793005ull + 1442695040888963407ull;
  // Output comes from the old state: a xorshift of high bits, rotated by the top five bits;
  // masking with 31 keeps the left shift defined when the rotation is zero.
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

// The top 24 bits over 2^24 are exact in a float, so the result never rounds up to 1.
float PICTURE_RANDOM::Unit() { return (Next() >> 8) * (1.0f / 16777216.0f); }
float PICTURE_RANDOM::Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
int PICTURE_RANDOM::Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

namespace {
float Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / 16777215.0f;
}
float Fade(float t) { return t * t * (3 - 2 * t); }
}  // namespace

float ValueNoise(float x, float y, uint32_t seed) {
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float fx = Fade(x - xi), fy = Fade(y - yi);
  float a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
  float c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
  // Bilinear blend of the four lattice hashes with faded weights, so the result stays between the
  // smallest and largest corner, within [0, 1].
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float Fbm(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 1013u);
    norm += amp;
    // Each octave is turned a little so the grid of the noise never lines up.
    float nx = x * 1.6f - y * 1.2f, ny = x * 1.2f + y * 1.6f;
    x = nx + 17.3f;
    y = ny + 5.1f;
    amp *= 0.5f;
  }
  // Dividing by the summed amplitudes keeps the result in the range of a single octave.
  return sum / norm;
}

float RidgedFbm(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    // Folding at 0.5 puts the crest where the noise crosses its middle: 0.5 gives 1, while 0 or 1
    // gives 0, and squaring narrows the crest.
    float n = 1.f - std::fabs(ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 7919u) * 2.f - 1.f);
    sum += amp * n * n;
    norm += amp;
    // This matrix scales by 2, since 1.6² + 1.2² = 4, and turns by about 37 degrees.
    float nx = x * 1.6f - y * 1.2f, ny = x * 1.2f + y * 1.6f;
    x = nx + 3.7f;
    y = ny + 11.9f;
    amp *= 0.5f;
  }
  return sum / norm;
}

float Smoothstep(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}
