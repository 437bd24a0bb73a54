// The book's pictures as the play field needs them: opaque, small enough for the smallest table, and
// thumbnails of exactly their picture's aspect (the piece grid is computed from the thumbnail).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/gendata_fixture.h"

namespace {
using namespace gendata;

bool Opaque(const DECODED_IMAGE& img) {
  for (uint32_t px : img.pixels)
    if ((px >> 24) != 0xFF) return false;
  return true;
}

// Mean of each pixel's largest minus smallest colour channel: 0 for a grey picture.
double MeanChroma(const DECODED_IMAGE& img) {
  double sum = 0;
  for (uint32_t px : img.pixels) {
    int c[3] = {int(px >> 16 & 0xFF), int(px >> 8 & 0xFF), int(px & 0xFF)};
    sum += std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
  }
  return img.pixels.empty() ? 0 : sum / img.pixels.size();
}

TEST(GeneratedPictures, OpaqueWithinTheTableAndThumbnailsKeepTheAspect) {
  pugi::xml_document doc;
  ASSERT_TRUE(LoadLoose("pzls.xml", doc));
  int checked = 0;
  for (pugi::xml_node page = doc.first_child().first_child(); page; page = page.next_sibling())
    for (pugi::xml_node pic = page.first_child(); pic; pic = pic.next_sibling()) {
      std::string fm = pic.attribute("adrFm").value(), sm = pic.attribute("adrSm").value();
      SCOPED_TRACE(fm);
      DECODED_IMAGE full, thumb;
      ASSERT_TRUE(DecodeEntry("DATA/low", fm, full));
      ASSERT_TRUE(DecodeEntry("DATA/pre", sm, thumb));
      // Pieces are cut at the picture's own size and must fit between score panel and tool bar.
      EXPECT_LE(full.width, 800);
      EXPECT_LE(full.height, 600);
      EXPECT_TRUE(Opaque(full));
      EXPECT_TRUE(Opaque(thumb));
      // Pieces of a grey picture can be told apart by their shape alone.
      EXPECT_GT(MeanChroma(full), 10.0);
      EXPECT_LT(thumb.width, full.width);
      EXPECT_LE(std::abs(thumb.height * full.width / full.height - thumb.width), 1)
          << thumb.width << "x" << thumb.height << " for " << full.width << "x" << full.height;
      EXPECT_GT(pic.attribute("amount").as_int(), 0);
      ++checked;
    }
  EXPECT_GE(checked, 40);
}

TEST(GeneratedPictures, FirstPageOpensOnAnEasyPuzzle) {
  // A page opens with its second picture selected, so the first page's second one is a small puzzle.
  pugi::xml_document doc;
  ASSERT_TRUE(LoadLoose("pzls.xml", doc));
  pugi::xml_node second = doc.first_child().first_child().first_child().next_sibling();
  ASSERT_TRUE(second);
  EXPECT_LE(second.attribute("amount").as_int(), 24);
}

}  // namespace
