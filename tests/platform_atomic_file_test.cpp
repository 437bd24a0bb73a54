#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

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

TEST_F(AtomicFile, StaleTemporaryFilesOfKilledWritesAreRemoved) {
  const char* stale[] = {"set.bin.tmpAb12Cd", "game.xml.tmpXXXXXX", "LC.pzl.tmp000000"};
  const char* kept[] = {"set.bin", "notes.tmp", "x.tmpab12c", "x.tmpab12cde", "a.tmp-b12cd", "game.xml"};
  for (const char* name : stale) std::ofstream(dir_ + "/" + name) << "half";
  for (const char* name : kept) std::ofstream(dir_ + "/" + name) << "keep";
  mkdir((dir_ + "/d.tmpABCDEF").c_str(), 0755);  // a folder and a link of that shape are not the game's
  ASSERT_EQ(symlink((dir_ + "/set.bin").c_str(), (dir_ + "/l.tmpABCDEF").c_str()), 0);

  EXPECT_EQ(RemoveStaleTempFilesIn(dir_), 3);
  EXPECT_EQ(Entries(), 8);
  for (const char* name : kept) EXPECT_EQ(Read(name), "keep") << name;
  EXPECT_EQ(RemoveStaleTempFilesIn(dir_ + "/missing"), 0);
  EXPECT_EQ(RemoveStaleTempFilesIn(""), 0);  // never the current folder
}
