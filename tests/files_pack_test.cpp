/*
 * Reads entries back from zip packs built in memory through the pack side of g_fileSys, whose
 * calls go in a fixed order: open, locate by exact name, read the located entry with a password
 * into a shared buffer, free the buffer, close. Read runs that order and maps each failed step to
 * its own code. The tests cover every kind of entry, wrong passwords, name matching, damaged
 * archives and entries, calls out of order, the current pack with its stored password, and asset
 * brackets that switch between packs and loose folders. TearDown clears all shared pack state so
 * each test starts with no pack open or current.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/asset_bracket.h"
#include "engine/jfilesys.h"
#include "files_temp_dir.h"
#include "files_zip_fixture.h"

namespace {

const char* kPassword = "fixture-Pw-42";

// Pseudo-random bytes from a linear congruential step, the same for the same seed; every seventh
// byte from index 0 is a line feed, so any line-end translation on the way would change what reads
// back.
std::string Binary(size_t n, unsigned seed) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    s[i] = static_cast<char>(i % 7 == 0 ? '\n' : (seed >> 16) & 0xFF);
  }
  return s;
}

// Repeating text that deflate shrinks well; the largest entry below is 70000 bytes, above 64 KiB.
std::string Repetitive(size_t n) {
  std::string s;
  while (s.size() < n) s += "piece " + std::to_string(s.size() % 97) + "\n";
  s.resize(n);
  return s;
}

class PackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One entry of each kind: stored and deflated, enciphered and plain, one with a data
    // descriptor, an empty one, and one last in the central directory that a walk through the
    // names must still reach.
    m_entries = {
        {"stored.bin", Binary(3000, 1), false, kPassword},
        {"images/deflated.txt", Repetitive(70000), true, kPassword},
        {"plain.txt", "not enciphered", false, nullptr},
        {"plain_deflated.txt", Repetitive(5000), true, nullptr},
        {"descriptor.bin", Repetitive(1234), true, kPassword, true},
        {"empty.txt", "", false, kPassword},
        {"last.txt", "the last entry", true, kPassword},
    };
    m_pack = m_dir / "pack";
    WriteFixtureFile(m_pack, BuildZip(m_entries));
  }
  void TearDown() override {
    // The pack state lives in the shared g_fileSys and g_packMode, so no buffer, open pack,
    // current pack or password may pass to the next test.
    g_fileSys.PackFreeBuffer();
    g_fileSys.PackClose();
    g_fileSys.SetPack(nullptr);
    g_fileSys.g_packPassword.clear();
    g_packMode = 0;
  }

  // Open, locate and read one entry as every asset reader does; the bytes or "" and the step's results.
  int Read(const std::string& pack, const std::string& name, const char* password, std::string* out = nullptr) {
    // Open failure (-10) and locate failure (-20) are kept apart from what PackReadCurrent
    // returns: 1 on success, -1 on failure.
    if (g_fileSys.PackOpen(pack.c_str()) != 1) return -10;
    int rc = g_fileSys.PackLocate(name.c_str());
    if (rc != 1) {
      g_fileSys.PackClose();
      return -20;
    }
    rc = g_fileSys.PackReadCurrent(password);
    // The entry is copied out before PackFreeBuffer releases the file layer's buffer below; on
    // failure out is left as it was.
    if (rc == 1 && out) out->assign(reinterpret_cast<char*>(g_fileSys.g_packBuffer), g_fileSys.g_packEntrySize);
    if (rc != 1) {
      EXPECT_EQ(g_fileSys.g_packBuffer, nullptr) << "no buffer is handed on after a failure";
    }
    g_fileSys.PackFreeBuffer();
    g_fileSys.PackClose();
    return rc;
  }

  TEMP_DIR m_dir;
  std::string m_pack;
  std::vector<ZIP_FIXTURE_ENTRY> m_entries;
};

TEST_F(PackTest, EveryKindOfEntryReadsBackByteExact) {
  for (const ZIP_FIXTURE_ENTRY& e : m_entries) {
    std::string got;
    EXPECT_EQ(Read(m_pack, e.name, kPassword, &got), 1) << e.name;
    EXPECT_EQ(got, e.data) << e.name;
  }
}

TEST_F(PackTest, PlainEntriesNeedNoPassword) {
  std::string got;
  EXPECT_EQ(Read(m_pack, "plain.txt", nullptr, &got), 1);
  EXPECT_EQ(got, "not enciphered");
  EXPECT_EQ(Read(m_pack, "plain_deflated.txt", "", &got), 1);
  EXPECT_EQ(got, Repetitive(5000));
}

TEST_F(PackTest, WrongPasswordFails) {
  for (const char* name : {"stored.bin", "images/deflated.txt", "descriptor.bin", "last.txt"}) {
    // The first password differs from the right one only in letter case; empty and null passwords
    // fail as well on every enciphered entry.
    EXPECT_EQ(Read(m_pack, name, "fixture-pw-42"), -1) << name;
    EXPECT_EQ(Read(m_pack, name, ""), -1) << name;
    EXPECT_EQ(Read(m_pack, name, nullptr), -1) << name;
  }
}

TEST_F(PackTest, NamesMatchExactly) {
  ASSERT_EQ(g_fileSys.PackOpen(m_pack.c_str()), 1);
  // Matching is exact and case-sensitive: no leading "./" is stripped, a bare file name does not
  // find an entry in a folder, and neither a folder prefix nor a cut name matches.
  for (const char* name : {"Stored.bin", "./stored.bin", "deflated.txt", "images/", "last.tx", "", "missing"})
    EXPECT_NE(g_fileSys.PackLocate(name), 1) << name;
  EXPECT_EQ(g_fileSys.PackLocate("last.txt"), 1) << "the walk reaches the last entry";
  // 14 is the length of "the last entry": locate alone sets the entry's size, before any read.
  EXPECT_EQ(g_fileSys.g_packEntrySize, 14u);
  g_fileSys.PackClose();
}

TEST_F(PackTest, NamesLongerThanTheNameBufferAreNeverMatched) {
  std::string longName(300, 'a');
  // 259 characters plus the terminating zero fill the 260 bytes.
  std::string longest(259, 'b');  // the longest name the 260-byte buffer holds whole
  WriteFixtureFile(m_pack, BuildZip({{longName, "long", false, nullptr}, {longest, "fits", false, nullptr}}));
  ASSERT_EQ(g_fileSys.PackOpen(m_pack.c_str()), 1);
  // The 300-character name would be cut to 259 characters in the buffer; that cut name must not
  // count as a match.
  EXPECT_NE(g_fileSys.PackLocate(longName.substr(0, 259).c_str()), 1) << "a cut-short name is not the entry's";
  EXPECT_NE(g_fileSys.PackLocate(longName.c_str()), 1) << "a name that cannot be read whole is not compared";
  EXPECT_EQ(g_fileSys.PackLocate(longest.c_str()), 1);
  g_fileSys.PackClose();
}

TEST_F(PackTest, DamagedArchivesFailCleanly) {
  std::string zip = BuildZip(m_entries);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  // Half the file lacks the central directory and end record, which sit at its end, so the open
  // itself fails (-10).
  cases.push_back({"truncated to half", zip.substr(0, zip.size() / 2)});
  cases.push_back({"empty file", ""});
  cases.push_back({"not a zip", std::string(4096, 'x')});
  // PackOpen reports a missing file with -1.
  EXPECT_EQ(g_fileSys.PackOpen((m_dir / "no such pack").c_str()), -1);
  for (const Case& c : cases) {
    WriteFixtureFile(m_pack, c.bytes);
    EXPECT_EQ(Read(m_pack, "stored.bin", kPassword), -10) << c.what;
  }
}

TEST_F(PackTest, DamagedEntryDataFails) {
  // Flip one byte inside each entry's data: the CRC (or the inflater) must notice it.
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].data.empty()) continue;
    std::vector<ZIP_FIXTURE_ENTRY> one = {m_entries[i]};
    std::string zip = BuildZip(one);
    // The local header is 4+2+2+2+2+2+4+4+4+2+2 = 30 bytes before the name; the fixture writes no
    // extra field, and an enciphered entry has its cipher header in front of the data.
    size_t dataStart = 30 + one[0].name.size() + (one[0].password ? ZIP_CIPHER::kHeaderSize : 0);
    zip[dataStart + 3] = static_cast<char>(zip[dataStart + 3] ^ 0x20);
    WriteFixtureFile(m_pack, zip);
    EXPECT_EQ(Read(m_pack, one[0].name, kPassword), -1) << one[0].name;
  }
}

TEST_F(PackTest, ReadWithoutLocateOrOpenFails) {
  EXPECT_NE(g_fileSys.PackLocate("stored.bin"), 1);
  // Reading with no pack open, with one open but nothing located, and after a failed locate all
  // give -1.
  EXPECT_EQ(g_fileSys.PackReadCurrent(kPassword), -1);
  ASSERT_EQ(g_fileSys.PackOpen(m_pack.c_str()), 1);
  EXPECT_EQ(g_fileSys.PackReadCurrent(kPassword), -1);
  EXPECT_NE(g_fileSys.PackLocate("missing"), 1);
  EXPECT_EQ(g_fileSys.PackReadCurrent(kPassword), -1) << "a failed locate leaves nothing to read";
  g_fileSys.PackClose();
}

TEST_F(PackTest, LoadFileUsesTheCurrentPackAndItsPassword) {
  // PackLoadFile reads from the pack set by SetPack with the password held in g_packPassword, not
  // one passed in.
  g_fileSys.g_packPassword = kPassword;
  EXPECT_EQ(g_fileSys.PackLoadFile("stored.bin"), -1) << "no pack is current";
  g_fileSys.SetPack(m_pack.c_str());
  EXPECT_EQ(g_fileSys.PackLoadFile("stored.bin"), 1);
  EXPECT_EQ(g_fileSys.PackLoadFile("missing"), -1);
  g_fileSys.g_packPassword = "wrong";
  EXPECT_EQ(g_fileSys.PackLoadFile("stored.bin"), -1);
}

TEST_F(PackTest, BracketsSelectPacksOrLooseFilesAndNest) {
  // DATA/loading as a pack and as a loose folder, so either mode finds logo1.png.
  SCOPED_CWD cwd(m_dir.path());
  std::filesystem::create_directories("DATA/loading");
  std::filesystem::create_directories("DATA/menu");
  WriteFixtureFile("DATA/loading.zip", "");
  WriteFixtureFile("DATA/loading/logo1.png", "loose logo");
  WriteFixtureFile("DATA/menu/back.png", "loose back");
  WriteFixtureFile("DATA/packs_loading", BuildZip({{"logo1.png", "packed logo", true, kPassword}}));
  WriteFixtureFile("DATA/packs_menu", BuildZip({{"back.png", "packed back", false, kPassword}}));
  g_fileSys.g_packPassword = kPassword;

  std::string got;
  // Mode 0 reads loose files from the folder a bracket names; mode 1 opens the named file as the
  // current pack.
  g_packMode = 0;
  {
    ASSET_BRACKET outer("DATA/loading");
    EXPECT_TRUE(g_fileSys.ReadAsset("logo1.png", got));
    EXPECT_EQ(got, "loose logo");
    {
      ASSET_BRACKET inner("DATA/menu");
      EXPECT_TRUE(g_fileSys.ReadAsset("back.png", got));
      EXPECT_EQ(got, "loose back");
    }
    EXPECT_TRUE(g_fileSys.ReadAsset("logo1.png", got)) << "the inner bracket gave the folder back";
    // In loose mode a bracket sets no pack.
    EXPECT_FALSE(g_fileSys.HasPack());
  }

  g_packMode = 1;
  {
    ASSET_BRACKET outer("DATA/packs_loading");
    EXPECT_TRUE(g_fileSys.ReadAsset("logo1.png", got));
    EXPECT_EQ(got, "packed logo");
    {
      ASSET_BRACKET inner("DATA/packs_menu");
      EXPECT_TRUE(g_fileSys.ReadAsset("back.png", got));
      EXPECT_EQ(got, "packed back");
      // The inner pack replaces the outer one while it lasts, so an entry only in the outer pack
      // is not found.
      EXPECT_FALSE(g_fileSys.ReadAsset("logo1.png", got));
    }
    // Leaving the inner bracket makes the outer pack current again.
    EXPECT_STREQ(g_fileSys.CurrentPack(), "DATA/packs_loading");
    EXPECT_TRUE(g_fileSys.ReadAsset("logo1.png", got));
  }
  // With both brackets gone no pack is current.
  EXPECT_FALSE(g_fileSys.HasPack());
}

TEST(PackPassword, ComesFromTheBuildSetting) {
  // Compared without printing: a failure message must not show the key.
  EXPECT_TRUE(std::string(BuiltInPackPassword()) == JIGSAW_PACK_PASSWORD);
  EXPECT_TRUE(g_fileSys.g_packPassword.empty()) << "set by the program entry, not at construction";
}

}  // namespace
