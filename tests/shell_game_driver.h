#pragma once
// Driving the whole game by input events pushed into the window's queue (they reach the game in the next pass):
// mouse moves and buttons, keys, game pixels to window pixels through the letterbox, the back buffer as pixels
// or a screenshot, where to grab a piece so that it is the one picked up, and the game's hooks with a test's
// own update and post-draw steps. Shared by the end-to-end tests.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "engine/buttonact.h"
#include "engine/jbuttonmap4.h"
#include "engine/jfilesys.h"
#include "engine/jrender.h"
#include "engine/st_game.h"
#include "platform/clock.h"
#include "shell/frames_list.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "shell/play_panel.h"
#include "shell/profile.h"
#include "shell/puzzle.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace game_driver {

// How long a script may take before it gives up and names the step it stood at: just under the test runner's
// 300 s, since a loaded machine under the sanitizers can take several times the usual minute.
constexpr uint32_t kScriptTimeLimitMs = 270000;

// A script that waits while the game rests (no input for 2 s, nothing animating) still gets a pass, and a
// frame, this often: a resting loop runs none of its own.
constexpr uint32_t kScriptPassMs = 100;
inline void KeepPassing() { GetGame()->RequestFrameIn(kScriptPassMs); }

inline void PushMouse(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Uint16>(x);
  e.motion.y = static_cast<Uint16>(y);
  SDL_PushEvent(&e);
}

inline void PushButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<Uint16>(x);
  e.button.y = static_cast<Uint16>(y);
  SDL_PushEvent(&e);
}

inline void PushKey(bool down, SDLKey key, Uint16 unicode = 0) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.unicode = unicode;
  SDL_PushEvent(&e);
}

// Game pixels to window pixels (the letterbox).
inline void ToWindow(float gx, float gy, int& wx, int& wy) {
  JRENDER* r = GetGame()->GetRender();
  wx = static_cast<int>(gx * r->GetViewportScaleX()) + r->GetViewportOffsetX();
  wy = static_cast<int>(gy * r->GetViewportScaleY()) + r->GetViewportOffsetY();
}

// The back buffer as RGB bytes, w × h; empty when it cannot be read.
inline std::vector<unsigned char> BackBufferRgb(int& w, int& h) {
  JRENDER* r = GetGame()->GetRender();
  w = r->GetBackBufferWidth();
  h = r->GetBackBufferHeight();
  std::vector<uint32_t> argb = r->ReadPixels(0, 0, w, h);
  if (argb.size() != static_cast<size_t>(w) * h) return {};
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < argb.size(); ++i) {
    rgb[i * 3] = (argb[i] >> 16) & 0xFF;
    rgb[i * 3 + 1] = (argb[i] >> 8) & 0xFF;
    rgb[i * 3 + 2] = argb[i] & 0xFF;
  }
  return rgb;
}

inline void SaveShot(const std::string& path) {
  int w = 0, h = 0;
  const std::vector<unsigned char> rgb = BackBufferRgb(w, h);
  if (!rgb.empty()) stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3);
}

// The pieces have landed: none flies, turns or is pushed back onto the table any more.
inline bool PiecesAtRest(const GAME::PUZZLE_PIECES_SYSTEM& field) {
  if (field.Play().state != GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY || field.Pieces().grid.empty()) return false;
  if (field.IsPushingBack()) return false;  // a piece dropped over the edge or the tool bar still slides back
  for (const PUZZLE_PIECE* p : field.Pieces().grid)
    if (p->velocityX != 0 || p->velocityY != 0 || p->IsTurning()) return false;
  return true;
}

// A point of the table that hits this piece first, away from the pocket's corner unless told otherwise; false
// when there is none.
inline bool GrabPoint(GAME::PUZZLE_PIECES_SYSTEM& field, const PUZZLE_PIECE* piece, int& x, int& y,
                      bool clearOfPocket = true) {
  const int cx = piece->GetX(), cy = piece->GetY();
  for (int dy = -piece->cellH; dy <= piece->cellH; dy += 3)
    for (int dx = -piece->cellW; dx <= piece->cellW; dx += 3) {
      if (clearOfPocket && cx + dx < 100 && cy + dy < 100) continue;
      const int hit = field.PieceAtPoint(cx + dx, cy + dy);
      if (hit > 0 && field.Pieces().order[hit - 1] == piece) {
        x = cx + dx;
        y = cy + dy;
        return true;
      }
    }
  return false;
}

// A player of named steps, run one after another from the test's update step: each step runs after an update
// pass until it says it is done, and may ask for passes of waiting before the next one; 2 passes by default, as
// pushed input reaches the game in the next pass. The first failure quits the game and is kept in the log.
struct STEP_PLAYER {
  std::vector<std::pair<std::string, std::function<bool()>>> steps;
  size_t step = 0;
  int wait = 0;
  uint32_t start = 0;
  std::vector<std::string> log;
  std::string shot;  // a screenshot's path, written after the next frame is drawn
  bool failed = false;

  void Add(const std::string& name, std::function<bool()> run) { steps.emplace_back(name, std::move(run)); }
  // Always false, so that a step can return it.
  bool Fail(const std::string& why) {
    if (!failed) log.push_back("failed at \"" + (step < steps.size() ? steps[step].first : "") + "\": " + why);
    failed = true;
    GetGame()->Quit();
    return false;
  }
  void Run() {
    if (start == 0) start = platform::Milliseconds();
    if (failed || step >= steps.size()) return;
    KeepPassing();
    if (platform::Milliseconds() - start > kScriptTimeLimitMs) return void(Fail("timed out"));
    if (wait > 0) {
      --wait;
      return;
    }
    if (!steps[step].second()) return;
    log.push_back(steps[step].first);
    ++step;
    if (wait == 0) wait = 2;
  }
  bool Done() const { return !failed && step == steps.size(); }
  std::string Log() const {
    std::string text;
    for (const std::string& line : log) text += line + "; ";
    return text;
  }
  // After a pass is drawn: the screenshot asked for, if any.
  void Shoot() {
    if (shot.empty()) return;
    SaveShot(shot);
    shot.clear();
  }
};

// A player of named steps over the puzzle, for scripts that tap through its screens: a step runs every third
// update pass (a tap reaches the game over the next two passes, so a step looks again only once its input has
// been read) until it says it is done. The first failure quits the game and is kept with its step's name.
struct PUZZLE_STEP_PLAYER {
  using STEP = std::function<bool(GAME::PUZZLE&)>;
  std::vector<std::pair<std::string, STEP>> steps;
  size_t next = 0;
  int rest = 0;
  uint32_t start = 0;
  uint32_t timeLimitMs;
  std::string failure, shot;  // shot: a screenshot's name, written after the next frame is drawn
  std::vector<std::string> done;

  explicit PUZZLE_STEP_PLAYER(uint32_t limitMs = kScriptTimeLimitMs) : timeLimitMs(limitMs) {}
  void Add(const std::string& name, STEP step) { steps.emplace_back(name, std::move(step)); }
  // Always false, so that a step can return it.
  bool Fail(const std::string& why) {
    if (failure.empty()) failure = steps[next].first + ": " + why;
    GetGame()->Quit();
    return false;
  }
  void Run() {
    if (start == 0) start = platform::Milliseconds();
    if (platform::Milliseconds() - start > timeLimitMs) return void(Fail("timed out"));
    if (next < steps.size()) KeepPassing();
    if (rest > 0 && --rest > 0) return;
    GAME::PUZZLE* puzzle = g_puzzle.load();
    if (!puzzle || next >= steps.size()) return;
    rest = 3;
    if (steps[next].second(*puzzle)) {
      done.push_back(steps[next].first);
      ++next;
    }
  }
  // After a pass is drawn: the screenshot asked for, if any, into folder.
  void Shoot(const std::string& folder) {
    if (shot.empty()) return;
    SaveShot(folder + shot);
    shot.clear();
  }
};

// Ctrl+Q pressed: the game saves what is played and quits.
inline void PushCtrlQ() {
  PushKey(true, SDLK_LCTRL);
  PushKey(true, SDLK_q, 'q');
}

// The game's update step followed by the player's next step, and its post-draw step followed by the player's
// screenshot: the hooks of a test scripted by one STEP_PLAYER.
template <STEP_PLAYER& player>
void UpdateThenPlay() {
  OnUpdate();
  player.Run();
}
template <STEP_PLAYER& player>
void PostDrawThenShoot() {
  OnPostDraw();
  player.Shoot();
}

// The puzzle seen from a script's steps, in game pixels. Kept in their own namespace so that they stand beside
// a test's own helpers of the same names.
namespace in_game {
inline GAME::PUZZLE* Puzzle() { return g_puzzle.load(); }
inline GAME::PUZZLE_PIECES_SYSTEM* Field() { return Puzzle() ? Puzzle()->GetPlayField() : nullptr; }
inline PLAY_PANEL* Bar() { return Puzzle() ? dynamic_cast<PLAY_PANEL*>(Puzzle()->GetPlayPanel()) : nullptr; }
// Where a window's button (one frame of its strip, round its position) stands too near a tool button of the bar
// at rest (closer than the gap every window keeps); empty when it stands clear.
inline std::string NearTheBar(const char* name, const JBUTTONMAP4& b) {
  const auto box = [](const JBUTTONMAP4& s) {
    const int w = static_cast<int>(s.GetWidth(1) * s.scale.x), h = static_cast<int>(s.GetHeight(1) * s.scale.y);
    const int left = static_cast<int>(s.pos.x) - w / 2, top = static_cast<int>(s.pos.y) - h / 2;
    return JPAINT::BOX{left, top, left + w, top + h};
  };
  const auto text = [](const JPAINT::BOX& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
  };
  const JPAINT::BOX a = box(b);
  const int gap = GAME::kWindowClearance;
  for (int tool = GAME::TOOL_GHOST; tool <= GAME::TOOL_OPTIONS; ++tool) {
    const JPAINT::BOX t = box(*Bar()->Button(tool));
    if (a.right + gap > t.left && t.right + gap > a.left && a.bottom + gap > t.top && t.bottom + gap > a.top)
      return std::string(name) + " " + text(a) + " comes within " + std::to_string(gap) + " px of tool " +
             std::to_string(tool) + " " + text(t);
  }
  return "";
}
inline void MouseTo(float gx, float gy) {
  int wx = 0, wy = 0;
  ToWindow(gx, gy, wx, wy);
  PushMouse(wx, wy);
}
inline void Button(bool down, float gx, float gy, Uint8 which = SDL_BUTTON_LEFT) {
  int wx = 0, wy = 0;
  ToWindow(gx, gy, wx, wy);
  PushButton(down, wx, wy, which);
}
// No piece flies, turns, is lifted or is pushed back onto the table any more.
inline bool PiecesAtRest() {
  GAME::PUZZLE_PIECES_SYSTEM* f = Field();
  if (!f || f->Play().state != GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY || f->Pieces().grid.empty() || f->IsPushingBack())
    return false;
  for (const PUZZLE_PIECE* p : f->Pieces().grid)
    if (p->velocityX != 0 || p->velocityY != 0 || p->IsTurning() || p->lift != 0.0f) return false;
  return true;
}
}  // namespace in_game

// The first picture of page 4 (every picture there turns) started from the book with a click and Enter; the
// steps end when its pieces have landed. atMenu readies the puzzle once the menu shows (help pages are off).
inline void AddStartFromBook(STEP_PLAYER& player, std::function<void(GAME::PUZZLE&)> atMenu = {}) {
  using namespace in_game;
  player.Add("the menu", [atMenu] {
    GAME::PUZZLE* p = Puzzle();
    if (!p || p->GetState() != GAME::PUZZLE::STATE_MENU || p->settingsSlot) return false;
    if (atMenu) atMenu(*p);
    p->GetProfile()->GetSettings()->tutorial = 0;  // no help pages: the test plays
    p->SelectPage(4);
    return true;
  });
  player.Add("press the first picture", [] {
    const FRAME* f = Puzzle()->GetBook()[3]->At(0);
    MouseTo(f->pos.x, f->pos.y);
    Button(true, f->pos.x, f->pos.y);
    return true;
  });
  player.Add("release it", [] {
    const FRAME* f = Puzzle()->GetBook()[3]->At(0);
    Button(false, f->pos.x, f->pos.y);
    return true;
  });
  player.Add("Enter", [] {
    PushKey(true, SDLK_RETURN, '\r');
    return true;
  });
  player.Add("Enter released", [] {
    PushKey(false, SDLK_RETURN);
    return true;
  });
  player.Add("the pieces land", [&player] {
    if (Puzzle()->GetState() != GAME::PUZZLE::STATE_PLAY) return player.Fail("Enter started nothing");
    if (!Bar()) return player.Fail("the game has no tool bar");
    if (!Field()->Options().rotation) player.Fail("a page 4 picture without rotation");
    return PiecesAtRest();
  });
}

// The game in a 1024 x 768 window: the game folder with its game.xml exists before the start.
inline void UseSmallWindow() {
  const char* docs = g_fileSys.GetDocumentsDir();
  if (!docs) return;
  const std::string dir =
      std::string(docs) + "/" + GAME_CATALOGUE::settings.company + "/" + GAME_CATALOGUE::settings.product + "/";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "game.xml")
      << "<Config><Main resX=\"1024\" resY=\"768\" support1024=\"true\" FullScreen=\"false\" Log=\"false\"/></Config>";
}

// The game's own hooks, with the test's update and post-draw steps in place of the game's.
inline void HookGame(JIN::ST_GAME* game, void (*update)(), void (*postDraw)(), bool askAnimating) {
  game->SetInitCallback(OnInit);
  game->SetUpdateCallback(update);
  game->SetDrawCallback(OnDraw);
  game->SetPostDrawCallback(postDraw);
  game->SetDeactivateCallback(OnDeactivate);
  game->SetActivateCallback(OnActivate);
  game->SetDeviceLostCallback(OnDeviceLost);
  game->SetCloseCallback(OnClose);
  if (askAnimating) game->SetAnimatingQuery(IsGameAnimating);
  game->SetClearColor(0xFF000000);
}

}  // namespace game_driver
