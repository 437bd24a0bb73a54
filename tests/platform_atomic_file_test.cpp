#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "tests/ordinary_user.h"
#include "tests/test_needs.h"

namespace {

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/atomicXXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override {
    chmod(dir_.c_str(), 0755);
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  int Entries() {
    int n = 0;
    DIR* d = opendir(dir_.c_str());
    while (dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") ++n;
    closedir(d);
    return n;
  }
  std::string dir_;
};

}  // namespace

TEST_F(AtomicFile, WritesNewAndReplacesWhole) {
  const std::string path = dir_ + "/a.bin";
  ASSERT_TRUE(WriteFileAtomic(path, std::string("first version, long")));
  EXPECT_EQ(Read("a.bin"), "first version, long");
  const char bytes[] = {'x', '\0', 'y'};
  ASSERT_TRUE(WriteFileAtomic(path, bytes, sizeof bytes));
  EXPECT_EQ(Read("a.bin"), std::string(bytes, 3));
  ASSERT_TRUE(WriteFileAtomic(path, std::string()));
  EXPECT_EQ(Read("a.bin"), "");
  EXPECT_EQ(Entries(), 1);  // no temporary file left behind
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IRGRP, 0u) << "an ordinary file's permissions, not the temporary file's 0600";
}

TEST_F(AtomicFile, FailureLeavesTheOldFileAndReportsIt) {
  const std::string path = dir_ + "/keep.txt";
  ASSERT_TRUE(WriteFileAtomic(path, std::string("precious")));
  EXPECT_FALSE(WriteFileAtomic(dir_ + "/no/such/folder/x", std::string("data")));
  EXPECT_FALSE(WriteFileAtomic(dir_ + "/", std::string("data")));
  EXPECT_FALSE(WriteFileAtomic(dir_, std::string("data")));  // a folder is not replaced
  {
    const AS_ORDINARY_USER user(dir_);  // root writes anywhere
    NEED_OR_SKIP(user.Ok(), user.Why());
    chmod(dir_.c_str(), 0555);
    EXPECT_FALSE(WriteFileAtomic(path, std::string("new")));
    chmod(dir_.c_str(), 0755);
  }
  EXPECT_EQ(Read("keep.txt"), "precious");
  EXPECT_EQ(Entries(), 1);
}

// Only the game's own temporaries go: a player's file that merely ends in ".tmp" and six letters or digits, or
// looks like a temporary of another program, stays.
TEST_F(AtomicFile, OnlyTheGamesOwnTemporaryFilesAreRemoved) {
  const char* stale[] = {".set.bin.jigsaw-write-Ab12Cd", ".game.xml.jigsaw-write-XXXXXX", ".LC.pzl.jigsaw-write-000000",
                         ".1.pzl.jigsaw-write-q9Z8y7"};
  const char* kept[] = {"set.bin",
                        "game.xml",
                        "notes.tmp",
                        "1.pzl.tmpBACKUP",
                        "puzzle.tmpnotes1",
                        "set.bin.tmpAb12Cd",
                        "x.tmpab12c",
                        "a.tmp-b12cd",
                        "set.bin.jigsaw-write-Ab12Cd",    // not hidden: not a name the game gives
                        ".jigsaw-write-Ab12Cd",           // no target name before the mark
                        ".set.bin.jigsaw-write-Ab12C",    // five letters
                        ".set.bin.jigsaw-write-Ab12Cde",  // seven
                        ".set.bin.jigsaw-write-Ab-2Cd",   // not a letter or digit
                        ".set.bin.jigsaw-write-Ab12Cd.txt"};
  for (const char* name : stale) std::ofstream(dir_ + "/" + name) << "half";
  for (const char* name : kept) std::ofstream(dir_ + "/" + name) << "keep";
  mkdir((dir_ + "/.d.jigsaw-write-ABCDEF").c_str(), 0755);  // a folder and a link of that shape are not the game's
  ASSERT_EQ(symlink((dir_ + "/set.bin").c_str(), (dir_ + "/.l.jigsaw-write-ABCDEF").c_str()), 0);

  EXPECT_EQ(RemoveStaleTempFilesIn(dir_), 4);
  EXPECT_EQ(Entries(), static_cast<int>(sizeof kept / sizeof *kept) + 2);
  for (const char* name : kept) EXPECT_EQ(Read(name), "keep") << name;
  EXPECT_EQ(RemoveStaleTempFilesIn(dir_ + "/missing"), 0);
  EXPECT_EQ(RemoveStaleTempFilesIn(""), 0);  // never the current folder
}

// The temporary file a write really makes (seen as it is created) has the shape the clean-up looks for, so a
// write killed before its rename leaves nothing the next start would keep.
TEST_F(AtomicFile, AWritesTemporaryFileHasTheShapeTheCleanUpRemoves) {
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, dir_.c_str(), IN_CREATE), 0);
  ASSERT_TRUE(WriteFileAtomic(dir_ + "/1.pzl", std::string("whole")));
  std::vector<std::string> created;
  alignas(inotify_event) char buffer[4096];
  const ssize_t n = read(watch, buffer, sizeof buffer);
  for (ssize_t at = 0; at < n;) {
    const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
    if (e->len > 0) created.emplace_back(e->name);
    at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
  }
  close(watch);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_TRUE(IsAtomicTempName(created[0])) << created[0];
  EXPECT_EQ(created[0].rfind(".1.pzl.", 0), 0u) << created[0];
  EXPECT_EQ(Read("1.pzl"), "whole");
  EXPECT_EQ(Entries(), 1);
}
