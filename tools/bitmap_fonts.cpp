#include "tools/bitmap_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "data/catalogue_store.h"
#include "tools/image_io.h"
#include "tools/stage_files.h"

namespace {

enum class INK { White, GoldOutlined };

struct FONT_PLAN {
  const char* fntName;
  const char* pageName;
  const char* ttf;
  int lineHeight;  // the .fnt "size": line height and base size
  int spacing;     // the spacing resource.xml gives the font (negative: glyph cells overlap)
  int pageWidth;
  INK ink;
  bool loosePage;  // the page is read as a loose file, not from DATA/fonts
  std::vector<int> codes;
};

std::vector<int> TextCodes() {
  std::vector<int> codes;
  for (int c = 32; c <= 126; ++c) codes.push_back(c);
  for (int c = 160; c <= 255; ++c) codes.push_back(c);
  return codes;
}

std::vector<int> CodesOf(const char* s) {
  std::vector<int> codes;
  for (; *s; ++s) codes.push_back(static_cast<unsigned char>(*s));
  return codes;
}

// One glyph as drawn into the page: coverage bitmap plus where its cell lies relative to the line.
struct GLYPH_CELL {
  int code = 0;
  int width = 0, height = 0;  // cell size in the page
  int yOffset = 0;            // from the line top to the cell top
  std::vector<float> cover;   // width * height coverage
  std::vector<float> fill;    // for outlined ink: coverage of the glyph body itself
  int x = 0, y = 0;           // place in the page
};

// The largest pixel size whose ascent plus descent fits the line height.
int PixelSizeFor(FT_Face face, int lineHeight, int& ascent) {
  for (int px = lineHeight; px > 4; --px) {
    FT_Set_Pixel_Sizes(face, 0, px);
    int asc = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    int desc = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    if (asc + desc <= lineHeight) {
      ascent = asc + (lineHeight - asc - desc) / 2;  // centre the face's box in the line
      return px;
    }
  }
  ascent = lineHeight;
  return lineHeight;
}

// A disc-shaped dilation of a coverage map: the outline around a glyph.
std::vector<float> Dilate(const std::vector<float>& a, int w, int h, float radius) {
  std::vector<float> out(a.size(), 0.f);
  int r = static_cast<int>(std::ceil(radius));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float best = 0.f;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
          float edge = std::clamp(radius + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.f, 1.f);
          best = std::max(best, a[sy * w + sx] * edge);
        }
      out[y * w + x] = best;
    }
  return out;
}

GLYPH_CELL RenderGlyph(FT_Face face, int code, const FONT_PLAN& plan, int ascent) {
  GLYPH_CELL cell;
  cell.code = code;
  FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
  FT_GlyphSlot g = face->glyph;
  int advance = static_cast<int>((g->advance.x + 32) >> 6);
  // The pen moves by cell width + spacing, so a cell is the advance widened by the overlap on each side;
  // the ink sits half the overlap in from the left.
  int pad = std::max(0, -plan.spacing / 2);
  int outline = plan.ink == INK::GoldOutlined ? 3 : 0;
  int inkLeft = pad + g->bitmap_left;
  int inkTop = ascent - g->bitmap_top;
  int bw = static_cast<int>(g->bitmap.width), bh = static_cast<int>(g->bitmap.rows);
  int right = std::max(std::max(1, advance + 2 * pad - std::max(0, plan.spacing)), inkLeft + bw + outline);
  int top = std::min(0, inkTop - outline);
  int bottom = std::max(plan.lineHeight, inkTop + bh + outline);
  // Ink that sticks out on the left is clipped rather than moving the cell: the cell's left edge is the pen.
  cell.width = right;
  cell.height = bottom - top;
  cell.yOffset = top;
  cell.cover.assign(static_cast<size_t>(cell.width) * cell.height, 0.f);
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x) {
      int cx = inkLeft + x, cy = inkTop + y - top;
      if (cx < 0 || cx >= cell.width || cy < 0 || cy >= cell.height) continue;
      cell.cover[cy * cell.width + cx] = g->bitmap.buffer[y * g->bitmap.pitch + x] / 255.f;
    }
  if (plan.ink == INK::GoldOutlined) {
    cell.fill = cell.cover;
    cell.cover = Dilate(cell.fill, cell.width, cell.height, static_cast<float>(outline) - 0.5f);
  }
  return cell;
}

// Shelf packing in code order, two empty pixels between cells so filtering never bleeds.
int PackCells(std::vector<GLYPH_CELL>& cells, int pageWidth) {
  const int gap = 2;
  int x = gap, y = gap, shelf = 0;
  for (GLYPH_CELL& c : cells) {
    if (x + c.width + gap > pageWidth) {
      x = gap;
      y += shelf + gap;
      shelf = 0;
    }
    c.x = x;
    c.y = y;
    x += c.width + gap;
    shelf = std::max(shelf, c.height);
  }
  int used = y + shelf + gap, h = 16;
  while (h < used) h *= 2;
  return h;
}

void PaintCell(IMAGE& page, const GLYPH_CELL& c, INK ink) {
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      float a = c.cover[y * c.width + x];
      uint8_t* p = page.At(c.x + x, c.y + y);
      if (ink == INK::White) {
        p[3] = static_cast<uint8_t>(std::lround(a * 255.f));
        continue;
      }
      // Gold body, lighter at the top, on a dark brown outline.
      float body = c.fill[y * c.width + x];
      float t = static_cast<float>(y) / std::max(1, c.height - 1);
      float gold[3] = {255.f, 236.f - 90.f * t, 150.f - 130.f * t};
      float rim[3] = {70.f, 32.f, 8.f};
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::lround(rim[k] + (gold[k] - rim[k]) * body));
      p[3] = static_cast<uint8_t>(std::lround(std::max(a, body) * 255.f));
    }
}

std::string FntXml(const FONT_PLAN& plan, const std::vector<GLYPH_CELL>& cells, const IMAGE& page, const char* face,
                   int ascent) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("font");
  pugi::xml_node info = root.append_child("info");  // first child: the reader takes "size" from it
  info.append_attribute("face") = face;
  info.append_attribute("size") = plan.lineHeight;
  info.append_attribute("unicode") = 1;
  info.append_attribute("padding") = "0,0,0,0";
  info.append_attribute("spacing") = "2,2";
  pugi::xml_node common = root.append_child("common");
  common.append_attribute("lineHeight") = plan.lineHeight;
  common.append_attribute("base") = ascent;
  common.append_attribute("scaleW") = page.w;
  common.append_attribute("scaleH") = page.h;
  common.append_attribute("pages") = 1;
  pugi::xml_node p = root.append_child("pages").append_child("page");
  p.append_attribute("id") = 0;
  p.append_attribute("file") = plan.pageName;
  pugi::xml_node chars = root.append_child("chars");
  chars.append_attribute("count") = static_cast<int>(cells.size());
  for (const GLYPH_CELL& c : cells) {
    pugi::xml_node ch = chars.append_child("char");
    ch.append_attribute("id") = c.code;
    ch.append_attribute("x") = c.x;
    ch.append_attribute("y") = c.y;
    ch.append_attribute("width") = c.width;
    ch.append_attribute("height") = c.height;
    ch.append_attribute("xoffset") = 0;
    ch.append_attribute("yoffset") = c.yOffset;
    ch.append_attribute("xadvance") = c.width + plan.spacing;
    ch.append_attribute("page") = 0;
    ch.append_attribute("chnl") = 15;
  }
  return XmlToText(doc, "  ", pugi::format_indent);
}

int MakeFont(FT_Library lib, const FONT_PLAN& plan, const std::string& stageDir) {
  FT_Face face = nullptr;
  std::string path = std::string(kFontDir) + plan.ttf;
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
    std::fprintf(stderr, "datagen: cannot open the font %s\n", path.c_str());
    return 1;
  }
  int ascent = 0;
  PixelSizeFor(face, plan.lineHeight, ascent);
  std::vector<GLYPH_CELL> cells;
  for (int code : plan.codes) cells.push_back(RenderGlyph(face, code, plan, ascent));
  IMAGE page(plan.pageWidth, PackCells(cells, plan.pageWidth), 0xFFFFFF00u);  // white even where clear
  for (const GLYPH_CELL& c : cells) PaintCell(page, c, plan.ink);
  std::string faceName = std::string(face->family_name) + " " + face->style_name;
  FT_Done_Face(face);

  std::string pagePath =
      plan.loosePage ? stageDir + "/" + plan.pageName : PackStagePath(stageDir, "fonts", plan.pageName);
  int failures = !SaveImage(page, pagePath);
  failures += !WriteFileText(stageDir + "/" + plan.fntName, FntXml(plan, cells, page, faceName.c_str(), ascent));
  return failures;
}
}  // namespace

int MakeFonts(const std::string& stageDir) {
  const std::vector<FONT_PLAN> plans = {
      {"Font_big.fnt", "Font_big_0.png", "DejaVuSans-Bold.ttf", 32, -8, 1024, INK::White, false, TextCodes()},
      {"PuzzleComix.fnt", "PuzzleComix_0.png", "DejaVuSansCondensed-Bold.ttf", 24, -6, 512, INK::White, false,
       TextCodes()},
      {"numbers.fnt", "numbers_0.png", "DejaVuSans-Bold.ttf", 48, -8, 512, INK::GoldOutlined, false,
       CodesOf(" +-0123456789x%:.")},
      // The play field's own font: loaded beside its .fnt without a pack, with the default spacing.
      {"Tahtah.fnt", "Tahtah_0.png", "DejaVuSans.ttf", 22, 22 / 4, 256, INK::White, true, TextCodes()},
  };
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return 1;
  int failures = 0;
  for (const FONT_PLAN& s : plans) failures += MakeFont(lib, s, stageDir);
  FT_Done_FreeType(lib);
  return failures;
}
