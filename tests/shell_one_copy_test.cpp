// One game per game folder: the real game program started more than once on one home. A copy that finds
// another one running says so (on stderr, and in a message box where dialogs are on) and ends before it
// writes anything; a killed copy's lock is gone with it, so the next start plays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "data/game_catalogue.h"
#include "engine/st_game.h"
#include "tests/shell_fixture.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kRefused = 255;       // the program's exit status when start-up was refused (GameMain's -1)
constexpr int kStartSeconds = 120;  // a copy under the sanitizers on a loaded machine is slow to start

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One start of the game program, its output in a file of its own.
struct COPY {
  pid_t pid = -1;
  std::string log;
  int status = -1;  // the exit status once it ended; 128 + signal when a signal ended it

  bool Running() {
    if (pid < 0 || status >= 0) return false;
    int raw = 0;
    if (::waitpid(pid, &raw, WNOHANG) != pid) return true;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return false;
  }
  void Kill() {
    if (!Running()) return;
    ::kill(pid, SIGKILL);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    status = 128 + SIGKILL;
  }
  std::string Said() const { return ReadFile(log); }
};

bool WaitFor(const std::function<bool()>& done, int seconds = kStartSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class OneCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh home, the data folder as the current folder, the catalogue with the names.
    home_ = UseGameData();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::create_directories(home_);  // the one home of this process, emptied after each test
    gameDir_ = JIN::ST_GAME::GameDirFor(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product);
    ASSERT_FALSE(gameDir_.empty());
    ASSERT_EQ(gameDir_.compare(0, home_.size(), home_), 0) << gameDir_;
    running_ = GAME_CATALOGUE::texts.system_txt_running;
    ASSERT_NE(running_, "system_txt_running") << "the message is missing from strings.xml";
  }
  void TearDown() override {
    for (COPY& c : copies_) c.Kill();
    std::error_code ec;
    fs::remove_all(home_, ec);
  }

  // `folder`: the data folder it starts in, when not the test's own.
  COPY& Start(const std::string& folder = "") {
    copies_.emplace_back();
    COPY& c = copies_.back();
    c.log = home_ + "/copy" + std::to_string(copies_.size()) + ".log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, c.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    char* argv[] = {const_cast<char*>(JIGSAW_GAME_PROGRAM), nullptr};
    EXPECT_EQ(posix_spawn(&c.pid, JIGSAW_GAME_PROGRAM, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return c;
  }

  // The process that holds the game folder's lock, from the kernel's table of locks (asking by taking the
  // lock for a moment could refuse a copy starting in that moment); -1 when none does.
  pid_t LockHolder() const {
    struct stat st {};
    if (::stat((gameDir_ + "game.lock").c_str(), &st) != 0) return -1;
    char file[64];
    std::snprintf(file, sizeof file, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
      std::istringstream fields(line);
      std::string number, kind, mode, access, pid, id;
      fields >> number >> kind >> mode >> access >> pid >> id;
      if (kind == "FLOCK" && id == file) return static_cast<pid_t>(std::stol(pid));
    }
    return -1;
  }

  // Every file, folder and link under the home with its size, time of change and contents.
  std::map<std::string, std::string> Tree() const {
    std::map<std::string, std::string> tree;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(home_)) {
      if (e.path().extension() == ".log") continue;  // the copies' own output
      struct stat st {};
      ::lstat(e.path().c_str(), &st);
      std::string& about = tree[e.path().string()];
      about = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) +
              "." + std::to_string(st.st_mtim.tv_nsec);
      if (fs::is_regular_file(e.symlink_status())) about += " " + ReadFile(e.path());  // links are not followed
    }
    return tree;
  }

  // A data folder without resource.xml and config.xml, which a start rebuilds from the defaults once it holds
  // the lock; the game folder is made too.
  std::string DataWithoutWrittenFiles() const {
    const std::string data = home_ + "/data/";
    fs::create_directories(data);
    fs::create_directories(gameDir_);
    for (const fs::directory_entry& e : fs::directory_iterator(JIGSAW_TEST_DATA_DIR)) {
      const std::string name = e.path().filename().string();
      if (name != "resource.xml" && name != "config.xml") fs::create_symlink(e.path(), data + name);
    }
    return data;
  }

  // A copy that found the game running: it ended, refused, and said why once.
  void ExpectRefused(COPY& c) {
    ASSERT_TRUE(WaitFor([&] { return !c.Running(); })) << "the second copy did not end";
    EXPECT_EQ(c.status, kRefused) << c.Said();
    const std::string said = c.Said();
    EXPECT_NE(said.find(running_), std::string::npos) << said;
  }

  std::string home_, gameDir_, running_;
  std::deque<COPY> copies_;  // a deque: a started copy stays where it is while more start
};

}  // namespace

// The game runs (here this test holds its lock, so that nothing else writes meanwhile): a copy started now
// ends with the message and leaves every file and folder as it found them, down to their times.
TEST_F(OneCopy, ASecondCopySaysSoAndWritesNothing) {
  fs::create_directories(gameDir_ + "Alice");
  std::ofstream(gameDir_ + "LC.pzl") << "Alice";
  std::ofstream(gameDir_ + "Alice/set.bin") << std::string(76, '\1');
  std::ofstream(gameDir_ + "Alice/1.pzl") << "<save/>";
  const int lock = ::open((gameDir_ + "game.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
  ASSERT_EQ(LockHolder(), ::getpid());
  const auto before = Tree();
  ExpectRefused(Start());
  EXPECT_EQ(Tree(), before);
  ::close(lock);
}

// Two copies at once: one plays, the other is refused; a copy started while the first plays is refused; once
// the playing copy is killed, its lock is gone and the next start plays.
TEST_F(OneCopy, TwoAtOnceThenOneAfterTheOtherThenAfterAKill) {
  COPY* a = &Start();
  COPY* b = &Start();
  ASSERT_TRUE(WaitFor([&] { return !a->Running() || !b->Running(); })) << "neither copy was refused";
  COPY* refused = a->Running() ? b : a;
  COPY* playing = a->Running() ? a : b;
  ExpectRefused(*refused);
  ASSERT_TRUE(WaitFor([&] { return LockHolder() == playing->pid || !playing->Running(); }));
  ASSERT_TRUE(playing->Running()) << "the other copy ended too: " << playing->Said();
  EXPECT_EQ(playing->Said().find(running_), std::string::npos);

  ExpectRefused(Start());
  EXPECT_TRUE(playing->Running());

  playing->Kill();
  EXPECT_EQ(LockHolder(), -1) << "the killed copy's lock outlived it";
  COPY& next = Start();
  ASSERT_TRUE(WaitFor([&] { return LockHolder() == next.pid || !next.Running(); }));
  EXPECT_TRUE(next.Running()) << "the start after the kill did not play: " << next.Said();
  EXPECT_EQ(next.Said().find(running_), std::string::npos);
}

// A data folder without resource.xml and config.xml (a start rebuilds them from the defaults): a copy that
// finds the game running leaves it as it was, and the copy that plays writes them once it holds the lock.
TEST_F(OneCopy, OnlyTheCopyThatPlaysWritesAMissingDataFile) {
  const std::string data = DataWithoutWrittenFiles();
  const int lock = ::open((gameDir_ + "game.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
  const auto before = Tree();
  ExpectRefused(Start(data));
  EXPECT_EQ(Tree(), before);
  EXPECT_FALSE(fs::exists(data + "config.xml"));
  ::close(lock);

  COPY& playing = Start(data);
  ASSERT_TRUE(WaitFor(
      [&] { return (fs::exists(data + "config.xml") && fs::exists(data + "resource.xml")) || !playing.Running(); }));
  EXPECT_TRUE(playing.Running()) << playing.Said();
  EXPECT_EQ(LockHolder(), playing.pid);
}

// A pipe in the lock file's place, that nobody writes to, never holds the start: the game says that it cannot
// notice another copy and plays (it writes the data files its data folder lacks), and the pipe stays as it was.
TEST_F(OneCopy, APipeInTheLockFilesPlaceNeverHoldsTheStart) {
  const std::string data = DataWithoutWrittenFiles();
  ASSERT_EQ(::mkfifo((gameDir_ + "game.lock").c_str(), 0644), 0);
  COPY& playing = Start(data);
  ASSERT_TRUE(WaitFor([&] {
    return (fs::exists(data + "config.xml") && fs::exists(data + "resource.xml")) || !playing.Running();
  })) << "the start is held: "
      << playing.Said();
  EXPECT_TRUE(playing.Running()) << playing.Said();
  EXPECT_NE(playing.Said().find("game.lock is not a regular file"), std::string::npos) << playing.Said();
  struct stat st {};
  EXPECT_TRUE(::lstat((gameDir_ + "game.lock").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}
