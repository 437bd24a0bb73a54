// The drawn puzzle pictures (also the stand-ins when no photograph package is installed): opaque, and
// with detail everywhere, so that no part of a puzzle is a field of identical pieces.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/drawn_pictures.h"

namespace {

// Share of square blocks in which no colour channel varies by more than a trace.
double FlatShare(const IMAGE& img, int block) {
  int blocks = 0, flat = 0;
  for (int y0 = 0; y0 + block <= img.h; y0 += block)
    for (int x0 = 0; x0 + block <= img.w; x0 += block, ++blocks) {
      double spread = 0;
      for (int c = 0; c < 3; ++c) {
        double s = 0, s2 = 0;
        for (int y = y0; y < y0 + block; ++y)
          for (int x = x0; x < x0 + block; ++x) {
            double v = img.At(x, y)[c];
            s += v;
            s2 += v * v;
          }
        double n = static_cast<double>(block) * block;
        spread = std::max(spread, std::sqrt(std::max(0.0, s2 / n - (s / n) * (s / n))));
      }
      if (spread < 1.5) ++flat;
    }
  return blocks ? static_cast<double>(flat) / blocks : 1.0;
}

TEST(DrawnPictures, EveryKindIsOpaqueAndDetailedEverywhere) {
  const DRAWN_KIND kinds[] = {DRAWN_KIND::Landscape, DRAWN_KIND::Seascape,     DRAWN_KIND::Garden,
                              DRAWN_KIND::Fractal,   DRAWN_KIND::StainedGlass, DRAWN_KIND::Kaleidoscope,
                              DRAWN_KIND::Nebula,    DRAWN_KIND::Planets,      DRAWN_KIND::Circles,
                              DRAWN_KIND::Truchet,   DRAWN_KIND::Quilt};
  for (DRAWN_KIND kind : kinds)
    for (uint32_t seed = 1; seed <= 6; ++seed) {  // every variant a seed selects (odd/even, thirds, sixths)
      SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << " seed " << seed);
      IMAGE img = DrawPicture(kind, 400, 300, seed);  // portrait and landscape share the code
      ASSERT_EQ(img.w, 400);
      ASSERT_EQ(img.h, 300);
      EXPECT_TRUE(img.Opaque());
      EXPECT_LT(FlatShare(img, 25), 0.05);
    }
}

TEST(DrawnPictures, SameSeedSamePictureOtherSeedAnother) {
  IMAGE a = DrawPicture(DRAWN_KIND::Garden, 160, 120, 7), b = DrawPicture(DRAWN_KIND::Garden, 160, 120, 7);
  IMAGE c = DrawPicture(DRAWN_KIND::Garden, 160, 120, 8);
  EXPECT_EQ(a.rgba, b.rgba);
  EXPECT_NE(a.rgba, c.rgba);
}

}  // namespace
