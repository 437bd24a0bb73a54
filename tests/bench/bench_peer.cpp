// What the game costs beside a peer desktop jigsaw game, both measured in the same run on the same display and
// the same way, from outside (the kernel's figures of each process, the X server's picture and its count of each
// window's updates): the time from launch to the first usable view on an empty home (the game's list of players,
// the peer's list of puzzles), and again on the same home (runs of the two games in turn, medians), each from
// the fork to the first picture on the screen that shows that view (the game's: the first picture that already
// was the one its view came to rest in, since its loading sign is drawn in the same window; the peer's: its
// first picture once its loading notice is gone); the processor time and the wake-ups at rest in that view and
// on the largest board of the book's first picture that a player can have (over 10 s, from 10 s after the view
// came to rest or the last input); the processor time and the frames a second while a joined group of 25
// pieces, zoomed to about the same size on the screen in both, is dragged round on that board by the mouse
// (runs in turn, medians); and the memory with that board: peak and private (the pages the program wrote,
// Private_Dirty) at rest, resident during the drags and peak after them. Goals: at rest under 1 % of a core,
// the launch and the peak memory at or under the peer's.
//
// This game is the program a player runs: the build's game, started as the play script starts it in its data
// folder, on a home of its own, with SDL's dummy sound driver as a player's machine has a sound device. It
// takes no orders, so its board is readied beforehand in its home by a child of this program ("--prepare",
// below), which runs the game's own code: a saved board with a joined group, and the clicks that open it. The
// game then opens it by those clicks, as a player would, and tells nothing: what it shows is read off the
// screen, and whether the drags held the whole group is read from the board it saves when it is ended. The
// peer (palapeli, when installed: `apt-get install palapeli`) runs as a black box; its board is one of its own
// pictures cut by its own jigsaw slicer into as many pieces as this game's board, with a group of 5 x 5 pieces
// that it joins as it loads them (see peer_collection.h), and the pieces on it are read back from its own
// files. The mouse of the clicks and drags, the wheel that zooms the peer's view and the keys come through
// XTest, as a player's input would. With BENCH_PEER_SHOTS=folder the screen is saved at each step, to see what
// was measured. Arguments: the game's data folder and program, both of this build by default.
#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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
#include "board/pzl_document.h"
#include "board/pzl_file.h"
#include "data/game_catalogue.h"
#include "engine/jfilesys.h"
#include "engine/st_game.h"
#include "platform/window.h"
#include "shell/frame.h"
#include "shell/frames_list.h"
#include "shell/frames_panel.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "shell/puzzle.h"
#include "shell/saved_puzzle_list.h"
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
constexpr size_t kBoardPieces = 300;      // the peer's board when this game's was not prepared
const char* const kGameClass = platform::kWindowClass;
const char* const kPeerClass = "palapeli";

// ---- the preparing child: the game's own code readies the home the measured game plays on ----
// The measured game is the program a player starts, which takes no orders: what it is to show is prepared
// beforehand in its home, and reached by the player's own input. This child runs the same code on the same
// home and display: it puts a player on record with the help pages off, starts the largest board of the book's
// first picture that a player can choose and resume (about 300 pieces) and, once they have landed, lays the grid's
// top-left 5 x 5 pieces together at the table's middle and joins them into one group through the field's test door, as
// the peer joins its group on loading. It leaves the board with its save, then rehearses what the bench does to the
// game later: it opens the saved page, clicks the save and presses Enter, each with input pushed into the window, and
// says where each click went ("click x y", window pixels), then where the resumed group is grabbed and how large its
// cells show ("group n x y w h"). Ctrl+Q then saves the board again and ends it. The layout depends only on the
// window's size, which the measured game shares, so the same clicks reach the same buttons there.
game_driver::STEP_PLAYER s_prepare;

// A question answered at its first pass.
class ANSWER : public JST::ST {
 public:
  explicit ANSWER(int answer) : m_answer(answer) {}
  int Update(int, float) override { return m_answer; }
  int Draw(int) override { return 0; }

 private:
  int m_answer;
};

int s_shortSide = 15;  // pieces along the picture's short side

void StartTheBoard(GAME::PUZZLE& puzzle) {
  FRAME* first = puzzle.GetBook()[0]->At(0);
  first->shortSide = s_shortSide;
  puzzle.GetBook()[0]->selected = 0;
  puzzle.StartPuzzle();
  puzzle.helpScreen.reset();
}

// The piece in the middle of the grid's top-left 5 x 5 pieces, or null.
PUZZLE_PIECE* GroupMiddle(const GAME::PUZZLE_PIECES_SYSTEM& field) {
  const int half = peer_bench::kGroupSide / 2;
  for (PUZZLE_PIECE* p : field.Pieces().grid)
    if (p->col == half && p->row == half) return p;
  return nullptr;
}

// Lays the grid's top-left 5 x 5 pieces out unturned in their places beside each other, their middle at the
// middle of the dealt pieces, and joins each to its neighbours by the field's own join step.
void MakeGroup(GAME::PUZZLE_PIECES_SYSTEM& field) {
  const std::vector<PUZZLE_PIECE*>& grid = std::as_const(field).Pieces().grid;
  long sumX = 0, sumY = 0;
  for (const PUZZLE_PIECE* p : grid) {
    sumX += p->GetX();
    sumY += p->GetY();
  }
  const int midX = static_cast<int>(sumX / static_cast<long>(grid.size()));
  const int midY = static_cast<int>(sumY / static_cast<long>(grid.size()));
  const int side = peer_bench::kGroupSide, half = side / 2;
  std::vector<PUZZLE_PIECE*> group;
  for (PUZZLE_PIECE* p : grid)
    if (p->col < side && p->row < side) {
      p->SetQuarterTurns(0);
      p->MoveTo(midX + (p->col - half) * p->cellW, midY + (p->row - half) * p->cellH);
      group.push_back(p);
    }
  for (PUZZLE_PIECE* a : group)
    for (PUZZLE_PIECE* b : group) {
      const bool neighbours = (a->row == b->row && a->col + 1 == b->col) || (a->col == b->col && a->row + 1 == b->row);
      if (neighbours && (a->group == 0 || a->group != b->group))
        field.Steps().GluePieces(field.Steps().IndexOf(a), field.Steps().IndexOf(b));
    }
}

int PiecesOfGroup(const GAME::PUZZLE_PIECES_SYSTEM& field, int group) {
  if (group == 0) return 1;
  int count = 0;
  for (const PUZZLE_PIECE* p : field.Pieces().grid) count += p->group == group;
  return count;
}

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Presses and releases the left button at a point of the game (game pixels), saying where it went in the window.
void AddClick(const std::string& name, std::function<bool(JST::VEC2&)> where) {
  static int s_x = 0, s_y = 0;
  s_prepare.Add(name, [where] {
    JST::VEC2 at;
    if (!where(at)) return false;
    game_driver::ToWindow(at.x, at.y, s_x, s_y);
    Say("click " + std::to_string(s_x) + " " + std::to_string(s_y));
    game_driver::PushMouse(s_x, s_y);
    return true;
  });
  s_prepare.Add(name + ": down", [] {
    game_driver::PushButton(true, s_x, s_y);
    return true;
  });
  s_prepare.Add(name + ": up", [] {
    game_driver::PushButton(false, s_x, s_y);
    s_prepare.wait = 20;
    return true;
  });
}

void AddPreparation() {
  using namespace game_driver::in_game;
  s_prepare.Add("the menu", [] {
    GAME::PUZZLE* p = Puzzle();
    // The loader thread done: its asset brackets name the current pack, which the board takes for its save.
    if (!LoaderFinished() || !p || p->GetState() != GAME::PUZZLE::STATE_MENU || p->settingsSlot) return false;
    p->GetProfile()->GetSettings()->tutorial = 0;  // a player who knows the game: no help pages
    p->ApplyProfileSettings();
    p->factories.quitQuestion = [] { return std::make_unique<ANSWER>(1); };
    p->factories.saveQuestion = [] { return std::make_unique<ANSWER>(1); };
    StartTheBoard(*p);
    return true;
  });
  s_prepare.Add("the pieces land", [] {
    if (!Field() || !PiecesAtRest()) return false;
    MakeGroup(*Field());
    Say("pieces " + std::to_string(Field()->Pieces().grid.size()));
    // The packs a save may name, which the bench needs to read the game's saves.
    for (const std::string& pack : GAME::SavedPicturePacks()) Say("pack " + pack);
    s_prepare.wait = 20;
    return true;
  });
  s_prepare.Add("the group is joined", [] {
    if (!PiecesAtRest()) return false;
    const PUZZLE_PIECE* middle = GroupMiddle(*Field());
    const int joined = middle ? PiecesOfGroup(*Field(), middle->group) : 0;
    if (joined != peer_bench::kGroupSide * peer_bench::kGroupSide)
      return s_prepare.Fail("the group holds " + std::to_string(joined) + " pieces");
    game_driver::PushKey(true, SDLK_ESCAPE, 27);
    return true;
  });
  s_prepare.Add("Escape released", [] {
    game_driver::PushKey(false, SDLK_ESCAPE);
    return true;
  });
  // The largest board a player can have and resume: a save the game would not resume is removed, and the game
  // ends here; the bench then prepares the board again with one piece fewer along the short side.
  s_prepare.Add("the save resumes", [] {
    GAME::PUZZLE* p = Puzzle();
    if (p->GetState() != GAME::PUZZLE::STATE_MENU) return false;
    const std::string path = p->GetProfile()->GetProfileFolder() + "1.pzl";
    GAME::PZL_FILE file;
    std::string why;
    if (GAME::ReadResumablePzl(path.c_str(), file, &why)) return true;
    Say("refused " + why);
    fs::remove(path);
    s_prepare.steps.resize(s_prepare.step + 1);  // no further step
    game_driver::PushCtrlQ();
    return true;
  });
  AddClick("the saved page's button", [](JST::VEC2& at) {
    GAME::PUZZLE* p = Puzzle();
    if (p->GetState() != GAME::PUZZLE::STATE_MENU || !p->GetFramesPanel()->SavedPageShown()) return false;
    at = p->GetFramesPanel()->Button(p->GetFramesPanel()->ButtonCount() - 1)->pos;
    return true;
  });
  AddClick("the save", [](JST::VEC2& at) {
    GAME::PUZZLE* p = Puzzle();
    if (p->GetCurrentPage() <= static_cast<int>(p->GetBook().size()) || p->GetSavedList()->Frames().Size() == 0)
      return false;  // the page opens at a later pass
    at = p->GetSavedList()->Frames().At(0)->pos;
    return true;
  });
  s_prepare.Add("Enter", [] {
    Say("key Return");
    game_driver::PushKey(true, SDLK_RETURN, '\r');
    return true;
  });
  s_prepare.Add("Enter released", [] {
    game_driver::PushKey(false, SDLK_RETURN);
    return true;
  });
  s_prepare.Add("the board resumed", [] {
    if (Puzzle()->GetState() != GAME::PUZZLE::STATE_PLAY || !Field() || !PiecesAtRest()) return false;
    const PUZZLE_PIECE* middle = GroupMiddle(*Field());
    int gx = 0, gy = 0, wx = 0, wy = 0, ww = 0, wh = 0;
    if (!middle || !game_driver::GrabPoint(*Field(), middle, gx, gy))
      return s_prepare.Fail("the resumed group cannot be grabbed");
    game_driver::ToWindow(static_cast<float>(gx), static_cast<float>(gy), wx, wy);
    // The group's size on the screen.
    game_driver::ToWindow(static_cast<float>(middle->cellW * peer_bench::kGroupSide),
                          static_cast<float>(middle->cellH * peer_bench::kGroupSide), ww, wh);
    JRENDER* r = GetGame()->GetRender();
    Say("group " + std::to_string(PiecesOfGroup(*Field(), middle->group)) + " " + std::to_string(wx) + " " +
        std::to_string(wy) + " " + std::to_string(ww - r->GetViewportOffsetX()) + " " +
        std::to_string(wh - r->GetViewportOffsetY()));
    game_driver::PushCtrlQ();
    return true;
  });
}

int Prepare(const char* data, int shortSide) {
  s_shortSide = shortSide;
  if (chdir(data) != 0) {
    Say(std::string("error no generated data in ") + data);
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
  AddPreparation();
  game_driver::HookGame(game, game_driver::UpdateThenPlay<s_prepare>, game_driver::PostDrawThenShoot<s_prepare>, false);
  if (game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product) != 0) {
    Say("error the game did not start");
    return 1;
  }
  // A player on record: the game opens at its menu.
  const std::string folder = game->GetGameDir();
  fs::create_directories(folder);
  if (!fs::exists(folder + "LC.pzl")) std::ofstream(folder + "LC.pzl") << "Player";
  game->Run();
  StopLoader();
  if (!s_prepare.Done()) Say("error " + s_prepare.Log());
  Say("done");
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

// The preparing child and the lines it writes: "word number rest".
class PREPARE_CHILD {
 public:
  PREPARE_CHILD(const std::string& self, const char* data, const fs::path& home, int shortSide) {
    pid = peer_bench::Launch({self, "--prepare", data, std::to_string(shortSide)}, home, {{"SDL_AUDIODRIVER", "dummy"}},
                             &m_out);
    if (m_out) setvbuf(m_out, nullptr, _IONBF, 0);  // what poll sees is all there is: nothing waits in a buffer
  }
  ~PREPARE_CHILD() {
    peer_bench::End(pid);
    if (m_out) std::fclose(m_out);
  }
  PREPARE_CHILD(const PREPARE_CHILD&) = delete;
  PREPARE_CHILD& operator=(const PREPARE_CHILD&) = delete;

  // Every line up to "done" (or the child's end, or kWaitLimit of silence); false when "done" did not come.
  bool ReadAll() {
    pollfd ready{fileno(m_out), POLLIN, 0};
    char line[512];
    while (m_out && poll(&ready, 1, static_cast<int>(kWaitLimit * 1000)) > 0 && std::fgets(line, sizeof line, m_out)) {
      lines.emplace_back(line);
      if (lines.back().rfind("error", 0) == 0) std::printf("  (preparing the game's board: %s)\n", line);
      if (lines.back().rfind("done", 0) == 0) return true;
    }
    std::printf("  (preparing the game's board: no end within %.0f s)\n", kWaitLimit);
    return false;
  }

  pid_t pid = -1;
  std::vector<std::string> lines;

 private:
  FILE* m_out = nullptr;
};

// The game a player runs: the build's program, started in its data folder as the play script starts it, on a
// home of the bench's. Its window is found by its class.
class GAME_PROCESS {
 public:
  GAME_PROCESS(const char* data, const fs::path& home) {
    start = Mono();
    // A machine without a sound device would start it silent: SDL's dummy driver gives it the sound a player's
    // machine has.
    pid = peer_bench::Launch({g_program}, home, {{"SDL_AUDIODRIVER", "dummy"}}, nullptr, data);
  }
  ~GAME_PROCESS() { peer_bench::End(pid); }
  GAME_PROCESS(const GAME_PROCESS&) = delete;
  GAME_PROCESS& operator=(const GAME_PROCESS&) = delete;

  // The launch to the view it comes to rest in, seen on the screen (see peer_bench::WatchToRest).
  peer_bench::SCREEN_TIMES WatchToRest(Display* display) {
    return peer_bench::WatchToRest(
        display, start, kWaitLimit, [display] { return peer_bench::MainWindowOf(display, kGameClass).window != 0; },
        [this] { return peer_bench::Running(pid); });
  }

  static std::string g_program;
  pid_t pid = -1;
  double start = 0;
};
std::string GAME_PROCESS::g_program;

// The game's view on its home, told by its files: the list of players opens while no player is on record.
std::string ViewOnHome(const fs::path& home) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home, ec); it != fs::recursive_directory_iterator(); ++it)
    if (it->path().filename() == "LC.pzl") return "menu";
  return "players";
}

// The first start on an empty home: the launch to its first usable view on the screen, and the rest there.
void MeasureGameFirst(Display* display, const char* data, const fs::path& home, FIGURES& f, peer_bench::RECT& window) {
  f.firstView = ViewOnHome(home);
  GAME_PROCESS game(data, home);
  const peer_bench::SCREEN_TIMES t = game.WatchToRest(display);
  f.launch[0] = t.first;
  window = peer_bench::MainWindowOf(display, kGameClass);
  if (t.settled < 0) {
    std::printf("  (this game did not come to a still view)\n");
    return;
  }
  Shot(display, "game_first_view");
  f.idleFirst = peer_bench::RestOver(game.pid, game.start + t.settled + kSettleSeconds, kMeasureSeconds);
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
void MeasureSecondStarts(Display* display, const char* data, const fs::path& gameHome, PEER* peer, FIGURES& ours,
                         FIGURES& theirs) {
  std::vector<double> ourRuns, theirRuns;
  std::string views;
  for (int run = 0; run < kStartRuns; ++run) {
    {
      views += " " + ViewOnHome(gameHome);
      GAME_PROCESS game(data, gameHome);
      const double first = game.WatchToRest(display).first;
      if (first >= 0) ourRuns.push_back(first);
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

// What the preparing child said: the clicks that open the save, where its group is grabbed once resumed and how
// large its cells show, and the pieces of the board.
struct GAME_BOARD_PLAN {
  std::vector<std::pair<int, int>> clicks;
  std::vector<std::string> packs;  // the packs a save may name
  int groupPieces = 0, x = 0, y = 0, w = 0, h = 0;
  size_t pieces = 0;
  bool ready = false;
};

// The largest board of the book's first picture that the game resumes: from the most pieces a player can choose
// along its short side (15) down, until the game takes its save.
GAME_BOARD_PLAN PrepareGameBoard(const std::string& self, const char* data, const fs::path& home) {
  for (int shortSide = 15; shortSide >= 3; --shortSide) {
    GAME_BOARD_PLAN plan;
    PREPARE_CHILD child(self, data, home, shortSide);
    bool done = child.ReadAll(), failed = false;
    std::string refused;
    for (const std::string& line : child.lines) {
      int x = 0, y = 0;
      if (std::sscanf(line.c_str(), "click %d %d", &x, &y) == 2) plan.clicks.emplace_back(x, y);
      if (line.rfind("pack ", 0) == 0) plan.packs.push_back(line.substr(5, line.find_last_not_of('\n') - 4));
      std::sscanf(line.c_str(), "pieces %zu", &plan.pieces);
      std::sscanf(line.c_str(), "group %d %d %d %d %d", &plan.groupPieces, &plan.x, &plan.y, &plan.w, &plan.h);
      failed |= line.rfind("error", 0) == 0;
      if (line.rfind("refused ", 0) == 0) refused = line.substr(8, line.find_last_not_of('\n') - 7);
    }
    if (!refused.empty()) {
      std::printf("  (this game does not resume a board of %zu pieces, %d along the short side: %s)\n", plan.pieces,
                  shortSide, refused.c_str());
      continue;
    }
    plan.ready = done && !failed && plan.groupPieces > 0;
    return plan;
  }
  return {};
}

// The game's newest save in its home (a player's "1.pzl", "2.pzl", ...); empty when there is none.
fs::path SaveIn(const fs::path& home) {
  fs::path newest;
  fs::file_time_type newestTime{};
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home, ec); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->path().extension() != ".pzl" || !std::isdigit(static_cast<unsigned char>(name[0]))) continue;
    const fs::file_time_type time = fs::last_write_time(it->path(), ec);
    if (newest.empty() || time > newestTime) {
      newest = it->path();
      newestTime = time;
    }
  }
  return newest;
}

// A save of the game read by the game's own reader; false when it is missing or refused.
bool ReadSave(const fs::path& path, const GAME_BOARD_PLAN& plan, GAME::PZL_FILE& out) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  if (!text.empty() && GAME::ParsePzl(text.data(), text.size(), plan.packs, false, out, why)) return true;
  std::printf("  (this game's save %s is not read: %s)\n", path.c_str(), text.empty() ? "missing" : why.c_str());
  return false;
}

// Waits until the screen has stood still for 2 s (at most `limit` seconds).
void WaitStill(Display* display, double limit) {
  const double start = Mono();
  uint64_t last = peer_bench::ScreenHash(display);
  for (double since = start; Mono() - since < 2.0 && Mono() - start < limit;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const uint64_t hash = peer_bench::ScreenHash(display);
    if (hash != last) {
      last = hash;
      since = Mono();
    }
  }
}

// A player's click at (x, y) of the screen.
void Click(Display* display, int x, int y) {
  peer_bench::MoveMouse(display, x, y);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  peer_bench::LeftButton(display, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  peer_bench::LeftButton(display, false);
}

// The pieces of `before` that lie elsewhere in `after`, and the most pieces of one group in `before`.
std::pair<int, int> MovedAndLargestGroup(const GAME::PZL_FILE& before, const GAME::PZL_FILE& after) {
  int moved = 0, largest = 0;
  std::map<int, int> groups;
  for (size_t i = 0; i < before.pieces.size(); ++i) {
    const GAME::PZL_PIECE& b = before.pieces[i];
    if (b.nstr != 0) largest = std::max(largest, ++groups[b.nstr]);
    if (i < after.pieces.size())
      moved += std::fabs(after.pieces[i].posx - b.posx) > 0.5 || std::fabs(after.pieces[i].posy - b.posy) > 0.5;
  }
  return {moved, largest};
}

// Everything on the boards: this game's board readied by the preparing child and opened in the game by a
// player's clicks, its rest; then the peer's board, its rest, and its view zoomed until its group shows about as
// large as this game's; then the drags of both in turn; then the memory of both.
void MeasureBoards(Display* display, const GAME_BOARD_PLAN& plan, const char* data, const fs::path& gameHome,
                   PEER* peer, const fs::path& peerHome, FIGURES& ours, FIGURES& theirs) {
  const fs::path save = SaveIn(gameHome);
  GAME::PZL_FILE prepared;
  if (!plan.ready || save.empty() || !ReadSave(save, plan, prepared)) {
    std::printf("  (this game's board was not prepared: no figures on the board)\n");
    return;
  }
  ours.pieces = prepared.pieces.size();
  // The player's way to the board: the game comes to its menu, the saved page's button, the save, Enter.
  GAME_PROCESS game(data, gameHome);
  if (game.WatchToRest(display).settled < 0) {
    std::printf("  (this game did not come to a still menu)\n");
    return;
  }
  const peer_bench::RECT gameWindow = peer_bench::MainWindowOf(display, kGameClass);
  for (const auto& [x, y] : plan.clicks) {
    Click(display, gameWindow.x + x, gameWindow.y + y);
    WaitStill(display, kWaitLimit);
  }
  peer_bench::TapKey(display, XK_Return);
  const double opened = Mono();
  ours.idleBoard = peer_bench::RestOver(game.pid, opened + kSettleSeconds, kMeasureSeconds);
  Shot(display, "game_board");  // as it rested
  ours.memory = peer_bench::MemoryOf(game.pid);
  ours.groupPieces = MovedAndLargestGroup(prepared, prepared).second;
  ours.groupW = plan.w;
  ours.groupH = plan.h;
  std::printf(
      "  (this game's board: %zu pieces; its group of %d joined pieces, its cells %d x %d pixels on the screen)\n",
      ours.pieces, ours.groupPieces, plan.w, plan.h);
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

  // The drags, this game's and the peer's runs in turn. Each program's last run leaves its group 20 pixels to
  // the right, so that its saved board tells whether the whole group was held.
  ourDrags.pid = game.pid;
  ourDrags.window = gameWindow.window;
  ourDrags.x = gameWindow.x + plan.x;
  ourDrags.y = gameWindow.y + plan.y;
  const bool peerDrags = drags && peerPid > 0 && theirs.groupW > 0;
  theirDrags.pid = peerPid;
  theirDrags.window = peerWindow.window;
  if (drags) ourDrags.Begin(ours);
  if (peerDrags) theirDrags.Begin(theirs);
  for (int run = 0; drags && run < kDragRuns; ++run) {
    const int endDx = run + 1 == kDragRuns ? 20 : 0;
    ourDrags.Run(display, endDx);
    if (peerDrags) theirDrags.Run(display, endDx);
  }
  if (drags) ourDrags.Finish(ours);
  if (peerDrags) theirDrags.Finish(theirs);
  if (drags) ShotWhileDragging(display, ourDrags.window, ourDrags.x, ourDrags.y, "game_drag");
  if (peerDrags) ShotWhileDragging(display, theirDrags.window, theirDrags.x, theirDrags.y, "peer_drag");
  ours.dragPeak = peer_bench::MemoryOf(game.pid).peak;
  // Ended as a log-out ends it: the game saves the board.
  peer_bench::End(game.pid);
  game.pid = -1;
  GAME::PZL_FILE after;
  const int moved = ReadSave(SaveIn(gameHome), plan, after) ? MovedAndLargestGroup(prepared, after).first : -1;
  std::printf("  (this game's drag runs:");
  for (size_t i = 0; i < ourDrags.cpu.size(); ++i)
    std::printf(" %.1f %% %.0f/s", ourDrags.cpu[i], i < ourDrags.frames.size() ? ourDrags.frames[i] : -1.0);
  std::printf("; its saved board lists %zu pieces, %d of them moved by the drags)\n", after.pieces.size(), moved);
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
  Row("private memory with the board, at rest (Private_Dirty of smaps_rollup)", ours.memory.privateDirty,
      theirs.memory.privateDirty, "MiB", p);
  Row("resident memory just before the drags (VmRSS)", ours.beforeDrags, theirs.beforeDrags, "MiB", p);
  Row("resident memory during the drags, most seen (VmRSS)", ours.duringDrags, theirs.duringDrags, "MiB", p);
  Row("  grown by over the drags", ours.duringDrags - ours.beforeDrags, theirs.duringDrags - theirs.beforeDrags, "MiB",
      p);
  Row("peak resident memory after the drags (VmHWM)", ours.dragPeak, theirs.dragPeak, "MiB", p);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 && std::strcmp(argv[1], "--prepare") == 0) return Prepare(argv[2], std::atoi(argv[3]));
  Display* display = peer_bench::OpenDisplay();
  if (!display) {
    std::printf("peer bench: no display, not measured\n");
    return 0;
  }
  if (const char* shots = std::getenv("BENCH_PEER_SHOTS")) g_shots = shots;
  const char* data = argc > 1 ? argv[1] : JIGSAW_TEST_DATA_DIR;
  GAME_PROCESS::g_program = argc > 2 ? argv[2] : JIGSAW_GAME_PROGRAM;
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
  MeasureGameFirst(display, data, gameHome, ours, gameWindow);
  std::unique_ptr<PEER> peer;
  if (!peerExe.empty()) {
    peer = std::make_unique<PEER>(peerExe, peerHome, peerData, gameWindow);
    theirs.launch[0] = PeerStart(display, *peer, &theirs.idleFirst);
  }
  MeasureSecondStarts(display, data, gameHome, peer.get(), ours, theirs);
  // The peer's board is cut into as many pieces as this game's.
  const GAME_BOARD_PLAN plan = PrepareGameBoard(self, data, gameHome);
  if (peer) {
    if (!peer_bench::AddBoardToCollection(peerHome, peerData, plan.pieces > 0 ? plan.pieces : kBoardPieces) ||
        !PeerStoresTheBoard(*peer, peerHome)) {
      std::printf("  (the peer did not store a board: its figures on the board are missing)\n");
      peer.reset();
    }
  }
  MeasureBoards(display, plan, data, gameHome, peer.get(), peerHome, ours, theirs);
  PrintFigures(ours, theirs, !peerExe.empty());
  for (const fs::path& home : {gameHome, peerHome, peerData}) fs::remove_all(home);
  XCloseDisplay(display);
  return 0;
}
