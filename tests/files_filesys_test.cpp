/*
 * Exercises the file layer behind g_fileSys on real files, each test in a fresh temporary folder:
 * existence checks, making and deleting folders, listings, line-end translation in binary records,
 * writes that fail part way, text reads, the working folder and the loose-asset path, plus the one
 * XML loader the game's readers share. Each test builds its tree with the helpers below and
 * std::filesystem, calls the engine, then checks the disk directly, so both the result code and
 * the state it claims are tested.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/jfilesys.h"
#include "engine/st_game.h"
#include "engine/xml_file.h"
#include "files_temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file byte for byte; a missing file gives an empty string, since the failed
// stream copies nothing.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream closes at the end of the statement, so the file is complete before the next
// line reads it.
void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Listings are compared sorted, so no check depends on the order ListFiles returns names in.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(FileSys, ExistsMakeDirAndDelete) {
  TEMP_DIR dir;
  JFILESYS& f = g_fileSys;
  Put(dir / "file", "x");
  // Exists tells kinds apart: 1 for a file, 2 for a folder, 0 for nothing or a null path.
  EXPECT_EQ(f.Exists((dir / "file").c_str()), 1);
  EXPECT_EQ(f.Exists(dir.path().c_str()), 2);
  EXPECT_EQ(f.Exists((dir / "none").c_str()), 0);
  EXPECT_EQ(f.Exists(nullptr), 0);

  // MakeDir returns 0 when it made the folder, 1 when one is already there and 2 on failure; it
  // makes no missing parents.
  EXPECT_EQ(f.MakeDir((dir / "new").c_str()), 0);
  EXPECT_EQ(f.MakeDir((dir / "new").c_str()), 1) << "an existing folder is left alone";
  EXPECT_EQ(f.MakeDir((dir / "missing/child").c_str()), 2);
  EXPECT_FALSE(fs::exists(dir / "missing"));

  // Delete returns 0 after removing a file, 1 when nothing is there and 2 for what it cannot
  // delete, which stays in place.
  EXPECT_EQ(f.Delete((dir / "file").c_str()), 0);
  EXPECT_FALSE(fs::exists(dir / "file"));
  EXPECT_EQ(f.Delete((dir / "file").c_str()), 1) << "missing";
  EXPECT_EQ(f.Delete((dir / "new").c_str()), 2) << "a folder is not a file: the failure is reported";
  EXPECT_TRUE(fs::exists(dir / "new"));
}

TEST(FileSys, DeleteDirRemovesTheTreeButNeverFollowsLinks) {
  TEMP_DIR dir;
  fs::create_directories(dir / "outside/keep");
  Put(dir / "outside/keep/precious.txt", "keep me");
  fs::create_directories(dir / "player/sub/deeper");
  Put(dir / "player/set.bin", "s");
  Put(dir / "player/sub/deeper/a.pzl", "p");
  Put(dir / "player/.hidden", "h");
  // A read-only file inside the tree must not stop the removal.
  chmod((dir / "player/set.bin").c_str(), 0444);
  // One link to a folder outside the tree and one to a file outside: the links go with the tree,
  // their targets must survive.
  fs::create_directory_symlink(dir / "outside", dir / "player/sub/link_to_folder");
  fs::create_symlink(dir / "outside/keep/precious.txt", dir / "player/link_to_file");

  // DeleteDir returns 1 once the whole tree is gone and 0 whenever it refuses.
  EXPECT_EQ(g_fileSys.DeleteDir((dir / "player").c_str()), 1);
  EXPECT_FALSE(fs::exists(dir / "player"));
  EXPECT_EQ(Slurp(dir / "outside/keep/precious.txt"), "keep me") << "a link's target is never touched";
}

TEST(FileSys, DeleteDirRefusesWhatItWasNotGiven) {
  TEMP_DIR dir;
  fs::create_directories(dir / "root/player");
  Put(dir / "root/player/set.bin", "s");
  Put(dir / "root/other.txt", "o");
  fs::create_directory_symlink(dir / "root", dir / "link");

  struct Case {
    std::string path;
    const char* why;
  };
  // Each path exists or resolves to something, yet must be refused; the ".." case resolves to
  // root, whose other.txt is checked below.
  for (const Case& c : {Case{dir / "link", "a link to a folder"}, Case{dir / "root/player/..", "the parent"},
                        Case{dir / "root/player/.", "the folder by its dot"}, Case{dir / "root/other.txt", "a file"},
                        Case{dir / "none", "nothing"}, Case{"", "an empty path"}}) {
    EXPECT_EQ(g_fileSys.DeleteDir(c.path.c_str()), 0) << c.why;
  }
  EXPECT_EQ(g_fileSys.DeleteDir(nullptr), 0);
  EXPECT_TRUE(fs::exists(dir / "root/player/set.bin"));
  EXPECT_TRUE(fs::exists(dir / "root/other.txt"));
}

TEST(FileSys, ListFilesPatternsAndModes) {
  TEMP_DIR dir;
  fs::create_directories(dir / "Anna");
  fs::create_directories(dir / "Bob Two");
  fs::create_directories(dir / "dotted.dir");
  Put(dir / "a.pzl", "");
  Put(dir / "b.pzl", "");
  Put(dir / "game.xml", "");
  Put(dir / "LC.pzl.bak", "");
  fs::create_directory_symlink(dir / "Anna", dir / "LinkedFolder");
  fs::create_directories(dir / "empty");

  using V = std::vector<std::string>;
  JFILESYS& f = g_fileSys;
  // Mode 1 lists real folders only, leaving out the files and the link to a folder; "*.*" matches
  // names without a full stop too.
  EXPECT_EQ(Sorted(f.ListFiles(dir.path().c_str(), "*.*", 1)), (V{"Anna", "Bob Two", "dotted.dir", "empty"}))
      << "folders without a full stop are listed, links to folders are not";
  // Mode 0 lists files, folders and the link alike, and a trailing slash on the folder path
  // changes nothing.
  EXPECT_EQ(Sorted(f.ListFiles((dir.path() + "/").c_str(), "*.*", 0)),
            (V{"Anna", "Bob Two", "LC.pzl.bak", "LinkedFolder", "a.pzl", "b.pzl", "dotted.dir", "empty", "game.xml"}));
  // The pattern must match the whole name, so "LC.pzl.bak" is left out.
  EXPECT_EQ(Sorted(f.ListFiles(dir.path().c_str(), "*.pzl", 0)), (V{"a.pzl", "b.pzl"}));
  EXPECT_TRUE(f.ListFiles((dir / "empty").c_str(), "*.*", 0).empty());
  EXPECT_TRUE(f.ListFiles((dir / "none").c_str(), "*.*", 0).empty());
}

TEST(FileSys, TextModeBinaryFilesTranslateLineEnds) {
  TEMP_DIR dir;
  const std::string path = dir / "set.bin";
  // Three line feeds among eight bytes: on disk each gets a carriage return before it, so the file
  // holds 11 bytes, while 0x1A and the lone 0x0D are written unchanged.
  const unsigned char record[] = {1, 0x0A, 2, 0x1A, 0x0D, 3, 0x0A, 0x0A};
  ASSERT_EQ(g_fileSys.WriteBinary(path.c_str(), record, sizeof record), 0);
  EXPECT_EQ(Slurp(path), std::string("\x01\r\n\x02\x1a\r\x03\r\n\r\n", 11));

  // Reading turns each carriage return and line feed back into one line feed, giving the eight
  // bytes exactly.
  unsigned char back[8] = {};
  ASSERT_EQ(g_fileSys.ReadBinary(path.c_str(), back, sizeof back), 0);
  EXPECT_EQ(0, memcmp(back, record, sizeof record)) << "0x1A is an ordinary byte and a lone 0x0D stays";

  // A 12-byte record filled with 0x55 takes only the eight bytes the file yields; from index 8 on
  // the fill stays.
  unsigned char longer[12];
  memset(longer, 0x55, sizeof longer);
  ASSERT_EQ(g_fileSys.ReadBinary(path.c_str(), longer, sizeof longer), 0);
  EXPECT_EQ(longer[8], 0x55) << "a short file leaves the rest of the record untouched";

  // A failed read (result 1) must not write into the record at all.
  memset(back, 0x77, sizeof back);
  EXPECT_EQ(g_fileSys.ReadBinary((dir / "none").c_str(), back, sizeof back), 1);
  EXPECT_EQ(back[0], 0x77);
}

TEST(FileSys, FailedWriteLeavesTheOldFileIntact) {
  TEMP_DIR dir;
  const std::string path = dir / "set.bin";
  Put(path, "old content");

  // Writes beyond the file-size limit fail even for root: the new file cannot be completed.
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  // Ignoring SIGXFSZ turns an over-limit write into a failed call instead of ending the process;
  // limit and handler are put back before any expectation runs.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // 1024 bytes is far below the 64 KiB written next, so both writes fail part way.
  small.rlim_cur = 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string big(64 * 1024, '\x41');
  int rc = g_fileSys.WriteBinary(path.c_str(), big.data(), big.size());
  bool whole = g_fileSys.WriteWhole(path.c_str(), big.data(), big.size());
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(rc, 1);
  EXPECT_FALSE(whole);
  // The old content survives both failed writes, so neither replaced the file before the new one
  // was complete.
  EXPECT_EQ(Slurp(path), "old content");
  EXPECT_EQ(g_fileSys.ListFiles(dir.path().c_str(), "*.*", 0), std::vector<std::string>{"set.bin"})
      << "no temporary file is left behind";

  Put(dir / "plainfile", "");
  EXPECT_EQ(g_fileSys.WriteBinary((dir / "plainfile/set.bin").c_str(), "x", 1), 1) << "folder is a file";
}

TEST(FileSys, ReadTextAndCanOpen) {
  TEMP_DIR dir;
  Put(dir / "t.txt", std::string("ab\0cd", 5));
  // The buffer holds the file's bytes plus a zero after them: 5 bytes read give 6, and the zero
  // inside the text is kept.
  std::unique_ptr<char[]> text = g_fileSys.ReadText((dir / "t.txt").c_str(), kAssetMaxBytes);
  ASSERT_TRUE(text);
  EXPECT_EQ(std::string(text.get(), 6), std::string("ab\0cd\0", 6));
  EXPECT_FALSE(g_fileSys.ReadText((dir / "none").c_str(), kAssetMaxBytes));
  EXPECT_FALSE(g_fileSys.ReadText(dir.path().c_str(), kAssetMaxBytes)) << "a folder is not a file";

  EXPECT_EQ(g_fileSys.CanOpen((dir / "t.txt").c_str()), 0);
  EXPECT_EQ(Slurp(dir / "t.txt").size(), 5u) << "testing a file does not empty it";
  EXPECT_EQ(g_fileSys.CanOpen((dir / "none").c_str()), 1);
}

TEST(FileSys, CurrentFolder) {
  TEMP_DIR dir;
  std::string before = g_fileSys.GetCurrentDir();
  EXPECT_EQ(g_fileSys.SetCurrentDir(dir.path().c_str()), 0);
  // Compared with the canonical form, since the temporary folder's path may pass through a link
  // that the reported working folder has resolved.
  EXPECT_EQ(fs::path(g_fileSys.GetCurrentDir()), fs::canonical(dir.path()));
  // The old folder is set back before the last check, so the tests after this one run where they
  // started.
  g_fileSys.SetCurrentDir(before.c_str());
  EXPECT_EQ(std::string(g_fileSys.GetCurrentDir()), before);
}

// Every XML reader of the game goes through one loader that hands the parser regular files only: a folder
// in place of pzls.xml, strings.xml, game.xml or a font once made the parser ask for 2^63 bytes.
TEST(XmlFile, OnlyRegularFilesReachTheParser) {
  TEMP_DIR dir;
  Put(dir / "good.xml", "<a><b/></a>");
  Put(dir / "damaged.xml", "<a><b");
  fs::create_directory(dir / "folder.xml");
  // A named pipe would block a plain read until something wrote to it; the loader must refuse it
  // rather than wait.
  ASSERT_EQ(mkfifo((dir / "pipe.xml").c_str(), 0644), 0);
  const struct {
    const char* name;
    pugi::xml_parse_status status;
  } cases[] = {{"good.xml", pugi::status_ok},
               {"damaged.xml", pugi::status_bad_start_element},
               {"folder.xml", pugi::status_io_error},
               {"pipe.xml", pugi::status_io_error},
               {"none.xml", pugi::status_file_not_found}};
  for (const auto& c : cases) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = LoadXmlFile(doc, (dir / c.name).c_str(), kDataXmlMaxBytes);
    EXPECT_EQ(result.status, c.status) << c.name;
    // A damaged file still leaves what was parsed before the error in the document, while a
    // refused or missing file leaves it empty.
    EXPECT_EQ(static_cast<bool>(doc.first_child()),
              c.status != pugi::status_io_error && c.status != pugi::status_file_not_found)
        << c.name;
  }
  JIN::ST_GAME::GAME_XML values;
  // The game.xml reader fails on a folder rather than handing it to the parser.
  EXPECT_FALSE(JIN::ST_GAME::ReadGameXml(dir / "folder.xml", 1920, 1080, values));
  std::string out;
  EXPECT_FALSE(g_fileSys.ReadWhole((dir / "pipe.xml").c_str(), out, kAssetMaxBytes)) << "a pipe is never waited on";
}

TEST(FileSys, LooseFilesLieInTheDataFolderNeverTheRoot) {
  // g_fileSys is shared by every test, so its data folder is saved here and set back at the end; a
  // trailing slash on the folder gives no doubled slash.
  const std::string saved = g_fileSys.g_dataFolder;
  g_fileSys.SetDataFolder("");
  EXPECT_EQ(g_fileSys.LoosePath("Tahtah_0.png"), "Tahtah_0.png") << "relative to the folder the game runs in";
  g_fileSys.SetDataFolder("DATA/menu");
  EXPECT_EQ(g_fileSys.LoosePath("a.png"), "DATA/menu/a.png");
  g_fileSys.SetDataFolder("DATA/menu/");
  EXPECT_EQ(g_fileSys.LoosePath("a.png"), "DATA/menu/a.png");
  g_fileSys.SetDataFolder(saved.c_str());
}

}  // namespace
