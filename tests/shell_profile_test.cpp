// The player record's bytes in set.bin, and the profile store's files and folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "data/puzzle_player_profile.h"
#include "shell/player_name.h"
#include "shell/profile.h"
#include "tests/files_temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Opens in binary so CR LF pairs come back byte for byte. A missing or unreadable path yields an
// empty string, because the failed stream gives equal begin and end iterators.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates before writing, so a shorter text leaves no tail of the old contents. Binary mode
// keeps line ends exactly as given.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Lives in the fixture and outlives every host made from it. Changing fields between Make() calls
// stands for the game starting again with a different configuration or desktop.
struct FAKE_HOST_STATE {
  std::string documents;
  int gameWidth = 1440, gameHeight = 900, desktopWidth = 1920, desktopHeight = 1080;
  bool fullScreen = false;
  std::string defaultName = "Player";
  // -1 means SaveConfig was never called. saves counts the calls.
  int savedWidth = -1, savedHeight = -1, saves = 0;
  bool savedFull = false;
  bool noFolder = false;  // no usable folder for the game's files
};

// Reads every answer from the shared state and records SaveConfig calls into it. The game folder
// is the company folder plus "Product/", and both end in a slash.
class FAKE_HOST : public PROFILE_HOST {
 public:
  explicit FAKE_HOST(FAKE_HOST_STATE* s) : s_(s) {}
  // With noFolder set, both folders are empty strings, standing for a host that has no place for
  // the game's files.
  std::string GameDir() override { return s_->noFolder ? "" : s_->documents + "/Company/Product/"; }
  std::string CompanyDir() override { return s_->noFolder ? "" : s_->documents + "/Company/"; }
  int GameWidth() override { return s_->gameWidth; }
  int GameHeight() override { return s_->gameHeight; }
  int DesktopWidth() override { return s_->desktopWidth; }
  int DesktopHeight() override { return s_->desktopHeight; }
  bool ConfigFullScreen() override { return s_->fullScreen; }
  void SaveConfig(int w, int h, bool full) override {
    s_->savedWidth = w;
    s_->savedHeight = h;
    s_->savedFull = full;
    ++s_->saves;
  }
  std::string DefaultName() override { return s_->defaultName; }

 private:
  FAKE_HOST_STATE* s_;
};

// Each test gets a fresh temporary folder as the documents folder, so Root() is
// <tmp>/Company/Product.
class ProfileStore : public ::testing::Test {
 protected:
  void SetUp() override { state_.documents = dir_.string(); }
  // A new PROFILE over the same state on each call stands for one start of the game. Earlier
  // profiles' files stay on disk for the next one.
  std::unique_ptr<PROFILE> Make() { return std::make_unique<PROFILE>(nullptr, std::make_unique<FAKE_HOST>(&state_)); }
  fs::path Root() const { return dir_ / "Company" / "Product"; }
  // Lists only the folders directly under the root. They are sorted so comparisons do not depend
  // on the order directory iteration returns.
  std::vector<std::string> FolderNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Root()))
      if (e.is_directory()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // tmp_ is declared before dir_, so it is constructed first and dir_ can take its path during
  // member initialisation.
  TEMP_DIR tmp_{"shell_profile"};
  fs::path dir_ = tmp_.path();
  FAKE_HOST_STATE state_;
};

}  // namespace

// The expected 76 bytes are: screen mode as a little-endian 32-bit value at 0–3 (1296000 = 1440 ×
// 900 = 0x0013C680), the second argument at byte 4, 0xFF at 8–11, the two 0.3f volumes at 20 and
// 24, and 1 at 48 and 49. Every other byte is zero.
TEST(PlayerRecord, DefaultsAreByteExact) {
  const auto bytes = PUZZLE_PLAYER_PROFILE::Defaults(1296000, 1).ToBytes();
  std::array<uint8_t, 76> expected{};
  const uint8_t mode[4] = {0x80, 0xC6, 0x13, 0x00};  // 1296000
  std::copy(mode, mode + 4, expected.begin());
  expected[4] = 1;
  for (int i = 8; i < 12; ++i) expected[i] = 0xFF;     // white table
  const uint8_t volume[4] = {0x9A, 0x99, 0x99, 0x3E};  // 0.3f
  std::copy(volume, volume + 4, expected.begin() + 20);
  std::copy(volume, volume + 4, expected.begin() + 24);
  expected[48] = 1;  // game cursor
  expected[49] = 1;  // tutorial
  EXPECT_EQ(bytes, expected);
}

// Encode writes each 0x0A byte as CR LF, so one line feed at offset 64 makes the file 77 bytes.
// The 0x1A at offset 60 is stored raw. Decode must undo the pairing exactly.
TEST(PlayerRecord, LineFeedsAreStoredAsCrLfAndReadBack) {
  PUZZLE_PLAYER_PROFILE r = PUZZLE_PLAYER_PROFILE::Defaults(0, 0);
  r.piecesJoined = 10;  // 0x0A
  r.totalScore = 26;    // 0x1A, which a text-mode reader of old would have taken as the end of the file
  const std::string file = r.Encode();
  ASSERT_EQ(file.size(), 77u);
  EXPECT_EQ(file.substr(64, 2), std::string("\x0D\x0A", 2));
  EXPECT_EQ(static_cast<uint8_t>(file[60]), 0x1A);
  PUZZLE_PLAYER_PROFILE back;
  ASSERT_TRUE(PUZZLE_PLAYER_PROFILE::Decode(file, back));
  EXPECT_EQ(back.piecesJoined, 10u);
  EXPECT_EQ(back.totalScore, 26u);
  EXPECT_EQ(back.ToBytes(), r.ToBytes());
}

// A fixed seed makes the 200 records repeatable. Every third record holds only 0x0D and 0x0A
// bytes, which gives bare CRs, CR CR LF runs and back-to-back pairs. Both volume fields are
// overwritten with n/200 because Decode would clamp other values and break the byte comparison.
TEST(PlayerRecord, RandomRecordsRoundTrip) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int n = 0; n < 200; ++n) {
    std::array<uint8_t, 76> bytes;
    for (auto& b : bytes) b = static_cast<uint8_t>(n % 3 == 0 ? (byte(rng) % 2 ? 0x0A : 0x0D) : byte(rng));
    const float volume = static_cast<float>(n) / 200.0f;  // the file reader keeps volumes within 0 .. 1
    for (int at : {20, 24}) std::memcpy(&bytes[at], &volume, 4);
    const PUZZLE_PLAYER_PROFILE r = PUZZLE_PLAYER_PROFILE::FromBytes(bytes);
    ASSERT_EQ(r.ToBytes(), bytes);
    PUZZLE_PLAYER_PROFILE back;
    ASSERT_TRUE(PUZZLE_PLAYER_PROFILE::Decode(r.Encode(), back));
    ASSERT_EQ(back.ToBytes(), bytes) << "record " << n;
  }
}

// Lengths 0, 1 and 75 are all under the 76-byte record. The output record was filled beforehand,
// and the check after the loop shows a refused decode leaves it unchanged.
TEST(PlayerRecord, ShortFilesAreRefused) {
  const std::string full = PUZZLE_PLAYER_PROFILE::Defaults(0, 0).Encode();
  PUZZLE_PLAYER_PROFILE out = PUZZLE_PLAYER_PROFILE::Defaults(786432, 1);
  for (size_t len : {size_t(0), size_t(1), size_t(75)})
    EXPECT_FALSE(PUZZLE_PLAYER_PROFILE::Decode(full.substr(0, len), out));
  EXPECT_EQ(out.screenMode, 786432u);  // untouched
  // 76 raw bytes holding a CR LF pair decode to 75: too short as well.
  std::string crlf(76, '\0');
  // A CR LF pair in 76 raw bytes decodes to 75 bytes, one short of a full record.
  crlf[10] = '\x0D';
  crlf[11] = '\x0A';
  EXPECT_FALSE(PUZZLE_PLAYER_PROFILE::Decode(crlf, out));
}

// Volumes are read back as follows: in range, unchanged; NaN of either sign, the 0.3 default;
// above 1 including infinity, 1; below 0, 0.
TEST(PlayerRecord, VolumesAreReadWithinZeroToOne) {
  const float nan = std::nanf("");
  const struct {
    float stored, read;
  } cases[] = {{0.5f, 0.5f}, {nan, 0.3f}, {1e30f, 1.0f}, {-2.0f, 0.0f}, {-nan, 0.3f}, {INFINITY, 1.0f}};
  for (const auto& c : cases) {
    PUZZLE_PLAYER_PROFILE r = PUZZLE_PLAYER_PROFILE::Defaults(0, 0);
    r.musicVolume = r.soundVolume = c.stored;
    PUZZLE_PLAYER_PROFILE back;
    ASSERT_TRUE(PUZZLE_PLAYER_PROFILE::Decode(r.Encode(), back));
    EXPECT_EQ(back.musicVolume, c.read) << c.stored;
    EXPECT_EQ(back.soundVolume, c.read) << c.stored;
  }
  PUZZLE_PLAYER_PROFILE ones;
  // Each four-byte volume of all-ones bits is a NaN, so both volumes fall back to 0.3.
  ASSERT_TRUE(PUZZLE_PLAYER_PROFILE::Decode(std::string(76, '\xFF'), ones));  // 76 bytes of 0xFF: NaN volumes
  EXPECT_EQ(ones.musicVolume, 0.3f);
  EXPECT_EQ(ones.soundVolume, 0.3f);
}

// The table shows which names are refused: empty, "." and "..", either slash, an embedded NUL, any
// byte below 0x20 or 0x7F, and anything over 255 bytes. Non-ASCII UTF-8, inner spaces and "..a"
// are accepted, since only the exact dot names are refused.
TEST(PlayerName, Check) {
  const struct {
    std::string name;
    bool ok;
  } cases[] = {
      {"Anna", true},
      {"Ölaf Ünal", true},
      {"", false},
      {".", false},
      {"..", false},
      {"a/b", false},
      {"a\\b", false},
      {std::string("a\0b", 3), false},
      {std::string(255, 'x'), true},
      {std::string(256, 'x'), false},
      {"Player\n", false},  // control characters: line ends, tabs, DEL
      {"a\tb", false},
      {"a\x1F", false},
      {"a\x7F", false},
      {"a b", true},
      {"..a", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafePlayerName(c.name), c.ok) << "\"" << c.name << "\"";
}

// With no files present, the host's default name gets a folder, and LC.pzl holds just that name
// with no line end. The profile folder path ends in a slash. The game area 1440 × 900 differs from
// the desktop, so the screen mode defaults to 1296000.
TEST_F(ProfileStore, FirstStartCreatesFoldersAndLastCharacter) {
  auto profile = Make();
  EXPECT_TRUE(profile->IsNew());
  EXPECT_TRUE(fs::is_directory(Root() / "Player"));
  EXPECT_EQ(ReadFile(Root() / "LC.pzl"), "Player");
  EXPECT_EQ(profile->GetProfileFolder(), (Root() / "Player").string() + "/");
  EXPECT_EQ(profile->GetSettings()->screenMode, 1296000u);  // game size differs from the desktop
  EXPECT_EQ(profile->GetSettings()->tutorial, 1);
}

// The saved mode 2073600 is 1920 × 1080, and SaveConfig receives that width. On the next start the
// game size equals the desktop and the host config says full screen. So the host configuration
// wins: the mode reads as 0 and fullScreen as 1, while score and pieces come from set.bin.
TEST_F(ProfileStore, SettingsSurviveARestartWithGameXmlScreenMode) {
  {
    auto profile = Make();
    profile->GetSettings()->totalScore = 4242;
    profile->GetSettings()->piecesJoined = 10;
    profile->GetSettings()->screenMode = 2073600;
    profile->SaveSettings();
    EXPECT_EQ(state_.savedWidth, 1920);
  }
  state_.gameWidth = 1920;
  state_.gameHeight = 1080;  // now the desktop size
  state_.fullScreen = true;
  auto profile = Make();
  EXPECT_FALSE(profile->IsNew());
  EXPECT_EQ(profile->GetSettings()->totalScore, 4242u);
  EXPECT_EQ(profile->GetSettings()->piecesJoined, 10u);
  EXPECT_EQ(profile->GetSettings()->screenMode, 0u);
  EXPECT_EQ(profile->GetSettings()->fullScreen, 1);
}

TEST_F(ProfileStore, LostLastCharacterKeepsTheDefaultPlayersRecord) {
  {
    auto profile = Make();
    profile->GetSettings()->totalScore = 4242;
    profile->GetSettings()->tutorial = 0;
    profile->SaveSettings();
  }
  fs::remove(Root() / "LC.pzl");
  auto profile = Make();
  EXPECT_EQ(profile->GetName(), "Player");
  EXPECT_EQ(ReadFile(Root() / "LC.pzl"), "Player");
  EXPECT_EQ(profile->GetSettings()->totalScore, 4242u);
  EXPECT_EQ(profile->GetSettings()->tutorial, 0);
  profile->SaveSettings();
  PUZZLE_PLAYER_PROFILE onDisk;
  ASSERT_TRUE(PUZZLE_PLAYER_PROFILE::Decode(ReadFile(Root() / "Player" / "set.bin"), onDisk));
  EXPECT_EQ(onDisk.totalScore, 4242u);
}

// Mode 0 is saved to the host as the desktop size in full screen, whatever the record's fullScreen
// byte holds.
TEST_F(ProfileStore, SavingDesktopModeWritesDesktopSizeFullScreen) {
  auto profile = Make();
  profile->GetSettings()->screenMode = 0;
  profile->GetSettings()->fullScreen = 0;
  profile->SaveSettings();
  EXPECT_EQ(state_.savedWidth, 1920);
  EXPECT_EQ(state_.savedHeight, 1080);
  EXPECT_TRUE(state_.savedFull);
  PUZZLE_PLAYER_PROFILE onDisk;
  ASSERT_TRUE(PUZZLE_PLAYER_PROFILE::Decode(ReadFile(Root() / "Player" / "set.bin"), onDisk));
  EXPECT_EQ(onDisk.fullScreen, 0);  // the file keeps the byte it had when written
}

// 30 bytes is too short to decode. The defaults stay in memory, the bad file is moved to
// set.bin.damaged, and a decodable set.bin is written in its place.
TEST_F(ProfileStore, DamagedSettingsFileKeepsDefaultsAndIsSetAside) {
  Make();
  WriteFile(Root() / "Player" / "set.bin", std::string(30, '\x7F'));
  auto profile = Make();
  EXPECT_EQ(profile->GetSettings()->musicVolume, 0.3f);
  EXPECT_EQ(profile->GetSettings()->gameCursor, 1);
  EXPECT_EQ(profile->GetSettings()->backgroundColor, 0xFFFFFFFFu);
  EXPECT_EQ(ReadFile(Root() / "Player" / "set.bin.damaged"), std::string(30, '\x7F'));
  PUZZLE_PLAYER_PROFILE onDisk;
  EXPECT_TRUE(PUZZLE_PLAYER_PROFILE::Decode(ReadFile(Root() / "Player" / "set.bin"), onDisk));
  // A second damaged set.bin goes beside the first copy, never over it.
  WriteFile(Root() / "Player" / "set.bin", std::string(20, '\x01'));
  // A later damaged file takes the next free suffix, .damaged.1, so the earlier copy survives.
  Make();
  EXPECT_EQ(ReadFile(Root() / "Player" / "set.bin.damaged"), std::string(30, '\x7F'));
  EXPECT_EQ(ReadFile(Root() / "Player" / "set.bin.damaged.1"), std::string(20, '\x01'));
}

// LC.pzl is rewritten from scratch, so "Bo" leaves no "tholomew" behind. Switching players keeps
// the previous player's folder.
TEST_F(ProfileStore, ShorterNameLeavesNoTailInLastCharacter) {
  auto profile = Make();
  ASSERT_TRUE(profile->SelectPlayer("Bartholomew"));
  ASSERT_TRUE(profile->SelectPlayer("Bo"));
  EXPECT_EQ(ReadFile(Root() / "LC.pzl"), "Bo");
  EXPECT_TRUE(fs::is_directory(Root() / "Bartholomew"));
  auto again = Make();
  EXPECT_EQ(again->GetName(), "Bo");
}

// "../outside" would resolve to Company/outside, which must still exist after every refused call.
// The current player stays the default.
TEST_F(ProfileStore, UnsafeNamesAreRefusedEverywhere) {
  auto profile = Make();
  fs::create_directories(dir_ / "Company" / "outside");
  const std::string bad[] = {"", ".", "..", "a/b", "a\\b", std::string("a\0b", 3), "../outside"};
  for (const std::string& name : bad) {
    EXPECT_EQ(profile->GetProfileFolder(name), "") << name;
    EXPECT_FALSE(profile->AddPlayer(name)) << name;
    EXPECT_FALSE(profile->SelectPlayer(name)) << name;
    EXPECT_FALSE(profile->DeletePlayer(name)) << name;
    EXPECT_EQ(profile->GetProfileScore(name), -1) << name;
  }
  EXPECT_EQ(profile->GetName(), "Player");
  EXPECT_TRUE(fs::is_directory(dir_ / "Company" / "outside"));
  EXPECT_TRUE(fs::is_directory(Root()));
  // LC.pzl holding a path is ignored: the default player is used.
  WriteFile(Root() / "LC.pzl", "../outside");
  EXPECT_EQ(Make()->GetName(), "Player");
  WriteFile(Root() / "LC.pzl", "");
  EXPECT_EQ(Make()->GetName(), "Player");
}

// "../up" taken as a folder under the root would be Company/up. The unsafe default falls back to
// "Player" and nothing is created there.
TEST_F(ProfileStore, UnsafeDefaultNameFallsBack) {
  state_.defaultName = "../up";
  auto profile = Make();
  EXPECT_EQ(profile->GetName(), "Player");
  EXPECT_FALSE(fs::exists(dir_ / "Company" / "up"));
}

// Another player's score comes from their set.bin. The current player's score comes from memory,
// even unsaved. A player folder without set.bin scores -1.
TEST_F(ProfileStore, ScoresAndNames) {
  auto profile = Make();
  profile->AddPlayer("Zed");
  profile->AddPlayer("Ann");
  ASSERT_TRUE(profile->SelectPlayer("Ann"));
  profile->GetSettings()->totalScore = 77;
  profile->SaveSettings();
  profile->SelectPlayer("Player");
  profile->GetSettings()->totalScore = 5;  // unsaved: the in-memory value counts
  EXPECT_EQ(profile->GetProfileScore("Ann"), 77);
  EXPECT_EQ(profile->GetProfileScore("Player"), 5);
  EXPECT_EQ(profile->GetProfileScore("Zed"), -1);  // no set.bin
  std::vector<std::string> names = profile->GetProfileNames();
  std::sort(names.begin(), names.end());  // the order is the profile screen's (the players' own test)
  EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Player", "Zed"}));
}

// Deleting removes links themselves and never follows them. That covers a link inside a player's
// folder and a player folder that is itself a link; the target's file must stay intact. Deleting
// the current player falls back to "Player" and rewrites LC.pzl.
TEST_F(ProfileStore, DeletingKeepsLinkTargetsAndPicksAnotherPlayer) {
  auto profile = Make();
  const fs::path outside = dir_ / "keep";
  fs::create_directories(outside);
  WriteFile(outside / "precious.txt", "x");
  profile->AddPlayer("Linked");
  fs::create_directory_symlink(outside, Root() / "Linked" / "link");
  fs::create_directory_symlink(outside, Root() / "Alias");  // a player folder that is itself a link
  ASSERT_TRUE(profile->SelectPlayer("Linked"));
  ASSERT_TRUE(profile->DeletePlayer("Linked"));
  ASSERT_TRUE(profile->DeletePlayer("Alias"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(Root() / "Linked")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(Root() / "Alias")));
  EXPECT_EQ(ReadFile(outside / "precious.txt"), "x");
  EXPECT_EQ(profile->GetName(), "Player");
  EXPECT_EQ(ReadFile(Root() / "LC.pzl"), "Player");
  // No entry left in the root has a backslash in its name.
  for (const auto& entry : fs::directory_iterator(Root()))  // nothing left aside
    EXPECT_EQ(entry.path().filename().string().find('\\'), std::string::npos);
}

// A set.bin or LC.pzl that exists but cannot be read is the player's: it is never taken for a missing one and
// never written over; the game plays with the defaults in memory. (Tests run as root, for whom file modes do
// not stop reading, so a folder and a pipe stand for an unreadable file.)
TEST_F(ProfileStore, UnreadableFilesAreKeptNeverReplaced) {
  // Each case rebuilds the tree from nothing, saves a score of 99, then replaces one file with a
  // folder or a FIFO. Opening a FIFO for reading would block with no writer, so the profile must
  // not wait on it.
  struct Case {
    const char* what;
    const char* file;  // relative to the root
    bool pipe;
  } cases[] = {{"set.bin is a folder", "Player/set.bin", false},
               {"set.bin is a pipe", "Player/set.bin", true},
               {"LC.pzl is a folder", "LC.pzl", false},
               {"LC.pzl is a pipe", "LC.pzl", true}};
  for (const Case& c : cases) {
    fs::remove_all(dir_ / "Company");
    {
      auto first = Make();
      first->GetSettings()->totalScore = 99;
      first->SaveSettings();
    }
    // symlink_status reports the entry itself, so the kept folder or FIFO is checked without
    // following anything.
    const fs::path path = Root() / c.file;
    fs::remove(path);
    if (c.pipe)
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    else
      fs::create_directory(path);
    auto profile = Make();
    EXPECT_EQ(profile->GetName(), "Player") << c.what;
    profile->GetSettings()->totalScore = 5;
    profile->SaveSettings();
    profile.reset();
    const fs::file_status status = fs::symlink_status(path);
    EXPECT_EQ(status.type(), c.pipe ? fs::file_type::fifo : fs::file_type::directory) << c.what << ": kept";
    // Only LC.pzl was unreadable here, so the save of 5 must reach the player's readable set.bin.
    if (std::string(c.file) == "LC.pzl") {  // the record itself was readable and stays the player's
      PUZZLE_PLAYER_PROFILE onDisk;
      ASSERT_TRUE(PUZZLE_PLAYER_PROFILE::Decode(ReadFile(Root() / "Player" / "set.bin"), onDisk));
      EXPECT_EQ(onDisk.totalScore, 5u) << c.what;
    }
  }
}

TEST_F(ProfileStore, AHandEditedLastCharacterStillNamesThePlayer) {
  {
    auto profile = Make();
    ASSERT_TRUE(profile->SelectPlayer("Ann"));
    profile->GetSettings()->totalScore = 321;
    profile->SaveSettings();
  }
  // Trailing spaces, tabs, CRs and LFs in LC.pzl are trimmed before the name is used. Otherwise a
  // second, empty folder named with the line end would appear.
  for (const char* text : {"Ann\n", "Ann\r\n", "Ann  \t\n\n"}) {
    WriteFile(Root() / "LC.pzl", text);
    auto profile = Make();
    EXPECT_EQ(profile->GetName(), "Ann");
    EXPECT_EQ(profile->GetSettings()->totalScore, 321u);
  }
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Ann", "Player"})) << "no second, empty \"Ann\\n\"";
}

// LC.pzl names a player with no folder. The folder must exist before set.bin is written, and the
// empty stderr shows no write failed first.
TEST_F(ProfileStore, APlayerWithoutAFolderGetsItBeforeTheRecord) {
  Make();
  WriteFile(Root() / "LC.pzl", "Bea");  // Bea's folder was never made
  testing::internal::CaptureStderr();
  auto profile = Make();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(profile->GetName(), "Bea");
  EXPECT_TRUE(fs::is_regular_file(Root() / "Bea" / "set.bin"));
  EXPECT_EQ(said, "") << "written into the new folder at once";
}

// A player folder that is a symlink counts as no player for every call. SaveSettings writes the
// fallback "Player", so the link target stays empty and the name list holds "Player" alone.
TEST_F(ProfileStore, ALinkedPlayerFolderIsNoPlayerAndNothingIsWrittenThroughIt) {
  Make();
  const fs::path outside = dir_ / "elsewhere";
  fs::create_directories(outside);
  fs::create_directory_symlink(outside, Root() / "Alias");
  WriteFile(Root() / "LC.pzl", "Alias");
  auto profile = Make();
  EXPECT_EQ(profile->GetName(), "Player");
  EXPECT_EQ(profile->GetProfileFolder("Alias"), "");
  EXPECT_FALSE(profile->SelectPlayer("Alias"));
  EXPECT_FALSE(profile->AddPlayer("Alias"));
  EXPECT_EQ(profile->GetProfileScore("Alias"), -1);
  profile->SaveSettings();
  EXPECT_TRUE(fs::is_empty(outside)) << "nothing written through the link";
  EXPECT_EQ(profile->GetProfileNames(), (std::vector<std::string>{"Player"}));
}

// The working folder is set to the temporary folder, so a write to a path made from an empty game
// folder would land there. The folder must stay empty: not even Company is created.
TEST_F(ProfileStore, WithoutAFolderForTheGamesFilesNothingIsWritten) {
  state_.noFolder = true;
  SCOPED_CWD here(dir_.string());
  auto profile = Make();
  EXPECT_EQ(profile->GetName(), "Player");
  EXPECT_EQ(profile->GetProfileFolder(), "");
  profile->GetSettings()->totalScore = 3;
  profile->SaveSettings();
  EXPECT_FALSE(profile->SelectPlayer("Ann"));
  EXPECT_FALSE(profile->AddPlayer("Ann"));
  EXPECT_FALSE(profile->DeletePlayer("Player"));
  EXPECT_TRUE(fs::is_empty(dir_)) << "never into the folder the game runs in";
}

// Files named "." + file + ".jigsaw-write-" + suffix, in the root and in player folders, are
// removed on start. Other names that merely contain "tmp" belong to the player and are kept.
TEST_F(ProfileStore, StaleTemporaryFilesAreRemovedAtStart) {
  {
    auto profile = Make();
    profile->AddPlayer("Ann");
  }
  WriteFile(Root() / ".LC.pzl.jigsaw-write-Q1w2E3", "half");
  WriteFile(Root() / "Ann" / ".set.bin.jigsaw-write-Z9x8C7", "half");
  const char* mine[] = {"notes.txt", "1.pzl.tmpBACKUP", "puzzle.tmpnotes1"};  // the player's own: kept
  for (const char* name : mine) WriteFile(Root() / "Ann" / name, "mine");
  Make();
  EXPECT_FALSE(fs::exists(Root() / ".LC.pzl.jigsaw-write-Q1w2E3"));
  EXPECT_FALSE(fs::exists(Root() / "Ann" / ".set.bin.jigsaw-write-Z9x8C7"));
  for (const char* name : mine) EXPECT_EQ(ReadFile(Root() / "Ann" / name), "mine") << name;
}
