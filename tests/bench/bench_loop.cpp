// What the main loop costs while the player does nothing: the whole game on its generated data, started
// like the real program, measured for the processor time of the whole process (the renderer's threads
// included) per second of wall time, idle in the menu and on a board of 345 landed pieces (the last
// input there: a piece dragged and put down), from 3 s and from 6 s after the last input event; the menu's name
// dialog open with its blinking caret for 10 s after the click that opened it; the loop's passes and drawn frames
// per second meanwhile; the time from launch to the first drawn menu frame; and at the end the passes per
// second of the bare loop with an empty scene, animating and at rest. A resting game is measured from a thread
// of its own that asks the loop for nothing until it has measured, so the figures are those of the game left
// alone. Goals: below 40 % of one core idle, the launch below 1 s, no spinning.
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "engine/jbuttonmap4.h"
#include "engine/jfilesys.h"
#include "engine/st_game.h"
#include "platform/clock.h"
#include "shell/frame.h"
#include "shell/frames_list.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "shell/profile.h"
#include "shell/profile_manager.h"
#include "shell/puzzle.h"
#include "tests/gl_test_window.h"
#include "tests/shell_game_driver.h"

namespace {

double WallSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// The processor time of the whole process so far, the renderer's threads included.
double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// Counts over one stretch of wall time.
struct WINDOW {
  double wall = 0, cpu = 0;
  long passes = 0, frames = 0;
};

struct BENCH {
  double launch = 0;      // wall time of main's start
  double firstMenu = -1;  // seconds from launch to the first drawn menu frame
  std::atomic<long> passes{0}, frames{0};
  int phase = 0;
  double phaseStart = 0;  // wall time of the phase's last input event
  int pieces = 0;
  int dragX = 0, dragY = 0, dragSteps = 0;  // window pixels of the press; passes the drag has moved
};
BENCH s_bench;

// The counters now, read on the loop's own thread (the bare loop's, outside its run).
WINDOW Now() {
  WINDOW w;
  w.wall = WallSeconds();
  w.cpu = ProcessCpuSeconds();
  w.passes = s_bench.passes;
  w.frames = s_bench.frames;
  return w;
}

void Report(const char* what, const WINDOW& from, const WINDOW& to) {
  const double wall = to.wall - from.wall;
  std::printf("%-56s cpu %5.2f %% of one core, %6.1f passes/s, %5.1f frames/s\n", what,
              100.0 * (to.cpu - from.cpu) / wall, (to.passes - from.passes) / wall, (to.frames - from.frames) / wall);
}

// Measures a resting game from a thread of its own, so that the loop runs as it would without the bench: no
// pass or frame is asked for while it measures, and the watcher's own processor time is left out. At each
// mark (seconds after the phase's last input) it takes the counters; once the last is taken it reports each
// span. The script's pass after the last mark, asked for from the loop's thread (the only one that may ask),
// then finds it done; a watcher running late gets the pass asked for again a little later.
class WATCHER {
 public:
  struct SPAN {
    int from, to;
    std::string what;
  };

  // True once the spans are reported; the first call starts the watch.
  bool Watched(const std::vector<double>& marks, const std::vector<SPAN>& spans) {
    if (!m_thread.joinable()) {
      m_done = false;
      m_thread = std::thread([this, marks, spans] { Run(marks, spans); });
    }
    if (!m_done) {
      const double left = s_bench.phaseStart + marks.back() - WallSeconds();
      GetGame()->RequestFrameIn(left > 0 ? static_cast<uint32_t>(left * 1000.0) + kAfterLastMarkMs : kAfterLastMarkMs);
      return false;
    }
    m_thread.join();
    return true;
  }

 private:
  void Run(const std::vector<double>& marks, const std::vector<SPAN>& spans) {
    std::vector<WINDOW> at;
    for (double mark : marks) {
      const double wait = s_bench.phaseStart + mark - WallSeconds();
      if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
      WINDOW w;
      w.wall = WallSeconds();
      w.cpu = ProcessCpuSeconds() - ThreadCpuSeconds();
      w.passes = s_bench.passes;
      w.frames = s_bench.frames;
      at.push_back(w);
    }
    for (const SPAN& span : spans) Report(span.what.c_str(), at[span.from], at[span.to]);
    std::fflush(stdout);
    m_done = true;
  }

  static constexpr uint32_t kAfterLastMarkMs = 50;

  std::thread m_thread;
  std::atomic<bool> m_done{false};
};
WATCHER s_watcher;

using game_driver::PushButton;
using game_driver::PushMouse;

// The idle measurement of one scene: the last input event, then two windows of 3 s each, starting 3 s and
// 6 s after it. Returns true once both are reported.
bool MeasureIdle(const std::string& scene) {
  return s_watcher.Watched({3.0, 6.0, 9.0}, {{0, 1, scene + ", 3-6 s after the last input"},
                                             {1, 2, scene + ", 6-9 s after the last input"}});
}

// The name dialog measured over the 10 s after the click that opened it, its caret blinking all along; the
// loop rests from 2 s after the click on.
bool MeasureNameBox() {
  return s_watcher.Watched({0.0, 3.0, 10.0}, {{0, 2, "name dialog with its caret, 0-10 s after the click"},
                                              {1, 2, "name dialog with its caret, 3-10 s after the click"}});
}

// A click at a button of the profile screen, in game pixels.
void Click(const JST::STO& button) {
  int x = 0, y = 0;
  game_driver::ToWindow(button.pos.x, button.pos.y, x, y);
  PushMouse(x, y);
  PushButton(true, x, y);
  PushButton(false, x, y);
}

void StartIdlePhase(int next) {
  PushMouse(400, 300);
  s_bench.phaseStart = WallSeconds();
  s_bench.phase = next;
}

// Presses on a piece of the landed board; false when no point of it can be hit.
bool PressOnAPiece(GAME::PUZZLE_PIECES_SYSTEM& field) {
  int gx = 0, gy = 0;
  if (!game_driver::GrabPoint(field, field.Pieces().grid[field.Pieces().grid.size() / 2], gx, gy)) return false;
  game_driver::ToWindow(static_cast<float>(gx), static_cast<float>(gy), s_bench.dragX, s_bench.dragY);
  PushMouse(s_bench.dragX, s_bench.dragY);
  PushButton(true, s_bench.dragX, s_bench.dragY);
  s_bench.dragSteps = 0;
  return true;
}

// Moves the held piece 10 pixels a pass for 10 passes, then puts it down; true once it is down.
bool DragOn() {
  const int step = ++s_bench.dragSteps;
  const int x = s_bench.dragX + 10 * step, y = s_bench.dragY + 5 * step;
  PushMouse(x, y);
  if (step < 10) return false;
  PushButton(false, x, y);
  return true;
}

// One step of the script after each update pass.
void Script() {
  GAME::PUZZLE* puzzle = g_puzzle.load();
  if (!puzzle) return;
  switch (s_bench.phase) {
    case 0:  // the menu, once drawn
      if (s_bench.firstMenu >= 0 && !puzzle->settingsSlot) StartIdlePhase(1);
      return;
    case 1:
      if (!MeasureIdle("menu")) return;
      puzzle->GetProfile()->OpenManager();
      s_bench.phase = 10;
      return;
    case 10:  // the profile screen is drawn: its add button opens the name dialog
      if (!puzzle->GetProfile()->GetManager()) return;
      Click(puzzle->GetProfile()->GetManager()->AddButton());
      s_bench.phase = 11;
      return;
    case 11:
      if (!puzzle->GetProfile()->GetManager()->IsDialogOpen()) return;
      s_bench.phaseStart = WallSeconds();
      s_bench.phase = 12;
      return;
    case 12:
      if (!MeasureNameBox()) return;
      game_driver::PushKey(true, SDLK_ESCAPE);
      game_driver::PushKey(false, SDLK_ESCAPE);
      s_bench.phase = 13;
      return;
    case 13:  // back to the list, and from there to the menu
      if (puzzle->GetProfile()->GetManager()->IsDialogOpen()) return;
      Click(puzzle->GetProfile()->GetManager()->BackButton());
      s_bench.phase = 14;
      return;
    case 14:
      if (puzzle->GetProfile()->GetManager()) return;
      {
        // 15 on the short side of the first picture, cut at its book grid's aspect (6 x 4): 23 x 15 = 345 pieces.
        FRAME* first = puzzle->GetBook()[0]->At(0);
        first->shortSide = 15;
        puzzle->GetBook()[0]->selected = 0;
        puzzle->StartPuzzle();
        puzzle->helpScreen.reset();  // a new player's first puzzle opens the help, which holds the cut back
      }
      s_bench.phase = 2;
      return;
    case 2: {  // the pieces have landed
      GAME::PUZZLE_PIECES_SYSTEM* field = puzzle->GetPlayField();
      if (!field || !game_driver::PiecesAtRest(*field)) return;
      s_bench.pieces = static_cast<int>(field->Pieces().grid.size());
      if (PressOnAPiece(*field)) {
        s_bench.phase = 3;
      } else {
        StartIdlePhase(4);  // measured after a mouse move only
      }
      return;
    }
    case 3:
      if (!DragOn()) return;
      s_bench.phaseStart = WallSeconds();
      s_bench.phase = 4;
      return;
    case 4:
      if (!MeasureIdle(std::to_string(s_bench.pieces) +
                       (s_bench.dragSteps > 0 ? "-piece board after a drop" : "-piece board")))
        return;
      GetGame()->Quit();
      s_bench.phase = 5;
      return;
    default:
      return;
  }
}

void UpdateAndMeasure() {
  ++s_bench.passes;
  OnUpdate();
  Script();
  // Outside the idle measurements the script must not wait for a resting loop to wake.
  if (s_bench.phase != 1 && s_bench.phase != 4 && s_bench.phase != 12) GetGame()->RequestFrameIn(10);
  if (WallSeconds() - s_bench.launch > 120) GetGame()->Quit();
}

void PostDrawAndMeasure() {
  ++s_bench.frames;
  OnPostDraw();
  GAME::PUZZLE* puzzle = g_puzzle.load();
  if (s_bench.firstMenu < 0 && puzzle && puzzle->GetState() == GAME::PUZZLE::STATE_MENU)
    s_bench.firstMenu = WallSeconds() - s_bench.launch;
}

// The bare loop: an empty scene, nothing in the update, for 2 s.
double s_bareStart = 0;
void BareUpdate() {
  ++s_bench.passes;
  if (WallSeconds() - s_bareStart > 2.0) GetGame()->Quit();
}
void BareDraw() { ++s_bench.frames; }
bool NothingAnimates() { return false; }

}  // namespace

int main(int argc, char** argv) {
  s_bench.launch = WallSeconds();
  if (!gl_test::OpenVideo()) {
    std::printf("loop bench: no display, not measured\n");
    return 0;
  }
  // A new folder, never one that was there before: the bench removes it at its end.
  std::string madeHome = (std::filesystem::temp_directory_path() / "bench_loop_XXXXXX").string();
  if (!mkdtemp(madeHome.data())) {
    std::perror("loop bench: cannot make a home");
    return 1;
  }
  const std::filesystem::path home = madeHome;
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  setenv("JIGSAW_NO_DIALOGS", "1", 1);
  const char* data = argc > 1 ? argv[1] : JIGSAW_TEST_DATA_DIR;  // another build's data folder may be named
  if (chdir(data) != 0) {
    std::printf("loop bench: no generated data in %s\n", data);
    return 0;
  }
  JIN::ST_GAME* game = GetGame();
  g_game = game;
  g_render = game->GetRender();
  g_input = game->GetInput();
  g_fileSys.g_packPassword = BuiltInPackPassword();
  g_packMode = 1;
  LoadEditions();
  LoadResources();
  game->SetInitCallback(OnInit);
  game->SetUpdateCallback(UpdateAndMeasure);
  game->SetDrawCallback(OnDraw);
  game->SetPostDrawCallback(PostDrawAndMeasure);
  game->SetDeactivateCallback(OnDeactivate);
  game->SetActivateCallback(OnActivate);
  game->SetDeviceLostCallback(OnDeviceLost);
  game->SetAnimatingQuery(IsGameAnimating);
  game->SetClearColor(0xFF000000);
  if (game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product) != 0) {
    std::printf("loop bench: the game did not start\n");
    return 0;
  }
  // A player on record, so that the first start's profile screen does not stand in front of the menu.
  if (*game->GetGameDir()) {
    const std::filesystem::path root = game->GetGameDir();
    std::filesystem::create_directories(root / "Player");
    std::FILE* last = std::fopen((root / "LC.pzl").c_str(), "wb");
    if (last) {
      std::fputs("Player", last);
      std::fclose(last);
    }
  }
  std::printf("loop bench at %dx%d (%s, %s)\n", game->GetWidth(), game->GetHeight(),
              game->IsFullScreenMode() ? "full screen" : "window",
              platform::VerticalSyncActive() ? "vertical sync" : "no vertical sync: timed waits only");
  game->Run();
  StopLoader();
  std::printf("%-56s %.3f s\n", "launch to the first menu frame", s_bench.firstMenu);

  // The bare loop, once always animating (the frame rate) and once at rest (the idle rate).
  game->SetUpdateCallback(BareUpdate);
  game->SetDrawCallback(BareDraw);
  game->SetPostDrawCallback(nullptr);
  for (JIN::ST_GAME::QUERY query : {JIN::ST_GAME::QUERY(nullptr), JIN::ST_GAME::QUERY(NothingAnimates)}) {
    game->SetAnimatingQuery(query);
    s_bareStart = WallSeconds();
    const WINDOW bare = Now();
    // A resting loop runs no update that could end it: the end comes from another thread.
    std::thread stop([game] {
      std::this_thread::sleep_for(std::chrono::milliseconds(2100));
      game->Quit();
    });
    game->Run();
    stop.join();
    Report(query ? "bare loop, empty scene at rest, 2 s" : "bare loop, empty scene animating, 2 s", bare, Now());
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return 0;
}
