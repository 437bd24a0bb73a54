// The readers of the player's files and the game's packs with something other than a file of sensible size in
// their place: a file larger than its kind may be is damage and is never read, and a pipe, a folder or a
// device is refused at once, never waited on or read without end.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/puzzle_player_profile.h"
#include "engine/jfilesys.h"
#include "shell/results_file.h"
#include "tests/files_temp_dir.h"
#include "tests/files_zip_fixture.h"

namespace fs = std::filesystem;

namespace {

enum class KIND { SPARSE, PIPE, FOLDER, ZERO };

void Make(const std::string& path, KIND kind) {
  switch (kind) {
    case KIND::SPARSE:
      std::ofstream(path).close();
      ASSERT_EQ(::truncate(path.c_str(), 2ll << 30), 0);
      break;
    case KIND::PIPE:
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      break;
    case KIND::FOLDER:
      ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
      break;
    case KIND::ZERO:
      ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
      break;
  }
}

long PeakKb() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

constexpr long kNearKb = 64 * 1024;  // what a read may add to the peak: far below the 2 GiB of the sparse file

}  // namespace

// set.bin is one record: a file holding more than the record is not one, however it starts.
TEST(BoundedReads, ASetBinLongerThanItsRecordIsDamaged) {
  PUZZLE_PLAYER_PROFILE r = PUZZLE_PLAYER_PROFILE::Defaults(0, 0);
  PUZZLE_PLAYER_PROFILE back;
  EXPECT_FALSE(PUZZLE_PLAYER_PROFILE::Decode(r.Encode() + '\0', back));
  EXPECT_FALSE(PUZZLE_PLAYER_PROFILE::Decode(std::string(PUZZLE_PLAYER_PROFILE::kFileMaxBytes, '\0'), back));
  // The longest record there is: every byte 0x0A, each stored as two.
  std::array<uint8_t, PUZZLE_PLAYER_PROFILE::kSize> lineFeeds;
  lineFeeds.fill(0x0A);
  const std::string longest = PUZZLE_PLAYER_PROFILE::FromBytes(lineFeeds).Encode();
  EXPECT_EQ(longest.size(), PUZZLE_PLAYER_PROFILE::kFileMaxBytes);
  ASSERT_TRUE(PUZZLE_PLAYER_PROFILE::Decode(longest, back));
  EXPECT_EQ(back.totalScore, 0x0A0A0A0Au);
}

// The results file in each kind: a huge one is damage, set aside unread, and a new file takes the result; any
// other is kept as it is and the result is not stored. The score board lists nothing of either.
TEST(BoundedReads, AResultsFileOfEveryKindIsNeverReadWhole) {
  for (KIND kind : {KIND::SPARSE, KIND::PIPE, KIND::FOLDER, KIND::ZERO}) {
    TEMP_DIR dir;
    const std::string path = dir / "Progress.xml";
    Make(path, kind);
    const long before = PeakKb();
    EXPECT_TRUE(ReadResults(path).empty());
    RESULT_ENTRY entry;
    entry.face = "face.png";
    entry.score = 5;
    const bool stored = AppendResult(path, entry);
    EXPECT_LT(PeakKb() - before, kNearKb) << static_cast<int>(kind);
    if (kind == KIND::SPARSE) {
      EXPECT_TRUE(stored);
      EXPECT_EQ(fs::file_size(path + ".damaged"), 2ull << 30) << "set aside whole";
      ASSERT_EQ(ReadResults(path).size(), 1u);
      EXPECT_EQ(ReadResults(path)[0].score, 5);
    } else {
      EXPECT_FALSE(stored) << static_cast<int>(kind);
      EXPECT_FALSE(fs::exists(path + ".damaged")) << static_cast<int>(kind);
    }
  }
}

// A pack is opened for random access: only a regular file within the packs' bound, and never by waiting on a
// pipe. A good pack still opens.
TEST(BoundedReads, OnlyARegularFileOpensAsAPack) {
  TEMP_DIR dir;
  ZIP_FIXTURE_ENTRY entry;
  entry.name = "a.txt";
  entry.data = "inside";
  WriteFixtureFile(dir / "good", BuildZip({entry}));
  ASSERT_EQ(g_fileSys.PackOpen((dir / "good").c_str()), 1);
  EXPECT_EQ(g_fileSys.PackLocate("a.txt"), 1);
  EXPECT_EQ(g_fileSys.PackReadCurrent(""), 1);
  g_fileSys.PackFreeBuffer();
  g_fileSys.PackClose();
  for (KIND kind : {KIND::PIPE, KIND::FOLDER, KIND::ZERO}) {
    const std::string path = dir / ("odd" + std::to_string(static_cast<int>(kind)));
    Make(path, kind);
    EXPECT_EQ(g_fileSys.PackOpen(path.c_str()), -1) << path;
    g_fileSys.PackClose();
  }
  // Larger than any pack: refused by its size alone.
  std::ofstream(dir / "huge").close();
  ASSERT_EQ(::truncate((dir / "huge").c_str(), static_cast<off_t>(kPackMaxBytes + 1)), 0);
  EXPECT_EQ(g_fileSys.PackOpen((dir / "huge").c_str()), -1);
  g_fileSys.PackClose();
}
