#pragma once
// Drawing helpers for the procedural puzzle pictures: a float RGB canvas, a seeded random source,
// value-noise fBm and colour ramps. Everything is a pure function of its seed, so a picture comes out
// the same on every run.
#include <cstdint>
#include <vector>

#include "tools/image_io.h"

struct RGB {
  float r = 0, g = 0, b = 0;  // 0..1
};

RGB Rgb(uint32_t hex);  // 0xRRGGBB
RGB Lerp(const RGB& a, const RGB& b, float t);
RGB Scale(const RGB& a, float k);
RGB Add(const RGB& a, const RGB& b);
RGB Hsv(float h, float s, float v);  // h in turns (0..1, wraps)

// A ramp of colours at positions 0..1 (positions ascending), read with linear blending.
struct RAMP {
  std::vector<std::pair<float, RGB>> stops;
  RGB At(float t) const;
};

class PICTURE_CANVAS {
 public:
  PICTURE_CANVAS(int w, int h, RGB fill = RGB());
  int W() const { return m_w; }
  int H() const { return m_h; }
  RGB Get(int x, int y) const { return m_px[static_cast<size_t>(y) * m_w + x]; }
  void Set(int x, int y, const RGB& c) { m_px[static_cast<size_t>(y) * m_w + x] = c; }
  void Blend(int x, int y, const RGB& c, float a);  // a clamped to 0..1; outside points ignored
  // A filled disc with a one-pixel soft edge.
  void Disc(float cx, float cy, float r, const RGB& c, float alpha = 1.f);
  // A ring of the given radius and half width, with soft edges.
  void Ring(float cx, float cy, float r, float halfWidth, const RGB& c, float alpha = 1.f);
  // An opaque IMAGE with a little dither so gradients do not band.
  IMAGE ToImage(uint32_t seed) const;

 private:
  int m_w, m_h;
  std::vector<RGB> m_px;
};

// Small fast generator (PCG-like); the same seed gives the same sequence everywhere.
class PICTURE_RANDOM {
 public:
  explicit PICTURE_RANDOM(uint64_t seed);
  uint32_t Next();
  float Unit();                     // [0, 1)
  float Range(float lo, float hi);  // [lo, hi)
  int Int(int lo, int hi);          // [lo, hi]
 private:
  uint64_t m_state;
};

// Smooth value noise in about [0, 1]; Fbm sums octaves of it (gain 0.5, lacunarity 2).
float ValueNoise(float x, float y, uint32_t seed);
float Fbm(float x, float y, uint32_t seed, int octaves);
// Ridged variant (sharp crests), for rock and nebula filaments.
float RidgedFbm(float x, float y, uint32_t seed, int octaves);
float Smoothstep(float e0, float e1, float x);
