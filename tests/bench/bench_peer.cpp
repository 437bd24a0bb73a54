// What the game costs beside a peer desktop jigsaw game, both measured in the same run on the same display and
// the same way, from outside (the kernel's figures of each process, the X server's picture and its count of each
// window's updates): the time from launch to the first usable view on an empty home (the game's list of players,
// the peer's list of puzzles), and again on the same home (the game's menu; runs of the two games in turn,
// medians), each from the fork to the first picture on the screen that shows that view; the processor time and
// the wake-ups at rest in that view and on a board of about 345 pieces (over 10 s, from 10 s after the last
// input); the processor time and the frames a second while a group of 25 pieces, zoomed to about the same size on
// the screen in both, is dragged round on that board by the mouse (runs in turn, medians); and the memory with
// that board: peak and private at rest, resident during the drags and peak after them. Goals: at rest under 1 %
// of a core, the launch and the peak memory at or under the peer's.
//
// This game runs in a child process started from this program ("--game"), with SDL's dummy sound driver as a
// player's machine has a sound device: the game's own code on its generated data, writing one line for each
// moment the parent needs ("sound", "view", "input", "pieces", "group", "held", "done"). The peer (palapeli,
// when installed: `apt-get install palapeli`) runs as a black box; its board is one of its own pictures cut by
// its own jigsaw slicer into as many pieces as this game's board (see peer_collection.h), and the pieces on it
// are read back from its own files. The mouse of the drags, the wheel that zooms the peer's view and the key
// that dismisses the peer's notice come through XTest, as a player's input would. With BENCH_PEER_SHOTS=folder
// the screen is saved at each step, to see what was measured.
#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_steps.h"
#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "engine/jfilesys.h"
#include "engine/jsound_system.h"
#include "engine/st_game.h"
#include "platform/window.h"
#include "shell/frame.h"
#include "shell/frames_list.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "shell/puzzle.h"
#include "tests/bench/peer_collection.h"
#include "tests/bench/peer_damage.h"
#include "tests/bench/peer_process.h"
#include "tests/bench/peer_screen.h"
#include "tests/bench/peer_zoom.h"
#include "tests/shell_game_driver.h"

namespace fs = std::filesystem;
using peer_bench::Mono;

namespace {

constexpr double kSettleSeconds = 10.0;   // from the last input to the idle measurement
constexpr double kMeasureSeconds = 10.0;  // the idle measurement's length
constexpr double kDragSeconds = 3.0;      // one drag run
constexpr int kDragRuns = 3;              // runs of each game, in turn
constexpr int kStartRuns = 3;             // second starts of each game, in turn
constexpr int kDragRadius = 120;          // pixels: the circle the mouse goes round
constexpr double kWaitLimit = 90.0;       // the longest any step may take before it is given up
constexpr size_t kBoardPieces = 345;      // this game's board: 15 pieces on the short side of its first picture
const char* const kGameClass = platform::kWindowClass;
const char* const kPeerClass = "palapeli";

// ---- the child: the game itself ----
// "first": the first usable view (on an empty home, the list of players), a rest there, then the end.
// "launch": the menu, a moment for the parent to see it on the screen, then the end. "board": the menu, then 3 s
// later (a player's moment) a board of about 345 pieces; once they have landed, 5 x 5 of them are laid together
// as one group at the table's middle, and the game then waits for the parent's mouse, saying how many pieces it
// holds each time it picks some up. The moment a view is drawn is marked before the frame is shown: the parent
// takes the first picture on the screen after it.
enum class MODE { FIRST, LAUNCH, BOARD };

constexpr double kLaunchLinger = 1.5;  // seconds the launch's menu stays up after it was drawn

struct SCRIPT {
  MODE mode = MODE::FIRST;
  int phase = 0;
  double restUntil = 0;
  int held = 0;
  double boardAt = 0;  // when the board is started
};
SCRIPT s_script;

void Mark(const char* what) {
  std::printf("%s %.6f\n", what, Mono());
  std::fflush(stdout);
}

void StartTheBoard(GAME::PUZZLE& puzzle) {
  FRAME* first = puzzle.GetBook()[0]->At(0);
  first->shortSide = 15;  // kBoardPieces pieces of the first picture
  puzzle.GetBook()[0]->selected = 0;
  puzzle.StartPuzzle();
  puzzle.helpScreen.reset();
}

// Lays the grid's top-left 5 x 5 pieces out unturned in their places beside each other, their middle at the
// middle of the dealt pieces, joins them by the game's own snapping and brings them to the front; returns the
// piece in the group's middle, or null.
const PUZZLE_PIECE* MakeGroup(GAME::PUZZLE_PIECES_SYSTEM& field) {
  const std::vector<PUZZLE_PIECE*>& grid = std::as_const(field).Pieces().grid;
  long sumX = 0, sumY = 0;
  for (const PUZZLE_PIECE* p : grid) {
    sumX += p->GetX();
    sumY += p->GetY();
  }
  const int midX = static_cast<int>(sumX / static_cast<long>(grid.size()));
  const int midY = static_cast<int>(sumY / static_cast<long>(grid.size()));
  const int side = peer_bench::kGroupSide, half = side / 2;
  const PUZZLE_PIECE* middle = nullptr;
  for (PUZZLE_PIECE* p : grid)
    if (p->col < side && p->row < side) {
      p->SetQuarterTurns(0);
      p->MoveTo(midX + (p->col - half) * p->cellW, midY + (p->row - half) * p->cellH);
      if (p->col == half && p->row == half) middle = p;
    }
  for (const PUZZLE_PIECE* p : grid)
    if (p->col < side && p->row < side) field.Steps().TrySnap(field.Steps().IndexOf(p));
  if (middle) field.Steps().BringGroupToFront(middle->group, field.Steps().IndexOf(middle), false);
  return middle;
}

int PiecesOfGroup(const GAME::PUZZLE_PIECES_SYSTEM& field, int group) {
  if (group == 0) return 1;
  int count = 0;
  for (const PUZZLE_PIECE* p : field.Pieces().grid) count += p->group == group;
  return count;
}

// The board has landed: the group is made, and where to grab it (window pixels) is told.
void ReportTheGroup(GAME::PUZZLE_PIECES_SYSTEM& field) {
  std::printf("pieces %zu\n", field.Pieces().grid.size());
  const PUZZLE_PIECE* middle = MakeGroup(field);
  int gx = 0, gy = 0, wx = 0, wy = 0, ww = 0, wh = 0;
  if (middle && game_driver::GrabPoint(field, middle, gx, gy)) {
    game_driver::ToWindow(static_cast<float>(gx), static_cast<float>(gy), wx, wy);
    // The group's size on the screen.
    game_driver::ToWindow(static_cast<float>(middle->cellW * peer_bench::kGroupSide),
                          static_cast<float>(middle->cellH * peer_bench::kGroupSide), ww, wh);
    JRENDER* r = GetGame()->GetRender();
    std::printf("group %d %d %d %d %d\n", PiecesOfGroup(field, middle->group), wx, wy, ww - r->GetViewportOffsetX(),
                wh - r->GetViewportOffsetY());
  }
  std::fflush(stdout);
}

void Script() {
  GAME::PUZZLE* puzzle = g_puzzle.load();
  if (!puzzle) return;
  JIN::ST_GAME* game = GetGame();
  GAME::PUZZLE_PIECES_SYSTEM* field = puzzle->GetPlayField();
  switch (s_script.phase) {
    case 1:  // the input reached the game in this pass; the view stays until the parent measured or saw it
      if (s_script.restUntil == 0) {
        Mark("input");
        s_script.restUntil =
            Mono() + (s_script.mode == MODE::FIRST ? kSettleSeconds + kMeasureSeconds + 1.0 : kLaunchLinger);
      }
      if (Mono() < s_script.restUntil) {
        // Only the earliest frame request counts: the rest's end is asked for again while there is time left.
        game->RequestFrameIn(static_cast<uint32_t>((s_script.restUntil - Mono()) * 1000.0) + 1);
        return;
      }
      Mark("done");
      game->Quit();
      s_script.phase = 5;
      return;
    case 6:  // the menu shows; the player starts the board a moment later
      if (Mono() < s_script.boardAt) {
        game->RequestFrameIn(static_cast<uint32_t>((s_script.boardAt - Mono()) * 1000.0) + 1);
        return;
      }
      StartTheBoard(*puzzle);
      s_script.phase = 2;
      game->RequestFrameIn(10);
      return;
    case 2:  // the pieces land
      game->RequestFrameIn(10);
      if (!field || !game_driver::PiecesAtRest(*field)) return;
      ReportTheGroup(*field);
      game_driver::PushMouse(2, 2);
      s_script.phase = 3;
      return;
    case 3:  // the mouse's move reached the game: the last input before the parent measures the rest
      Mark("input");
      s_script.phase = 4;
      return;
    case 4: {  // the parent's drags
      const int held = field ? std::as_const(*field).Play().held : 0;
      if (held > 0 && s_script.held == 0) {
        const PUZZLE_PIECE* piece = std::as_const(*field).Pieces().order[held - 1];
        std::printf("held %d\n", PiecesOfGroup(*field, piece->group));
        std::fflush(stdout);
      }
      s_script.held = held;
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

// The first usable view has been drawn: the menu, or the list of players in front of it (a home without a
// player); "players", "menu", or null while neither shows.
const char* UsableView() {
  const GAME::PUZZLE* puzzle = g_puzzle.load();
  if (!puzzle || puzzle->GetState() != GAME::PUZZLE::STATE_MENU || puzzle->settingsSlot) return nullptr;
  return puzzle->GetProfile() && puzzle->GetProfile()->GetManager() ? "players" : "menu";
}

void PostDrawAndMark() {
  OnPostDraw();
  const char* view = s_script.phase == 0 ? UsableView() : nullptr;
  if (!view) return;
  std::printf("view %.6f %s\n", Mono(), view);
  std::fflush(stdout);
  if (s_script.mode == MODE::BOARD) {
    s_script.boardAt = Mono() + 3.0;
    s_script.phase = 6;
    GetGame()->RequestFrameIn(10);
  } else {
    game_driver::PushMouse(2, 2);
    s_script.phase = 1;
  }
}

int RunGame(const char* data, MODE mode) {
  s_script.mode = mode;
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
  // The sound the game plays through: a player's machine has a device, the bench's the dummy driver.
  char driver[32] = {};
  const bool sound = game->GetSoundSystem()->AudioOn() && SDL_AudioDriverName(driver, sizeof driver);
  std::printf("sound 0 %s\n", sound ? driver : "none");
  std::fflush(stdout);
  game_driver::HookGame(game, UpdateAndScript, PostDrawAndMark, true);
  if (game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product) != 0) {
    std::printf("error the game did not start\n");
    return 1;
  }
  game->Run();
  StopLoader();
  return 0;
}

// ---- the parent ----

constexpr int kScaleDrag = 40;   // pixels the peer's group is dragged to read the scale of its view
constexpr int kMaxNotches = 20;  // the most wheel notches the peer's view is zoomed in by

struct FIGURES {
  double launch[2] = {-1, -1};  // first start on an empty home, second start on the same home
  std::string firstView;        // what the first start showed
  peer_bench::REST idleFirst, idleBoard;
  double drag = -1;               // percent of one core while a group is dragged round, median of the runs
  double dragFrames = -1;         // the window's updates a second meanwhile, median of the runs
  double groupW = 0, groupH = 0;  // the dragged group's 5 x 5 cells on the screen, in pixels
  int notches = 0;                // the peer's view zoomed in by so many wheel notches
  peer_bench::MEMORY memory;      // on the board at rest, before the drags
  double beforeDrags = -1;        // resident memory just before the drags
  double duringDrags = -1;        // the most resident memory seen during them
  double dragPeak = -1;           // the peak resident memory after the drags
  size_t pieces = 0;
  int groupPieces = 0;  // pieces in the group that is dragged
};

std::string g_shots;  // the folder for screenshots; empty for none

void Shot(Display* display, const char* name) {
  if (g_shots.empty()) return;
  int w = 0, h = 0;
  const std::vector<unsigned char> rgb = peer_bench::ScreenRgb(display, w, h);
  if (!rgb.empty()) stbi_write_png((g_shots + "/" + name + ".png").c_str(), w, h, 3, rgb.data(), w * 3);
}

// A new folder, never one that was there before: the bench removes its homes at its end.
fs::path FreshHome(const char* name) {
  std::string home = (fs::temp_directory_path() / (std::string("bench_peer_") + name + "_XXXXXX")).string();
  if (!mkdtemp(home.data())) {
    std::perror(("bench_peer: cannot make " + home).c_str());
    std::exit(1);
  }
  fs::create_directories(fs::path(home) / "Documents");
  return home;
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The game's child and the lines it writes: "word number rest".
class GAME_CHILD {
 public:
  GAME_CHILD(const std::string& self, const char* data, const fs::path& home, const char* mode) {
    start = Mono();
    pid = peer_bench::Launch({self, "--game", data, mode}, home, {{"SDL_AUDIODRIVER", "dummy"}}, &m_out);
    if (m_out) setvbuf(m_out, nullptr, _IONBF, 0);  // what poll sees is all there is: nothing waits in a buffer
  }
  ~GAME_CHILD() {
    peer_bench::End(pid);
    if (m_out) std::fclose(m_out);
  }
  GAME_CHILD(const GAME_CHILD&) = delete;
  GAME_CHILD& operator=(const GAME_CHILD&) = delete;

  // The next line's word and number, kept as the latest line of that word; false when the game ended or said
  // nothing within the time given.
  bool Next(std::string& what, double& number, double seconds) {
    if (!m_out) return false;
    pollfd ready{fileno(m_out), POLLIN, 0};
    char line[256];
    if (poll(&ready, 1, static_cast<int>(seconds * 1000)) <= 0) return false;
    if (!std::fgets(line, sizeof line, m_out)) {
      m_ended = true;
      return false;
    }
    char word[32] = {};
    number = 0;
    std::sscanf(line, "%31s %lf", word, &number);
    what = word;
    m_said[what] = {number, line};
    if (what == "error") std::printf("game: %s", line);
    return true;
  }
  // Whether a line of this word came, reading only what waits; its number then.
  bool Said(const char* word, double& number) {
    std::string what;
    double n = 0;
    while (m_said.count(word) == 0 && Next(what, n, 0)) {
    }
    const auto line = m_said.find(word);
    if (line == m_said.end()) return false;
    number = line->second.first;
    return true;
  }
  // Waits for a line of this word; false when it did not come.
  bool WaitFor(const char* word, double& number) {
    if (Said(word, number)) return true;
    std::string what;
    while (Next(what, number, kWaitLimit))
      if (what == word) return true;
    std::printf("game: no \"%s\" within %.0f s\n", word, kWaitLimit);
    return false;
  }
  // The latest line of this word; empty when none came.
  std::string Line(const char* word) const {
    const auto line = m_said.find(word);
    return line == m_said.end() ? std::string() : line->second.second;
  }
  // The n-th field (from 0) of the latest line of this word; empty when there is none.
  std::string Field(const char* word, int n) const {
    std::istringstream fields(Line(word));
    std::string field;
    for (int i = 0; i <= n; ++i)
      if (!(fields >> field)) return "";
    return field;
  }
  // A watch of the screen from the fork to the first picture taken after the game drew its first usable view.
  peer_bench::SCREEN_TIMES WatchToView(Display* display) {
    return peer_bench::WatchScreen(
        display, start, kWaitLimit, false,
        [this](double taken) {
          double drawn = 0;
          return Said("view", drawn) && drawn <= taken;
        },
        [this] { return !m_ended; });
  }

  pid_t pid = -1;
  double start = 0;

 private:
  FILE* m_out = nullptr;
  bool m_ended = false;  // its output ended: the game is gone
  std::map<std::string, std::pair<double, std::string>> m_said;
};

// The first start on an empty home: the launch to its first usable view on the screen, and the rest there.
void MeasureGameFirst(Display* display, const std::string& self, const char* data, const fs::path& home, FIGURES& f,
                      peer_bench::RECT& window, std::string& sound) {
  GAME_CHILD game(self, data, home, "first");
  f.launch[0] = game.WatchToView(display).first;
  double at = 0;
  if (!game.WaitFor("view", at)) return;
  f.firstView = game.Field("view", 2);
  sound = game.Field("sound", 2);
  if (!game.WaitFor("input", at)) return;
  window = peer_bench::MainWindowOf(display, kGameClass);
  Shot(display, "game_first_view");
  f.idleFirst = peer_bench::RestOver(game.pid, at + kSettleSeconds, kMeasureSeconds);
  game.WaitFor("done", at);
}

// How the peer stands: its viewable windows by their class.
bool PeerShowsOnlyItsMainWindow(Display* display) {
  const std::vector<peer_bench::RECT> windows = peer_bench::WindowsOfClass(display, kPeerClass);
  return windows.size() == 1 && windows[0].w >= 300 && windows[0].h >= 300;
}

// A window of the peer beside its main window and its picture's preview: the notice on an opened board.
peer_bench::RECT PeerNotice(Display* display) {
  const peer_bench::RECT main = peer_bench::MainWindowOf(display, kPeerClass);
  for (const peer_bench::RECT& r : peer_bench::WindowsOfClass(display, kPeerClass))
    if (r.window != main.window && !(r.w == 320 && r.h == 240)) return r;
  return {};
}

class PEER {
 public:
  PEER(const std::string& exe, const fs::path& home, const fs::path& dataDir, const peer_bench::RECT& size)
      : m_exe(exe), m_home(home), m_dataDir(dataDir) {
    m_geometry = std::to_string(size.w > 0 ? size.w : 1920) + "x" + std::to_string(size.h > 0 ? size.h : 1080) + "+0+0";
  }
  // Starts the peer at the game's window size on its home; its data folders read the bench's collection first.
  pid_t Start(const std::vector<std::string>& args = {}) {
    std::vector<std::string> argv = {m_exe, "-qwindowgeometry", m_geometry};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string dataDirs = m_dataDir.string() + ":/usr/local/share:/usr/share";
    // KDE_DEBUG keeps the peer's crash handler out: it would start the peer anew when it fails while ending.
    return peer_bench::Launch(argv, m_home, {{"XDG_DATA_DIRS", dataDirs}, {"KDE_DEBUG", "1"}}, nullptr);
  }

 private:
  std::string m_exe, m_geometry;
  fs::path m_home, m_dataDir;
};

// One start of the peer to its list of puzzles: the seconds from the fork to the list's first picture once the
// loading notice is gone; the rest in the list measured when asked for, once the screen stood still.
double PeerStart(Display* display, PEER& peer, peer_bench::REST* rest) {
  const double start = Mono();
  const pid_t pid = peer.Start();
  const peer_bench::SCREEN_TIMES t = peer_bench::WatchScreen(
      display, start, kWaitLimit, true, [display](double) { return PeerShowsOnlyItsMainWindow(display); },
      [] { return true; });
  if (t.settled < 0)
    std::printf("  (the peer did not come to a still list: %zu windows of its class shown)\n",
                peer_bench::WindowsOfClass(display, kPeerClass).size());
  if (rest && t.settled > 0) {
    Shot(display, "peer_list");
    // The screen stood still for 2 s when the watch ended.
    *rest = peer_bench::RestOver(pid, Mono() + kSettleSeconds - 2.0, kMeasureSeconds);
  }
  peer_bench::End(pid);
  return t.first;
}

// Second starts on the same homes, the two games in turn: medians of kStartRuns each.
void MeasureSecondStarts(Display* display, const std::string& self, const char* data, const fs::path& gameHome,
                         PEER* peer, FIGURES& ours, FIGURES& theirs) {
  std::vector<double> ourRuns, theirRuns;
  std::string views;
  for (int run = 0; run < kStartRuns; ++run) {
    {
      GAME_CHILD game(self, data, gameHome, "launch");
      const double first = game.WatchToView(display).first;
      if (first >= 0) ourRuns.push_back(first);
      double at = 0;
      game.WaitFor("done", at);
      views += " " + game.Field("view", 2);
    }
    if (peer) theirRuns.push_back(PeerStart(display, *peer, nullptr));
  }
  ours.launch[1] = Median(ourRuns);
  theirs.launch[1] = Median(theirRuns);
  std::printf("  (second starts, in turn: this game");
  for (double r : ourRuns) std::printf(" %.3f", r);
  std::printf(" s, to its view:%s", views.c_str());
  if (peer) {
    std::printf("; the peer");
    for (double r : theirRuns) std::printf(" %.3f", r);
    std::printf(" s");
  }
  std::printf(")\n");
}

// The peer cuts the board from its collection and stores it; true once it is stored.
bool PeerStoresTheBoard(PEER& peer, const fs::path& home) {
  const pid_t pid = peer.Start();
  const double start = Mono();
  bool stored = false;
  while (!stored && Mono() - start < kWaitLimit && peer_bench::Running(pid)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Stored whole once its description can be read back.
    stored = fs::exists(peer_bench::StoredBoard(home)) && !peer_bench::ReadStoredCut(home).offsets.empty();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  peer_bench::End(pid);
  return stored;
}

// Opens the stored board with the group laid out; waits for the peer's notice about saving and dismisses it
// with the Return key, as a player would; the pid, or -1 when the board did not open.
pid_t PeerOpensTheBoard(Display* display, PEER& peer, const fs::path& home, double& lastInput) {
  const pid_t pid = peer.Start({peer_bench::StoredBoard(home).string()});
  const double start = Mono();
  peer_bench::RECT notice;
  while ((notice = PeerNotice(display)).window == 0 && Mono() - start < kWaitLimit && peer_bench::Running(pid))
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (notice.window == 0) {
    std::printf("  (the peer's board did not open within %.0f s)\n", kWaitLimit);
    peer_bench::End(pid);
    return -1;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Shot(display, "peer_board_notice");
  peer_bench::MoveMouse(display, notice.x + notice.w / 2, notice.y + notice.h / 2);
  peer_bench::TapKey(display, XK_Return);
  lastInput = Mono();
  while (PeerNotice(display).window != 0 && Mono() - lastInput < 10.0)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return pid;
}

// Where the peer's saved progress has a piece, across: waits up to 10 s for it to differ from `from` (the peer
// saves a moment after a move); NaN when it did not.
double PeerSavedX(const fs::path& home, int piece, double from) {
  const double start = Mono();
  do {
    const auto places = peer_bench::SavedPlaces(home);
    const auto place = places.find(piece);
    if (place != places.end() && !(std::fabs(place->second.first - from) < 0.5)) return place->second.first;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (Mono() - start < 10.0);
  return std::nan("");
}

// The scale of the peer's view, in screen pixels to one unit of its table (one pixel of its picture): its group is
// dragged kScaleDrag pixels to the right from (x, y), and where its saved progress then has `piece` of the
// group is read, before the group is dragged back. -1 when the progress did not show the move.
double PeerScale(Display* display, const fs::path& home, int piece, int x, int y) {
  const double x0 = PeerSavedX(home, piece, std::nan(""));
  peer_bench::DragTo(display, x, y, x + kScaleDrag, y);
  const double x1 = PeerSavedX(home, piece, x0);
  peer_bench::DragTo(display, x + kScaleDrag, y, x, y);
  PeerSavedX(home, piece, x1);
  return std::isnan(x1) || x1 <= x0 ? -1 : kScaleDrag / (x1 - x0);
}

// Zooms the peer's view in by wheel notches over (x, y), a point of its group, until the group's cells (`cells`
// square units of its table) cover about `target` square pixels of the screen: the notch whose area is nearest
// in ratio, found from the scale each notch multiplies the view by. The scale then, -1 when it could not be
// read; `fitted` the scale with the whole table in view.
double ZoomPeerTo(Display* display, const fs::path& home, int piece, int x, int y, double cells, double target,
                  int& notches, double& fitted) {
  double scale = fitted = PeerScale(display, home, piece, x, y);
  double perNotch = 0;  // the scale one notch multiplies the view by, once seen
  notches = 0;
  while (scale > 0 && notches < kMaxNotches) {
    int more = 1;
    if (perNotch > 0) {
      more = peer_bench::NotchesToward(cells * scale * scale, target, perNotch);
      if (more == 0) break;
    } else if (cells * scale * scale >= target) {
      break;
    }
    more = std::min(more, kMaxNotches - notches);
    for (int i = 0; i < more; ++i) {
      peer_bench::WheelNotch(display, x, y, true);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    notches += more;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double next = PeerScale(display, home, piece, x, y);
    if (next <= 0) return -1;
    perNotch = std::pow(next / scale, 1.0 / more);
    scale = next;
    if (perNotch < 1.01) {
      std::printf("  (the peer's view did not grow with the wheel)\n");
      break;
    }
  }
  return scale;
}

// A drag run's figures: the percent of one core the program spent, and the updates a second of its window.
struct DRAG {
  double cpu = -1, frames = -1;
};

// The program's window brought to the front and the left button pressed at (x, y), each given a moment to land.
void GrabAt(Display* display, Window window, int x, int y) {
  XRaiseWindow(display, window);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  peer_bench::MoveMouse(display, x, y);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  peer_bench::LeftButton(display, true);
}

// One drag run: the program's window brought to the front, its group grabbed at (x, y) and dragged round for
// kDragSeconds.
DRAG DragRun(Display* display, Window window, int x, int y, pid_t pid, int endDx) {
  GrabAt(display, window, x, y);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const peer_bench::DAMAGE_COUNT updates(window);
  const long u0 = updates.Updates();
  const double c0 = peer_bench::CpuOf(pid);
  const double t0 = Mono();
  peer_bench::CirclesFrom(display, x, y, kDragSeconds, kDragRadius);
  const double wall = Mono() - t0;
  DRAG run;
  run.cpu = 100.0 * (peer_bench::CpuOf(pid) - c0) / wall;
  if (updates.Counting()) run.frames = static_cast<double>(updates.Updates() - u0) / wall;
  peer_bench::MoveMouse(display, x + endDx, y);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  peer_bench::LeftButton(display, false);
  return run;
}

// A screenshot in the middle of a drag, outside the measured runs.
void ShotWhileDragging(Display* display, Window window, int x, int y, const char* name) {
  if (g_shots.empty()) return;
  GrabAt(display, window, x, y);
  peer_bench::CirclesFrom(display, x, y, 0.3, kDragRadius);
  Shot(display, name);
  peer_bench::MoveMouse(display, x, y);
  peer_bench::LeftButton(display, false);
}

// A program on its board during the drags: where its group is grabbed, and its memory watched meanwhile.
struct DRAGGED {
  pid_t pid = -1;
  Window window = 0;
  int x = 0, y = 0;
  std::vector<double> cpu, frames;
  std::unique_ptr<peer_bench::RESIDENT_WATCH> resident;

  void Begin(FIGURES& f) {
    f.beforeDrags = peer_bench::ResidentOf(pid);
    resident = std::make_unique<peer_bench::RESIDENT_WATCH>(pid);
  }
  void Run(Display* display, int endDx) {
    const DRAG run = DragRun(display, window, x, y, pid, endDx);
    cpu.push_back(run.cpu);
    if (run.frames >= 0) frames.push_back(run.frames);
  }
  void Finish(FIGURES& f) {
    f.drag = Median(cpu);
    f.dragFrames = Median(frames);
    if (resident) f.duringDrags = resident->Max();
    resident.reset();
  }
};

// The pieces the game said it held at each pick-up since it was last asked ("held 25"), once it has said
// nothing for 0.3 s; "held nothing" when it picked nothing up.
std::string HeldSince(GAME_CHILD& game) {
  std::string what, held;
  double n = 0;
  while (game.Next(what, n, 0.3))
    if (what == "held") held += " " + std::to_string(static_cast<int>(n));
  return "held" + (held.empty() ? std::string(" nothing") : held);
}

// Everything on the boards: this game's board and group, its rest; then the peer's board, its rest, and its view
// zoomed until its group shows about as large as this game's; then the drags of both in turn; then the memory of
// both.
void MeasureBoards(Display* display, const std::string& self, const char* data, const fs::path& gameHome, PEER* peer,
                   const fs::path& peerHome, FIGURES& ours, FIGURES& theirs) {
  GAME_CHILD game(self, data, gameHome, "board");
  double at = 0;
  if (!game.WaitFor("pieces", at)) return;
  ours.pieces = static_cast<size_t>(at);
  int gx = 0, gy = 0, gw = 0, gh = 0;
  if (game.WaitFor("group", at))
    std::sscanf(game.Line("group").c_str(), "group %d %d %d %d %d", &ours.groupPieces, &gx, &gy, &gw, &gh);
  if (!game.WaitFor("input", at)) return;
  const peer_bench::RECT gameWindow = peer_bench::MainWindowOf(display, kGameClass);
  ours.idleBoard = peer_bench::RestOver(game.pid, at + kSettleSeconds, kMeasureSeconds);
  Shot(display, "game_board");  // as it rested
  ours.memory = peer_bench::MemoryOf(game.pid);
  ours.groupW = gw;
  ours.groupH = gh;
  std::printf("  (this game's board: %zu pieces; its group of %d pieces, its cells %d x %d pixels on the screen)\n",
              ours.pieces, ours.groupPieces, gw, gh);
  const bool drags = peer_bench::HasXTest(display) && gameWindow.window && ours.groupPieces > 0;
  if (!drags) std::printf("  (no drags: %s)\n", peer_bench::HasXTest(display) ? "no group to grab" : "no XTest");

  DRAGGED ourDrags, theirDrags;
  pid_t peerPid = -1;
  peer_bench::RECT peerWindow;
  std::map<int, std::pair<double, double>> laid;
  if (peer) {
    const peer_bench::PEER_CUT cut = peer_bench::ReadStoredCut(peerHome);
    theirs.pieces = cut.offsets.size();
    laid = peer_bench::WriteProgressWithGroup(peerHome, cut);
    double lastInput = 0;
    if (!laid.empty()) peerPid = PeerOpensTheBoard(display, *peer, peerHome, lastInput);
    if (peerPid > 0) {
      peerWindow = peer_bench::MainWindowOf(display, kPeerClass);
      theirs.idleBoard = peer_bench::RestOver(peerPid, lastInput + kSettleSeconds, kMeasureSeconds);
      Shot(display, "peer_board");  // as it rested
      theirs.memory = peer_bench::MemoryOf(peerPid);
      theirs.groupPieces = peer_bench::kGroupSide * peer_bench::kGroupSide;
      // The peer's view shows its whole table and centres it; its group lies in the middle of the table, so in
      // the middle of its view (below the menu and tool bars). Its view is zoomed in over the group until the
      // group shows about as large as this game's.
      theirDrags.x = peerWindow.x + peerWindow.w / 2;
      theirDrags.y = peerWindow.y + peerWindow.h / 2 + 10;
      const double cellW = cut.imageW / cut.cols * peer_bench::kGroupSide;
      const double cellH = cut.imageH / cut.rows * peer_bench::kGroupSide;
      double fitted = -1, scale = -1;
      if (drags)
        scale = ZoomPeerTo(display, peerHome, cut.offsets.begin()->first, theirDrags.x, theirDrags.y, cellW * cellH,
                           ours.groupW * ours.groupH, theirs.notches, fitted);
      if (scale > 0) {
        theirs.groupW = cellW * scale;
        theirs.groupH = cellH * scale;
        std::printf(
            "  (the peer's group: its cells %.0f x %.0f pixels on the screen with its whole table in view, "
            "%.0f x %.0f zoomed in by %d wheel notches)\n",
            cellW * fitted, cellH * fitted, theirs.groupW, theirs.groupH, theirs.notches);
        Shot(display, "peer_board_zoomed");
      } else if (drags) {
        std::printf("  (the peer's saved progress did not show its group moved: its view's scale is unknown)\n");
      }
    }
  }

  // The drags, this game's and the peer's runs in turn.
  ourDrags.pid = game.pid;
  ourDrags.window = gameWindow.window;
  ourDrags.x = gameWindow.x + gx;
  ourDrags.y = gameWindow.y + gy;
  const bool peerDrags = drags && peerPid > 0 && theirs.groupW > 0;
  theirDrags.pid = peerPid;
  theirDrags.window = peerWindow.window;
  if (drags) ourDrags.Begin(ours);
  if (peerDrags) theirDrags.Begin(theirs);
  std::vector<std::string> held;  // what the game held in each run
  for (int run = 0; drags && run < kDragRuns; ++run) {
    ourDrags.Run(display, 0);
    held.push_back(HeldSince(game));
    if (peerDrags) theirDrags.Run(display, run + 1 == kDragRuns ? 20 : 0);
  }
  if (drags) ourDrags.Finish(ours);
  if (peerDrags) theirDrags.Finish(theirs);
  if (drags) ShotWhileDragging(display, ourDrags.window, ourDrags.x, ourDrags.y, "game_drag");
  if (peerDrags) ShotWhileDragging(display, theirDrags.window, theirDrags.x, theirDrags.y, "peer_drag");
  std::printf("  (this game's drag runs, each with the pieces it held:");
  for (size_t i = 0; i < ourDrags.cpu.size(); ++i)
    std::printf(" %.1f %% %.0f/s %s;", ourDrags.cpu[i], i < ourDrags.frames.size() ? ourDrags.frames[i] : -1.0,
                i < held.size() ? held[i].c_str() : "");
  std::printf(" the screenshot's drag: %s)\n", drags ? HeldSince(game).c_str() : "none");
  ours.dragPeak = peer_bench::MemoryOf(game.pid).peak;
  if (peerPid > 0) {
    std::this_thread::sleep_for(std::chrono::seconds(3));  // the peer saves its progress a moment after a move
    const auto saved = peer_bench::SavedPlaces(peerHome);
    std::printf("  (the peer's drag runs:");
    for (size_t i = 0; i < theirDrags.cpu.size(); ++i)
      std::printf(" %.1f %% %.0f/s", theirDrags.cpu[i], i < theirDrags.frames.size() ? theirDrags.frames[i] : -1.0);
    std::printf("; its saved progress lists %zu pieces, %d of them moved by the drags)\n", saved.size(),
                peer_bench::PiecesMoved(laid, saved));
    if (!saved.empty()) theirs.pieces = saved.size();
    theirs.dragPeak = peer_bench::MemoryOf(peerPid).peak;
    peer_bench::End(peerPid);
  }
}

std::string FindPeer() {
  for (const char* p : {"/usr/games/palapeli", "/usr/bin/palapeli"})
    if (access(p, X_OK) == 0) return p;
  return "";
}

void Row(const std::string& what, double ours, double peer, const char* unit, bool peerThere) {
  if (peerThere && peer > 0 && ours >= 0)
    std::printf("%-72s %9.3f %-4s peer %9.3f %-4s ratio %.2f\n", what.c_str(), ours, unit, peer, unit, ours / peer);
  else if (peerThere)
    std::printf("%-72s %9.3f %-4s peer %9.3f %-4s\n", what.c_str(), ours, unit, peer, unit);
  else
    std::printf("%-72s %9.3f %s\n", what.c_str(), ours, unit);
}

void PrintFigures(const FIGURES& ours, const FIGURES& theirs, bool p) {
  Row("launch to the first usable view on the screen, empty home (" + ours.firstView + "; peer: puzzles)",
      ours.launch[0], theirs.launch[0], "s", p);
  Row("launch to the first usable view on the screen, same home again", ours.launch[1], theirs.launch[1], "s", p);
  Row("idle in the first view (" + ours.firstView + "; peer: puzzles), 10-20 s", ours.idleFirst.cpu,
      theirs.idleFirst.cpu, "%", p);
  Row("  wake-ups a second meanwhile", ours.idleFirst.wakeups, theirs.idleFirst.wakeups, "/s", p);
  Row("idle on the board (" + std::to_string(ours.pieces) + "; peer " + std::to_string(theirs.pieces) +
          " pieces), 10-20 s",
      ours.idleBoard.cpu, theirs.idleBoard.cpu, "%", p);
  Row("  wake-ups a second meanwhile", ours.idleBoard.wakeups, theirs.idleBoard.wakeups, "/s", p);
  Row("the dragged group's cells on the screen (peer zoomed in " + std::to_string(theirs.notches) + " notches)",
      ours.groupW * ours.groupH, theirs.groupW * theirs.groupH, "px", p);
  Row("dragging a group of " + std::to_string(ours.groupPieces) + " (peer " + std::to_string(theirs.groupPieces) +
          ") pieces, median of " + std::to_string(kDragRuns),
      ours.drag, theirs.drag, "%", p);
  Row("  frames a second its window shows meanwhile (X DAMAGE)", ours.dragFrames, theirs.dragFrames, "/s", p);
  Row("peak resident memory with the board, at rest (VmHWM)", ours.memory.peak, theirs.memory.peak, "MiB", p);
  Row("private memory with the board, at rest", ours.memory.privateMib, theirs.memory.privateMib, "MiB", p);
  Row("  of it written by the program (private dirty)", ours.memory.writtenMib, theirs.memory.writtenMib, "MiB", p);
  Row("resident memory just before the drags (VmRSS)", ours.beforeDrags, theirs.beforeDrags, "MiB", p);
  Row("resident memory during the drags, most seen (VmRSS)", ours.duringDrags, theirs.duringDrags, "MiB", p);
  Row("  grown by over the drags", ours.duringDrags - ours.beforeDrags, theirs.duringDrags - theirs.beforeDrags, "MiB",
      p);
  Row("peak resident memory after the drags (VmHWM)", ours.dragPeak, theirs.dragPeak, "MiB", p);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--game") == 0) {
    const char* mode = argc > 3 ? argv[3] : "first";
    return RunGame(argc > 2 ? argv[2] : JIGSAW_TEST_DATA_DIR, std::strcmp(mode, "board") == 0    ? MODE::BOARD
                                                              : std::strcmp(mode, "launch") == 0 ? MODE::LAUNCH
                                                                                                 : MODE::FIRST);
  }
  Display* display = peer_bench::OpenDisplay();
  if (!display) {
    std::printf("peer bench: no display, not measured\n");
    return 0;
  }
  if (const char* shots = std::getenv("BENCH_PEER_SHOTS")) g_shots = shots;
  const char* data = argc > 1 ? argv[1] : JIGSAW_TEST_DATA_DIR;
  const std::string self = fs::canonical("/proc/self/exe");
  std::string peerExe = FindPeer();
  std::printf(
      "peer bench: this game%s; figures of a shared machine, so the starts and the drags alternate and "
      "take medians\n",
      peerExe.empty() ? " (no peer installed: apt-get install palapeli)" : " and palapeli");
  if (!peer_bench::HasDamage(display)) std::printf("  (no X DAMAGE: the frames of the drags are not counted)\n");
  FIGURES ours, theirs;
  const fs::path gameHome = FreshHome("game"), peerHome = FreshHome("peer"), peerData = FreshHome("peerdata");
  peer_bench::RECT gameWindow;
  std::string sound;
  MeasureGameFirst(display, self, data, gameHome, ours, gameWindow, sound);
  std::printf("  (this game's sound: %s)\n", sound.empty() ? "unknown" : sound.c_str());
  std::unique_ptr<PEER> peer;
  if (!peerExe.empty()) {
    peer = std::make_unique<PEER>(peerExe, peerHome, peerData, gameWindow);
    theirs.launch[0] = PeerStart(display, *peer, &theirs.idleFirst);
  }
  MeasureSecondStarts(display, self, data, gameHome, peer.get(), ours, theirs);
  if (peer) {
    if (!peer_bench::AddBoardToCollection(peerHome, peerData, kBoardPieces) || !PeerStoresTheBoard(*peer, peerHome)) {
      std::printf("  (the peer did not store a board: its figures on the board are missing)\n");
      peer.reset();
    }
  }
  MeasureBoards(display, self, data, gameHome, peer.get(), peerHome, ours, theirs);
  PrintFigures(ours, theirs, !peerExe.empty());
  for (const fs::path& home : {gameHome, peerHome, peerData}) fs::remove_all(home);
  XCloseDisplay(display);
  return 0;
}
