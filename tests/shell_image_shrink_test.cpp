// Shrinking an image by area, as the menu's corner decorations are for a small screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/image_shrink.h"

namespace {

DECODED_IMAGE Image(int w, int h, uint32_t fill) {
  DECODED_IMAGE img;
  img.width = w;
  img.height = h;
  img.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), fill);
  return img;
}

uint32_t& At(DECODED_IMAGE& img, int x, int y) { return img.pixels[static_cast<size_t>(y * img.width + x)]; }
int Channel(uint32_t argb, int shift) { return static_cast<int>(argb >> shift & 0xFF); }

}  // namespace

// A transparent pixel lends no colour: the edge of a red shape shrinks to red with less alpha, not to a dark
// fringe.
TEST(ImageShrink, AnEdgeKeepsItsColourAndLosesAlphaByArea) {
  DECODED_IMAGE img = Image(2, 2, 0x00000000);
  At(img, 0, 0) = 0xFFFF0000;
  const DECODED_IMAGE out = ShrinkByArea(img, 1, 1);
  ASSERT_EQ(out.pixels.size(), 1u);
  EXPECT_NEAR(Channel(out.pixels[0], 24), 64, 1);
  EXPECT_GE(Channel(out.pixels[0], 16), 250);
  EXPECT_LE(Channel(out.pixels[0], 8), 2);
  EXPECT_LE(Channel(out.pixels[0], 0), 2);
}

// Every pixel of the image counts: a one-pixel line is never skipped, whatever the ratio, and a fine checker
// comes out one even grey instead of some pixels black and some white.
TEST(ImageShrink, EveryPixelCountsAtWholeAndBrokenRatios) {
  DECODED_IMAGE line = Image(6, 6, 0xFFFFFFFF);
  for (int y = 0; y < 6; ++y) At(line, 1, y) = 0xFF000000;
  const DECODED_IMAGE thirds = ShrinkByArea(line, 2, 2);
  ASSERT_EQ(thirds.pixels.size(), 4u);
  for (int y = 0; y < 2; ++y) {
    // A third black in linear light: about 213 of 255 in sRGB (a plain mean of the stored values gives 170).
    EXPECT_NEAR(Channel(thirds.pixels[static_cast<size_t>(y * 2)], 8), 213, 4) << y;
    EXPECT_EQ(thirds.pixels[static_cast<size_t>(y * 2 + 1)], 0xFFFFFFFFu) << y;
  }

  DECODED_IMAGE checker = Image(10, 10, 0xFFFFFFFF);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      if ((x + y) % 2) At(checker, x, y) = 0xFF000000;
  const DECODED_IMAGE out = ShrinkByArea(checker, 4, 4);  // 2.5 : 1
  ASSERT_EQ(out.pixels.size(), 16u);
  int low = 255, high = 0;
  for (uint32_t p : out.pixels) {
    EXPECT_EQ(Channel(p, 24), 255);
    low = std::min(low, Channel(p, 8));
    high = std::max(high, Channel(p, 8));
  }
  EXPECT_LE(high - low, 24);
  EXPECT_GT(low, 120);
  EXPECT_LT(high, 230);
}

TEST(ImageShrink, SizesThatDoNotFitGiveNothing) {
  const DECODED_IMAGE img = Image(4, 4, 0xFF102030);
  EXPECT_TRUE(ShrinkByArea(img, 0, 2).pixels.empty());
  EXPECT_TRUE(ShrinkByArea(img, 5, 2).pixels.empty());
  DECODED_IMAGE torn = img;
  torn.pixels.pop_back();
  EXPECT_TRUE(ShrinkByArea(torn, 2, 2).pixels.empty());
  EXPECT_EQ(ShrinkByArea(img, 4, 4).pixels, img.pixels);  // its own size: as it was
}
