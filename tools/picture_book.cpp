#include "tools/picture_book.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "data/catalogue_store.h"
#include "tools/drawn_pictures.h"
#include "tools/image_io.h"
#include "tools/stage_files.h"

namespace {
// Full pictures are cut and shown at their own size, so they fit the smallest table (1024 x 768) between
// the score panel and the tool bar. Thumbnails have exactly the same aspect, because the piece grid is
// computed from the thumbnail.
constexpr int kLandscapeW = 800, kLandscapeH = 600, kPortraitW = 450, kPortraitH = 600;
// Shown with the longer side at 103, 153 or 210 pixels (by screen size) with plain bilinear filtering, so a
// thumbnail near the largest size keeps the smaller ones from shimmering.
constexpr int kThumbLandscapeW = 208, kThumbLandscapeH = 156, kThumbPortraitW = 117, kThumbPortraitH = 156;

const char* const kMate = "/usr/share/backgrounds/mate/";
const char* const kPlasma = "/usr/share/wallpapers/";

struct BOOK_PICTURE {
  int page;
  int amount;
  bool rotation;
  bool portrait;
  const char* photoRoot;  // null for a drawn picture
  const char* photo;      // path below photoRoot
  float focusX, focusY;   // where the crop window leans
  float zoom;             // the crop's share of the largest region: closer to the subject, less bare ground
  DRAWN_KIND drawn;       // the drawing, or the stand-in when the photograph is not installed
  uint32_t seed;
};

using K = DRAWN_KIND;
// Five pages of what their names say, with rising piece counts; page 1's second picture (the one selected
// when a page opens) is the smallest. Every picture is in the book once and no two share a composition (the
// generator's tests compare them). Every photograph has a drawn stand-in of its page's kind.
const BOOK_PICTURE kBook[] = {
    // Gardens and flowers: two sheets
    {1, 24, false, false, kMate, "nature/YellowFlower.jpg", 0.9f, 0.6f, 0.62f, K::Garden, 101},
    {1, 12, false, false, nullptr, nullptr, 0, 0, 0, K::Garden, 1},
    {1, 20, false, false, kMate, "nature/FreshFlower.jpg", 0.5f, 0.5f, 1.0f, K::Garden, 102},
    {1, 24, false, true, kMate, "nature/LadyBird.jpg", 0.62f, 0.5f, 1.0f, K::Garden, 103},
    {1, 30, false, false, kMate, "nature/RainDrops.jpg", 0.5f, 0.5f, 1.0f, K::Garden, 104},
    {1, 35, false, false, kMate, "nature/TwoWings.jpg", 0.62f, 0.7f, 0.6f, K::Garden, 105},
    {1, 40, false, false, kMate, "nature/Garden.jpg", 0.5f, 0.5f, 1.0f, K::Garden, 106},
    {1, 48, false, false, nullptr, nullptr, 0, 0, 0, K::Garden, 3},
    {1, 54, false, true, kMate, "nature/GreenMeadow.jpg", 0.5f, 0.5f, 1.0f, K::Garden, 107},
    {1, 63, false, false, nullptr, nullptr, 0, 0, 0, K::Blossom, 200},
    {1, 70, false, false, kMate, "nature/Blinds.jpg", 0.5f, 0.5f, 1.0f, K::Blossom, 108},
    {1, 80, false, true, nullptr, nullptr, 0, 0, 0, K::Blossom, 202},
    {1, 88, false, false, kPlasma, "OneStandsOut/contents/images/1280x1024.jpg", 0.5f, 0.5f, 1.0f, K::Garden, 109},
    {1, 96, false, false, nullptr, nullptr, 0, 0, 0, K::Blossom, 201},
    {1, 108, false, false, kPlasma, "FallenLeaf/contents/images/1280x1024.jpg", 0.5f, 0.5f, 1.0f, K::Blossom, 110},
    {1, 117, false, true, nullptr, nullptr, 0, 0, 0, K::Blossom, 203},
    // Landscapes and seascapes
    {2, 35, false, false, nullptr, nullptr, 0, 0, 0, K::Landscape, 10},
    {2, 48, false, false, kMate, "nature/Dune.jpg", 0.5f, 1.0f, 0.72f, K::Seascape, 111},
    {2, 54, false, false, nullptr, nullptr, 0, 0, 0, K::Seascape, 11},
    {2, 63, false, false, kPlasma, "BytheWater/contents/images/1280x1024.jpg", 0.5f, 0.5f, 1.0f, K::Landscape, 112},
    {2, 70, false, true, kPlasma, "Path/contents/images/1280x1024.jpg", 0.5f, 0.5f, 1.0f, K::Landscape, 114},
    {2, 80, false, false, kPlasma, "EveningGlow/contents/images/1280x1024.jpg", 0.5f, 0.5f, 1.0f, K::Seascape, 113},
    {2, 96, false, false, kPlasma, "Volna/contents/images/5120x2880.jpg", 0.5f, 0.5f, 1.0f, K::Seascape, 115},
    {2, 108, false, true, kPlasma, "Autumn/contents/images/1280x1024.jpg", 0.72f, 0.5f, 1.0f, K::Landscape, 116},
    // Patterns
    {3, 48, false, false, kPlasma, "ColorfulCups/contents/images/2560x1600.jpg", 0.5f, 0.5f, 1.0f, K::Circles, 120},
    {3, 60, false, false, nullptr, nullptr, 0, 0, 0, K::Kaleidoscope, 20},
    {3, 70, false, false, kMate, "abstract/Elephants.jpg", 0.5f, 0.5f, 1.0f, K::Kaleidoscope, 121},
    {3, 88, false, true, nullptr, nullptr, 0, 0, 0, K::Truchet, 21},
    {3, 99, false, false, nullptr, nullptr, 0, 0, 0, K::Fractal, 25},
    {3, 117, false, false, nullptr, nullptr, 0, 0, 0, K::Circles, 22},
    {3, 130, false, false, kPlasma, "PastelHills/contents/images/1280x1024.jpg", 0.5f, 0.5f, 1.0f, K::Truchet, 122},
    {3, 154, false, false, nullptr, nullptr, 0, 0, 0, K::Fractal, 34},
    // Space: every picture with rotation
    {4, 70, true, false, nullptr, nullptr, 0, 0, 0, K::Nebula, 30},
    {4, 88, true, true, nullptr, nullptr, 0, 0, 0, K::Planets, 36},
    {4, 108, true, false, kPlasma, "MilkyWay/contents/images/5120x2880.png", 0.5f, 0.5f, 1.0f, K::Nebula, 130},
    {4, 130, true, false, nullptr, nullptr, 0, 0, 0, K::Planets, 35},
    {4, 154, true, true, kPlasma, "SafeLanding/contents/images/1622x2880.jpg", 0.5f, 0.55f, 1.0f, K::Planets, 131},
    {4, 180, true, false, nullptr, nullptr, 0, 0, 0, K::Nebula, 67},
    {4, 192, true, true, nullptr, nullptr, 0, 0, 0, K::Nebula, 63},
    {4, 208, true, false, nullptr, nullptr, 0, 0, 0, K::Planets, 39},
    // Mosaics and stained glass: rotation on every other picture, up to the largest grid the game cuts (15
    // pieces on the short side)
    {5, 108, false, false, nullptr, nullptr, 0, 0, 0, K::StainedGlass, 40},
    {5, 117, true, false, nullptr, nullptr, 0, 0, 0, K::Mosaic, 44},
    {5, 130, false, false, nullptr, nullptr, 0, 0, 0, K::StainedGlass, 41},
    {5, 140, true, true, nullptr, nullptr, 0, 0, 0, K::Quilt, 23},
    {5, 165, false, false, nullptr, nullptr, 0, 0, 0, K::Mosaic, 45},
    {5, 192, true, false, nullptr, nullptr, 0, 0, 0, K::Kaleidoscope, 24},
    {5, 234, false, false, nullptr, nullptr, 0, 0, 0, K::Mosaic, 46},
    {5, 300, true, false, nullptr, nullptr, 0, 0, 0, K::Mosaic, 47},
};
constexpr int kBookSize = sizeof kBook / sizeof kBook[0];

std::string EntryName(int index) {
  int page = kBook[index].page, number = 1;
  for (int i = 0; i < index; ++i)
    if (kBook[i].page == page) ++number;
  char name[32];
  std::snprintf(name, sizeof name, "p%d_%02d.jpg", page, number);
  return name;
}

IMAGE RenderPicture(const BOOK_PICTURE& p) {
  int w = p.portrait ? kPortraitW : kLandscapeW, h = p.portrait ? kPortraitH : kLandscapeH;
  if (p.photo) {
    IMAGE src = LoadImageFile(std::string(p.photoRoot) + p.photo);
    if (!src.Empty()) {
      IMAGE full = CropToFill(src, w, h, p.focusX, p.focusY, p.zoom);
      for (size_t i = 3; i < full.rgba.size(); i += 4) full.rgba[i] = 255;  // pictures are always opaque
      return full;
    }
  }
  return DrawPicture(p.drawn, w, h, p.seed);
}

int MakePicture(int index, const std::string& stageDir) {
  const BOOK_PICTURE& p = kBook[index];
  IMAGE full = RenderPicture(p);
  if (full.Empty()) return 1;
  int tw = p.portrait ? kThumbPortraitW : kThumbLandscapeW, th = p.portrait ? kThumbPortraitH : kThumbLandscapeH;
  IMAGE thumb = Resample(full, 0, 0, full.w, full.h, tw, th);
  std::string name = EntryName(index);
  int failures = !SaveImage(full, PackStagePath(stageDir, "low", name));
  failures += !SaveImage(thumb, PackStagePath(stageDir, "pre", name));
  return failures;
}

std::string PzlsXml() {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  pugi::xml_node book = doc.append_child("book");
  pugi::xml_node page;
  int pageNumber = 0;
  for (int i = 0; i < kBookSize; ++i) {
    if (kBook[i].page != pageNumber) {
      pageNumber = kBook[i].page;
      page = book.append_child("page");
    }
    std::string name = EntryName(i);
    pugi::xml_node pic = page.append_child("pic");
    pic.append_attribute("adrFm") = name.c_str();
    pic.append_attribute("adrSm") = name.c_str();
    pic.append_attribute("amount") = kBook[i].amount;
    pic.append_attribute("rot") = kBook[i].rotation ? "true" : "false";
  }
  return XmlToText(doc, "  ", pugi::format_indent);
}
}  // namespace

std::vector<std::string> BookPhotoPaths() {
  std::vector<std::string> paths;
  for (const BOOK_PICTURE& p : kBook)
    if (p.photo) paths.push_back(std::string(p.photoRoot) + p.photo);
  return paths;
}

int MakePictureBook(const std::string& stageDir) {
  std::atomic<int> next{0}, failures{0};
  unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < workers; ++t)
    pool.emplace_back([&] {
      for (int i = next++; i < kBookSize; i = next++) failures += MakePicture(i, stageDir);
    });
  for (std::thread& t : pool) t.join();
  failures += !WriteFileText(stageDir + "/pzls.xml", PzlsXml());
  return failures;
}
