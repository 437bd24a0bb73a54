// The whole start of the game with something other than a file of sensible size in place of every file it
// reads at the start: a 2 GiB sparse file, a pipe nobody writes to, a folder, or a link to /dev/zero. Each
// kind gets one home (and one data folder) where all of those files are of that kind, and one start of the real
// game in a child process: the start must reach the game's first screen, and its peak memory must stay near
// that of a start on an empty home. What becomes of each player file is what its kind's rule says.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "engine/st_game.h"
#include "engine/xml_file.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "tests/files_temp_dir.h"
#include "tests/game_in_child.h"
#include "tests/peak_memory.h"
#include "tests/shell_game_driver.h"

namespace fs = std::filesystem;

namespace {

enum class KIND { NONE, SPARSE, PIPE, FOLDER, ZERO };

const char* Name(KIND kind) {
  switch (kind) {
    case KIND::NONE:
      return "no files";
    case KIND::SPARSE:
      return "2 GiB sparse files";
    case KIND::PIPE:
      return "pipes";
    case KIND::FOLDER:
      return "folders";
    case KIND::ZERO:
      return "links to /dev/zero";
  }
  return "?";
}

bool Make(const std::string& path, KIND kind) {
  switch (kind) {
    case KIND::NONE:
      return true;
    case KIND::SPARSE:
      std::ofstream(path).close();
      return ::truncate(path.c_str(), 2ll << 30) == 0;
    case KIND::PIPE:
      return ::mkfifo(path.c_str(), 0644) == 0;
    case KIND::FOLDER:
      return ::mkdir(path.c_str(), 0755) == 0;
    case KIND::ZERO:
      return ::symlink("/dev/zero", path.c_str()) == 0;
  }
  return false;
}

// The data folder the game starts in: the generated one, entry by entry as links, but with config.xml and
// resource.xml of the kind under test.
void MakeDataFolder(const std::string& folder, KIND kind) {
  for (const fs::directory_entry& e : fs::directory_iterator(JIGSAW_TEST_DATA_DIR)) {
    const std::string name = e.path().filename().string();
    const std::string path = folder + "/" + name;
    if (kind != KIND::NONE && (name == "config.xml" || name == "resource.xml"))
      ASSERT_TRUE(Make(path, kind)) << path;
    else
      fs::create_symlink(e.path(), path);
  }
}

std::string s_peakFile;
bool s_reached = false;

// Once the loading is over and the controller runs, the start is complete: the peak so far is noted and the
// game quits.
void UpdateAndWatch() {
  OnUpdate();
  if (s_reached || g_loadingScreen.load() || !g_puzzle.load()) return;
  s_reached = true;
  std::ofstream(s_peakFile) << peak_memory::PeakKb();
  game_driver::PushCtrlQ();
}

// In the child: the start the game program makes (its data files read in the data folder, the game folder
// named by them), on a home where every file the start reads is of the kind.
int StartOn(const std::string& home, const std::string& data, KIND kind) {
  ::alarm(900);  // a start that blocks for good ends the child instead of the test run
  if (::chdir(data.c_str()) != 0) return 4;
  LoadEditions();
  LoadResources(false);
  const std::string gameDir =
      JIN::ST_GAME::GameDirFor(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product);
  if (gameDir.empty()) return 4;
  // The default player's folder: a refused LC.pzl leaves the default player, whose files are read.
  const std::string player = gameDir + GAME_CATALOGUE::texts.profiles_txt_default_name + "/";
  fs::create_directories(player);
  fs::create_directories(home + "/.config");
  bool made = true;
  for (const std::string& path : {gameDir + "game.xml", gameDir + "LC.pzl", player + "set.bin", player + "Progress.xml",
                                  player + "finishing.xml", player + "1.pzl", home + "/.config/user-dirs.dirs"})
    made = Make(path, kind) && made;
  if (!made) return 4;
  std::ofstream(home + "/folders") << gameDir << "\n" << player << "\n";
  JIN::ST_GAME* game = GetGame();
  game_driver::HookGame(game, UpdateAndWatch, OnPostDraw, false);
  if (game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product) != 0) return 3;
  game->Run();
  return s_reached ? 0 : 1;
}

struct START {
  int code = -1;
  long peakKb = -1;
  std::string said;
  std::string outcome;  // what became of the player's files: empty when each went as its kind's rule says
};

// A huge set.bin or finish note is damage, set aside whole, and the defaults are written; a huge LC.pzl names no
// player and game.xml is no usable mode: both are written anew. Anything else in their place is kept as it is,
// and a save is never touched.
std::string Outcome(const std::string& home, KIND kind) {
  std::string gameDir, player;
  std::ifstream folders(home + "/folders");
  std::getline(folders, gameDir);
  std::getline(folders, player);
  if (player.empty()) return "the child named no game folder";
  std::string wrong;
  const auto kept = [&](const std::string& path) {
    struct stat st {};
    const bool same =
        ::lstat(path.c_str(), &st) == 0 && (kind == KIND::SPARSE   ? S_ISREG(st.st_mode) && st.st_size == (2ll << 30)
                                            : kind == KIND::PIPE   ? S_ISFIFO(st.st_mode)
                                            : kind == KIND::FOLDER ? S_ISDIR(st.st_mode)
                                                                   : S_ISLNK(st.st_mode));
    if (!same) wrong += path + " was not kept as it was; ";
  };
  const auto small = [&](const std::string& path, uint64_t most) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > most) wrong += path + " was not written anew; ";
  };
  kept(player + "1.pzl");
  if (kind == KIND::SPARSE) {
    kept(player + "set.bin.damaged");
    kept(player + "finishing.xml.damaged");
    small(player + "set.bin", PUZZLE_PLAYER_PROFILE::kFileMaxBytes);
    small(gameDir + "LC.pzl", 4096);
    small(gameDir + "game.xml", kGameXmlMaxBytes);
  } else {
    for (const char* name : {"set.bin", "finishing.xml"}) kept(player + name);
    for (const char* name : {"LC.pzl", "game.xml"}) kept(gameDir + name);
  }
  return wrong;
}

START StartWith(KIND kind) {
  TEMP_DIR home("start_odd_home"), data("start_odd_data");
  MakeDataFolder(data.path(), kind);
  s_peakFile = home / "peak";
  START start;
  int readyFd = -1;
  start.code = game_child::RunInChild(
      home.path(), readyFd, 0, [&] { return StartOn(home.path(), data.path(), kind); }, &start.said);
  std::ifstream(home / "peak") >> start.peakKb;
  if (kind != KIND::NONE) start.outcome = Outcome(home.path(), kind);
  return start;
}

}  // namespace

TEST(StartOddFiles, EveryFileOfTheStartRefusedUnreadAndTheStartCompletes) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const START normal = StartWith(KIND::NONE);
  ASSERT_EQ(normal.code, 0) << normal.said;
  ASSERT_GT(normal.peakKb, 0);
  std::printf("a start on an empty home peaks at %ld kB\n", normal.peakKb);
  for (KIND kind : {KIND::SPARSE, KIND::PIPE, KIND::FOLDER, KIND::ZERO}) {
    const START start = StartWith(kind);
    EXPECT_EQ(start.code, 0) << Name(kind) << ":\n" << start.said;
    EXPECT_EQ(start.outcome, "") << Name(kind) << ":\n" << start.said;
    std::printf("with %s: %ld kB\n", Name(kind), start.peakKb);
    // Nothing of a refused file is held: the start takes what a start on an empty home takes, give or take
    // what the different screen and the defaults cost.
    EXPECT_LT(start.peakKb, normal.peakKb + 64 * 1024)
        << Name(kind) << ": a normal start peaks at " << normal.peakKb << " kB\n"
        << start.said;
  }
}
