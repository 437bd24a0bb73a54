// Bitmap font: reading a .fnt description, measuring, alignment, bounded and checked printing.
#include <gtest/gtest.h>

#include <string>

#include <filesystem>

#include "engine/bounded_number.h"
#include "engine/jfont.h"
#include "engine/jsprite.h"
#include "tests/widgets_fixtures.h"

namespace {

using widgets_test::ScratchDir;

// Size 20 (spacing 5) on a 64 x 32 page. "A" appears twice (the first wins), "B" lacks xoffset and height,
// one glyph lies beyond 16 bits, and the first child of <chars> is taken whatever its name.
const char* kFnt = R"(<?xml version="1.0"?>
<font>
  <info face="Test" size="20"/>
  <common lineHeight="20"/>
  <pages><page id="0" file="PAGE"/></pages>
  <chars count="6">
    <char id="65" x="0" y="0" width="10" height="16" xoffset="1" yoffset="3"/>
    <char id="66" x="16" y="0" width="8" yoffset="2"/>
    <char id="65" x="32" y="16" width="30" height="16"/>
    <char id="32" x="40" y="0" width="6" height="1"/>
    <char id="233" x="48" y="0" width="7" height="16"/>
    <char id="128512" x="56" y="0" width="8" height="16"/>
    <kerning first="65" second="66" amount="-1"/>
  </chars>
</font>
)";

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(widgets_test::WritePng(dir / "page.png", 64, 32, 0xFFFFFFFF));
    std::string fnt = kFnt;
    fnt.replace(fnt.find("PAGE"), 4, dir / "page.png");
    widgets_test::WriteText(dir / "test.fnt", fnt);
    font.Load((dir / "test.fnt").c_str(), 1);
  }

  ScratchDir dir;
  JFONT font;
};

TEST_F(FontTest, ReadsTheDescription) {
  EXPECT_EQ(font.baseSize, 20);
  EXPECT_EQ(font.size, 20);
  EXPECT_EQ(font.spacing, 5);
  EXPECT_EQ(font.glyphCount, 6);  // the duplicate counts, the kerning element is not a char
  EXPECT_EQ(font.align, 1);

  const JFONT_GLYPH* a = font.FindGlyph('A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->width, 10);  // the first "A", not the 30 wide duplicate
  EXPECT_FLOAT_EQ(a->left, 0.0f);
  EXPECT_FLOAT_EQ(a->right, 10.0f / 64);
  EXPECT_FLOAT_EQ(a->bottom, 16.0f / 32);
  EXPECT_EQ(a->yOffset, 3);

  const JFONT_GLYPH* b = font.FindGlyph('B');
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->xOffset, 0);  // missing attributes read as 0
  EXPECT_EQ(b->height, 0);
  EXPECT_FLOAT_EQ(b->top, b->bottom);

  EXPECT_NE(font.FindGlyph(128512), nullptr);  // keyed by the full code point, not 16 bits of it
  EXPECT_EQ(font.FindGlyph(128512 & 0xFFFF), nullptr);
}

TEST_F(FontTest, MissingOrUnreadableFileGivesAnEmptyFont) {
  std::filesystem::create_directory(dir / "folder.fnt");
  for (const char* name : {"nowhere.fnt", "folder.fnt"}) {
    JFONT empty;
    empty.Load((dir / name).c_str(), 1);
    EXPECT_EQ(empty.size, 0) << name;
    EXPECT_EQ(empty.spacing, 0) << name;
    EXPECT_EQ(empty.glyphCount, 0) << name;
    EXPECT_EQ(empty.GetTextWidth("AB"), 0) << name;
    EXPECT_TRUE(empty.Layout(0, 0, L"AB").empty()) << name;
  }
}

// Numbers near 2^31 once overflowed the glyph and layout arithmetic; each is bounded where it is read.
TEST_F(FontTest, HugeNumbersAreBoundedWhereTheyAreRead) {
  std::string fnt = kFnt;
  auto swap = [&fnt](const std::string& from, const std::string& to) { fnt.replace(fnt.find(from), from.size(), to); };
  swap("size=\"20\"", "size=\"2147483648\"");
  swap("x=\"56\" y=\"0\" width=\"8\" height=\"16\"",
       "x=\"2147483647\" y=\"2147483647\" width=\"2147483647\" height=\"2147483647\" yoffset=\"-2147483648\"");
  fnt.replace(fnt.find("PAGE"), 4, dir / "page.png");
  widgets_test::WriteText(dir / "huge.fnt", fnt);
  JFONT huge;
  huge.Load((dir / "huge.fnt").c_str(), 1);
  EXPECT_EQ(huge.size, kCoordinateLimit);
  const JFONT_GLYPH* g = huge.FindGlyph(128512);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->width, 16384);
  EXPECT_EQ(g->height, 16384);
  EXPECT_EQ(g->yOffset, -kCoordinateLimit);
  huge.spacing = kCoordinateLimit;  // the largest spacing resource.xml can give
  const std::wstring text(JFONT::kWideBufferSize, L'\U0001F600');
  EXPECT_GT(huge.GetTextWidthW(text.c_str()), 0);
  EXPECT_EQ(huge.Layout(0, 0, text.c_str()).size(), text.size());
}

TEST_F(FontTest, MeasuresTheFirstLineAndEveryLineBreak) {
  EXPECT_EQ(font.GetTextWidth("AB"), (10 + 5) + (8 + 5));
  EXPECT_EQ(font.GetTextWidth("AB\nAAAAAAAA"), 28);  // first line only
  EXPECT_EQ(font.GetTextWidth("A?"), 15 + 5);        // no glyph: the spacing alone
  EXPECT_EQ(font.GetTextWidth("\xC3\xA9"), 7 + 5);   // UTF-8 "é" is one glyph
  EXPECT_EQ(font.GetTextWidthW(L"\U0001F600"), 8 + 5);
  EXPECT_EQ(font.GetTextHeight("one\ntwo\nthree"), 60);
  EXPECT_EQ(font.GetTextHeight(""), 20);
  EXPECT_EQ(font.GetCharWidth('A'), 10);
  EXPECT_EQ(font.GetCharWidth('?'), 0);
}

// Where the first glyph of "AB" lands for each alignment mode (its width w is 28, the size 20).
TEST_F(FontTest, AlignmentModesPlaceTheFirstGlyph) {
  struct Case {
    int mode;
    float scale;
    int x, y;
  } cases[] = {
      {0, 1, 100 - 14, 200 - 10},
      {1, 1, 100, 200},
      {2, 1, 100 - 28, 200 - 1},
      {3, 1, 100, 200},
      {4, 1, 100 - 28, 200 - 20},
      {5, 1, 100, 200},
      {6, 1, 100, 200},
      {7, 1, 100, 200 - 10},
      {8, 1, 100 - 28, 200 - 10},
      {9, 1, 100, 200},
      {-1, 1, 100, 200},
      // At scale 2 mode 0 scales its half width, modes 2, 4 and 8 keep the unscaled width.
      {0, 2, 100 - 28, 200 - 20},
      {2, 2, 100 - 28, 200 - 2},
      {4, 2, 100 - 28, 200 - 40},
      {8, 2, 100 - 28, 200 - 20},
      {7, 2, 100, 200 - 20},
  };
  for (const Case& c : cases) {
    font.SetScale(c.scale);
    font.align = c.mode;
    const auto placed = font.Layout(100, 200, L"AB");
    ASSERT_EQ(placed.size(), 2u) << "mode " << c.mode;
    EXPECT_EQ(placed[0].x, c.x) << "mode " << c.mode << " scale " << c.scale;
    EXPECT_EQ(placed[0].y, c.y) << "mode " << c.mode << " scale " << c.scale;
    // The pen advances by width plus spacing, times the scale.
    EXPECT_EQ(placed[1].x - placed[0].x, static_cast<int>(15 * c.scale)) << "mode " << c.mode;
  }
}

TEST_F(FontTest, LaterLinesAlignByTheFirstLine) {
  font.align = 0;
  const auto placed = font.Layout(100, 200, L"AB\nA");
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[2].x, placed[0].x);       // same offset as the first line
  EXPECT_EQ(placed[2].y, placed[0].y + 20);  // one size lower
}

TEST_F(FontTest, EveryDrawResetsTheAlignment) {
  for (const wchar_t* text : {L"AB", L""}) {
    font.align = 8;
    font.DrawTextW(10, 10, text);
    EXPECT_EQ(font.align, 1);
  }
  font.align = 0;
  font.Print(10, 10, "%i", "%i", 5);
  EXPECT_EQ(font.align, 1);
}

TEST(FontFormat, CallerTextIsPrintedLiterallyUnlessItMatchesTheCall) {
  EXPECT_EQ(JFONT::Format("%s%n"), "%s%n");
  EXPECT_EQ(JFONT::Format("100%%"), "100%");
  EXPECT_EQ(JFONT::Format("Score: %i", "%i", 120), "Score: 120");
  EXPECT_EQ(JFONT::Format("Name %s%n", "%i", 7), "Name %s%n");
  EXPECT_EQ(JFONT::Format("%02i:%02i", "%i:%i", 3, 7), "03:07");
  EXPECT_EQ(JFONT::FormatW(L"%s%n"), L"%s%n");
  EXPECT_EQ(JFONT::FormatW(L"%i pieces", "%i", 48), L"48 pieces");
}

TEST(FontFormat, OutputIsCutAtTheBuffersBounds) {
  const std::string longText(700, 'x');
  EXPECT_EQ(JFONT::Format(longText.c_str()).size(), 595u);
  EXPECT_EQ(JFONT::Format("%s", "%s", longText.c_str()).size(), 595u);
  const std::wstring longWide(700, L'x');
  EXPECT_EQ(JFONT::FormatW(longWide.c_str()).size(), 599u);

  // A cut never splits a UTF-8 character: 594 bytes of "x" and a two-byte "é" keep 594.
  const std::string accented = std::string(594, 'x') + "\xC3\xA9";
  EXPECT_EQ(JFONT::Format(accented.c_str()), std::string(594, 'x'));
}

}  // namespace
