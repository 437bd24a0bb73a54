/*
 * Loads a BMFont XML description into a glyph map keyed by code point plus one page sprite, then
 * draws and measures text with them. Load must run first: until it has made the page sprite,
 * layout, drawing, colour and scale calls do nothing or return defaults. A print goes from Format
 * or CheckedVFormat through Bounded, then DrawText (UTF-8 to wide), DrawTextW and Layout, to
 * DrawChar. DrawChar sets each glyph's cell as the sprite's texture rectangle and quad size before
 * one draw. Measuring uses the same unscaled glyph widths plus the shared spacing, and the align
 * field lasts for one print only.
 */
#include "engine/jfont.h"

#include <cstdarg>

#include <pugixml.hpp>

#include "engine/bounded_number.h"
#include "engine/checked_format.h"
#include "engine/jsprite.h"
#include "engine/xml_file.h"
#include "platform/log_once.h"

namespace {

// The first child element of a node, whatever its name (the .fnt reader never looks at the root's name).
pugi::xml_node FirstElement(pugi::xml_node parent) {
  // Text, comment and other non-element nodes are skipped. A null parent gives a null node, which
  // is how a failed parse flows through the rest of Load as empty lookups.
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) return n;
  return {};
}

// Cuts a UTF-8 text to at most maxBytes bytes without splitting a character.
void CutUtf8(std::string& s, size_t maxBytes) {
  if (s.size() <= maxBytes) return;
  size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  s.resize(end);
}

// One glyph's numbers, each bounded: a place on the page within the largest texture, offsets within the
// screen's reach.
JFONT_GLYPH ReadGlyph(pugi::xml_node c, const std::string& where, int& x, int& y) {
  constexpr int32_t kPage = 16384;
  auto read = [&](const char* name, int32_t lo, int32_t hi) {
    // Each value goes through BoundedInt with its range and a label such as "font.fnt char
    // xoffset", built from the file name and the attribute.
    return BoundedInt(c.attribute(name).value(), lo, hi, 0, (where + " " + name).c_str());
  };
  JFONT_GLYPH g;
  // The id is the only attribute read without a range.
  g.id = c.attribute("id").as_int();
  x = read("x", 0, kPage);
  y = read("y", 0, kPage);
  g.width = read("width", 0, kPage);
  g.height = read("height", 0, kPage);
  g.xOffset = read("xoffset", -kCoordinateLimit, kCoordinateLimit);
  g.yOffset = read("yoffset", -kCoordinateLimit, kCoordinateLimit);
  return g;
}

}  // namespace

JFONT::JFONT() = default;
JFONT::~JFONT() = default;

void JFONT::Load(const char* path, int asPath) {
  // Clearing first lets Load run again on the same object; the page sprite is replaced below.
  m_glyphs.clear();
  const std::string file = path ? path : "";
  pugi::xml_document doc;
  // A missing or broken file leaves an empty document: a font that measures 0 and draws nothing.
  const pugi::xml_parse_result parsed = LoadXmlFile(doc, file.c_str(), kDataXmlMaxBytes);
  if (!parsed) LogOnce("font %s: %s; the text it prints stays empty", file.c_str(), parsed.description());

  pugi::xml_node root = FirstElement(doc);
  // After a failed parse root is null, so every lookup below finds empty attributes and no char
  // elements. The size is read from the root's first child element, whatever its name.
  baseSize = size =
      BoundedInt(FirstElement(root).attribute("size").value(), 0, kCoordinateLimit, 0, (file + " size").c_str());
  // Default gap after each glyph, e.g. size 32 gives 8; owners may overwrite the public field.
  spacing = size / 4;

  const char* pageFile = FirstElement(root.child("pages")).attribute("file").as_string();
  m_page = std::make_unique<JSPRITE>(pageFile, asPath);
  m_page->SetBlendMode(1);
  // The page size turns pixel cells into texture coordinates; with a zero-sized page every cell
  // stays at 0.
  const float w = static_cast<float>(m_page->GetWidth(1));
  const float h = static_cast<float>(m_page->GetHeight(1));

  glyphCount = 0;
  pugi::xml_node chars = root.child("chars");
  const std::string where = file + " char";
  // The first element under chars is taken whatever its name; after it, only char siblings are
  // visited.
  for (pugi::xml_node c = FirstElement(chars); c; c = c.next_sibling("char")) {
    int x = 0, y = 0;
    JFONT_GLYPH g = ReadGlyph(c, where, x, y);
    // E.g. on a page 256 wide, a glyph at x 64 that is 16 wide gets left 0.25 and right 0.3125.
    if (w > 0 && h > 0) {
      g.left = x / w;
      g.top = y / h;
      g.right = (x + g.width) / w;
      g.bottom = (y + g.height) / h;
    }
    m_glyphs.emplace(static_cast<uint32_t>(g.id), g);  // the first glyph of an id wins
    // Counted even when emplace kept an earlier glyph, so with duplicate ids glyphCount exceeds
    // the map's size.
    ++glyphCount;
  }

  // DrawChar resizes the quad for every glyph, so this only sets the starting state.
  m_page->SetQuadSize(size, size);
  m_page->SetHotSpotXY(0, 0);
  m_page->SetDepth(100);
  align = 1;
}

void JFONT::Free() {
  m_page.reset();
  m_glyphs.clear();
}

const JFONT_GLYPH* JFONT::FindGlyph(uint32_t code) const {
  auto it = m_glyphs.find(code);
  return it == m_glyphs.end() ? nullptr : &it->second;
}

int JFONT::DrawChar(uint32_t code, int x, int y) {
  const JFONT_GLYPH* g = FindGlyph(code);
  if (!g || !m_page) return 0;
  // Only the y offset is applied. The returned width is in unscaled pixels.
  m_page->SetPosInt(x, y + g->yOffset);
  m_page->SetRect(g->left, g->top, g->right, g->bottom);
  m_page->SetQuadSize(g->width, g->height);
  m_page->Draw(0);
  return g->width;
}

void JFONT::DrawText(int x, int y, const char* utf8) { DrawTextW(x, y, pugi::as_wide(utf8 ? utf8 : "").c_str()); }

std::vector<JFONT_PLACED> JFONT::Layout(int x, int y, const wchar_t* text) const {
  std::vector<JFONT_PLACED> placed;
  if (!text || !m_page) return placed;
  const float sx = GetScale();
  const float sy = m_page->scale.y;
  const float s = static_cast<float>(size);
  const int w = GetTextWidthW(text);  // the first line's: later lines align by it too
  // Half of a scaled line height, used to put y at the middle of the first line.
  const int half = static_cast<int>(s * 0.5f * sy);

  int xoff = 0, yoff = 0;
  // Example for mode 0: a first-line width of 100 at scale 2 gives xoff 100, so the line is
  // centred on x.
  switch (align) {
    case 0:
      xoff = static_cast<int>((w / 2) * sx);
      yoff = half;
      break;
    case 2:
      xoff = w;
      yoff = static_cast<int>(sy);
      break;
    case 4:
      xoff = w;
      yoff = static_cast<int>(s * sy);
      break;
    case 7:
      yoff = half;
      break;
    case 8:
      xoff = w;
      yoff = half;
      break;
    default:
      break;  // 1, 3, 5, 6 and anything else: the top-left corner
  }

  int pen = 0, line = 0;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p == L'\n') {
      ++line;
      pen = 0;
      continue;
    }
    const uint32_t code = static_cast<uint32_t>(*p);
    const JFONT_GLYPH* g = FindGlyph(code);
    if (g) {
      // Pen and line offsets are unscaled and multiplied by the scale here; e.g. x 10, scale 2, a
      // first glyph 12 wide and spacing 3 put the second glyph at 10 + 15 × 2 = 40.
      placed.push_back({code, static_cast<int>(x + pen * sx - xoff), static_cast<int>(y + (s * line) * sy - yoff)});
    }
    // A character without a glyph is not placed but still advances by spacing, as GetTextWidthW
    // counts it.
    pen += (g ? g->width : 0) + spacing;
  }
  return placed;
}

void JFONT::DrawTextW(int x, int y, const wchar_t* text) {
  for (const JFONT_PLACED& g : Layout(x, y, text)) DrawChar(g.code, g.x, g.y);
  // The next print starts from the top-left unless its caller sets align again.
  align = 1;
}

int JFONT::GetTextWidth(const char* utf8) const { return GetTextWidthW(pugi::as_wide(utf8 ? utf8 : "").c_str()); }

int JFONT::GetTextWidthW(const wchar_t* text) const {
  int w = 0;
  // Stops at the first line break and adds spacing after every glyph, the last included; e.g.
  // widths 10 and 12 with spacing 3 give 28.
  for (const wchar_t* p = text; p && *p && *p != L'\n'; ++p) w += GetCharWidth(static_cast<uint32_t>(*p)) + spacing;
  return w;
}

std::string JFONT::FitToWidth(const std::string& utf8, int maxWidth) const {
  // A zero or negative scale counts as 1, so the division below stays finite.
  const float scale = GetScale() > 0.0f ? GetScale() : 1.0f;
  // Widths are measured unscaled, so the pixel limit is converted: maxWidth 100 at scale 2 leaves
  // room 50.
  const int room = static_cast<int>(static_cast<float>(maxWidth) / scale);
  const std::wstring text = pugi::as_wide(utf8);
  if (GetTextWidthW(text.c_str()) <= room) return utf8;
  const std::wstring dots = L"...";
  // The dots' width is reserved first, then characters are added while text plus dots still fit;
  // if the dots alone do not fit, the result is just "...".
  int width = GetTextWidthW(dots.c_str());
  size_t n = 0;
  for (; n < text.size(); ++n) {
    const int next = GetCharWidth(static_cast<uint32_t>(text[n])) + spacing;
    if (width + next > room) break;
    width += next;
  }
  // Cutting the wide string keeps whole code points before converting back to UTF-8.
  return pugi::as_utf8(text.substr(0, n) + dots);
}

int JFONT::GetTextHeight(const char* utf8) const {
  int breaks = 0;
  for (const char* p = utf8; p && *p; ++p) breaks += (*p == '\n');
  // E.g. two line breaks at size 20 give 60.
  return size * (1 + breaks);
}

int JFONT::GetCharWidth(uint32_t code) const {
  const JFONT_GLYPH* g = FindGlyph(code);
  return g ? g->width : 0;
}

void JFONT::SetColor(uint32_t argb) {
  if (m_page) m_page->SetColor(argb);
}

// Without a page, the colour reads as opaque white and the scale as 1.
uint32_t JFONT::GetColor() const { return m_page ? m_page->GetColor() : 0xFFFFFFFF; }

void JFONT::SetScale(float factor) {
  if (m_page) m_page->SetScale(factor, factor);
}

float JFONT::GetScale() const { return m_page ? m_page->scale.x : 1.0f; }

std::string JFONT::Bounded(std::string text) {
  // Leaves room for the terminator of the 596-byte buffer, so the text keeps at most 595 bytes.
  CutUtf8(text, kNarrowBufferSize - 1);
  return text;
}

std::wstring JFONT::BoundedW(std::wstring text) {
  if (text.size() > static_cast<size_t>(kWideBufferSize - 1)) text.resize(kWideBufferSize - 1);
  return text;
}

std::string JFONT::Format(const char* text) { return Bounded(LiteralText(text ? text : "")); }

std::string JFONT::Format(const char* text, const char* conversions, ...) {
  // A variadic function cannot pass its arguments on to another variadic one, so each such
  // overload opens its own va_list, hands it to CheckedVFormat and ends it before bounding the
  // result.
  va_list args;
  va_start(args, conversions);
  std::string out = CheckedVFormat(text ? text : "", conversions, args);
  va_end(args);
  return Bounded(std::move(out));
}

std::wstring JFONT::FormatW(const wchar_t* text) { return BoundedW(LiteralText(text ? text : L"")); }

std::wstring JFONT::FormatW(const wchar_t* text, const char* conversions, ...) {
  va_list args;
  va_start(args, conversions);
  std::wstring out = CheckedVFormat(text ? text : L"", conversions, args);
  va_end(args);
  return BoundedW(std::move(out));
}

// With no conversion list, the text goes through Format and is shown as it stands.
void JFONT::Print(int x, int y, const char* text) { DrawText(x, y, Format(text).c_str()); }

void JFONT::Print(int x, int y, const char* text, const char* conversions, ...) {
  va_list args;
  va_start(args, conversions);
  const std::string out = Bounded(CheckedVFormat(text ? text : "", conversions, args));
  va_end(args);
  DrawText(x, y, out.c_str());
}

void JFONT::PrintW(int x, int y, const wchar_t* text) { DrawTextW(x, y, FormatW(text).c_str()); }

void JFONT::PrintW(int x, int y, const wchar_t* text, const char* conversions, ...) {
  va_list args;
  va_start(args, conversions);
  const std::wstring out = BoundedW(CheckedVFormat(text ? text : L"", conversions, args));
  va_end(args);
  DrawTextW(x, y, out.c_str());
}
