// The real game played by a random player (tests/monkey/monkey_player.h), each game in a child process that
// shares one home folder with the ones before it, so the players, saves and results of one game are read by
// the next; when the player quits (Ctrl+Q, the quit question), a new game starts with the next seed. A game
// that ends any other way than a normal quit (a sanitizer's report, a crash, a leak) fails the run, and so does
// a hang: no frame for JIGSAW_MONKEY_HANG_SECONDS (10) once the game has drawn its first one.
//
// - The plain run: JIGSAW_MONKEY_SECONDS (60) from the seed JIGSAW_MONKEY_SEED (1); the figures and the screens
//   reached are printed at the end, and JIGSAW_MONKEY_ALL_SCREENS=1 also fails a run that missed a screen.
// - A full disk half way through JIGSAW_MONKEY_FULL_DISK_SECONDS (30): the games go on and the files stay whole.
// - JIGSAW_MONKEY_KILLS (2) games killed with SIGKILL at random moments while the player saves often, each
//   within its first JIGSAW_MONKEY_KILL_FRAMES (150) frames.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <thread>

#include <pugixml.hpp>
#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "engine/jfilesys.h"
#include "engine/jrandom.h"
#include "engine/st_game.h"
#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "tests/gl_test_window.h"
#include "tests/monkey/monkey_player.h"

namespace {

using monkey::SHARED;

monkey::PLAYER* s_player = nullptr;
SHARED* s_shared = nullptr;

void UpdateAndPlay() {
  OnUpdate();
  game_driver::KeepPassing();
  s_player->Pass();
}

void PostDrawAndCount() {
  OnPostDraw();
  s_shared->frames.fetch_add(1);
}

uint64_t EnvNumber(const char* name, uint64_t otherwise) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : otherwise;
}

// The child: one game from start to quit, as the program's entry runs it, with the player's hooks. Exits 0
// after a normal quit (a sanitizer's report or a leak turns that into its own code).
[[noreturn]] void PlayOneGame(const std::string& home, uint32_t seed) {
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  ::setenv("JIGSAW_NO_DIALOGS", "1", 1);
  if (!gl_test::OpenVideo() || ::chdir(JIGSAW_TEST_DATA_DIR) != 0) _exit(90);
  monkey::PLAYER player(seed, s_shared);
  s_player = &player;
  g_game = GetGame();
  g_render = g_game->GetRender();
  g_input = g_game->GetInput();
  g_fileSys.g_packPassword = BuiltInPackPassword();
  g_packMode = 1;
  LoadEditions();
  LoadResources();
  game_driver::HookGame(g_game, UpdateAndPlay, PostDrawAndCount, true);
  g_game->GetRandom()->Seed(static_cast<float>(seed));
  if (g_game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product) != 0) _exit(91);
  g_game->Run();
  StopLoader();
  std::exit(0);
}

void PrintRecent(const SHARED& shared) {
  std::fprintf(stderr, "the player's last actions, oldest first:\n");
  const uint32_t at = shared.recentAt.load();
  for (uint32_t i = at > SHARED::kRecent ? at - SHARED::kRecent : 0; i < at; ++i)
    std::fprintf(stderr, "  %s\n", shared.recent[i % SHARED::kRecent]);
}

// Watches one game: its end, or no new frame for too long (then a SIGSEGV makes the sanitizer print where
// the main thread stands, and SIGKILL follows). Returns a fault's description, empty after a normal quit.
// `output` (when not -1) is the child's stderr, copied to this process's own as it comes.
std::string Watch(pid_t child, SHARED& shared, uint64_t hangMs, int output = -1) {
  const uint64_t start = monkey::NowMs();
  uint32_t lastFrames = shared.frames.load();
  uint64_t lastFrameAt = start;
  auto copyOutput = [output] {
    char buffer[4096];
    for (ssize_t n; output >= 0 && (n = ::read(output, buffer, sizeof buffer)) > 0;)
      if (::write(2, buffer, static_cast<size_t>(n)) < 0) break;
  };
  for (;;) {
    copyOutput();
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) {
      copyOutput();
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
      if (WIFEXITED(status)) return "the game ended with exit code " + std::to_string(WEXITSTATUS(status));
      return "the game was ended by signal " + std::to_string(WTERMSIG(status));
    }
    const uint64_t now = monkey::NowMs();
    const uint32_t frames = shared.frames.load();
    if (frames != lastFrames) {
      lastFrames = frames;
      lastFrameAt = now;
    }
    // Loading draws through its own screen; the first frame of the game may take a while in a slow build.
    const uint64_t limit = frames == 0 ? 6 * hangMs : hangMs;
    if (now - lastFrameAt > limit) {
      ::kill(child, SIGSEGV);
      for (int i = 0; i < 100; ++i) {
        copyOutput();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      ::kill(child, SIGKILL);
      copyOutput();
      ::waitpid(child, &status, 0);
      return "the game hung: no frame for " + std::to_string(limit / 1000) + " s";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Plays for `seconds` from `seed`; from `fullDiskAfter` seconds on (never when 0), every game runs with a
// file-size limit of one byte, as on a full disk. Fails on a fault, and on a missed screen when asked to.
void PlayFor(uint64_t seconds, uint64_t seed, uint64_t fullDiskAfter, std::string& home) {
  const uint64_t hangMs = EnvNumber("JIGSAW_MONKEY_HANG_SECONDS", 10) * 1000;
  void* memory = ::mmap(nullptr, sizeof(SHARED), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  s_shared = new (memory) SHARED();
  home = (std::filesystem::temp_directory_path() / "monkey_home_XXXXXX").string();
  ASSERT_NE(::mkdtemp(home.data()), nullptr);
  const uint64_t start = monkey::NowMs();
  s_shared->endMs = start + seconds * 1000;
  s_shared->fullDiskFromMs = fullDiskAfter ? start + fullDiskAfter * 1000 : 0;

  std::string fault, seeds;
  int games = 0;
  uint64_t frames = 0;
  while (fault.empty() && monkey::NowMs() + 2000 < s_shared->endMs) {
    const uint32_t gameSeed = static_cast<uint32_t>(seed * 1000 + games);
    seeds += (games ? ", " : "") + std::to_string(gameSeed);
    s_shared->frames = 0;
    std::fflush(nullptr);
    // On a full disk the child's stderr goes through a pipe: a log file it shares would be past the size limit,
    // and a sanitizer's report written there lost.
    int pipeFds[2] = {-1, -1};
    if (fullDiskAfter) {
      ASSERT_EQ(::pipe(pipeFds), 0);
      ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);  // the watcher only looks; the game's writes wait for it
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (fullDiskAfter) ::dup2(pipeFds[1], 2), ::close(pipeFds[0]);
      PlayOneGame(home, gameSeed);
    }
    if (fullDiskAfter) ::close(pipeFds[1]);
    fault = Watch(child, *s_shared, hangMs, pipeFds[0]);
    if (fullDiskAfter) ::close(pipeFds[0]);
    frames += s_shared->frames.load();
    ++games;
  }

  std::string reached, missed;
  for (int s = monkey::SCREEN_MENU; s < monkey::SCREEN_COUNT; ++s)
    ((s_shared->screens.load() >> s) & 1 ? reached : missed) += std::string(monkey::ScreenName(s)) + "; ";
  std::printf("monkey: %d games (restarts %d), seeds %s; %llu events pushed, %llu frames, %u wins\n", games, games - 1,
              seeds.c_str(), static_cast<unsigned long long>(s_shared->events.load()),
              static_cast<unsigned long long>(frames), s_shared->wins.load());
  std::printf("monkey: screens reached: %s\nmonkey: screens missed: %s\n", reached.c_str(), missed.c_str());
  if (!fault.empty()) PrintRecent(*s_shared);
  EXPECT_EQ(fault, "") << "home folder kept: " << home;
  if (EnvNumber("JIGSAW_MONKEY_ALL_SCREENS", 0)) {
    EXPECT_EQ(missed, "");
  }
}

// Every player's file the games left behind is whole: set.bin decodes, LC.pzl holds a name, the saves and
// XML files parse, and no temporary file of a write cut short is left.
void ExpectWholeFiles(const std::string& home, bool tempFilesAllowed = false) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = entry.path().string(), name = entry.path().filename().string();
    const std::string ext = entry.path().extension().string();
    if (IsAtomicTempName(name)) {
      EXPECT_TRUE(tempFilesAllowed) << path;
      continue;
    }
    if (name == "set.bin") {
      std::string bytes;
      ASSERT_EQ(ReadRegularFile(path, PUZZLE_PLAYER_PROFILE::kFileMaxBytes, bytes), FILE_READ::READ) << path;
      PUZZLE_PLAYER_PROFILE record;
      EXPECT_TRUE(PUZZLE_PLAYER_PROFILE::Decode(bytes, record)) << path;
      ++files;
    } else if (name == "LC.pzl") {  // the current player's name
      EXPECT_GT(entry.file_size(), 0u) << path;
      ++files;
    } else if (ext == ".pzl" || ext == ".xml") {
      pugi::xml_document doc;
      EXPECT_TRUE(doc.load_file(path.c_str())) << path;
      ++files;
    }
  }
  std::printf("monkey: %d player files checked whole\n", files);
}

}  // namespace

TEST(Monkey, RandomPlayOfTheWholeGameEndsOnlyByQuitting) {
  std::string home;
  PlayFor(EnvNumber("JIGSAW_MONKEY_SECONDS", 60), EnvNumber("JIGSAW_MONKEY_SEED", 1), 0, home);
  ExpectWholeFiles(home);
  if (!HasFailure()) std::filesystem::remove_all(home);
}

// Half the time on a full disk: every save of the player's files fails from then on, the games go on (no
// fault, no hang) and the files written before stay whole.
TEST(Monkey, FullDiskHalfWayKeepsTheGameGoing) {
  const uint64_t seconds = EnvNumber("JIGSAW_MONKEY_FULL_DISK_SECONDS", 30);
  std::string home;
  PlayFor(seconds, EnvNumber("JIGSAW_MONKEY_SEED", 1) + 500, seconds / 2, home);
  ExpectWholeFiles(home);
  if (!HasFailure()) std::filesystem::remove_all(home);
}

// The game killed with SIGKILL at random moments while the player leaves puzzles saving them and starts new
// ones: after every kill the player's files are whole (a write cut short leaves only its temporary file), and
// the next game starts on them, removes those temporary files and plays until it is quit.
TEST(Monkey, KilledAtRandomMomentsLeavesWholeFiles) {
  const int kills = static_cast<int>(EnvNumber("JIGSAW_MONKEY_KILLS", 2));
  const uint64_t hangMs = EnvNumber("JIGSAW_MONKEY_HANG_SECONDS", 10) * 1000;
  void* memory = ::mmap(nullptr, sizeof(SHARED), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  s_shared = new (memory) SHARED();
  s_shared->saveOften = true;
  std::string home = (std::filesystem::temp_directory_path() / "monkey_home_XXXXXX").string();
  ASSERT_NE(::mkdtemp(home.data()), nullptr);
  std::mt19937 random(static_cast<uint32_t>(EnvNumber("JIGSAW_MONKEY_SEED", 1)));
  int killed = 0;
  for (int round = 0; round <= kills && !HasFailure(); ++round) {
    const bool last = round == kills;  // played to its end
    s_shared->endMs = monkey::NowMs() + (last ? 8000 : 3600000);
    s_shared->frames = 0;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) PlayOneGame(home, 7000 + static_cast<uint32_t>(round));
    if (last) {
      EXPECT_EQ(Watch(child, *s_shared, hangMs), "") << "after " << killed << " kills";
      break;
    }
    // A random moment counted in frames, so that a slow machine plays as much before the kill; a minute at most.
    const uint32_t frames = std::uniform_int_distribution<uint32_t>(
        1, static_cast<uint32_t>(EnvNumber("JIGSAW_MONKEY_KILL_FRAMES", 150)))(random);
    const uint64_t latest = monkey::NowMs() + 60000;
    int status = 0;
    pid_t ended = 0;
    while (s_shared->frames.load() < frames && monkey::NowMs() < latest &&
           (ended = ::waitpid(child, &status, WNOHANG)) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (ended == child) {  // the player quit first: fine, unless the game ended any other way
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game ended with status " << status;
      continue;
    }
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ++killed;
    ExpectWholeFiles(home, true);
  }
  ExpectWholeFiles(home);
  std::printf("monkey: %d kills, %llu events pushed\n", killed,
              static_cast<unsigned long long>(s_shared->events.load()));
  if (!HasFailure()) std::filesystem::remove_all(home);
}
