// Whole-file reads that tell a missing file from one that cannot be read, and the once-only log line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/file_read.h"
#include "platform/log_once.h"
#include "tests/files_temp_dir.h"

TEST(FileRead, OnlyARegularFileIsReadAndOnlyAbsenceIsMissing) {
  TEMP_DIR dir;
  std::ofstream(dir / "file") << "bytes";
  std::ofstream(dir / "empty");
  ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);  // opening it must not wait for a writer
  ASSERT_EQ(symlink((dir / "nowhere").c_str(), (dir / "dangling").c_str()), 0);
  ASSERT_EQ(symlink((dir / "file").c_str(), (dir / "link").c_str()), 0);
  std::ofstream(dir / "plain") << "x";
  const struct {
    const char* name;
    FILE_READ expected;
    const char* content;
  } cases[] = {
      {"file", FILE_READ::READ, "bytes"},        {"empty", FILE_READ::READ, ""},
      {"link", FILE_READ::READ, "bytes"},        {"missing", FILE_READ::MISSING, nullptr},
      {"dangling", FILE_READ::MISSING, nullptr}, {"folder", FILE_READ::NOT_A_FILE, nullptr},
      {"pipe", FILE_READ::NOT_A_FILE, nullptr},  {"plain/below", FILE_READ::FAILED, nullptr},  // a file as a folder
  };
  for (const auto& c : cases) {
    std::string out = "untouched", why;
    EXPECT_EQ(ReadRegularFile(dir / c.name, out, &why), c.expected) << c.name;
    EXPECT_EQ(out, c.content ? c.content : "untouched") << c.name;
    EXPECT_EQ(why.empty(), c.expected == FILE_READ::READ || c.expected == FILE_READ::MISSING) << c.name;
  }
}

TEST(LogOnce, TheSameLineIsPrintedOnce) {
  testing::internal::CaptureStderr();
  EXPECT_TRUE(LogOnce("cannot use %s", "the folder"));
  EXPECT_FALSE(LogOnce("cannot use %s", "the folder"));
  EXPECT_TRUE(LogOnce("cannot use %s", "another folder"));
  for (int i = 0; i < 20; ++i) LogOnce("cannot use %s", "the folder");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot use the folder\ncannot use another folder\n");
}
