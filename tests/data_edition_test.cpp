#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/game_catalogue.h"
#include "data/localization_table.h"
#include "data/xml_document.h"
#include "data_test_files.h"
#include "engine/bounded_number.h"
#include "engine/jfilesys.h"
#include "files_temp_dir.h"
#include "files_zip_fixture.h"

namespace GC = GAME_CATALOGUE;

namespace {

const char* kPassword = "edition-pw";

const char* kFull =
    "<edition><url_file param=\"site.url\"/><exe_file param=\"more.exe\"/><splash1 param=\"logo1.png\"/>"
    "<splash2 param=\"logo2.png\"/><copyright_title var=\"title_key\" x=\"10\" y=\"-20\"/>"
    "<copyright1 var=\"missing_key\"/></edition>";

class EditionTest : public ::testing::Test {
 protected:
  // GC::edition and the pack settings are global, so each test starts from an empty edition. Pack
  // mode is on and the fixture password is set.
  void SetUp() override {
    LOCALIZATION_TABLE::Instance().Clear();
    GC::edition = GC::EDITION{};
    std::filesystem::create_directories("DATA");
    PutFile("strings.xml", StringsXml({{"title_key", "(c) Tilecraft"}}));
    g_fileSys.g_packPassword = kPassword;
    g_packMode = 1;
  }
  // Pack mode, the password and the data folder are reset so later tests start without a pack.
  void TearDown() override {
    g_packMode = 0;
    g_fileSys.g_packPassword.clear();
    g_fileSys.SetDataFolder("");
  }
  void Pack(const std::string& editions) {
    // Each call replaces the whole pack with a single editions.xml entry written under kPassword.
    WriteFixtureFile("DATA/editions", BuildZip({{"editions.xml", editions, true, kPassword}}));
  }

  TEMP_DIR m_dir;
  SCOPED_CWD m_cwd{m_dir.path()};
};

TEST_F(EditionTest, ReadsTheEditionFromItsPack) {
  Pack(kFull);
  LoadEditions();
  EXPECT_EQ(GC::edition.url_file, "site.url");
  EXPECT_EQ(GC::edition.exe_file, "more.exe");
  EXPECT_EQ(GC::edition.splash1, "logo1.png");
  EXPECT_EQ(GC::edition.splash2, "logo2.png");
  EXPECT_STREQ(GC::edition.copyright_title, "(c) Tilecraft");
  EXPECT_EQ(GC::edition.copyright_title_x, 10);
  EXPECT_EQ(GC::edition.copyright_title_y, -20);
  EXPECT_STREQ(GC::edition.copyright1, "missing_key") << "a missing key shows itself";
  EXPECT_EQ(GC::edition.copyright1_x, 0);
  EXPECT_FALSE(g_fileSys.HasPack());
}

TEST_F(EditionTest, CaptionPlacesAreBoundedAndADamagedFileIsSaidOnce) {
  std::string hostile = kFull;
  // "y=\"-20\"" is 7 characters long. Replacing it puts an out-of-range y into the otherwise
  // complete edition, which clamps to kCoordinateLimit.
  hostile.replace(hostile.find("y=\"-20\""), 7, "y=\"2147483648\"");
  Pack(hostile);
  LoadEditions();
  EXPECT_EQ(GC::edition.copyright_title_y, kCoordinateLimit);
  GC::edition = GC::EDITION{};
  // An unclosed document. Unlike the catalogue files, nothing read before the break is kept. Two
  // loads give a single "editions.xml is damaged" line.
  Pack("<edition><url_file param=\"site.url\"/>");
  testing::internal::CaptureStderr();
  LoadEditions();
  LoadEditions();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(GC::edition.url_file.empty());
  EXPECT_EQ(said.find("editions.xml is damaged"), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(EditionTest, AnyMissingRequiredElementLeavesEverythingEmpty) {
  for (const char* drop : {"url_file", "exe_file", "splash1", "splash2"}) {
    pugi::xml_document doc;
    doc.load_string(kFull);
    // Each pass removes one required element and saves the document back to text. Any single gap
    // leaves all four strings empty and both caption pointers null, and the pack is closed either
    // way.
    doc.document_element().remove_child(drop);
    std::ostringstream xml;
    doc.save(xml);
    Pack(xml.str());
    GC::edition = GC::EDITION{};
    LoadEditions();
    EXPECT_TRUE(GC::edition.url_file.empty() && GC::edition.exe_file.empty() && GC::edition.splash1.empty() &&
                GC::edition.splash2.empty())
        << "without " << drop;
    EXPECT_EQ(GC::edition.copyright_title, nullptr) << drop;
    EXPECT_EQ(GC::edition.copyright1, nullptr) << drop;
    EXPECT_FALSE(g_fileSys.HasPack()) << drop;
  }
}

TEST_F(EditionTest, AnUnopenablePackFallsBackToTheLooseFile) {
  // No pack file exists yet, so the loose editions.xml is read.
  PutFile("editions.xml", kFull);
  LoadEditions();
  EXPECT_EQ(GC::edition.url_file, "site.url");

  GC::edition = GC::EDITION{};
  Pack("<edition/>");
  // This pack opens but has no editions.xml entry. The result stays empty, so the loose file still
  // lying in the directory is not used as a fallback.
  WriteFixtureFile("DATA/editions", BuildZip({{"other.xml", "x", false, nullptr}}));
  LoadEditions();
  EXPECT_TRUE(GC::edition.url_file.empty()) << "a pack without the entry gives no document";
}

TEST_F(EditionTest, WrongPasswordGivesNoDocument) {
  Pack(kFull);
  // The wrong password acts like an unopenable pack entry: nothing is read and the pack is closed.
  g_fileSys.g_packPassword = "not it";
  LoadEditions();
  EXPECT_TRUE(GC::edition.url_file.empty());
  EXPECT_FALSE(g_fileSys.HasPack());
}

TEST_F(EditionTest, WithoutPackModeTheFolderIsSetAndTheLooseFileRead) {
  g_packMode = 0;
  PutFile("editions.xml", kFull);
  LoadEditions();
  // With pack mode off, the pack's path is set as the data folder instead.
  EXPECT_EQ(g_fileSys.g_dataFolder, "DATA/editions");
  EXPECT_EQ(GC::edition.splash2, "logo2.png");
}

TEST_F(EditionTest, OpenXmlDocumentReadsEntriesOrLooseFiles) {
  Pack("<doc>packed</doc>");
  PutFile("editions.xml", "<doc>loose</doc>");
  // While a pack is set, names are looked up as entries, and a missing entry gives a null
  // document.
  g_fileSys.SetPack("DATA/editions");
  auto packed = OpenXmlDocument("editions.xml");
  ASSERT_TRUE(packed);
  EXPECT_STREQ(packed->child_value("doc"), "packed");
  EXPECT_FALSE(OpenXmlDocument("missing.xml"));
  g_fileSys.SetPack(nullptr);
  auto loose = OpenXmlDocument("editions.xml");
  ASSERT_TRUE(loose);
  EXPECT_STREQ(loose->child_value("doc"), "loose");
  auto none = OpenXmlDocument("missing.xml");
  // With no pack, a missing file still gives a document, but one with no children.
  ASSERT_TRUE(none) << "a missing loose file is an empty document";
  EXPECT_FALSE(none->first_child());
}

}  // namespace
