// strings.xml: every key the game reads has a text, and every text holds exactly the printf conversions
// its screen passes (nearly every text is printed as a format).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/localization_table.h"
#include "tests/gendata_fixture.h"
#include "tools/picture_book.h"
#include "tools/picture_credits.h"

namespace {
using namespace gendata;

// The conversions of a format in order ("%%" is a literal and no conversion); "!" marks a stray '%'.
std::vector<std::string> Conversions(const std::string& format) {
  std::vector<std::string> out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (i + 1 < format.size() && format[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < format.size() && std::strchr("-+ #0", format[j])) ++j;
    while (j < format.size() && (std::isdigit(static_cast<unsigned char>(format[j])) || format[j] == '*')) ++j;
    while (j < format.size() && std::strchr("hlL", format[j])) ++j;
    if (j >= format.size() || !std::strchr("diouxXeEfgGcsp", format[j])) {
      out.push_back("!");
      continue;
    }
    out.push_back(format.substr(i, j - i + 1));
    i = j;
  }
  return out;
}

std::map<std::string, std::string> StringsFile() {
  pugi::xml_document doc;
  std::map<std::string, std::string> rows;
  if (!LoadLoose("strings.xml", doc)) return rows;
  pugi::xml_node table = doc.child("Workbook").child("Worksheet").child("Table");
  for (pugi::xml_node row = table.child("Row"); row; row = row.next_sibling()) {
    pugi::xml_node key = row.first_child(), text = key.next_sibling();
    rows.emplace(key.first_child().text().get(), text.first_child().text().get());
  }
  return rows;
}

TEST(GeneratedStrings, ConversionParserSeesWhatPrintfSees) {
  EXPECT_EQ(Conversions("Score: %i"), std::vector<std::string>{"%i"});
  EXPECT_EQ(Conversions("Time: %0*i:%0*i"), (std::vector<std::string>{"%0*i", "%0*i"}));
  EXPECT_EQ(Conversions("100%% done"), std::vector<std::string>{});
  EXPECT_EQ(Conversions("50% off"), std::vector<std::string>{"% o"});  // a space flag and an octal
  EXPECT_EQ(Conversions("all 100%"), std::vector<std::string>{"!"});
}

TEST(GeneratedStrings, EveryKeyTheGameReadsHasItsOwnText) {
  LoadCatalogue();
  namespace C = GAME_CATALOGUE;
#define CHECK_TEXT(key)                                          \
  ASSERT_NE(C::texts.key, nullptr) << #key;                      \
  EXPECT_STRNE(C::texts.key, #key) << "strings.xml lacks " #key; \
  EXPECT_STRNE(C::texts.key, "");
  JIGSAW_TEXT_KEYS(CHECK_TEXT)
#undef CHECK_TEXT
  // Credits: no key of a section is missing (a missing one drops out of the text list).
  for (int s = 0; s < C::CREDITS::kSectionCount; ++s) {
    EXPECT_EQ(C::credits.Keys(s).size(), s == 1 ? 2u : 4u);
    EXPECT_GE(C::credits.Texts(s).size(), 2u) << C::credits.Keys(s).front() << ": heading and a name";
  }
  ASSERT_EQ(C::pack_names.size(), 20u);
  for (size_t i = 0; i < C::pack_names.size(); ++i)
    EXPECT_EQ(C::pack_names[i].find(L"menu_btn_pack"), std::wstring::npos) << "page " << i + 1;
}

TEST(GeneratedStrings, EveryFormatHoldsExactlyTheConversionsOfItsCallSite) {
  const std::map<std::string, std::vector<std::string>> withArguments = {
      {"menu_btn_hello", {"%s"}},
      {"game_txt_score", {"%i"}},
      {"score_txt_score", {"%i"}},
      {"score_txt_pieces", {"%i"}},
      {"score_txt_time", {"%0*i", "%0*i"}},
      {"difficulty_txt_pieces", {"%i"}},
      {"difficulty_txt_deformation", {"%i"}},
      {"system_txt_no_saving", {"%s"}},
      {"system_txt_save_failed", {"%s"}},
      {"system_txt_quit_unsaved", {"%s"}},
      {"system_txt_result_failed", {"%s"}},
      {"system_txt_picture_unreadable", {"%s"}},
      {"system_txt_screen_size", {"%i", "%i"}},
      {"system_txt_picture_too_large", {"%s", "%i", "%i", "%i", "%i"}},
      {"system_txt_save_not_resumed", {"%s", "%s"}},
      {"system_txt_no_room_quit", {"%i"}},
      {"system_txt_no_room_stays", {"%i"}},
      {"menu_txt_save_refused", {"%s"}},
  };
  std::map<std::string, std::string> rows = StringsFile();
  ASSERT_GT(rows.size(), 120u);
  for (const auto& [key, text] : rows) {
    std::vector<std::string> found = Conversions(text);
    auto it = withArguments.find(key);
    if (it != withArguments.end()) {
      EXPECT_EQ(found, it->second) << key << ": \"" << text << "\"";
    } else if (key == "edition_txt_loading") {
      // The loading caption gets the percentage as its one argument; using it is optional.
      EXPECT_TRUE(found.empty() || found == std::vector<std::string>{"%i"}) << text;
    } else {
      EXPECT_TRUE(found.empty()) << key << " is printed as its own format: \"" << text << "\"";
    }
  }
}

// What the shell tells the player goes through its one notice function, in words of strings.xml: no message box
// is opened anywhere else in the shell, no notice is handed words of the code's own, and every text a notice
// names is a row of the generated file (captions included, through EveryKeyTheGameReadsHasItsOwnText).
TEST(GeneratedStrings, EveryNoticeOfTheShellTakesItsWordsFromStringsXml) {
  const std::map<std::string, std::string> rows = StringsFile();
  ASSERT_FALSE(rows.empty());
  const std::regex comment("//[^\n]*"), notice("\\b(TellPlayer|TellNoRoomToSave|TellSaveFailed)\\(");
  const std::regex box("\\b(Message|ShowMessageBox)\\("), key("texts\\.(\\w+)");
  const std::regex literal("\"([^\"\\\\]|\\\\.)*\""), conversion("%[-+ #0]*[0-9*]*[hlL]*[a-zA-Z]");
  int notices = 0;
  std::set<std::string> keys;
  for (const auto& entry : std::filesystem::directory_iterator(JIGSAW_SOURCE_DIR "/shell")) {
    const std::string name = entry.path().filename().string();
    std::ifstream in(entry.path());
    const std::string code = std::regex_replace(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), comment, "");
    if (name != "player_notice.cpp") {
      EXPECT_FALSE(std::regex_search(code, box)) << name << " opens a message box of its own";
    }
    for (std::sregex_iterator it(code.begin(), code.end(), notice), end; it != end; ++it) {
      const size_t from = static_cast<size_t>(it->position());
      const std::string call = code.substr(from, code.find(';', from) - from);
      ++notices;
      // The only literals a notice may hold are CheckedFormat's lists of conversions ("%s%i").
      for (std::sregex_iterator l(call.begin(), call.end(), literal); l != std::sregex_iterator(); ++l)
        EXPECT_FALSE(std::regex_search(std::regex_replace(l->str(), conversion, ""), std::regex("[A-Za-z]")))
            << name << ": a notice in the code's own words: " << call;
      for (std::sregex_iterator k(call.begin(), call.end(), key); k != std::sregex_iterator(); ++k)
        keys.insert((*k)[1]);
    }
  }
  EXPECT_GE(notices, 10) << "the shell's notices were not found";
  for (const char* said : {"system_txt_no_room_quit", "system_txt_no_room_stays", "system_txt_save_not_resumed",
                           "system_txt_picture_too_large", "system_txt_running"})
    EXPECT_EQ(keys.count(said), 1u) << said << " is not told through a notice";
  for (const std::string& k : keys) EXPECT_EQ(rows.count(k), 1u) << "strings.xml lacks " << k;
}

TEST(GeneratedStrings, DefaultPlayerNameIsAPlainFolderName) {
  LoadCatalogue();
  for (const char* p = GAME_CATALOGUE::texts.profiles_txt_default_name; *p; ++p)
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(*p))) << GAME_CATALOGUE::texts.profiles_txt_default_name;
}

}  // namespace

// The credits' first page points to the photographs page and says how to get there: OK (or Enter) turns it.
TEST(GeneratedStrings, TheCreditsFirstPageSaysThatOkTurnsToThePhotographs) {
  LoadCatalogue();
  ASSERT_FALSE(StringsFile()["credits_txt_photographs"].empty()) << "no photographs page";
  std::string firstPage;
  for (int s = 0; s < GAME_CATALOGUE::CREDITS::kSectionCount; ++s)
    for (const std::wstring& text : GAME_CATALOGUE::credits.Texts(s)) firstPage += pugi::as_utf8(text) + "\n";
  EXPECT_TRUE(std::regex_search(firstPage, std::regex("next page"))) << firstPage;
  EXPECT_TRUE(std::regex_search(firstPage, std::regex("\\bOK\\b"))) << "nothing says how to reach it:\n" << firstPage;
}

// The credits screen's photographs page, the README's list and the book come from one table: the README holds
// its list word for word, every photograph the book takes is credited, and nothing else is.
TEST(GeneratedStrings, TheCreditsAndTheReadmeNameEveryPhotographOfTheBookAlike) {
  std::ifstream in(JIGSAW_SOURCE_DIR "/README.md");
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(readme.empty());
  EXPECT_NE(readme.find(ReadmePhotographsList()), std::string::npos) << "the README's list should read:\n"
                                                                     << ReadmePhotographsList();
  EXPECT_EQ(StringsFile()["credits_txt_photographs"], CreditsPhotographsText());
  std::set<std::string> credited;
  for (const PHOTO_CREDIT& c : PhotoCredits())
    for (const char* picture : c.pictures) credited.insert(picture);
  std::set<std::string> inBook;
  for (const std::string& path : BookPhotoPaths()) {
    int matches = 0;
    for (const std::string& name : credited)
      if (path.find("/" + name + "/") != std::string::npos || path.find("/" + name + ".") != std::string::npos) {
        ++matches;
        inBook.insert(name);
      }
    EXPECT_EQ(matches, 1) << path << " is not credited once";
  }
  EXPECT_EQ(inBook, credited) << "a credit for a photograph the book does not take";
}
