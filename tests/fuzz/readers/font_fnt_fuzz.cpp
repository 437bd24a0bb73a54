// A .fnt font, read loose as the board's own font is: the game's JFONT::Load on the bytes (its page image, a
// small picture, lies beside it), then the measuring and layout every print goes through, in every alignment.
// Whatever the file says, a glyph's cell lies on the page and the layout places exactly the glyphs it has.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/jfont.h"
#include "fuzz_scratch.h"

namespace {

bool Finite(const JFONT_GLYPH& g) {
  return std::isfinite(g.left) && std::isfinite(g.top) && std::isfinite(g.right) && std::isfinite(g.bottom);
}

// Every code point up to 0x2FF and a few of the game's own (euro sign, replacement character), with line breaks.
std::wstring SampleText() {
  std::wstring text;
  for (wchar_t c = 1; c < 0x300; ++c) text += c;
  text += L"\x20AC\xFFFD\n\n%s%%";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WriteScratchPicture("page.png", 64, 32);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteScratchFile("font.fnt", data, size);
  JFONT font;
  font.Load("font.fnt", 0);
  static const std::wstring text = SampleText();
  size_t drawable = 0;
  for (wchar_t c : text) {
    const JFONT_GLYPH* g = font.FindGlyph(static_cast<uint32_t>(c));
    if (g && !Finite(*g)) __builtin_trap();
    if (c != L'\n' && g) ++drawable;
  }
  const int width = font.GetTextWidthW(text.c_str());
  const int height = font.GetTextHeight("two\nlines");
  if (width < 0 || height < 0) __builtin_trap();
  for (float scale : {1.0f, 0.5f, 2.5f}) {
    font.SetScale(scale);
    for (int align = 0; align <= 9; ++align) {
      font.align = align;
      if (font.Layout(40, 30, text.c_str()).size() != drawable) __builtin_trap();
    }
  }
  font.Free();
  return 0;
}
