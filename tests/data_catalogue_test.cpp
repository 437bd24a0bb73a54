/*
 * Tests for loading the game catalogue from resource.xml, config.xml and strings.xml into the GC
 * groups. On a first start the default files are written and read back; files already there are
 * kept; unreadable or damaged files fall back to the defaults value by value. Hostile numbers are
 * bounded, and each is reported once on stderr. The fixture runs each test in its own temporary
 * directory, which it makes the working directory, so the loaders' relative file names land there.
 * Helpers feed XML text straight to the document readers, and free tests cover BoundedInt,
 * BoundedFloat and ShortNumber.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "data/config_file.h"
#include "data/game_catalogue.h"
#include "data/localization_table.h"
#include "data/resource_file.h"
#include "data_test_files.h"
#include "engine/bounded_number.h"
#include "engine/jfilesys.h"
#include "files_temp_dir.h"

namespace GC = GAME_CATALOGUE;

namespace {

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The localization table is a process-wide singleton, so texts loaded by an earlier test would
    // otherwise still resolve here.
    LOCALIZATION_TABLE::Instance().Clear();
    // Gives the one text key the tests look up, so a loaded catalogue shows "Play" and an
    // unreadable strings.xml shows the key itself.
    PutFile(m_dir / "strings.xml", StringsXml({{"menu_hnt_play", "Play"}}));
  }
  // Parses the text and hands the document to the resource reader without touching files. A failed
  // ASSERT_TRUE returns only from this helper, so the calling test carries on with the values left
  // from before.
  void ReadResourceText(const std::string& xml) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    // The config reader gets the same treatment with DATA_FILE_STATE::READ, which lets tests reach
    // reader paths that no file on disk has to produce.
    ReadResourceDocument(doc, DATA_FILE_STATE::READ);
  }
  void ReadConfigText(const std::string& xml) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    ReadConfigDocument(doc, DATA_FILE_STATE::READ);
  }

  // m_dir is declared before m_cwd, so the directory exists before the working directory moves
  // into it. Members are destroyed in reverse order, so the old working directory is back before
  // the directory is removed.
  TEMP_DIR m_dir;
  SCOPED_CWD m_cwd{m_dir.path()};
};

// Every entry of the three default groups against the value the writers hold.
void ExpectAllDefaults() {
  {
// Each JIGSAW_RES_* list expands X once per entry with its key and default, so this covers every
// entry the lists define without naming them here. The streamed #key names the failing entry.
#define X(key, def) EXPECT_STREQ(GC::packs.key, def) << #key;
    // Single groups use X(group, def) against GC::group.group, and fonts also check key##_space.
    // The config lists carry a type as well and compare with EXPECT_EQ, because their values are
    // numbers rather than strings.
    JIGSAW_RES_PACKS(X)
#undef X
#define X(key, def) EXPECT_STREQ(GC::main_screen.key, def) << #key;
    JIGSAW_RES_MAIN_SCREEN(X)
#undef X
#define X(key, def) EXPECT_STREQ(GC::book.key, def) << #key;
    JIGSAW_RES_BOOK(X)
#undef X
#define X(key, def) EXPECT_STREQ(GC::particle.key, def) << #key;
    JIGSAW_RES_PARTICLE(X)
#undef X
#define X(key, def) EXPECT_STREQ(GC::gui.key, def) << #key;
    JIGSAW_RES_GUI(X)
#undef X
#define X(key, def) EXPECT_STREQ(GC::window_trophy.key, def) << #key;
    JIGSAW_RES_WINDOW_TROPHY(X)
#undef X
#define X(key, def) EXPECT_STREQ(GC::window_liders.key, def) << #key;
    JIGSAW_RES_WINDOW_LIDERS(X)
#undef X
#define X(key, def) EXPECT_STREQ(GC::window_change_player.key, def) << #key;
    JIGSAW_RES_WINDOW_CHANGE_PLAYER(X)
#undef X
#define X(key, def) EXPECT_STREQ(GC::window_settings.key, def) << #key;
    JIGSAW_RES_WINDOW_SETTINGS(X)
#undef X
#define X(key, def) EXPECT_STREQ(GC::play_panel.key, def) << #key;
    JIGSAW_RES_PLAY_PANEL(X)
#undef X
#define X(key, def) EXPECT_STREQ(GC::fly_frame.key, def) << #key;
    JIGSAW_RES_FLY_FRAME(X)
#undef X
#define X(key, def) EXPECT_STREQ(GC::pocket.key, def) << #key;
    JIGSAW_RES_POCKET(X)
#undef X
#define X(key, def) EXPECT_STREQ(GC::level_win.key, def) << #key;
    JIGSAW_RES_LEVEL_WIN(X)
#undef X
#define X(key, def) EXPECT_STREQ(GC::loading_screen.key, def) << #key;
    JIGSAW_RES_LOADING_SCREEN(X)
#undef X
#define X(key, def) EXPECT_STREQ(GC::author_screen.key, def) << #key;
    JIGSAW_RES_AUTHOR_SCREEN(X)
#undef X
#define X(key, def) EXPECT_STREQ(GC::faq_screen.key, def) << #key;
    JIGSAW_RES_FAQ_SCREEN(X)
#undef X
#define X(key, def) EXPECT_STREQ(GC::sound.key, def) << #key;
    JIGSAW_RES_SOUND(X)
#undef X
#define X(group, def) EXPECT_STREQ(GC::group.group, def) << #group;
    JIGSAW_RES_SINGLES(X)
#undef X
#define X(key, file, space)          \
  EXPECT_STREQ(GC::fonts.key, file); \
  EXPECT_EQ(GC::fonts.key##_space, space) << #key;
    JIGSAW_RES_FONTS(X)
#undef X
#define X(type, key, def) EXPECT_EQ(GC::settings.key, def) << #key;
    JIGSAW_CFG_ROOT(X)
#undef X
#define X(type, key, def) EXPECT_EQ(GC::book_layout.key, def) << #key;
    JIGSAW_CFG_BOOK(X)
#undef X
#define X(type, key, def) EXPECT_EQ(GC::trophy_levels.key, def) << #key;
    JIGSAW_CFG_TROFY(X)
#undef X
  }
  // These values sit outside the lists. Their defaults still have to hold even when no file gives
  // them.
  EXPECT_STREQ(GC::progress_file, "Progress.xml");
  EXPECT_STREQ(GC::fs1.fs1, "");
  EXPECT_STREQ(GC::settings.company, JIGSAW_DEFAULT_COMPANY);
  EXPECT_STREQ(GC::settings.product, JIGSAW_DEFAULT_PRODUCT);
  // Colours are stored as signed 32-bit ints, so opaque black, 0xFF000000, is compared through the
  // same cast.
  EXPECT_EQ(GC::settings.color_splash, static_cast<int32_t>(0xFF000000u));
  EXPECT_EQ(GC::settings.loading_screen_pos_x, 0);
}

TEST_F(CatalogueTest, FirstStartWritesBothFilesAndReadsTheDefaults) {
  // With no argument the loader writes the missing files before reading them. Exists returns 1 for
  // each afterwards.
  LoadResources();
  EXPECT_EQ(g_fileSys.Exists("resource.xml"), 1);
  EXPECT_EQ(g_fileSys.Exists("config.xml"), 1);
  ExpectAllDefaults();

  // A few values as a person reads them off the default files.
  EXPECT_EQ(GC::fonts.font_space, -6);
  EXPECT_EQ(GC::fonts.big_font_space, -8);
  EXPECT_EQ(GC::trophy_levels.inconstancy_4, 20);
  EXPECT_EQ(GC::trophy_levels.meditation_4, 180000);
  // As a signed int, 0xFF2E4577 is 4281222519 − 4294967296 = −13744777, which is the text the
  // default config.xml holds for this colour.
  EXPECT_EQ(GC::settings.font_main_color, static_cast<int32_t>(0xFF2E4577u));
  EXPECT_FLOAT_EQ(GC::settings.button_sokand_cancel_identy, 0.45f);
  EXPECT_EQ(GC::settings.trofei_enable, 1);
  EXPECT_STREQ(GC::gui.ok_button, "button_ok.png");
  EXPECT_STREQ(GC::cursor.cursor, "Cursor.png");
  // The sound group is reached by index. Indexes 0 to 26 name files and 27 gives nullptr, so the
  // group holds 27 entries.
  EXPECT_STREQ(GC::sound.At(0), "button_disabled.ogg");
  EXPECT_STREQ(GC::sound.At(13), "game_01.ogg");
  EXPECT_STREQ(GC::sound.At(26), "tools_off.ogg");
  EXPECT_EQ(GC::sound.At(27), nullptr);
  EXPECT_STREQ(GC::texts.menu_hnt_play, "Play");
}

// A start that may yet find another copy of the game running writes nothing: missing files read as the
// defaults, and are written when asked afterwards (a file there is kept).
TEST_F(CatalogueTest, WithoutWritingMissingFilesReadAsTheDefaultsAndAreWrittenWhenAsked) {
  // Passing false writes nothing, yet every value still comes out as its default and texts still
  // resolve.
  LoadResources(false);
  EXPECT_EQ(g_fileSys.Exists("resource.xml"), 0);
  EXPECT_EQ(g_fileSys.Exists("config.xml"), 0);
  ExpectAllDefaults();
  EXPECT_EQ(GC::fonts.font_space, -6);
  EXPECT_STREQ(GC::texts.menu_hnt_play, "Play");

  PutFile("config.xml", "<config/>");
  // Only the absent resource.xml is written: the hand-made config.xml put there just before is
  // left byte for byte.
  WriteMissingDataFiles();
  EXPECT_EQ(ReadFileText("resource.xml"), DefaultResourceText());
  EXPECT_EQ(ReadFileText("config.xml"), "<config/>");
}

TEST_F(CatalogueTest, DefaultFilesHaveTheirLayout) {
  std::string res = DefaultResourceText();
  // rfind with position 0 can only match at the start, so this is a prefix check. The resource
  // file starts with the UTF-8 byte-order mark and has one element per line without indentation.
  EXPECT_EQ(
      res.rfind("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<resource>\n<progress_file var=\"Progress.xml\" />\n<fonts>\n"
                "<big_font var=\"Font_big.fnt\" space=\"-8\" />\n",
                0),
      0u)
      << res.substr(0, 200);
  EXPECT_EQ(res.find('\t'), std::string::npos) << "no indentation";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(res.c_str()));
  size_t elements = 0;
  // The walker adds 1 for each element node; the bool comparison converts to 0 or 1. traverse
  // calls for_each on every descendant of the root but not on the root itself, so 169 counts
  // everything inside <resource>.
  struct Counter : pugi::xml_tree_walker {
    size_t* n;
    bool for_each(pugi::xml_node& node) override {
      *n += node.type() == pugi::node_element;
      return true;
    }
  } counter;
  counter.n = &elements;
  doc.document_element().traverse(counter);
  EXPECT_EQ(elements, 169u);

  std::string cfg = DefaultConfigText();
  // Unlike resource.xml, the config file has no byte-order mark and indents with tabs: one tab for
  // root entries and two for entries inside a group, such as max_frame_rotation.
  EXPECT_EQ(cfg.rfind("<?xml version=\"1.0\"?>\n<config>\n\t<trofei_enable var=\"true\" />\n", 0), 0u)
      << cfg.substr(0, 120);
  for (const char* line :
       {"\t<button_sokand_cancel_identy var=\"0.45\" />", "\t<time_for_reset_video_mode var=\"15\" />",
        "\t<font_main_color var=\"-13744777\" />", "\t\t<max_frame_rotation var=\"0\" />",
        "\t\t<frames_extra_boundbox var=\"1.3\" />", "\t\t<sage_6 var=\"100\" />"})
    EXPECT_NE(cfg.find(line), std::string::npos) << line;
}

TEST_F(CatalogueTest, ExistingFilesAreNotRewritten) {
  // Both files are present and valid, so neither is rewritten. Entries they leave out take an
  // empty or zero value, not the default.
  PutFile("resource.xml", "<resource><progress_file var=\"Mine.xml\"/></resource>");
  PutFile("config.xml", "<config><max_save var=\"7\"/></config>");
  LoadResources();
  EXPECT_EQ(ReadFileText("resource.xml"), "<resource><progress_file var=\"Mine.xml\"/></resource>");
  EXPECT_STREQ(GC::progress_file, "Mine.xml");
  EXPECT_STREQ(GC::gui.ok_button, "") << "a valid file without the entry gives the empty value";
  EXPECT_EQ(GC::settings.max_save, 7);
  EXPECT_EQ(GC::settings.white_splain_extra, 0);
  // An absent color_splash element still gives opaque black. The empty value 0 comes only from an
  // element without var, as ConfigValuesByName shows.
  EXPECT_EQ(GC::settings.color_splash, static_cast<int32_t>(0xFF000000u));
}

TEST_F(CatalogueTest, UnreadableFilesFallBackToTheDefaults) {
  // Names taken by folders: nothing can be written or read there.
  std::filesystem::create_directory("resource.xml");
  std::filesystem::create_directory("config.xml");
  std::filesystem::remove("strings.xml");
  std::filesystem::create_directory("strings.xml");  // not lost, but unreadable: the texts show their keys
  LoadResources();
  ExpectAllDefaults();
  EXPECT_STREQ(GC::texts.menu_hnt_play, "menu_hnt_play");
}

TEST_F(CatalogueTest, DamagedFilesKeepWhatWasReadAndDefaultTheRest) {
  // Both texts are cut off mid-document. What was parsed before the break is kept, and the rest
  // takes the defaults; the resource file has no cancel_button entry, so it falls back to
  // button_cancel.png.
  PutFile("resource.xml", "<resource><progress_file var=\"P.xml\"/><gui><a var=\"mine_ok.png\"/>");
  PutFile("config.xml", "<config><trofei_enable var=\"no\"/><max_save var=\"9\"/><book><offset_from_page var=\"1\"");
  LoadResources();
  EXPECT_STREQ(GC::progress_file, "P.xml");
  // The first child of gui fills ok_button whatever its name, here "a".
  EXPECT_STREQ(GC::gui.ok_button, "mine_ok.png");
  EXPECT_STREQ(GC::gui.cancel_button, "button_cancel.png");
  EXPECT_STREQ(GC::sound.At(3), "button_press.ogg");
  EXPECT_EQ(GC::settings.trofei_enable, 0);
  EXPECT_EQ(GC::settings.max_save, 9);
  // The damaged config never reached font_main_color, so it keeps −13744777 rather than 0, which
  // would be a transparent black.
  EXPECT_EQ(GC::settings.font_main_color, -13744777) << "never an invisible text colour";
  EXPECT_EQ(GC::trophy_levels.sage_6, 100);
}

TEST_F(CatalogueTest, WritersReportFailure) {
  std::filesystem::create_directory("sub");
  PutFile("file", "");
  // "file" is a plain file, so a path through it cannot be created, and both writers return false
  // rather than failing silently.
  EXPECT_FALSE(WriteDefaultResource("file/resource.xml"));
  EXPECT_FALSE(WriteDefaultConfig("file/config.xml"));
  EXPECT_TRUE(WriteDefaultConfig("sub/config.xml"));
  // The config writer writes the same text that DefaultConfigText returns.
  EXPECT_EQ(ReadFileText("sub/config.xml"), DefaultConfigText());
}

TEST_F(CatalogueTest, ResourceValuesFollowPositions) {
  struct Case {
    const char* what;
    const char* xml;
    // A pointer to a member of GC::GUI picks which field each case checks, so one loop can check
    // different fields.
    const char* GC::GUI::*field;
    const char* expected;
  };
  const char* swapped =
      "<resource><progress_file var=\"P\"/><gui><ok_button var=\"button_cancel.png\"/>"
      "<cancel_button var=\"button_ok.png\"/></gui></resource>";
  const char* shortGroup = "<resource><p var=\"P\"/><gui><x var=\"1.png\"/><y var=\"2.png\"/></gui></resource>";
  const char* duplicate =
      "<resource><p var=\"P\"/><gui><x var=\"first.png\"/></gui><gui><x var=\"second.png\"/></gui></resource>";
  const char* noVar = "<resource><p var=\"P\"/><gui><x/><y var=\"2.png\"/></gui></resource>";
  // Resource groups are found by element name, but their entries are filled by child position. A
  // child without var still takes its slot, which is why cancel_button gets 2.png in the last
  // case.
  for (const Case& c : {
           Case{"swapped children swap the images", swapped, &GC::GUI::ok_button, "button_cancel.png"},
           Case{"swapped children swap the images", swapped, &GC::GUI::cancel_button, "button_ok.png"},
           Case{"names are never compared", shortGroup, &GC::GUI::ok_button, "1.png"},
           Case{"a short group leaves the rest empty", shortGroup, &GC::GUI::flat, ""},
           Case{"only the first group of a name", duplicate, &GC::GUI::ok_button, "first.png"},
           Case{"a child without var", noVar, &GC::GUI::ok_button, ""},
           Case{"a child without var", noVar, &GC::GUI::cancel_button, "2.png"},
       }) {
    ReadResourceText(c.xml);
    EXPECT_STREQ(GC::gui.*c.field, c.expected) << c.what;
  }
  // The root's first child is always taken as the results file. Here it is <gui/>, which has no
  // var, so progress_file is empty. fonts is still found by name, and its first child fills
  // big_font.
  ReadResourceText("<resource><gui/><progress_file var=\"P\"/><fonts><a var=\"f.fnt\"/></fonts></resource>");
  EXPECT_STREQ(GC::progress_file, "") << "the root's first child names the results file, whatever it is";
  EXPECT_STREQ(GC::fonts.big_font, "f.fnt");
  EXPECT_EQ(GC::fonts.big_font_space, 0) << "a missing space is 0";
  // A single group takes its own var. Children nested inside it are ignored.
  ReadResourceText("<resource><p var=\"P\"/><cursor var=\"c.png\"><x var=\"no\"/></cursor><fs1 var=\"z\"/></resource>");
  EXPECT_STREQ(GC::cursor.cursor, "c.png");
  EXPECT_STREQ(GC::fs1.fs1, "z");
}

TEST_F(CatalogueTest, ConfigValuesByName) {
  struct Flag {
    const char* text;
    int expected;
  };
  // Going by these cases, a flag is 1 when its text starts with t, T, y, Y or 1. Anything else
  // gives 0, including an empty value and a leading space.
  for (const Flag& f : {Flag{"true", 1}, Flag{"Yes", 1}, Flag{"1", 1}, Flag{"t", 1}, Flag{"y", 1}, Flag{"T", 1},
                        Flag{"false", 0}, Flag{"0", 0}, Flag{"no", 0}, Flag{"", 0}, Flag{" true", 0}}) {
    ReadConfigText(std::string("<config><trofei_enable var=\"") + f.text + "\"/></config>");
    EXPECT_EQ(GC::settings.trofei_enable, f.expected) << '"' << f.text << '"';
  }
  struct Splash {
    const char* element;
    uint32_t expected;
  };
  // color_splash is read as hex, with or without a 0x or 0X prefix. An element without var gives
  // 0, while a missing element keeps opaque black.
  for (const Splash& s : {Splash{"<color_splash var=\"FF102030\"/>", 0xFF102030u},
                          Splash{"<color_splash var=\"0xFF102030\"/>", 0xFF102030u},
                          Splash{"<color_splash var=\"0Xff102030\"/>", 0xFF102030u}, Splash{"<color_splash/>", 0u},
                          Splash{"", 0xFF000000u}}) {
    ReadConfigText(std::string("<config>") + s.element + "</config>");
    EXPECT_EQ(static_cast<uint32_t>(GC::settings.color_splash), s.expected) << s.element;
  }
  // The root is named settings here and is still read, so config values are looked up by name
  // under whatever root there is. Groups such as book and trofy are found by name as well.
  ReadConfigText(
      "<settings><book><max_frame_rotation var=\"12.5\"/></book><max_save var=\"-3\"/>"
      "<font_main_color var=\"-16777216\"/><loading_screen_pos x=\"12\" y=\"-4\"/>"
      "<company var=\"Acme\"/><product var=\"\"/><trofy><sage_2 var=\"77\"/></trofy></settings>");
  EXPECT_FLOAT_EQ(GC::book_layout.max_frame_rotation, 12.5f);
  EXPECT_EQ(GC::settings.max_save, -3);
  // −16777216 is 0xFF000000 as a signed int, so an explicit opaque black is accepted as given.
  EXPECT_EQ(GC::settings.font_main_color, static_cast<int32_t>(0xFF000000u));
  EXPECT_EQ(GC::settings.loading_screen_pos_x, 12);
  EXPECT_EQ(GC::settings.loading_screen_pos_y, -4);
  EXPECT_STREQ(GC::settings.company, "Acme");
  // An empty company name would be taken as written. An empty product name falls back to
  // JIGSAW_DEFAULT_PRODUCT instead.
  EXPECT_STREQ(GC::settings.product, JIGSAW_DEFAULT_PRODUCT) << "an empty product name is never used";
  EXPECT_EQ(GC::trophy_levels.sage_2, 77);
  EXPECT_EQ(GC::trophy_levels.sage_1, 0);
  EXPECT_FLOAT_EQ(GC::settings.time_for_reset_video_mode, 0.0f);
}

TEST(BoundedNumbers, ReadIntoTheirBoundsOrTheFallback) {
  const struct {
    const char* text;
    int32_t expected;
  } ints[] = {{"12", 12},          {" -7 ", -7},        {"0x10", 16},   {"12.9", 12},         {"5e1", 50},
              {"2147483648", 100}, {"-99999999", -100}, {"1e300", 100}, {"NaN", 5},           {"inf", 5},
              {"12abc", 5},        {"abc", 5},          {"", 5},        {"-0x7FFFFFFF", -100}};
  // Arguments are text, min, max and fallback. A number out of range is clamped: 2147483648 gives
  // 100, −99999999 gives −100, and 1e300 gives 100. Text that is not a finite number gives the
  // fallback 5, including NaN, inf, "12abc" and the empty string. Fractions are cut toward zero,
  // so 12.9 gives 12, while 5e1 and 0x10 are read as 50 and 16.
  for (const auto& c : ints) EXPECT_EQ(BoundedInt(c.text, -100, 100, 5, "test"), c.expected) << c.text;
  const struct {
    const char* text;
    float expected;
  } floats[] = {{"0.25", 0.25f}, {"nan", 0.5f}, {"-inf", 0.5f}, {"1e39", 2.0f}, {"-3", -2.0f}, {"x", 0.5f}};
  // Floats follow the same rules. 1e39 is beyond float range but finite as text, so it clamps to
  // 2.0; −inf and nan give the fallback 0.5.
  for (const auto& c : floats) EXPECT_EQ(BoundedFloat(c.text, -2.0f, 2.0f, 0.5f, "test"), c.expected) << c.text;
  // A null text gives the fallback.
  EXPECT_EQ(BoundedInt(nullptr, 0, 1, 1, "test"), 1);
}

TEST_F(CatalogueTest, HostileNumbersAreBoundedAndSaidOnce) {
  // The warnings go to stderr. Capturing them lets the test check which values were reported and
  // how often.
  testing::internal::CaptureStderr();
  ReadConfigText(
      "<config><loading_screen_pos x=\"-2147483648\" y=\"2147483647\"/><max_save var=\"99999999999\"/>"
      "<book><offset_from_page var=\"2147483648\"/><opt_size_ULX var=\"NaN\"/><opt_size_DRX var=\"1e30\"/>"
      "<count_pixel_for_frame var=\"\"/></book><trofy><collector_5 var=\"2000000000\"/></trofy></config>");
  ReadResourceText("<resource><p var=\"P\"/><fonts><big_font var=\"f.fnt\" space=\"2147483647\"/></fonts></resource>");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(GC::settings.loading_screen_pos_x, -kCoordinateLimit);
  EXPECT_EQ(GC::settings.loading_screen_pos_y, kCoordinateLimit);
  EXPECT_EQ(GC::settings.max_save, kCoordinateLimit);
  EXPECT_EQ(GC::book_layout.offset_from_page, kCoordinateLimit);
  EXPECT_FLOAT_EQ(GC::book_layout.opt_size_ULX, 0.1f) << "NaN takes the built-in default";
  EXPECT_FLOAT_EQ(GC::book_layout.opt_size_DRX, kShareLimit);
  EXPECT_EQ(GC::book_layout.count_pixel_for_frame, 0) << "an empty value is 0, as it always was";
  // Trophy thresholds are not bounded, so 2000000000 is kept as written.
  EXPECT_EQ(GC::trophy_levels.collector_5, 2000000000) << "thresholds are only compared";
  EXPECT_EQ(GC::fonts.big_font_space, kCoordinateLimit);
  // Each warning names the value it is about and must appear exactly once. The search starts again
  // one character after the first hit.
  for (const char* what : {"loading_screen_pos y", "book/offset_from_page", "book/opt_size_ULX", "space of big_font"}) {
    const size_t at = said.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    EXPECT_EQ(said.find(what, at + 1), std::string::npos) << what << " said more than once";
  }
}

TEST_F(CatalogueTest, AWholeFileWithItsValuesStrippedSaysSoOnce) {
  testing::internal::CaptureStderr();
  // Values no other test leaves out, so that the line is this test's own (each is said once per run).
  ReadConfigText("<config><trofei_enable var=\"1\"/><white_splain_extra var=\"3\"/><book/><trofy/></config>");
  ReadResourceText("<resource><progress_file var=\"P\"/><fonts><a var=\"1\"/><b var=\"2\"/></fonts></resource>");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(GC::book_layout.offset_from_page, 0);
  EXPECT_NE(said.find("config.xml lacks"), std::string::npos) << said;
  EXPECT_NE(said.find("font_main_color"), std::string::npos) << said;
  EXPECT_NE(said.find("resource.xml lacks"), std::string::npos) << said;
  // Two newlines means one summary line per file, rather than one line per missing value.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
}

TEST(ShortNumbers, AsAPersonWritesThem) {
  // ShortNumber drops trailing zeros and a bare decimal point, so 15.0f gives "15" and 0.0f gives
  // "0". Sub-unit values such as 0.45f round to the short form a person writes, not to the float's
  // full digits.
  for (auto [v, text] : {std::pair{0.45f, "0.45"},
                         {15.0f, "15"},
                         {0.3f, "0.3"},
                         {1.3f, "1.3"},
                         {0.0f, "0"},
                         {0.85f, "0.85"},
                         {-2.5f, "-2.5"}})
    EXPECT_EQ(ShortNumber(v), text);
}

}  // namespace
