// The drawing toolkit's promises that every generated image relies on.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/art_canvas.h"

namespace {

TEST(ArtCanvas, ClearTexelsCarryTheColourOfTheirNeighbours) {
  // Filtering blends a shape's edge with the clear texels beside it: they must hold the shape's colour,
  // not black, or every sprite edge gets a dark fringe.
  art::Canvas c(32, 32);
  c.Fill(art::Circle(16, 16, 8.25f), art::Solid(art::Hex(0xE03020)));
  std::vector<unsigned char> px = c.Rgba8();
  auto at = [&](int x, int y) { return &px[(size_t(y) * 32 + x) * 4]; };
  EXPECT_EQ(255, at(16, 16)[3]);
  EXPECT_EQ(0, at(16, 28)[3]);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(at(16, 16)[k], at(16, 28)[k], 2) << "channel " << k;
  // The soft edge keeps straight colour too: partly covered texels are not darkened by their coverage.
  EXPECT_GT(at(24, 16)[3], 0);
  EXPECT_LT(at(24, 16)[3], 255);
  EXPECT_NEAR(0xE0, at(24, 16)[0], 2);
}

TEST(ArtCanvas, TextIsDrawnCentredOnItsPoint) {
  art::Canvas c(200, 60);
  art::Mask m = c.Text("Change player", art::SansBold(20), 100, 30);
  double sum = 0, sx = 0, sy = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      sum += m.At(x, y);
      sx += m.At(x, y) * (x + 0.5);
      sy += m.At(x, y) * (y + 0.5);
    }
  ASSERT_GT(sum, 100.0) << "no ink: the font did not load";
  EXPECT_EQ(0, art::MissingFonts());
  EXPECT_NEAR(100, sx / sum, 6);
  EXPECT_NEAR(30, sy / sum, 6);
}

TEST(ArtCanvas, PeriodicNoiseRepeatsOverItsPeriod) {
  for (float y : {0.0f, 3.3f, 7.9f})
    for (float x : {0.0f, 1.25f, 5.5f}) {
      EXPECT_NEAR(art::PeriodicFbm(x, y, 8, 4, 3), art::PeriodicFbm(x + 8, y, 8, 4, 3), 1e-5);
      EXPECT_NEAR(art::PeriodicFbm(x, y, 8, 4, 3, 4), art::PeriodicFbm(x, y + 4, 8, 4, 3, 4), 1e-5);
    }
}

}  // namespace
