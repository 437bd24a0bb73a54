/*
 * Checks that a spreadsheet-shaped XML document loads into the shared localization table, and how
 * lookups answer for duplicate, missing, empty and escaped cells. It also checks that
 * LookUpInterfaceTexts turns the loaded table into the catalogue's interface texts, credits
 * sections and pack names. Every test works on the one LOCALIZATION_TABLE instance, so the fixture
 * empties it before each test. The last test checks that LoadResources ends the process when
 * strings.xml is absent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "data/game_catalogue.h"
#include "data/interface_texts.h"
#include "data/localization_table.h"
#include "data_test_files.h"
#include "files_temp_dir.h"

namespace GC = GAME_CATALOGUE;

namespace {

// Always the same instance, so rows loaded by one test would stay visible in the next unless
// cleared.
LOCALIZATION_TABLE& Table() { return LOCALIZATION_TABLE::Instance(); }

// The parse result is ignored, so an empty or broken string reaches Load as an empty document. One
// of the cases below relies on that.
void LoadXml(const std::string& xml) {
  pugi::xml_document doc;
  doc.load_string(xml.c_str());
  Table().Load(doc, 0, 0);
}

class StringsTest : public ::testing::Test {
 protected:
  // Runs before every test so that Size and lookups see only the rows that test loaded.
  void SetUp() override { Table().Clear(); }
};

// The duplicate "dup" keeps its first text. A row with only a key answers "Value not loaded". A
// cell without Data, or with empty Data, answers "". CDATA and character references come out
// decoded, with the é as UTF-8. A third cell is ignored.
TEST_F(StringsTest, RowsAndCells) {
  LoadXml(
      "<Workbook><Styles/><Worksheet><Table>"
      "<Row><Cell><Data>localization_key</Data></Cell><Cell><Data>English</Data></Cell></Row>"
      "<Row><Cell><Data>dup</Data></Cell><Cell><Data>first</Data></Cell></Row>"
      "<Row><Cell><Data>dup</Data></Cell><Cell><Data>second</Data></Cell></Row>"
      "<Row><Cell><Data>single</Data></Cell></Row>"
      "<Row/>"
      "<Row><Cell><Data>nochild</Data></Cell><Cell/></Row>"
      "<Row><Cell><Data>emptydata</Data></Cell><Cell><Data/></Cell></Row>"
      "<Row><Cell><Data>cdata</Data></Cell><Cell><Data><![CDATA[a <b> & %s]]></Data></Cell></Row>"
      "<Row><Cell><Data>entity</Data></Cell><Cell><Data>Caf&#233; &amp; line&#10;two</Data></Cell></Row>"
      "<Row><Cell><Data>third</Data></Cell><Cell><Data>2</Data></Cell><Cell><Data>3</Data></Cell></Row>"
      "</Table></Worksheet><Worksheet><Table><Row><Cell><Data>other</Data></Cell></Row></Table></Worksheet>"
      "</Workbook>");
  struct Case {
    const char* key;
    const char* text;
  };
  for (const Case& c : {Case{"localization_key", "English"}, Case{"dup", "first"}, Case{"single", "Value not loaded"},
                        Case{"Value not loaded", "Value not loaded"}, Case{"nochild", ""}, Case{"emptydata", ""},
                        Case{"cdata", "a <b> & %s"}, Case{"entity", "Caf\xC3\xA9 & line\ntwo"}, Case{"third", "2"}}) {
    EXPECT_STREQ(Table().GetString(c.key), c.text) << c.key;
  }
  // The key sits in the second worksheet, which is not read. GetString then returns the very
  // pointer it was given, so the check compares pointers, not text.
  const char* missing = "other";
  EXPECT_EQ(Table().GetString(missing), missing) << "only the first worksheet; a missing key is its own pointer";
  // The wide lookup gives the same decoded text with é as a single character.
  EXPECT_EQ(Table().GetWString("entity"), L"Caf\u00e9 & line\ntwo");
  EXPECT_EQ(Table().Size(), 10u);
}

// None of these documents has the Workbook, Worksheet, Table nesting with rows in it. The table is
// not cleared inside the loop, so a zero size after each one shows that none of them added
// anything.
TEST_F(StringsTest, DocumentsWithoutTheSpreadsheetShapeAddNothing) {
  for (const char* xml : {"<Workbook><Table><Row><Cell><Data>k</Data></Cell></Row></Table></Workbook>",
                          "<Workbook><Worksheet><Row><Cell><Data>k</Data></Cell></Row></Worksheet></Workbook>",
                          "<Book><Worksheet><Table><Row><Cell><Data>k</Data></Cell></Row></Table></Worksheet></Book>",
                          "<Workbook><Worksheet><Table/></Worksheet></Workbook>", ""}) {
    LoadXml(xml);
    EXPECT_EQ(Table().Size(), 0u) << xml;
  }
}

// A pointer taken early still points at "short" after 3000 more rows are loaded. A reload of "a"
// with another text does not replace it either.
TEST_F(StringsTest, TextsStayPutWhileTheTableGrows) {
  LoadXml(StringsXml({{"a", "short"}, {"b", "also short"}}));
  const char* a = Table().GetString("a");
  std::vector<std::pair<std::string, std::string>> many;
  for (int i = 0; i < 3000; ++i) many.emplace_back("k" + std::to_string(i), "t");
  LoadXml(StringsXml(many));
  LoadXml(StringsXml({{"a", "later"}}));
  EXPECT_EQ(Table().GetString("a"), a) << "the first row still answers, from the same place";
  EXPECT_STREQ(a, "short");
}

// A missing key reads as its own name. Credit sections gather a title and its numbered names, and
// skip any number that is missing. A text equal to its key is left out of the texts list. Pack
// names fill all 20 slots and fall back to the key.
TEST_F(StringsTest, InterfaceTextsCreditsAndPackNames) {
  LoadXml(StringsXml({
      {"menu_hnt_play", "Play a puzzle"},
      {"credits_txt_music", "Music"},
      {"credits_txt_music_name01", "Ann"},
      {"credits_txt_music_name03", "Cid"},
      {"credits_txt_technology_name", "Engine"},
      {"credits_txt_sound", "Sound"},
      {"credits_txt_sound_name01", "credits_txt_sound_name01"},
      {"credits_txt_2dartist", "2D art"},
      {"menu_btn_pack01_name", "Animals"},
      {"menu_btn_pack20_name", "Boats"},
  }));
  LookUpInterfaceTexts();
  EXPECT_STREQ(GC::texts.menu_hnt_play, "Play a puzzle");
  // game_txt_score was never loaded, so its text is the key itself.
  EXPECT_STREQ(GC::texts.game_txt_score, "game_txt_score") << "a missing key shows itself";
  EXPECT_EQ(GC::texts.system_txt_resolution, nullptr) << "except this one, which is no text";

  // name02 is absent, yet name03 is still picked up after the gap. The four keys against three
  // texts show the key list holds more entries than the texts found.
  EXPECT_EQ(GC::credits.music_texts, (std::vector<std::wstring>{L"Music", L"Ann", L"Cid"}));
  EXPECT_EQ(GC::credits.music_keys.size(), 4u);
  EXPECT_EQ(GC::credits.technology_keys,
            (std::vector<std::string>{"credits_txt_technology", "credits_txt_technology_name"}));
  EXPECT_EQ(GC::credits.technology_texts, std::vector<std::wstring>{L"Engine"});
  EXPECT_EQ(GC::credits.sound_texts, std::vector<std::wstring>{L"Sound"}) << "a text equal to its key is left out";
  EXPECT_EQ(GC::credits.artist2d_texts, std::vector<std::wstring>{L"2D art"});
  EXPECT_TRUE(GC::credits.manager_texts.empty());
  EXPECT_EQ(&GC::credits.Texts(8), &GC::credits.music_texts) << "sections in screen order";
  EXPECT_TRUE(GC::credits.Texts(11).empty());

  // The slot at index 6 was not loaded and shows key number 07, so slots are numbered from 1 with
  // two digits.
  ASSERT_EQ(GC::pack_names.size(), 20u);
  EXPECT_EQ(GC::pack_names[0], L"Animals");
  EXPECT_EQ(GC::pack_names[6], L"menu_btn_pack07_name");
  EXPECT_EQ(GC::pack_names[19], L"Boats");

  // The table is not cleared here, so the earlier rows stay and the new one is added to them.
  LoadXml(StringsXml({{"system_txt_resolution", "Too small"}}));
  LookUpInterfaceTexts();
  EXPECT_STREQ(GC::texts.system_txt_resolution, "Too small");
  EXPECT_EQ(GC::pack_names.size(), 20u) << "looked up afresh, not appended";
}

// Runs from an empty temporary directory, where no strings.xml can be found. EXPECT_EXIT runs the
// call in a child process and checks that it exits with code 1 and prints the expected text on
// stderr.
TEST(StringsFile, MissingEndsTheProgram) {
  TEMP_DIR dir;
  SCOPED_CWD cwd(dir.path());
  setenv("JIGSAW_NO_DIALOGS", "1", 1);
  EXPECT_EXIT(LoadResources(), ::testing::ExitedWithCode(1), "strings.xml    LOST");
}

}  // namespace
