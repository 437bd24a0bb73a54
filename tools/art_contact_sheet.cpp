/*
 * Builds one labelled contact sheet from every PNG and JPG found under the DATA folder. LoadAll
 * walks the folder tree, sorts the paths and decodes each file to RGBA. MakeContactSheet then
 * places the images in wrapping rows and paints a checkerboard background. It shrinks each image
 * with an alpha-weighted box filter, blits it and writes the folder/file name and source size
 * below it. It returns 1 when no image decodes or the save fails, else 0.
 */
#include "tools/art_contact_sheet.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "tools/art_canvas.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

struct Item {
  std::string label;
  int w = 0, h = 0;
  std::vector<unsigned char> px;
};

std::vector<Item> LoadAll(const std::string& stageDir) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  // The first directory error ends the walk quietly; a missing DATA folder yields no files, so
  // MakeContactSheet returns 1.
  for (auto it = fs::recursive_directory_iterator(stageDir + "/DATA", ec); !ec && it != fs::end(it); it.increment(ec)) {
    std::string ext = it->path().extension().string();
    if (it->is_regular_file() && (ext == ".png" || ext == ".jpg")) files.push_back(it->path().string());
  }
  // Directory iteration order is unspecified, so sorting keeps the sheet's order and layout the
  // same from run to run.
  std::sort(files.begin(), files.end());
  std::vector<Item> items;
  for (const std::string& f : files) {
    Item item;
    int n = 0;
    // Asking for 4 channels makes px RGBA whatever the file holds; files stbi cannot decode are
    // skipped.
    unsigned char* data = stbi_load(f.c_str(), &item.w, &item.h, &n, 4);
    if (!data) continue;
    item.px.assign(data, data + size_t(item.w) * item.h * 4);
    stbi_image_free(data);
    fs::path p(f);
    // The label is the parent folder plus the file name, e.g. "ui/button.png".
    item.label = p.parent_path().filename().string() + "/" + p.filename().string();
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

int MakeContactSheet(const std::string& stageDir, const std::string& outPng) {
  std::vector<Item> items = LoadAll(stageDir);
  if (items.empty()) return 1;
  const int sheetW = 1800, maxSide = 280, gap = 10, labelH = 16;
  // Lay the items out in rows, each scaled to fit maxSide.
  struct Place {
    int x, y, w, h;
  };
  std::vector<Place> places;
  int x = gap, y = gap, rowH = 0;
  for (const Item& it : items) {
    // Images are only shrunk, never enlarged: 560x140 gives k = 280/560 = 0.5, so 280x70; 100x50
    // keeps k = 1.
    float k = std::min(1.0f, float(maxSide) / std::max(it.w, it.h));
    int w = std::max(1, int(it.w * k)), h = std::max(1, int(it.h * k));
    // The cell is at least 150 px wide so that a narrow image still leaves room for its label.
    int cellW = std::max(w, 150);
    // When the cell would cross the right margin, a new row starts below the tallest image of the
    // current row plus its label strip.
    if (x + cellW > sheetW - gap) {
      x = gap;
      y += rowH + labelH + gap;
      rowH = 0;
    }
    places.push_back({x, y, w, h});
    x += cellW + gap;
    rowH = std::max(rowH, h);
  }
  int sheetH = y + rowH + labelH + gap;
  art::Canvas sheet(sheetW, sheetH);
  // An 8 px checkerboard shows where images are transparent.
  for (int yy = 0; yy < sheetH; ++yy)
    for (int xx = 0; xx < sheetW; ++xx)
      sheet.Set(xx, yy, ((xx / 8 + yy / 8) % 2) ? art::Hex(0x9A9A9A) : art::Hex(0x6E6E6E));
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    const Place& p = places[i];
    art::Canvas img(p.w, p.h);
    for (int yy = 0; yy < p.h; ++yy)
      for (int xx = 0; xx < p.w; ++xx) {
        // Box filter over the source texels that fall into this one.
        int sx0 = xx * it.w / p.w, sx1 = std::max(sx0 + 1, (xx + 1) * it.w / p.w);
        int sy0 = yy * it.h / p.h, sy1 = std::max(sy0 + 1, (yy + 1) * it.h / p.h);
        float acc[4] = {0, 0, 0, 0};
        int n = 0;
        for (int sy = sy0; sy < sy1; ++sy)
          for (int sx = sx0; sx < sx1; ++sx) {
            const unsigned char* s = &it.px[(size_t(sy) * it.w + sx) * 4];
            float a = s[3] / 255.0f;
            // Colour is weighted by alpha, so transparent texels add no colour at edges; alpha
            // itself is averaged over all n texels.
            for (int k = 0; k < 3; ++k) acc[k] += s[k] / 255.0f * a;
            acc[3] += a;
            ++n;
          }
        art::Rgba c;
        c.a = acc[3] / n;
        // A fully transparent block leaves r, g and b at Rgba's defaults and avoids dividing by
        // zero.
        if (acc[3] > 0) {
          c.r = acc[0] / acc[3];
          c.g = acc[1] / acc[3];
          c.b = acc[2] / acc[3];
        }
        img.Set(xx, yy, c);
      }
    sheet.Blit(img, p.x, p.y);
    char dims[32];
    std::snprintf(dims, sizeof dims, " %dx%d", it.w, it.h);
    art::Mask label =
        sheet.Text(it.label + dims, art::Sans(10), float(p.x), float(p.y + p.h + 12), art::Align::Left, true);
    sheet.Fill(label, art::Solid(art::Hex(0xFFFFFF)));
  }
  return sheet.SavePng(outPng) ? 0 : 1;
}
