// The ends of a game started in a forked child: the child takes the home it is given and removes no folder its
// parent made, and the parent reads all of the child's stderr.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/files_temp_dir.h"
#include "tests/game_in_child.h"

namespace {

// The exit code of a forked child that runs `body`.
template <typename BODY>
int InChild(BODY body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  return child < 0 ? -1 : game_child::ExitCodeOf(child);
}

}  // namespace

// A folder is removed by the process that made it alone: a forked child's copy of its parent's removes
// nothing, and what the child made itself it removes.
TEST(TempDir, OnlyTheProcessThatMadeAFolderRemovesIt) {
  TEMP_DIR parents("temp_dir_parent");
  std::ofstream(parents / "kept") << "x";
  const std::string childsPath = parents / "child.txt";
  EXPECT_EQ(InChild([&] {
              TEMP_DIR own("temp_dir_child");
              std::ofstream(childsPath) << own.path();
              if (parents.Remove()) return 1;
              return own.Remove() && !std::filesystem::exists(own.path()) ? 0 : 2;
            }),
            0);
  EXPECT_TRUE(std::filesystem::exists(parents / "kept"));
  std::string childs;
  std::getline(std::ifstream(childsPath), childs);
  ASSERT_FALSE(childs.empty());
  EXPECT_FALSE(std::filesystem::exists(childs));
  EXPECT_TRUE(parents.Remove());
  EXPECT_FALSE(std::filesystem::exists(parents.path()));
}

// The parent's game data home, made before the fork, outlives a child that takes another home; the child
// sees its own home, and the parent's HOME is untouched.
TEST(GameInChild, TheChildTakesItsHomeAndLeavesTheParentsAlone) {
  const std::string parentHome = UseGameData();
  ASSERT_FALSE(parentHome.empty());
  std::ofstream(parentHome + "/kept") << "x";
  TEMP_DIR childHome("game_in_child_home");
  const auto sayHome = [] {
    std::fprintf(stderr, "HOME=%s\n", std::getenv("HOME"));
    return 0;
  };
  int readyFd = -1;
  std::string said;
  EXPECT_EQ(game_child::RunInChild(childHome.path(), readyFd, 0, sayHome, &said), 0);
  EXPECT_EQ(said, "HOME=" + childHome.path() + "\n");
  EXPECT_TRUE(std::filesystem::exists(parentHome + "/kept")) << "the child removed its parent's home";
  EXPECT_EQ(std::string(std::getenv("HOME")), parentHome);
}

// A child that fills its stderr pipe before it says it is ready is read while the parent waits for that word
// (not after), then sent its signal; everything it wrote comes back.
TEST(GameInChild, AllOfTheChildsStderrComesBackEvenBeyondAPipesWorth) {
  UseGameData();  // here, so that the child says nothing of its own while it sets up
  TEMP_DIR home("game_in_child_home");
  const std::string line = std::string(999, 'x') + "\n";
  const int lines = 300;  // beyond the 64 KiB a pipe holds
  int readyFd = -1;
  const auto fillThenWait = [&] {
    for (int i = 0; i < lines; ++i) std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    const char ready = 1;
    if (::write(readyFd, &ready, 1) != 1) return 1;
    for (;;) ::pause();
  };
  std::string said;
  EXPECT_EQ(game_child::RunInChild(home.path(), readyFd, SIGKILL, fillThenWait, &said), 128 + SIGKILL);
  EXPECT_EQ(said.size(), line.size() * lines);
}
