// Every file name the data files produce is found where its loader looks for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/jwindow.h"
#include "tests/gendata_fixture.h"

namespace {
using namespace gendata;

struct WANTED {
  std::string pack;  // "" for a loose file of the data folder
  std::string name;
  std::string from;  // the catalogue entry, for the failure message
};

// Images and sounds named by resource.xml, each with the pack its loader selects.
std::vector<WANTED> CatalogueNames() {
  namespace C = GAME_CATALOGUE;
  std::vector<WANTED> w;
  auto add = [&w](const char* pack, const char* name, std::string from) {
    w.push_back({pack ? pack : "", name ? name : "", std::move(from)});
  };
  const char* menu = C::packs.menu_pack;
  const char* gui = C::packs.gui_pack;
  const char* level = C::packs.level_pack;
#define ADD_ALL(group, packName, LIST) \
  {                                    \
    const auto& g = C::group;          \
    const char* p = packName;          \
    LIST(ADD_ONE)(void) g;             \
    (void)p;                           \
  }
#define ADD_ONE(key, ...) add(p, g.key, #key);
  ADD_ALL(main_screen, menu, JIGSAW_RES_MAIN_SCREEN)
  ADD_ALL(book, C::packs.book_pack, JIGSAW_RES_BOOK)
  ADD_ALL(particle, C::packs.effects_pack, JIGSAW_RES_PARTICLE)
  ADD_ALL(gui, gui, JIGSAW_RES_GUI)
  ADD_ALL(window_liders, gui, JIGSAW_RES_WINDOW_LIDERS)
  ADD_ALL(window_change_player, gui, JIGSAW_RES_WINDOW_CHANGE_PLAYER)
  ADD_ALL(window_settings, gui, JIGSAW_RES_WINDOW_SETTINGS)
  ADD_ALL(play_panel, level, JIGSAW_RES_PLAY_PANEL)
  ADD_ALL(fly_frame, level, JIGSAW_RES_FLY_FRAME)
  ADD_ALL(pocket, C::packs.pocket_pack, JIGSAW_RES_POCKET)
  ADD_ALL(loading_screen, C::packs.loading_pack, JIGSAW_RES_LOADING_SCREEN)
  ADD_ALL(author_screen, gui, JIGSAW_RES_AUTHOR_SCREEN)
  ADD_ALL(faq_screen, gui, JIGSAW_RES_FAQ_SCREEN)
  ADD_ALL(sound, C::packs.music_pack, JIGSAW_RES_SOUND)
#undef ADD_ONE
#undef ADD_ALL
  // Groups whose entries come from different loaders.
  add(menu, C::cursor.cursor, "cursor");
  add(menu, C::gallery_button.gallery_button, "gallery_button");
  add(menu, C::change_player.change_player, "change_player");
  add(menu, C::level_win.rot_yes, "level_win.rot_yes");
  add(menu, C::level_win.rot_no, "level_win.rot_no");
  add(gui, C::level_win.complit, "level_win.complit");
  add(gui, C::level_win.replay, "level_win.replay");
  add(gui, C::window_trophy.back, "window_trophy.back");
  add(gui, C::window_trophy.magnifer, "window_trophy.magnifer");
  add(level, C::up_score_punel.up_score_punel, "up_score_punel");
  for (const char* single :
       {C::window_scores.window_scores, C::window_change_resolution.window_change_resolution,
        C::change_puzzle_screen.change_puzzle_screen, C::exit_question.exit_question, C::save_question.save_question,
        C::choice_color_back.choice_color_back, C::rotation_text.rotation_text})
    add(gui, single, "single gui group");
  // Trophy icons: base name + level + extension, for every level an achievement has; the hard-mode
  // icon is a whole name.
  const auto& t = C::window_trophy;
  const std::pair<const char*, int> trophies[] = {{t.collector, 5},  {t.jigsaw_master, 3}, {t.endurence, 4},
                                                  {t.meditation, 4}, {t.inconstancy, 4},   {t.sage, 6}};
  for (const auto& [base, levels] : trophies)
    for (int lv = 1; lv <= levels; ++lv)
      w.push_back({C::packs.trofei_pack,
                   std::string(base ? base : "") + std::to_string(lv) + (t.file_extemsion ? t.file_extemsion : ""),
                   "window_trophy"});
  add(C::packs.trofei_pack, t.lord, "window_trophy.lord");
  return w;
}

TEST(GeneratedManifest, EveryCatalogueImageAndSoundIsInThePackItsLoaderSelects) {
  LoadCatalogue();
  std::vector<WANTED> wanted = CatalogueNames();
  EXPECT_GT(wanted.size(), 150u);
  for (const WANTED& w : wanted) {
    std::string bytes;
    ASSERT_FALSE(w.name.empty()) << w.from;
    EXPECT_TRUE(ReadEntry(w.pack, w.name, bytes)) << w.from << ": " << w.name << " not in " << w.pack;
    EXPECT_FALSE(bytes.empty()) << w.name;
  }
}

TEST(GeneratedManifest, EveryBookPictureHasItsFullPictureAndThumbnail) {
  LoadCatalogue();
  pugi::xml_document doc;
  ASSERT_TRUE(LoadLoose("pzls.xml", doc));
  int pictures = 0, pages = 0;
  // The book is the first element; each child a page, each grandchild a picture (names never compared).
  for (pugi::xml_node page = doc.first_child().first_child(); page; page = page.next_sibling(), ++pages)
    for (pugi::xml_node pic = page.first_child(); pic; pic = pic.next_sibling(), ++pictures) {
      std::string bytes;
      EXPECT_TRUE(ReadEntry(GAME_CATALOGUE::packs.low_pack, pic.attribute("adrFm").value(), bytes))
          << pic.attribute("adrFm").value();
      EXPECT_TRUE(ReadEntry(GAME_CATALOGUE::packs.pre_pack, pic.attribute("adrSm").value(), bytes))
          << pic.attribute("adrSm").value();
    }
  EXPECT_GE(pages, 4);
  EXPECT_LE(pages, 20);  // strings.xml names twenty pages
  EXPECT_GE(pictures, 40);
}

TEST(GeneratedManifest, FontPagesAreInTheFontPackAndThePlayFieldPageIsLoose) {
  LoadCatalogue();
  const auto& f = GAME_CATALOGUE::fonts;
  for (const char* fnt : {f.big_font, f.font, f.font_loading, f.font_expense}) {
    pugi::xml_document doc;
    ASSERT_TRUE(LoadLoose(fnt, doc)) << fnt;
    std::string page = doc.first_child().child("pages").first_child().attribute("file").value(), bytes;
    EXPECT_TRUE(ReadEntry(GAME_CATALOGUE::packs.fonts_pack, page, bytes)) << fnt << " page " << page;
  }
  pugi::xml_document board;
  ASSERT_TRUE(LoadLoose("Tahtah.fnt", board));
  std::string page = board.first_child().child("pages").first_child().attribute("file").value();
  EXPECT_TRUE(g_fileSys.Exists((DataDir() + "/" + page).c_str()) == 1) << page;
}

// The icon the game hands to its window: a loose square of the size the game asks for, with a piece's outline
// (opaque inside, clear around it) rather than an empty or square picture.
TEST(GeneratedManifest, TheWindowIconIsAPieceOfTheIconSize) {
  std::string bytes;
  ASSERT_TRUE(g_fileSys.ReadWhole((DataDir() + "/" + kWindowIconFile).c_str(), bytes, kAssetMaxBytes));
  DECODED_IMAGE icon;
  ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), icon));
  EXPECT_EQ(icon.width, kWindowIconSize);
  EXPECT_EQ(icon.height, kWindowIconSize);
  int opaque = 0, clear = 0;
  for (uint32_t p : icon.pixels) {
    opaque += (p >> 24) >= 224;
    clear += (p >> 24) == 0;
  }
  const int area = kWindowIconSize * kWindowIconSize;
  EXPECT_GT(opaque, area / 3);
  EXPECT_GT(clear, area / 10);
}

TEST(GeneratedManifest, EditionOpensNothingAndHasBothCaptions) {
  LoadCatalogue();
  const auto& e = GAME_CATALOGUE::edition;
  EXPECT_TRUE(e.url_file.empty());
  EXPECT_TRUE(e.exe_file.empty());
  ASSERT_NE(e.copyright_title, nullptr);
  ASSERT_NE(e.copyright1, nullptr);
  EXPECT_STRNE(e.copyright_title, "edition_txt_loading");  // the key was found in strings.xml
  EXPECT_STRNE(e.copyright1, "edition_txt_copyright");
  EXPECT_NE(GAME_CATALOGUE::settings.product, nullptr);
  EXPECT_STRNE(GAME_CATALOGUE::settings.product, "");
  EXPECT_STRNE(GAME_CATALOGUE::settings.company, "");
}

}  // namespace
