// The book's pictures as the play field needs them: opaque, small enough for the smallest table, and
// thumbnails of exactly their picture's aspect (the piece grid is computed from the thumbnail).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "tests/gendata_fixture.h"

namespace {
using namespace gendata;

// Above this likeness two book pictures count as the same picture twice.
constexpr double kNearDuplicate = 0.78;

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

// A picture reduced to a few grey cells, each the mean of its part of the picture whatever the aspect (one
// drawing cut as landscape and as portrait meet), then freed of its brightness and contrast: what is left is
// the composition.
constexpr int kCells = 12;
using PRINT = std::array<double, kCells * kCells>;

PRINT Fingerprint(const DECODED_IMAGE& img) {
  PRINT grey{};
  std::array<int, kCells * kCells> count{};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      uint32_t px = img.pixels[static_cast<size_t>(y) * img.width + x];
      int cell = y * kCells / img.height * kCells + x * kCells / img.width;
      grey[cell] += 0.3 * (px >> 16 & 0xFF) + 0.59 * (px >> 8 & 0xFF) + 0.11 * (px & 0xFF);
      ++count[cell];
    }
  double mean = 0, spread = 0;
  for (size_t i = 0; i < grey.size(); ++i) mean += (grey[i] /= std::max(1, count[i])) / grey.size();
  for (double v : grey) spread += (v - mean) * (v - mean);
  spread = std::sqrt(spread / grey.size()) + 1.0;  // + 1: a flat picture stays near 0 instead of noise
  for (double& v : grey) v = (v - mean) / spread;
  return grey;
}

// The correlation of two compositions: 1 for the same picture, near 0 for unrelated ones.
double Likeness(const PRINT& a, const PRINT& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i] / a.size();
  return sum;
}

struct BOOK_ENTRY {
  std::string name;
  PRINT print;
};

std::vector<BOOK_ENTRY> BookThumbnails() {
  std::vector<BOOK_ENTRY> out;
  pugi::xml_document doc;
  if (!LoadLoose("pzls.xml", doc)) return out;
  for (pugi::xml_node page = doc.first_child().first_child(); page; page = page.next_sibling())
    for (pugi::xml_node pic = page.first_child(); pic; pic = pic.next_sibling()) {
      DECODED_IMAGE thumb;
      if (DecodeEntry("DATA/pre", pic.attribute("adrSm").value(), thumb))
        out.push_back({pic.attribute("adrSm").value(), Fingerprint(thumb)});
    }
  return out;
}

TEST(GeneratedPictures, TheLikenessMeasureSeesTheSamePictureAndTellsOthersApart) {
  // A small picture; the same at another size and aspect, darker, inverted; a flat grey one.
  auto make = [](int w, int h, uint32_t left, uint32_t right) {
    DECODED_IMAGE img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.pixels.push_back(x < w / 3 || y > h * 2 / 3 ? left : right);
    return img;
  };
  const PRINT a = Fingerprint(make(96, 72, 0xFF2060C0, 0xFFF0D040));
  EXPECT_GT(Likeness(a, Fingerprint(make(54, 72, 0xFF2060C0, 0xFFF0D040))), 0.95);
  EXPECT_GT(Likeness(a, Fingerprint(make(96, 72, 0xFF103080, 0xFFA08020))), 0.95);  // darker, duller
  EXPECT_LT(Likeness(a, Fingerprint(make(96, 72, 0xFFF0D040, 0xFF2060C0))), 0.0);   // the negative
  DECODED_IMAGE flat = make(96, 72, 0xFF808080, 0xFF808080);
  EXPECT_NEAR(Likeness(a, Fingerprint(flat)), 0.0, 1e-9);
}

TEST(GeneratedPictures, NoTwoBookPicturesAreNearDuplicates) {
  const std::vector<BOOK_ENTRY> book = BookThumbnails();
  ASSERT_GE(book.size(), 40u);
  for (size_t i = 0; i < book.size(); ++i)
    for (size_t j = i + 1; j < book.size(); ++j)
      EXPECT_LT(Likeness(book[i].print, book[j].print), kNearDuplicate) << book[i].name << " and " << book[j].name;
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

TEST(GeneratedPictures, EveryPageFillsItsFirstSheet) {
  pugi::xml_document doc;
  ASSERT_TRUE(LoadLoose("pzls.xml", doc));
  int pages = 0;
  for (pugi::xml_node page = doc.first_child().first_child(); page; page = page.next_sibling(), ++pages) {
    size_t pictures = std::distance(page.children().begin(), page.children().end());
    EXPECT_GE(pictures, 8u) << "page " << pages + 1;
  }
  EXPECT_EQ(pages, 5);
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
