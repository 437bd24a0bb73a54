#pragma once
// The random player: after every update pass of the real game it may start one action (a tap on or near a
// button or piece, a right click, a held press, a drag, the wheel, a key, a typed word, Ctrl+Q), whose events
// it pushes into the window's queue over the next passes. Its choices come from one seed, and lean on the
// screen in front of it: most presses land on that screen's buttons, and on the table a good share of drags put
// a piece beside its neighbour, so that small puzzles get finished and the win dialog shows.
#include <SDL.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <random>
#include <string>

#include "engine/jrender.h"
#include "engine/st_game.h"
#include "shell/globals.h"
#include "tests/monkey/monkey_screens.h"
#include "tests/shell_game_driver.h"

namespace monkey {

// What the game process shares with the watcher (in memory mapped before the fork).
struct SHARED {
  static constexpr int kRecent = 24;
  uint64_t endMs = 0;           // on the monotonic clock: the player stops and quits the game
  uint64_t fullDiskFromMs = 0;  // from then on every write of a file fails as on a full disk (0: never)
  bool saveOften = false;       // leave puzzles saving them, and start new ones, far more often
  std::atomic<uint32_t> frames{0};
  std::atomic<uint64_t> events{0};
  std::atomic<uint32_t> screens{0};  // bit per SCREEN ever reached
  std::atomic<uint32_t> wins{0};
  std::atomic<uint32_t> recentAt{0};
  char recent[kRecent][96] = {};
};

inline uint64_t NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000u + static_cast<uint64_t>(t.tv_nsec) / 1000000u;
}

// A full disk for this process: a file may not grow past one byte, and the write that would fails with EFBIG
// instead of ending the process.
inline void FillTheDisk() {
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{1, 1};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

class PLAYER {
 public:
  // A game started after the disk filled up starts on the full disk.
  PLAYER(uint32_t seed, SHARED* shared)
      : m_rng(seed), m_shared(shared), m_diskFull(shared->fullDiskFromMs && NowMs() >= shared->fullDiskFromMs) {
    if (m_diskFull) FillTheDisk();
  }

  // One pass of the player, after the game's update.
  void Pass() {
    GAME::PUZZLE* p = g_puzzle.load();
    const SCREEN screen = TopScreen(p);
    m_shared->screens.fetch_or(1u << screen);
    if (screen == SCREEN_WIN_DIALOG && m_lastScreen != SCREEN_WIN_DIALOG) m_shared->wins.fetch_add(1);
    m_lastScreen = screen;
    if (!m_diskFull && m_shared->fullDiskFromMs && NowMs() >= m_shared->fullDiskFromMs) {
      m_diskFull = true;
      Note("the disk is full");
      FillTheDisk();
      CtrlQ();  // the writes on quitting fail, and the next game starts on the full disk
    }
    if (NowMs() >= m_shared->endMs) {
      if (!m_quitting) Note("time is up: quit");
      m_quitting = true;
      GetGame()->Quit();
      return;
    }
    if (!m_plan.empty()) {
      std::function<void()> step = std::move(m_plan.front());
      m_plan.pop_front();
      step();
      return;
    }
    if (m_wait-- > 0) return;
    m_wait = Int(0, 2);
    if (screen == SCREEN_LOADING) return;
    Choose(p, screen);
  }

 private:
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < p; }

  void Note(const std::string& what) {
    const uint32_t at = m_shared->recentAt.fetch_add(1) % SHARED::kRecent;
    std::snprintf(m_shared->recent[at], sizeof m_shared->recent[at], "%s", what.c_str());
  }

  // ---- events, counted ----
  void Count(int n) { m_shared->events.fetch_add(static_cast<uint64_t>(n)); }
  void Window(float gx, float gy, int& wx, int& wy) {
    game_driver::ToWindow(gx, gy, wx, wy);
    JRENDER* r = GetGame()->GetRender();
    wx = std::clamp(wx, 0, std::max(0, r->GetBackBufferWidth() - 1));
    wy = std::clamp(wy, 0, std::max(0, r->GetBackBufferHeight() - 1));
  }
  void Move(float gx, float gy) {
    int x = 0, y = 0;
    Window(gx, gy, x, y);
    game_driver::PushMouse(x, y);
    Count(1);
  }
  void Button(bool down, float gx, float gy, Uint8 button) {
    int x = 0, y = 0;
    Window(gx, gy, x, y);
    game_driver::PushButton(down, x, y, button);
    Count(1);
  }
  void Key(bool down, SDLKey key, Uint16 unicode = 0) {
    game_driver::PushKey(down, key, unicode);
    Count(1);
  }
  void Stroke(SDLKey key, Uint16 unicode = 0) {
    Key(true, key, unicode);
    Key(false, key);
  }
  void Later(int passes, std::function<void()> step) {
    for (int i = 0; i < passes; ++i) m_plan.push_back([] {});
    m_plan.push_back(std::move(step));
  }

  // ---- actions ----
  void Choose(GAME::PUZZLE* p, SCREEN screen) {
    const bool table = screen == SCREEN_BOARD || screen == SCREEN_TOOL || screen == SCREEN_POCKET;
    const TARGETS targets = ScreenTargets(p, screen);
    if (m_shared->saveOften && SaveOften(p, screen, table)) return;
    const int roll = Int(0, 999);
    if (roll < 4) return CtrlQ();
    if (table && roll < 320) return SolveDrag(p);
    if (table && roll < 420) return PieceDrag(p);
    if (roll < 700 && !targets.List().empty()) return Press(Pick(targets));
    if (roll < 780) return Press(RandomPoint());
    if (roll < 820) return Drag(RandomPoint(), RandomPoint(), Chance(0.8) ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT);
    if (roll < 850) return Wheel();
    KeyAction(table);
  }

  // A target by weight; one that opens a screen not reached yet in this run weighs far more.
  // Out of the puzzle through both questions, saving it; into the next one with Enter. True when it acted.
  bool SaveOften(GAME::PUZZLE* p, SCREEN screen, bool table) {
    if (!Chance(0.6)) return false;
    if (table) return Note("Escape to leave"), Stroke(SDLK_ESCAPE, 27), true;
    JST::ST* open = screen == SCREEN_QUIT_QUESTION   ? p->quitQuestion.get()
                    : screen == SCREEN_SAVE_QUESTION ? p->saveQuestion.get()
                                                     : nullptr;
    if (auto* question = dynamic_cast<PUZZLE_QUEST*>(open)) {
      TARGET yes;
      yes.x = question->YesButton().pos.x;
      yes.y = question->YesButton().pos.y;
      return Press(yes), true;
    }
    if (screen == SCREEN_MENU && Chance(0.5)) return Note("Enter to play"), Stroke(SDLK_RETURN, '\r'), true;
    if (screen == SCREEN_MENU && !p->GetBook().empty() && p->GetBook()[0]->Size() > 0) {
      const FRAME* smallest = p->GetBook()[0]->At(SmallestFrame(*p->GetBook()[0]));
      TARGET at;
      at.x = smallest->pos.x;
      at.y = smallest->pos.y;
      return Note("choose the smallest picture"), Press(at), true;
    }
    return false;
  }

  TARGET Pick(const TARGETS& targets) {
    const uint32_t reached = m_shared->screens.load();
    auto weight = [reached](const TARGET& t) {
      return t.leadsTo >= 0 && !((reached >> t.leadsTo) & 1) ? t.weight * 8 : t.weight;
    };
    int total = 0;
    for (const TARGET& t : targets.List()) total += weight(t);
    int at = Int(0, total - 1);
    for (const TARGET& t : targets.List()) {
      if (at < weight(t)) return Near(t);
      at -= weight(t);
    }
    return targets.List().back();
  }
  // Most presses on the point itself, some near it: the edges of buttons and the gaps between them.
  TARGET Near(TARGET t) {
    if (Chance(0.3)) {
      t.x += static_cast<float>(Int(-30, 30));
      t.y += static_cast<float>(Int(-30, 30));
    }
    return t;
  }
  TARGET RandomPoint() {
    GAME::PUZZLE* p = g_puzzle.load();
    const int w = p && p->GetGameWidth() > 0 ? p->GetGameWidth() : 1024;
    const int h = p && p->GetGameHeight() > 0 ? p->GetGameHeight() : 768;
    return {static_cast<float>(Int(0, w - 1)), static_cast<float>(Int(0, h - 1)), 1};
  }

  // A tap, a right click, a press held for a while or a double click.
  void Press(TARGET t) {
    const Uint8 button = Chance(0.1) ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
    Move(t.x, t.y);
    const int kind = Int(0, 9);
    Note("press " + std::to_string(button) + " kind " + std::to_string(kind) + " at " + std::to_string(int(t.x)) + "," +
         std::to_string(int(t.y)));
    if (kind < 5) {  // a tap in one pump, as a touchpad sends it
      Button(true, t.x, t.y, button);
      Button(false, t.x, t.y, button);
    } else if (kind < 8) {  // pressed in one pass, released in a later one
      m_plan.push_back([=] { Button(true, t.x, t.y, button); });
      Later(Int(0, 25), [=] { Button(false, t.x, t.y, button); });
    } else {  // a double click
      for (int i = 0; i < 2; ++i) {
        Button(true, t.x, t.y, button);
        Button(false, t.x, t.y, button);
      }
    }
  }

  void Drag(TARGET from, TARGET to, Uint8 button) {
    Note("drag " + std::to_string(button) + " " + std::to_string(int(from.x)) + "," + std::to_string(int(from.y)) +
         " to " + std::to_string(int(to.x)) + "," + std::to_string(int(to.y)));
    Move(from.x, from.y);
    m_plan.push_back([=] { Button(true, from.x, from.y, button); });
    const int steps = Int(3, 16);
    for (int i = 1; i <= steps; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(steps);
      m_plan.push_back([=] { Move(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k); });
    }
    Later(Int(0, 3), [=] { Button(false, to.x, to.y, button); });
  }

  // A loose piece dragged somewhere on the table, or into the pocket's corner.
  void PieceDrag(GAME::PUZZLE* p) {
    GAME::PUZZLE_PIECES_SYSTEM* f = p->GetPlayField();
    if (!f || f->Pieces().grid.empty()) return Press(RandomPoint());
    const PUZZLE_PIECE* piece =
        f->Pieces().grid[static_cast<size_t>(Int(0, static_cast<int>(f->Pieces().grid.size()) - 1))];
    int gx = 0, gy = 0;
    if (!game_driver::GrabPoint(*f, piece, gx, gy, false)) return Press(RandomPoint());
    const TARGET to =
        Chance(0.3) ? TARGET{static_cast<float>(Int(5, 90)), static_cast<float>(Int(5, 90)), 1} : RandomPoint();
    Drag({static_cast<float>(gx), static_cast<float>(gy), 1}, to, SDL_BUTTON_LEFT);
  }

  // The first piece not yet joined to its left (or upper) neighbour is dragged beside it; a turned piece is
  // turned first.
  void SolveDrag(GAME::PUZZLE* p) {
    GAME::PUZZLE_PIECES_SYSTEM* f = p->GetPlayField();
    if (!f || f->Pieces().grid.empty() || f->Cols() <= 0 || !game_driver::PiecesAtRest(*f)) return;
    const int n = static_cast<int>(f->Pieces().grid.size());
    for (int k = 1; k < n; ++k) {
      PUZZLE_PIECE* piece = f->Pieces().grid[static_cast<size_t>(k)];
      const PUZZLE_PIECE* anchor = f->Pieces().grid[static_cast<size_t>(k % f->Cols() ? k - 1 : k - f->Cols())];
      if (piece->group != 0 && piece->group == anchor->group) continue;
      int gx = 0, gy = 0;
      if (!game_driver::GrabPoint(*f, piece, gx, gy)) continue;
      if (piece->quarterTurns) {
        Note("turn piece " + std::to_string(k));
        Move(static_cast<float>(gx), static_cast<float>(gy));
        Button(true, static_cast<float>(gx), static_cast<float>(gy), SDL_BUTTON_RIGHT);
        Button(false, static_cast<float>(gx), static_cast<float>(gy), SDL_BUTTON_RIGHT);
        return;
      }
      const int tx = anchor->GetX() + (piece->col - anchor->col) * piece->cellW;
      const int ty = anchor->GetY() + (piece->row - anchor->row) * piece->cellH;
      Drag({static_cast<float>(gx), static_cast<float>(gy), 1},
           {static_cast<float>(gx + tx - piece->GetX()), static_cast<float>(gy + ty - piece->GetY()), 1},
           SDL_BUTTON_LEFT);
      return;
    }
  }

  void Wheel() {
    const TARGET t = RandomPoint();
    const Uint8 button = Chance(0.5) ? SDL_BUTTON_WHEELUP : SDL_BUTTON_WHEELDOWN;
    Note("wheel");
    Move(t.x, t.y);
    for (int i = Int(1, 4); i > 0; --i) {
      Button(true, t.x, t.y, button);
      Button(false, t.x, t.y, button);
    }
  }

  void CtrlQ() {
    Note("Ctrl+Q");
    Key(true, SDLK_LCTRL);
    m_plan.push_back([this] { Key(true, SDLK_q, 17); });
    Later(Int(0, 3), [this] {
      Key(false, SDLK_q);
      Key(false, SDLK_LCTRL);
    });
  }

  void KeyAction(bool table) {
    const int roll = Int(0, 99);
    if (roll < (table ? 10 : 25)) return Note("Enter"), Stroke(SDLK_RETURN, '\r');
    if (roll < (table ? 18 : 40)) return Note("Escape"), Stroke(SDLK_ESCAPE, 27);
    if (roll < 70) return TypeWord();
    static const SDLKey kOthers[] = {SDLK_BACKSPACE, SDLK_DELETE,   SDLK_SPACE,    SDLK_TAB,    SDLK_LEFT,
                                     SDLK_RIGHT,     SDLK_UP,       SDLK_DOWN,     SDLK_HOME,   SDLK_END,
                                     SDLK_PAGEUP,    SDLK_PAGEDOWN, SDLK_F1,       SDLK_F5,     SDLK_F12,
                                     SDLK_KP_ENTER,  SDLK_KP_PLUS,  SDLK_KP_MINUS, SDLK_LSHIFT, SDLK_INSERT};
    const SDLKey key = kOthers[Int(0, static_cast<int>(std::size(kOthers)) - 1)];
    Note("key " + std::to_string(key));
    if (Chance(0.2)) {  // held over a few passes
      Key(true, key, key == SDLK_SPACE ? ' ' : 0);
      Later(Int(1, 20), [this, key] { Key(false, key); });
    } else {
      Stroke(key, key == SDLK_SPACE ? ' ' : key == SDLK_BACKSPACE ? 8 : 0);
    }
  }

  // A short word, one character a pass: letters, digits, some punctuation and now and then a letter beyond
  // ASCII; ends with Enter half the time.
  void TypeWord() {
    static const char16_t kChars[] =
        u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-_/\\:*?\"<>|'%\u00e9\u00fc\u0436\u4e2d";
    const int length = Int(1, 18);
    Note("type " + std::to_string(length) + " characters");
    for (int i = 0; i < length; ++i) {
      const char16_t c = kChars[Int(0, static_cast<int>(std::size(kChars)) - 2)];
      const SDLKey key = c >= 'a' && c <= 'z'   ? static_cast<SDLKey>(SDLK_a + (c - 'a'))
                         : c >= 'A' && c <= 'Z' ? static_cast<SDLKey>(SDLK_a + (c - 'A'))
                         : c >= '0' && c <= '9' ? static_cast<SDLKey>(SDLK_0 + (c - '0'))
                                                : SDLK_UNKNOWN;
      m_plan.push_back([=] { Stroke(key, static_cast<Uint16>(c)); });
    }
    if (Chance(0.5)) m_plan.push_back([this] { Stroke(SDLK_RETURN, '\r'); });
  }

  std::mt19937 m_rng;
  SHARED* m_shared;
  std::deque<std::function<void()>> m_plan;  // one step a pass
  int m_wait = 0;
  SCREEN m_lastScreen = SCREEN_LOADING;
  bool m_diskFull;
  bool m_quitting = false;
};

}  // namespace monkey
