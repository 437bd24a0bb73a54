// Setting damaged files aside: each gets a name of its own in the row NAME.damaged, NAME.damaged.1, ..., and
// no copy already there is ever written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/damaged_copy.h"
#include "tests/files_temp_dir.h"

namespace {

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

TEST(DamagedCopy, EachCopyTakesTheFirstFreeNameAndNoneIsWrittenOver) {
  TEMP_DIR dir;
  const std::string path = dir / "set.bin";
  // Taken before the first: a copy the player renamed to ".damaged.1" is passed over as well.
  Write(path + ".damaged.1", "older");
  const char* expected[] = {".damaged", ".damaged.2", ".damaged.3"};
  for (const char* suffix : expected) {
    Write(path, std::string("bytes for ") + suffix);
    EXPECT_EQ(SetAsideDamaged(path), path + suffix);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  EXPECT_EQ(Read(path + ".damaged.1"), "older");
  for (const char* suffix : expected) EXPECT_EQ(Read(path + suffix), std::string("bytes for ") + suffix) << suffix;
}

TEST(DamagedCopy, AFileThatCannotBeMovedStaysAndTheReasonIsGiven) {
  TEMP_DIR dir;
  std::string why;
  EXPECT_EQ(SetAsideDamaged(dir / "missing.xml", &why), "");
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.xml.damaged"));
}
