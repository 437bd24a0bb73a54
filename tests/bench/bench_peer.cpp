// What the game costs beside a peer desktop jigsaw game, measured in the same run on the same display: the
// time from launch to the first menu frame (for the peer: to the first picture it puts on the screen), the processor
// time at rest in the first view and on a board of about 345 pieces (over 10 s, from 10 s after the last input), and
// the peak resident memory with that board (with the private memory beside it). Goals: at rest under 1 % of a core, the
// launch and the peak memory at or under the peer's.
//
// This game runs in a child process started from this program ("--game"): the game's own code on its
// generated data and a fresh home folder, driven by pushed input events like the end-to-end tests, writing
// one line for each moment the parent needs ("menu", "input", "done"). The peer (palapeli, when installed;
// `apt-get install palapeli`) runs as a black box with a fresh home folder: its launch ends when the screen
// first changes, its rest starts when the screen stopped changing, and its board is the largest picture of its own
// collection cut into as many pieces as this game's board, opened from the command line. Every figure is read from
// /proc and from the X server by the parent.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "engine/jfilesys.h"
#include "engine/st_game.h"
#include "shell/frame.h"
#include "shell/frames_list.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "shell/puzzle.h"
#include "tests/shell_game_driver.h"

namespace fs = std::filesystem;

namespace {

constexpr double kSettleSeconds = 10.0;   // from the last input to the idle measurement
constexpr double kMeasureSeconds = 10.0;  // the idle measurement's length

double Mono() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// ---- the child: the game itself ----

struct SCRIPT {
  int phase = 0;
  double restUntil = 0;
  int dragX = 0, dragY = 0, dragSteps = 0;
};
SCRIPT s_script;

void Mark(const char* what) {
  std::printf("%s %.6f\n", what, Mono());
  std::fflush(stdout);
}

// The last input of an idle phase: a mouse move; the script's next pass comes when the parent has measured.
void RestFromNow(int next) {
  game_driver::PushMouse(400, 300);
  s_script.phase = next;
  s_script.restUntil = 0;
}

void StartTheBoard(GAME::PUZZLE& puzzle) {
  FRAME* first = puzzle.GetBook()[0]->At(0);
  first->shortSide = 15;  // 345 pieces of the first picture
  puzzle.GetBook()[0]->selected = 0;
  puzzle.StartPuzzle();
  puzzle.helpScreen.reset();
}

void Script() {
  GAME::PUZZLE* puzzle = g_puzzle.load();
  if (!puzzle) return;
  JIN::ST_GAME* game = GetGame();
  switch (s_script.phase) {
    case 0:  // the menu is drawn
      return;
    case 1:
    case 4:
      // The input reached the game in this pass: its time is the rest's start.
      if (s_script.restUntil == 0) {
        Mark("input");
        s_script.restUntil = Mono() + kSettleSeconds + kMeasureSeconds + 1.0;
        game->RequestFrameIn(static_cast<uint32_t>((kSettleSeconds + kMeasureSeconds + 1.0) * 1000.0));
        return;
      }
      if (Mono() < s_script.restUntil) {
        // Only the earliest frame request counts: one made before this rest (a drag's next step) may have
        // taken the place of the rest's end, which is asked for again while there is time left.
        game->RequestFrameIn(static_cast<uint32_t>((s_script.restUntil - Mono()) * 1000.0) + 1);
        return;
      }
      if (s_script.phase == 4) {
        Mark("done");
        game->Quit();
        s_script.phase = 5;
        return;
      }
      StartTheBoard(*puzzle);
      s_script.phase = 2;
      // Long after the last input the loop would rest before the new board says it is animating.
      game->RequestFrameIn(10);
      return;
    case 2: {  // the pieces land, then one is dragged and put down
      game->RequestFrameIn(10);
      GAME::PUZZLE_PIECES_SYSTEM* field = puzzle->GetPlayField();
      if (!field || !game_driver::PiecesAtRest(*field)) return;
      std::printf("pieces %zu\n", field->Pieces().grid.size());
      int gx = 0, gy = 0;
      if (!game_driver::GrabPoint(*field, field->Pieces().grid[field->Pieces().grid.size() / 2], gx, gy))
        return RestFromNow(4);
      game_driver::ToWindow(static_cast<float>(gx), static_cast<float>(gy), s_script.dragX, s_script.dragY);
      game_driver::PushMouse(s_script.dragX, s_script.dragY);
      game_driver::PushButton(true, s_script.dragX, s_script.dragY);
      s_script.phase = 3;
      return;
    }
    case 3: {
      game->RequestFrameIn(10);
      const int step = ++s_script.dragSteps;
      const int x = s_script.dragX + 10 * step, y = s_script.dragY + 5 * step;
      game_driver::PushMouse(x, y);
      if (step < 10) return;
      game_driver::PushButton(false, x, y);
      s_script.phase = 4;
      s_script.restUntil = 0;
      return;
    }
    default:
      return;
  }
}

void UpdateAndScript() {
  OnUpdate();
  Script();
}

void PostDrawAndMark() {
  OnPostDraw();
  GAME::PUZZLE* puzzle = g_puzzle.load();
  if (s_script.phase == 0 && puzzle && puzzle->GetState() == GAME::PUZZLE::STATE_MENU && !puzzle->settingsSlot) {
    Mark("menu");
    RestFromNow(1);
  }
}

int RunGame(const char* data) {
  if (chdir(data) != 0) {
    std::printf("error no generated data in %s\n", data);
    return 1;
  }
  JIN::ST_GAME* game = GetGame();
  g_game = game;
  g_render = game->GetRender();
  g_input = game->GetInput();
  g_fileSys.g_packPassword = BuiltInPackPassword();
  g_packMode = 1;
  LoadEditions();
  LoadResources();
  game->StoreTitle(GAME_CATALOGUE::settings.product);
  game_driver::HookGame(game, UpdateAndScript, PostDrawAndMark, true);
  if (game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product) != 0) {
    std::printf("error the game did not start\n");
    return 1;
  }
  // A player on record, so that the first start's list of players does not stand in front of the menu.
  if (*game->GetGameDir()) {
    const fs::path root = game->GetGameDir();
    fs::create_directories(root / "Player");
    std::ofstream(root / "LC.pzl") << "Player";
  }
  game->Run();
  StopLoader();
  return 0;
}

// ---- the parent: measuring a process ----

// Processor seconds of a process and all its threads so far.
double CpuOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string f;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stoull(f);
    if (i == 15) stime = std::stoull(f);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A "Name: value kB" figure of /proc/pid/<file>, in MiB (summed over all lines of that name).
double KibFigure(pid_t pid, const char* file, const char* name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  double kib = 0;
  for (std::string line; std::getline(in, line);)
    if (line.rfind(name, 0) == 0) kib += std::atof(line.c_str() + std::strlen(name));
  return kib / 1024.0;
}

struct MEMORY {
  // Private memory counts the pages of libraries no other process has mapped (the software driver's code, for
  // one), which come and go with what else runs; the written pages are the memory the program itself holds.
  double peak = 0, privateMib = 0, writtenMib = 0;
};

MEMORY MemoryOf(pid_t pid) {
  MEMORY m;
  m.peak = KibFigure(pid, "status", "VmHWM:");
  m.writtenMib = KibFigure(pid, "smaps_rollup", "Private_Dirty:");
  m.privateMib = KibFigure(pid, "smaps_rollup", "Private_Clean:") + m.writtenMib;
  return m;
}

// Percent of one core over [from, from + kMeasureSeconds] of the monotonic clock.
double IdleCpu(pid_t pid, double from) {
  std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, from - Mono())));
  const double c0 = CpuOf(pid), t0 = Mono();
  std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
  return 100.0 * (CpuOf(pid) - c0) / (Mono() - t0);
}

// Starts argv with a fresh home folder; its standard output comes through *out when asked for.
pid_t Launch(const std::vector<std::string>& argv, const fs::path& home, FILE** out) {
  int fds[2] = {-1, -1};
  if (out && pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    if (out) {
      dup2(fds[1], 1);
      close(fds[0]);
      close(fds[1]);
    }
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (out) {
    close(fds[1]);
    *out = fdopen(fds[0], "r");
  }
  return pid;
}

void End(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Watches the screen from `start` on: the seconds to its first change (the first drawn picture) and to its last
// change before it stood still for 2 s (the first view finished); -1 when nothing was drawn within 60 s.
struct SCREEN_TIMES {
  double first = -1, settled = -1;
};

SCREEN_TIMES ScreenSettles(Display* display, double start) {
  SCREEN_TIMES times;
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  uint64_t last = 0;
  bool first = true;
  double changedAt = -1;
  while (Mono() - start < 60.0) {
    XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    const double now = Mono();
    if (!image) return times;
    uint64_t hash = 1469598103934665603ull;
    const size_t bytes = static_cast<size_t>(image->bytes_per_line) * image->height;
    for (size_t i = 0; i < bytes; i += 8)
      hash = (hash ^ *reinterpret_cast<uint64_t*>(image->data + i)) * 1099511628211ull;
    XDestroyImage(image);
    if (first) {
      last = hash;
      first = false;
    } else if (hash != last) {
      last = hash;
      changedAt = now;
      if (times.first < 0) times.first = now - start;
    }
    if (changedAt > 0 && now - changedAt >= 2.0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (changedAt > 0) times.settled = changedAt - start;
  return times;
}

struct FIGURES {
  double launch = -1, idleFirst = -1, idleBoard = -1;
  MEMORY memory;
  size_t pieces = 0;
};

fs::path FreshHome(const char* name) {
  const fs::path home = fs::temp_directory_path() / (std::string("bench_peer_") + name + std::to_string(getpid()));
  fs::remove_all(home);
  fs::create_directories(home / "Documents");
  return home;
}

FIGURES MeasureGame(const std::string& self, const char* data, Display* display) {
  FIGURES f;
  const fs::path home = FreshHome("game");
  FILE* out = nullptr;
  const double start = Mono();
  const pid_t pid = Launch({self, "--game", data}, home, &out);
  if (pid < 0 || !out) return f;
  SCREEN_TIMES screen;
  std::thread watch([&] { screen = ScreenSettles(display, start); });
  setvbuf(out, nullptr, _IONBF, 0);  // what poll sees is all there is: nothing waits in a buffer
  char line[256];
  int rests = 0;
  // A game that says nothing for this long has stopped answering: it is ended and its figures are missing.
  constexpr int kQuietLimitMs = 90000;
  for (;;) {
    pollfd ready{fileno(out), POLLIN, 0};
    if (poll(&ready, 1, kQuietLimitMs) <= 0) {
      std::printf("game: no word for %d s, ended\n", kQuietLimitMs / 1000);
      kill(pid, SIGKILL);
      break;
    }
    if (!std::fgets(line, sizeof(line), out)) break;
    char what[32] = {};
    double at = 0;
    if (std::sscanf(line, "%31s %lf", what, &at) < 1) continue;
    const std::string w = what;
    if (w == "menu") f.launch = at - start;
    if (w == "pieces") f.pieces = static_cast<size_t>(at);
    if (w == "input") {
      const double cpu = IdleCpu(pid, at + kSettleSeconds);
      (rests++ == 0 ? f.idleFirst : f.idleBoard) = cpu;
      if (rests == 2) f.memory = MemoryOf(pid);
    }
    if (w == "error") std::printf("game: %s", line);
  }
  std::fclose(out);
  waitpid(pid, nullptr, 0);
  watch.join();
  std::printf("  (this game: first picture on screen after %.3f s, the screen stood still from %.3f s)\n", screen.first,
              screen.settled);
  fs::remove_all(home);
  return f;
}

// A puzzle file for the peer: the largest picture of its own collection with its cut set to this game's board's
// piece count (a tar archive of the description and the picture, as the peer's own puzzle files are); empty
// when the collection is not there.
std::string MakePeerPuzzle(const fs::path& folder, size_t pieces) {
  std::string desktop, image;
  uintmax_t bestSize = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/usr/share/palapeli/collection", ec)) {
    if (e.path().extension() != ".desktop") continue;
    fs::path picture = e.path();
    picture.replace_extension(".jpg");
    const uintmax_t size = fs::file_size(picture, ec);
    if (!ec && size > bestSize) {
      bestSize = size;
      desktop = e.path();
      image = picture;
    }
  }
  if (desktop.empty()) return "";
  const fs::path work = folder / "puzzle";
  fs::create_directories(work);
  std::ifstream in(desktop);
  std::ofstream out(work / "pala.desktop");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Image=", 0) == 0) line = "Image=image.jpg";
    if (line.rfind("020_PieceCount=", 0) == 0) line = "020_PieceCount=" + std::to_string(pieces);
    if (line.rfind("ModifyProtection", 0) == 0) continue;
    out << line << "\n";
  }
  out.close();
  fs::copy_file(image, work / "image.jpg", fs::copy_options::overwrite_existing, ec);
  const fs::path file = folder / "board.puzzle";
  const std::string command = "tar -czf '" + file.string() + "' -C '" + work.string() + "' pala.desktop image.jpg";
  return std::system(command.c_str()) == 0 ? file.string() : "";
}

FIGURES MeasurePeer(const std::string& exe, Display* display, size_t pieces) {
  FIGURES f;
  {
    const fs::path home = FreshHome("peer");
    const double start = Mono();
    const pid_t pid = Launch({exe}, home, nullptr);
    const SCREEN_TIMES screen = ScreenSettles(display, start);
    // The peer's first drawn picture is its first view; it may go on filling it in afterwards.
    f.launch = screen.first;
    std::printf("  (the peer: first picture on screen after %.3f s, the screen stood still from %.3f s)\n",
                screen.first, screen.settled);
    f.idleFirst = IdleCpu(pid, start + std::max(screen.settled, 0.0) + kSettleSeconds);
    End(pid);
    fs::remove_all(home);
  }
  const fs::path home = FreshHome("peerboard");
  const std::string puzzle = MakePeerPuzzle(home, pieces);
  if (puzzle.empty()) return f;
  const double start = Mono();
  const pid_t pid = Launch({exe, puzzle}, home, nullptr);
  const SCREEN_TIMES screen = ScreenSettles(display, start);
  f.idleBoard = IdleCpu(pid, start + std::max(screen.settled, 0.0) + kSettleSeconds);
  f.memory = MemoryOf(pid);
  std::printf("  (the peer's board: %zu pieces of its largest picture)\n", pieces);
  End(pid);
  fs::remove_all(home);
  return f;
}

std::string FindPeer() {
  for (const char* p : {"/usr/games/palapeli", "/usr/bin/palapeli"})
    if (access(p, X_OK) == 0) return p;
  return "";
}

void Row(const char* what, double ours, double peer, const char* unit, bool peerThere) {
  if (peerThere && peer > 0)
    std::printf("%-44s %9.3f %-4s peer %9.3f %-4s ratio %.2f\n", what, ours, unit, peer, unit, ours / peer);
  else if (peerThere)
    std::printf("%-44s %9.3f %-4s peer %9.3f %-4s\n", what, ours, unit, peer, unit);
  else
    std::printf("%-44s %9.3f %s\n", what, ours, unit);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--game") == 0) return RunGame(argc > 2 ? argv[2] : JIGSAW_TEST_DATA_DIR);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::printf("peer bench: no display, not measured\n");
    return 0;
  }
  const char* data = argc > 1 ? argv[1] : JIGSAW_TEST_DATA_DIR;
  const std::string self = fs::canonical("/proc/self/exe");
  const std::string peer = FindPeer();
  std::printf("peer bench: this game%s\n",
              peer.empty() ? " (no peer installed: apt-get install palapeli)" : " and palapeli");
  const FIGURES ours = MeasureGame(self, data, display);
  FIGURES theirs;
  if (!peer.empty()) theirs = MeasurePeer(peer, display, ours.pieces ? ours.pieces : 345);
  const bool p = !peer.empty();
  Row("launch to the first menu frame (peer: first view)", ours.launch, theirs.launch, "s", p);
  Row("idle in the first view (menu), 10-20 s", ours.idleFirst, theirs.idleFirst, "%", p);
  Row(("idle on the board (" + std::to_string(ours.pieces) + " pieces), 10-20 s").c_str(), ours.idleBoard,
      theirs.idleBoard, "%", p);
  Row("peak resident memory with the board", ours.memory.peak, theirs.memory.peak, "MiB", p);
  Row("private memory with the board", ours.memory.privateMib, theirs.memory.privateMib, "MiB", p);
  Row("  of it written by the program (private dirty)", ours.memory.writtenMib, theirs.memory.writtenMib, "MiB", p);
  XCloseDisplay(display);
  return 0;
}
