#pragma once
// Bitmap font: one page image of glyphs described by a .fnt file (BMFont's XML form).
// Prints UTF-8 or wide text at a point chosen by the alignment mode, measures text, and tints and
// scales everything it draws through its page sprite. A plain object: owners print inside their Draw.
//
// Printing is printf-style through the checked formatter (engine/checked_format.h): the call site states the
// conversions it supplies, and a text holding exactly those is formatted; any other text (a caption from
// strings.xml, a player name, a pack name) is printed literally, "%%" giving one "%". So
//     font->Print(x, y, texts.score_txt, "%i", score);   // "Score: %i" -> "Score: 120"
//     font->Print(x, y, playerName);                      // shown as it stands, "%s" and all
// Wide texts are wchar_t (32-bit code points here); "%s" in a conversion list means a char*, "%ls" a wchar_t*.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#if defined(__GNUC__)
#define JFONT_PRINT_ATTR __attribute__((format(printf, 5, 6)))
#define JFONT_FORMAT_ATTR __attribute__((format(printf, 2, 3)))
#else
#define JFONT_PRINT_ATTR
#define JFONT_FORMAT_ATTR
#endif

class JSPRITE;

// Where one glyph of a text is drawn (its page cell's top-left corner before the glyph's y offset).
struct JFONT_PLACED {
  uint32_t code = 0;
  int x = 0, y = 0;
};

struct JFONT_GLYPH {
  int id = 0;                                      // code point
  float left = 0, top = 0, right = 0, bottom = 0;  // cell in texture coordinates
  int width = 0, height = 0;                       // pixels
  int xOffset = 0, yOffset = 0;                    // pixels; the x offset is kept, never drawn
};

class JFONT {
 public:
  static constexpr int kNarrowBufferSize = 596;  // Print's bound, terminator included
  static constexpr int kWideBufferSize = 600;    // PrintW's bound in characters, terminator included

  JFONT();
  ~JFONT();
  JFONT(const JFONT&) = delete;
  JFONT& operator=(const JFONT&) = delete;

  // Reads the .fnt file at path as a loose file. The page image comes from the current pack; without
  // one, asPath 1 takes its name as a path and 0 looks in the data folder.
  void Load(const char* path, int asPath);
  void Free();

  // Prints through the checked formatter (see above); output is cut at the buffers' bounds (595 bytes,
  // 599 characters).
  void Print(int x, int y, const char* text);
  void Print(int x, int y, const char* text, const char* conversions, ...) JFONT_PRINT_ATTR;
  void PrintW(int x, int y, const wchar_t* text);
  void PrintW(int x, int y, const wchar_t* text, const char* conversions, ...) JFONT_PRINT_ATTR;
  // The text a print would draw, for measuring it first.
  static std::string Format(const char* text);
  static std::string Format(const char* text, const char* conversions, ...) JFONT_FORMAT_ATTR;
  static std::wstring FormatW(const wchar_t* text);
  static std::wstring FormatW(const wchar_t* text, const char* conversions, ...) JFONT_FORMAT_ATTR;

  void DrawText(int x, int y, const char* utf8);
  void DrawTextW(int x, int y, const wchar_t* text);
  int DrawChar(uint32_t code, int x, int y);  // the glyph's width, 0 (and nothing drawn) without one
  // Where DrawTextW would draw each glyph with the current alignment, scale and spacing.
  std::vector<JFONT_PLACED> Layout(int x, int y, const wchar_t* text) const;

  int GetTextWidth(const char* utf8) const;  // first line only, unscaled
  int GetTextWidthW(const wchar_t* text) const;
  int GetTextHeight(const char* utf8) const;  // size × (1 + line breaks), unscaled
  int GetCharWidth(uint32_t code) const;
  // The text cut after whole characters, with "..." at its end, so that its first line drawn at the current
  // scale is at most maxWidth pixels wide; the text itself when it fits.
  std::string FitToWidth(const std::string& utf8, int maxWidth) const;

  void SetColor(uint32_t argb);
  uint32_t GetColor() const;
  void SetScale(float factor);
  float GetScale() const;
  void ResetSize() { size = baseSize; }

  const JFONT_GLYPH* FindGlyph(uint32_t code) const;
  JSPRITE* GetPageSprite() const { return m_page.get(); }

  // Public fields, written by owners directly.
  int baseSize = 0;    // "size" of the file
  int size = 0;        // line height and quad size of the page sprite
  int glyphCount = 0;  // "char" elements read, duplicates included
  int spacing = 0;     // added after every glyph; baseSize / 4 after loading
  int align = 1;       // alignment mode of the next print; back to 1 after every print
                       // 0 centre of the first line, 1 (3, 5, 6, > 8) top-left, 2 top-right,
                       // 4 bottom-right of the first line, 7 middle of the left edge, 8 of the right edge

 private:
  static std::string Bounded(std::string text);     // cut to the narrow buffer, whole characters only
  static std::wstring BoundedW(std::wstring text);  // cut to the wide buffer

  std::unique_ptr<JSPRITE> m_page;
  std::map<uint32_t, JFONT_GLYPH> m_glyphs;
};
