// Bounded whole-file reads that tell a missing file from one that cannot be read, and the once-only log line.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/file_read.h"
#include "platform/log_once.h"
#include "tests/files_temp_dir.h"
#include "tests/ordinary_user.h"

// Every kind of thing that may sit where a file is read, with the bound its reader gives: only a regular file of
// at most that many bytes is read, nothing else ever blocks or fills the memory, and only absence is MISSING.
TEST(FileRead, OnlyARegularFileWithinItsBoundIsRead) {
  TEMP_DIR dir;
  std::ofstream(dir / "file") << "bytes";
  std::ofstream(dir / "empty");
  ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);  // no writer: opening it must not wait for one
  ASSERT_EQ(symlink((dir / "nowhere").c_str(), (dir / "dangling").c_str()), 0);
  ASSERT_EQ(symlink((dir / "file").c_str(), (dir / "link").c_str()), 0);
  ASSERT_EQ(symlink("/dev/zero", (dir / "zero").c_str()), 0);  // endless bytes, and a size of 0
  std::ofstream(dir / "huge");
  ASSERT_EQ(truncate((dir / "huge").c_str(), 2ll << 30), 0);  // 2 GiB, sparse
  std::ofstream(dir / "plain") << "x";
  const struct {
    std::string path;
    uint64_t bound;
    FILE_READ expected;
    const char* content;
  } cases[] = {
      {dir / "file", 5, FILE_READ::READ, "bytes"},  // exactly the bound
      {dir / "file", 4, FILE_READ::TOO_LARGE, nullptr},
      {dir / "empty", 0, FILE_READ::READ, ""},
      {dir / "link", 5, FILE_READ::READ, "bytes"},
      {dir / "huge", 1 << 20, FILE_READ::TOO_LARGE, nullptr},
      {dir / "missing", 5, FILE_READ::MISSING, nullptr},
      {dir / "dangling", 5, FILE_READ::MISSING, nullptr},
      {dir / "folder", 5, FILE_READ::NOT_A_FILE, nullptr},
      {dir / "pipe", 5, FILE_READ::NOT_A_FILE, nullptr},
      {dir / "zero", 1 << 20, FILE_READ::NOT_A_FILE, nullptr},
      {dir / "plain/below", 5, FILE_READ::FAILED, nullptr},  // a file as a folder
      // A regular file whose size says 0 and whose reads give more: the bound holds while reading too, as for a
      // file that grows while it is read.
      {"/proc/self/status", 64, FILE_READ::TOO_LARGE, nullptr},
  };
  for (const auto& c : cases) {
    std::string out = "untouched", why;
    EXPECT_EQ(ReadRegularFile(c.path, c.bound, out, &why), c.expected) << c.path;
    EXPECT_EQ(out, c.content ? c.content : "untouched") << c.path;
    EXPECT_EQ(why.empty(), c.expected == FILE_READ::READ || c.expected == FILE_READ::MISSING) << c.path;
    // Opening for random access refuses the same (only by size: the growing file passes there).
    int fd = 123;
    const FILE_READ opened = OpenRegularFile(c.path, c.bound, fd);
    EXPECT_EQ(opened, c.path == "/proc/self/status" ? FILE_READ::READ : c.expected) << c.path;
    EXPECT_EQ(fd >= 0, opened == FILE_READ::READ) << c.path;
    if (fd >= 0) {
      EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "reads through the descriptor block as usual";
      close(fd);
    }
  }
}

// The 2 GiB file is refused by its size: none of it is read, so the memory stays where it was.
TEST(FileRead, AHugeFileIsRefusedUnread) {
  TEMP_DIR dir;
  std::ofstream(dir / "huge");
  ASSERT_EQ(truncate((dir / "huge").c_str(), 2ll << 30), 0);
  std::string out, why;
  struct rusage before {};
  getrusage(RUSAGE_SELF, &before);
  EXPECT_EQ(ReadRegularFile(dir / "huge", 16 << 20, out, &why), FILE_READ::TOO_LARGE);
  struct rusage after {};
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 1024) << "kilobytes more at peak";
  EXPECT_NE(why.find("2147483648"), std::string::npos) << why;
}

namespace {

// While armed, the second fstat of the process makes the file grow to a sparse 4 TiB before the size is
// taken: the file grows between the reader's check of its size and its reading.
std::string s_growPath;
int s_fstatsUntilGrowth = 0;

}  // namespace

extern "C" int fstat(int fd, struct stat* st) noexcept {
  using FSTAT = int (*)(int, struct stat*);
  static const FSTAT real = reinterpret_cast<FSTAT>(dlsym(RTLD_NEXT, "fstat"));
  if (s_fstatsUntilGrowth > 0 && --s_fstatsUntilGrowth == 0 && truncate(s_growPath.c_str(), 4ll << 40) != 0)
    std::perror("truncate");
  return real(fd, st);
}

// A file that grows past its bound while it is opened is refused like one that was too large from the start,
// and nothing near its new size is ever asked of the memory.
TEST(FileRead, AFileGrowingAsItIsOpenedGetsNoMoreThanTheBound) {
  TEMP_DIR dir;
  s_growPath = dir / "growing";
  std::ofstream(s_growPath) << "small";
  std::string out = "untouched", why;
  s_fstatsUntilGrowth = 2;
  FILE_READ read = FILE_READ::READ;
  EXPECT_NO_THROW(read = ReadRegularFile(s_growPath, 1 << 20, out, &why));
  s_fstatsUntilGrowth = 0;
  EXPECT_EQ(read, FILE_READ::TOO_LARGE) << why;
  EXPECT_EQ(out, "untouched");
  struct stat st {};
  ASSERT_EQ(stat(s_growPath.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 4ll << 40) << "the file did grow between the two looks at it";
}

// Root reads every file whatever its permissions, so the check runs as an ordinary user.
TEST(FileRead, AnUnreadableFileFailsAndSaysWhy) {
  TEMP_DIR dir;
  std::ofstream(dir / "secret") << "bytes";
  ASSERT_EQ(chmod((dir / "secret").c_str(), 0), 0);
  AS_ORDINARY_USER user(dir.path());
  ASSERT_TRUE(user.Ok()) << user.Why();
  std::string out = "untouched", why;
  EXPECT_EQ(ReadRegularFile(dir / "secret", 100, out, &why), FILE_READ::FAILED);
  EXPECT_EQ(out, "untouched");
  EXPECT_EQ(why, std::strerror(EACCES));
}

TEST(LogOnce, TheSameLineIsPrintedOnce) {
  testing::internal::CaptureStderr();
  EXPECT_TRUE(LogOnce("cannot use %s", "the folder"));
  EXPECT_FALSE(LogOnce("cannot use %s", "the folder"));
  EXPECT_TRUE(LogOnce("cannot use %s", "another folder"));
  for (int i = 0; i < 20; ++i) LogOnce("cannot use %s", "the folder");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot use the folder\ncannot use another folder\n");
}
