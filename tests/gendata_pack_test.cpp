// The generator's pack writer, read back through the game's pack reader.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/jfilesys.h"
#include "tests/files_temp_dir.h"
#include "tools/pack_writer.h"
#include "tools/stage_files.h"

namespace {

// Copies the bytes of a string into the byte vector that PACK_ENTRY and BuildPack take.
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Each test gets a fresh pack: SetUp writes three entries to a temporary file, the tests read it
// back through the game's g_fileSys, and TearDown deletes it.
class GeneratedPack : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string text;
    // Two hundred near-identical rows compress well, so this entry takes the deflated path.
    for (int i = 0; i < 200; ++i) text += "<row key=\"k" + std::to_string(i) + "\"/>\n";  // deflates well
    std::string noise;
    uint32_t s = 12345;
    // Each step keeps the top byte of a 32-bit linear congruential state, so these 3000 bytes
    // barely compress and exercise the stored path. The empty entry then covers a zero-length
    // read.
    for (int i = 0; i < 3000; ++i) noise.push_back(static_cast<char>((s = s * 1103515245u + 12345u) >> 24));
    m_entries = {{"strings.xml", Bytes(text)}, {"photo.jpg", Bytes(noise)}, {"empty.txt", {}}};
    // The process id keeps two test processes that run at once from writing the same file.
    m_path = (std::filesystem::temp_directory_path() / ("gendata_pack_" + std::to_string(getpid()))).string();
    ASSERT_TRUE(WriteFileBytes(m_path, BuildPack(m_entries, BuiltInPackPassword())));
  }
  void TearDown() override { std::remove(m_path.c_str()); }

  // Opens, locates and reads one entry, copying it out before the buffer is freed. Buffer and pack
  // are released even after a failed step, so each call starts from a closed pack.
  bool Read(const char* password, const std::string& name, std::string& out) {
    out.clear();
    if (g_fileSys.PackOpen(m_path.c_str()) != 1) return false;
    bool ok = g_fileSys.PackLocate(name.c_str()) == 1 && g_fileSys.PackReadCurrent(password) == 1;
    if (ok) out.assign(reinterpret_cast<const char*>(g_fileSys.g_packBuffer), g_fileSys.g_packEntrySize);
    g_fileSys.PackFreeBuffer();
    g_fileSys.PackClose();
    return ok;
  }

  std::vector<PACK_ENTRY> m_entries;
  std::string m_path;
};

TEST_F(GeneratedPack, DeflatedStoredAndEmptyEntriesReadBackExactly) {
  for (const PACK_ENTRY& e : m_entries) {
    std::string out;
    ASSERT_TRUE(Read(BuiltInPackPassword(), e.name, out)) << e.name;
    EXPECT_EQ(out, std::string(e.data.begin(), e.data.end())) << e.name;
  }
}

TEST_F(GeneratedPack, EntriesAreEncipheredAndAnotherPasswordFails) {
  std::vector<uint8_t> archive;
  ASSERT_TRUE(ReadFileBytes(m_path, archive));
  std::string raw(archive.begin(), archive.end());
  // One of the rows found in clear would mean the deflated entry was written without enciphering.
  EXPECT_EQ(raw.find("<row key="), std::string::npos);  // no plain text in the archive
  std::string out;
  EXPECT_FALSE(Read("not the password", "strings.xml", out));
  EXPECT_FALSE(Read("not the password", "photo.jpg", out));
}

// Building the same entries twice must give identical bytes.
TEST_F(GeneratedPack, SameEntriesGiveTheSameBytes) {
  EXPECT_EQ(BuildPack(m_entries, BuiltInPackPassword()), BuildPack(m_entries, BuiltInPackPassword()));
}

// The build reruns the generator when a photograph is installed: a missing input stands in the dependency file
// as its nearest existing folder, whose time changes when the input arrives.
TEST(GeneratedDepFile, MissingInputsDependOnTheirNearestExistingFolder) {
  namespace fs = std::filesystem;
  const TEMP_DIR made("gendata_dep");
  const fs::path root = made.path();
  fs::create_directories(root / "fonts");
  ASSERT_TRUE(WriteFileText((root / "fonts" / "a.ttf").string(), "x"));
  std::string dep = (root / "out.d").string();
  ASSERT_TRUE(WriteDepFile(dep, "/data/my out.xml",
                           {(root / "fonts" / "a.ttf").string(), (root / "photos" / "nature" / "b.jpg").string()}));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(dep, bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "/data/my\\ out.xml: \\\n  " + (root / "fonts" / "a.ttf").string() + " \\\n  " + root.string() + "\n");
}

}  // namespace
