#pragma once
// How readable drawn text is: the WCAG 2 contrast ratio between two colours as rendered ((L1 + 0.05) /
// (L2 + 0.05) of their relative luminances, 1 to 21; 4.5 is the least for body text), and the ratio of text on
// its backing in a box of read-back pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace contrast {

// Relative luminance of an RGB colour (the low 24 bits; alpha is not looked at).
inline double Luminance(uint32_t rgb) {
  auto channel = [](uint32_t c) {
    const double s = static_cast<double>(c & 0xFF) / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

inline double Ratio(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TEXT_ON_BACKING {
  uint32_t backing = 0;  // the colour most pixels of the box have
  uint32_t text = 0;     // the pixel that stands out most from it: the core of a glyph
  double ratio = 1.0;
};

// Text on its backing inside the box [x0, x1) x [y0, y1) of pixels (rows of `stride` words, top row first).
inline TEXT_ON_BACKING Measure(const std::vector<uint32_t>& pixels, int stride, int x0, int y0, int x1, int y1) {
  TEXT_ON_BACKING out;
  std::map<uint32_t, int> counts;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ++counts[pixels[static_cast<size_t>(y) * stride + x] & 0xFFFFFF];
  int most = 0;
  for (const auto& [colour, n] : counts)
    if (n > most) {
      most = n;
      out.backing = colour;
    }
  for (const auto& entry : counts) {
    const double r = Ratio(entry.first, out.backing);
    if (r > out.ratio) {
      out.ratio = r;
      out.text = entry.first;
    }
  }
  return out;
}

}  // namespace contrast
