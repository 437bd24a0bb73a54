// The lock that keeps a second copy of the game off the player's files, with something other than a file in
// the lock file's place.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/folder_lock.h"
#include "tests/files_temp_dir.h"

namespace {

// LockFolder's answer in a child process with its stderr, or "hung" when the child is still waiting after a
// minute: a blocked open never returns, so only a process of its own can be ended from outside.
std::string LockInChild(const std::string& folder, std::string& said) {
  int out[2];
  if (pipe(out) != 0) return "no pipe";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 2);
    close(out[0]);
    close(out[1]);
    alarm(60);  // a hang guard only
    const FOLDER_LOCK lock = LockFolder(folder, "game.lock");
    _exit(lock == FOLDER_LOCK::HELD ? 10 : lock == FOLDER_LOCK::TAKEN ? 11 : 12);
  }
  close(out[1]);
  said.clear();
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return "hung";
  if (!WIFEXITED(status)) return "crashed";
  switch (WEXITSTATUS(status)) {
    case 10:
      return "held";
    case 11:
      return "taken";
    case 12:
      return "unavailable";
  }
  return "exit " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

// Whatever sits in the lock file's place, the start goes on at once: a regular file (or none) is locked, and
// anything else is left as it is, with a line saying another copy of the game would not be noticed.
TEST(FolderLock, OnlyARegularFileIsLockedAndNothingElseIsWaitedOn) {
  TEMP_DIR dir;
  const struct {
    const char* kind;
    bool (*make)(const std::string& path);
    const char* expected;
  } cases[] = {
      {"none", [](const std::string&) { return true; }, "held"},
      {"an empty file",
       [](const std::string& path) {
         std::FILE* f = std::fopen(path.c_str(), "w");
         return f && std::fclose(f) == 0;
       },
       "held"},
      {"a pipe", [](const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; }, "unavailable"},
      {"a folder", [](const std::string& path) { return mkdir(path.c_str(), 0755) == 0; }, "unavailable"},
      {"a link to /dev/zero", [](const std::string& path) { return symlink("/dev/zero", path.c_str()) == 0; },
       "unavailable"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string folder = dir / std::to_string(n++);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    ASSERT_TRUE(c.make(folder + "/game.lock")) << c.kind;
    std::string said;
    EXPECT_EQ(LockInChild(folder, said), c.expected) << c.kind << ": " << said;
    EXPECT_EQ(said.find("another copy of the game would not be noticed") != std::string::npos,
              std::string(c.expected) == "unavailable")
        << c.kind << ": " << said;
    struct stat st {};
    EXPECT_EQ(lstat((folder + "/game.lock").c_str(), &st), 0) << c.kind;
  }
}
