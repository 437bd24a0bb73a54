// The bitmap fonts, read the way the font reader takes them: every character the texts need has a glyph,
// every glyph cell lies on its page, and the pen never runs backwards over a space.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "tests/gendata_fixture.h"

namespace {
using namespace gendata;

struct GLYPH {
  int x, y, width, height;
};

struct FONT_FILE {
  int size = 0;
  std::string page;
  std::map<int, GLYPH> glyphs;
};

// The reader's rules: size from the root's first child element, the page from the first child of
// "pages", glyphs from the first child of "chars" and every following "char"; the first of an id wins.
FONT_FILE ReadFont(const std::string& name) {
  FONT_FILE f;
  pugi::xml_document doc;
  if (!LoadLoose(name, doc)) return f;
  pugi::xml_node root = doc.first_child();
  f.size = root.first_child().attribute("size").as_int();
  f.page = root.child("pages").first_child().attribute("file").value();
  pugi::xml_node c = root.child("chars").first_child();
  for (; c; c = c.next_sibling("char")) {
    f.glyphs.emplace(c.attribute("id").as_int(), GLYPH{c.attribute("x").as_int(), c.attribute("y").as_int(),
                                                       c.attribute("width").as_int(), c.attribute("height").as_int()});
  }
  return f;
}

// Every character of every text, as the font sees it (UTF-8 widened).
std::set<int> TextCharacters() {
  std::set<int> chars;
  pugi::xml_document doc;
  if (!LoadLoose("strings.xml", doc)) return chars;
  pugi::xml_node table = doc.child("Workbook").child("Worksheet").child("Table");
  for (pugi::xml_node row = table.child("Row"); row; row = row.next_sibling())
    for (wchar_t ch : pugi::as_wide(row.first_child().next_sibling().first_child().text().get()))
      if (ch != L'\n') chars.insert(static_cast<int>(ch));
  // What the screens print besides the texts: numbers, times, "n/m", the caret, "(WxH)".
  for (char ch : std::string("0123456789+-:%/|()x. ")) chars.insert(ch);
  return chars;
}

void ExpectGlyphsOnPage(const FONT_FILE& f, const DECODED_IMAGE& page, const std::string& name) {
  for (const auto& [id, g] : f.glyphs) {
    EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.width <= page.width && g.y + g.height <= page.height)
        << name << " glyph " << id << " at " << g.x << "," << g.y << " " << g.width << "x" << g.height;
  }
}

TEST(GeneratedFonts, TextFontsCarryEveryCharacterOnTheirPage) {
  const std::set<int> needed = TextCharacters();
  ASSERT_GT(needed.size(), 40u);
  const std::pair<const char*, int> fonts[] = {{"Font_big.fnt", -8}, {"PuzzleComix.fnt", -6}};
  for (const auto& [name, spacing] : fonts) {
    FONT_FILE f = ReadFont(name);
    ASSERT_GT(f.size, 0) << name;
    DECODED_IMAGE page;
    ASSERT_TRUE(DecodeEntry("DATA/fonts", f.page, page)) << name;
    ExpectGlyphsOnPage(f, page, name);
    for (int ch : needed) EXPECT_TRUE(f.glyphs.count(ch)) << name << " has no glyph for " << ch;
    // Typed names may use any Latin-1 letter.
    for (int ch = 0xC0; ch <= 0xFF; ++ch) EXPECT_TRUE(f.glyphs.count(ch)) << name << " lacks " << ch;
    // The pen advances by width + spacing: a space must still move it forward.
    ASSERT_TRUE(f.glyphs.count(' '));
    EXPECT_GT(f.glyphs.at(' ').width + spacing, 0) << name;
  }
}

TEST(GeneratedFonts, ScoreFontHasDigitsAndThePlayFieldFontItsLoosePage) {
  FONT_FILE numbers = ReadFont("numbers.fnt");
  DECODED_IMAGE page;
  ASSERT_TRUE(DecodeEntry("DATA/fonts", numbers.page, page));
  ExpectGlyphsOnPage(numbers, page, "numbers.fnt");
  for (char ch : std::string("+-0123456789 ")) EXPECT_TRUE(numbers.glyphs.count(ch)) << ch;

  FONT_FILE board = ReadFont("Tahtah.fnt");
  ASSERT_GT(board.size, 0);
  std::string bytes;
  ASSERT_TRUE(g_fileSys.ReadWhole((DataDir() + "/" + board.page).c_str(), bytes, kAssetMaxBytes));
  DECODED_IMAGE loose;
  ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), loose));
  ExpectGlyphsOnPage(board, loose, "Tahtah.fnt");
}

// Widest line of a text as the font measures it: glyph width + spacing per character.
int WidestLine(const FONT_FILE& f, int spacing, const char* text) {
  int widest = 0, line = 0;
  for (wchar_t ch : pugi::as_wide(text)) {
    if (ch == L'\n') {
      widest = std::max(widest, line);
      line = 0;
      continue;
    }
    auto it = f.glyphs.find(static_cast<int>(ch));
    line += (it == f.glyphs.end() ? 0 : it->second.width) + spacing;
  }
  return std::max(widest, line);
}

TEST(GeneratedFonts, TextsFitThePlacesTheScreensGiveThem) {
  LoadCatalogue();
  namespace C = GAME_CATALOGUE;
  FONT_FILE big = ReadFont(C::fonts.big_font), main = ReadFont(C::fonts.font);
  DECODED_IMAGE pageButton;
  ASSERT_TRUE(DecodeEntry(C::packs.menu_pack, C::gallery_button.gallery_button, pageButton));
  const int frame = pageButton.width / 4;
  // Page labels are printed on the page buttons.
  for (const std::wstring& name : C::pack_names)
    EXPECT_LE(WidestLine(main, C::fonts.font_space, pugi::as_utf8(name).c_str()), frame - 6) << pugi::as_utf8(name);
  EXPECT_LE(WidestLine(main, C::fonts.font_space, C::texts.menu_btn_saves_name), frame - 6);
  // Credits columns stand 265 pixels apart below; above, the two columns stand 246 apart and share that room.
  const auto widest = [&](int section) {
    int w = 0;
    for (const std::wstring& line : C::credits.Texts(section))
      w = std::max(w, WidestLine(main, C::fonts.font_space, pugi::as_utf8(line).c_str()));
    return w;
  };
  for (int s = 2; s < C::CREDITS::kSectionCount; ++s) EXPECT_LE(widest(s), 240) << C::credits.Keys(s).front();
  EXPECT_LE(widest(0) / 2 + widest(1) / 2, 236);
  EXPECT_LE(widest(1), 500);
  // The photographs page lies on the window, 700 pixels wide inside its frame.
  EXPECT_LE(WidestLine(main, C::fonts.font_space, C::texts.credits_txt_photographs), 700);
  // Questions stand right of their icon in the small window; the snap option's label ends left of its box.
  for (const char* question : {C::texts.menu_dlg_exit_confirm, C::texts.game_dlg_save})
    EXPECT_LE(WidestLine(big, C::fonts.big_font_space, question), 380) << question;
  EXPECT_LE(WidestLine(main, C::fonts.font_space, C::texts.options_txt_pieces_fix), 280);
}

}  // namespace
