/*
 * TopScreen reads the open slots of a PUZZLE in a fixed order and names one SCREEN, and
 * ScreenTargets then switches on that SCREEN and fills a TARGETS list from the widgets that screen
 * owns, handing the menu and the table to MenuTargets and BoardTargets. Each TARGET carries a
 * weight and, where known, the screen a press there opens, so the player can favour screens it has
 * not reached yet. SmallestFrame serves both the menu's weights and the player's choice of a
 * puzzle to win. The SCREEN values are also bit positions in the player's 32-bit mask of screens
 * reached, so SCREEN_COUNT must stay at most 32.
 */
#pragma once
// What the random player sees: which screen of the game takes the pass (in the controller's own order of
// precedence), and the points on it worth pressing, each a game point of a button, a slider's arrow, a book
// frame or a piece. The player presses these (or near them) far more often than anywhere else, so that every
// screen is reached within a few minutes.
#include <cstdint>
#include <string>
#include <vector>

#include "board/jdialogwin.h"
#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "engine/buttonact.h"
#include "engine/jbutton.h"
#include "engine/jbuttonchk.h"
#include "engine/jbuttonmap4.h"
#include "engine/jlistbox.h"
#include "engine/jslider_e.h"
#include "shell/apply_resolution.h"
#include "shell/difficulty_panel.h"
#include "shell/faq_screen.h"
#include "shell/frame.h"
#include "shell/frames_list.h"
#include "shell/frames_panel.h"
#include "shell/lider_board.h"
#include "shell/play_panel.h"
#include "shell/profile.h"
#include "shell/profile_manager.h"
#include "shell/puzzle.h"
#include "shell/puzzle_authors.h"
#include "shell/puzzle_options_game.h"
#include "shell/puzzle_quest.h"
#include "shell/puzzle_resolution.h"
#include "shell/puzzle_settings.h"
#include "shell/saved_puzzle_list.h"
#include "shell/score_board.h"
#include "shell/trofei_panel.h"

namespace monkey {

enum SCREEN : int {
  SCREEN_LOADING,
  SCREEN_MENU,
  SCREEN_BOOK_PAGE,  // a page of the book after the first
  // Any page past the last page of the book, as TopScreen decides from the current page.
  SCREEN_SAVED_PAGE,
  SCREEN_PREVIEW,
  SCREEN_BOARD,
  SCREEN_TOOL,  // a tool of the bar switched on (magnifier, border only, ghost, floating preview)
  SCREEN_POCKET,
  SCREEN_OPTIONS,
  SCREEN_QUIT_QUESTION,
  SCREEN_SAVE_QUESTION,
  SCREEN_PLAYERS,
  SCREEN_NAME_DIALOG,
  SCREEN_SETTINGS,
  SCREEN_RESOLUTION,
  SCREEN_MODE_CONFIRM,
  SCREEN_HELP,
  SCREEN_SCORE_BOARD,
  SCREEN_TROPHIES,
  SCREEN_LEADERBOARD,
  SCREEN_CREDITS,
  SCREEN_WIN_DIALOG,
  SCREEN_COUNT
};

inline const char* ScreenName(int s) {
  // One name per SCREEN in the enum's order; the array is sized SCREEN_COUNT, so a new screen
  // needs its name inserted at the same place, or the names after it shift.
  static const char* const kNames[SCREEN_COUNT] = {
      "loading",     "menu",          "book page",          "saved page",
      "cut preview", "board",         "board tool",         "pocket",
      "options",     "quit question", "save question",      "players",
      "name dialog", "settings",      "resolution chooser", "mode confirmation",
      "help",        "score board",   "trophies",           "leaderboard",
      "credits",     "win dialog"};
  // Anything out of range, such as -1 or SCREEN_COUNT itself, prints as "?".
  return s >= 0 && s < SCREEN_COUNT ? kNames[s] : "?";
}

struct TARGET {
  float x = 0, y = 0;
  // Relative only: Pick sums the weights of the list and draws within that sum, and multiplies by
  // 8 a target whose leadsTo screen has not been reached, so weight 3 then counts as 24.
  int weight = 1;
  int leadsTo = -1;  // the screen a press here opens, when known
};

// Both overloads give null for an empty slot or one holding another type, since dynamic_cast of a
// null pointer is null; callers test the result before use.
template <class T>
T* As(const std::unique_ptr<JST::ST>& slot) {
  return dynamic_cast<T*>(slot.get());
}
template <class T, class S>
T* As(const std::unique_ptr<S>& slot) {
  return dynamic_cast<T*>(slot.get());
}

// The screen that takes this pass: the first open one in the controller's walk.
inline SCREEN TopScreen(GAME::PUZZLE* p) {
  // No puzzle yet: the game is still loading.
  if (!p) return SCREEN_LOADING;
  // Inside settings, a confirmation outranks the resolution chooser, which outranks credits and
  // the settings page itself.
  if (auto* s = As<GAME::PUZZLE_SETTINGS>(p->settingsSlot)) {
    if (GAME::PUZZLE_RESOLUTION* r = s->Resolution())
      return r->Confirmation() ? SCREEN_MODE_CONFIRM : SCREEN_RESOLUTION;
    return s->Authors() ? SCREEN_CREDITS : SCREEN_SETTINGS;
  }
  // A slot holding something other than PUZZLE_SETTINGS still counts as the settings screen,
  // though it yields no targets.
  if (p->settingsSlot) return SCREEN_SETTINGS;
  if (GAME::PAZZLE_PROFILE_MANAGER* m = p->GetProfile()->GetManager())
    return m->IsDialogOpen() ? SCREEN_NAME_DIALOG : SCREEN_PLAYERS;
  if (p->helpScreen) return SCREEN_HELP;
  if (p->quitQuestion) return SCREEN_QUIT_QUESTION;
  if (p->leaderBoard) return SCREEN_LEADERBOARD;
  if (p->scoreBoard) return SCREEN_SCORE_BOARD;
  if (p->trophies) return SCREEN_TROPHIES;
  // Only in play do the save question, the options and the table count; the win dialog outranks
  // the pocket, which outranks the tools.
  if (p->GetState() == GAME::PUZZLE::STATE_PLAY) {
    if (p->saveQuestion) return SCREEN_SAVE_QUESTION;
    if (p->optionsWindow) return SCREEN_OPTIONS;
    GAME::PUZZLE_PIECES_SYSTEM* f = p->GetPlayField();
    if (!f) return SCREEN_BOARD;
    if (f->Parts().winDialog) return SCREEN_WIN_DIALOG;
    if (f->IsPocketOpen()) return SCREEN_POCKET;
    if (f->Play().magnifierOn || f->Play().borderOnly || f->Play().ghostOn || f->Play().previewOn) return SCREEN_TOOL;
    return SCREEN_BOARD;
  }
  if (p->GetState() == GAME::PUZZLE::STATE_PREVIEW) return SCREEN_PREVIEW;
  const int pages = static_cast<int>(p->GetBook().size());
  // Pages count from 1: with a book of 3 pages, page 1 is the menu, pages 2 and 3 are book pages
  // and page 4 is the saved page.
  if (p->GetCurrentPage() > pages) return SCREEN_SAVED_PAGE;
  return p->GetCurrentPage() > 1 ? SCREEN_BOOK_PAGE : SCREEN_MENU;
}

class TARGETS {
 public:
  // Points come from the widget's pos; the pointer overload skips null, so an absent button adds
  // nothing.
  void Add(const JST::STO& w, int weight = 1, int leadsTo = -1) { Add(w.pos.x, w.pos.y, weight, leadsTo); }
  void Add(const JST::STO* w, int weight = 1, int leadsTo = -1) {
    if (w) Add(*w, weight, leadsTo);
  }
  void Add(float x, float y, int weight = 1, int leadsTo = -1) { m_list.push_back({x, y, weight, leadsTo}); }
  // Three points of one weight, the two arrows and the slider's own pos, none with a known
  // leadsTo.
  void AddSlider(JIN::JSLIDER_E& s, int weight = 1) {
    Add(s.LessButton(), weight);
    Add(s.MoreButton(), weight);
    Add(s, weight);
  }
  const std::vector<TARGET>& List() const { return m_list; }

 private:
  std::vector<TARGET> m_list;
};

// The smallest picture of a book page: the player's choice when a puzzle is to be won.
inline int SmallestFrame(const FRAMES_LIST& page) {
  // Ties keep the earlier frame: areas 12, 9, 9 give index 1. An empty page returns 0, so callers
  // check Size() first, as MenuTargets and the player's SaveOften do.
  int best = 0;
  for (int i = 1; i < page.Size(); ++i)
    if (page.At(i)->columns * page.At(i)->rows < page.At(best)->columns * page.At(best)->rows) best = i;
  return best;
}

inline void MenuTargets(GAME::PUZZLE* p, TARGETS& t) {
  t.Add(p->GetPlayButton(), 6, SCREEN_BOARD);
  t.Add(p->GetScoreButton(), 3, SCREEN_SCORE_BOARD);
  t.Add(p->GetCutButton(), 5, SCREEN_PREVIEW);
  t.Add(p->GetSettingsButton(), 4, SCREEN_SETTINGS);
  t.Add(p->GetProfileButton(), 3, SCREEN_PLAYERS);
  t.Add(p->GetLeaderButton(), 3, SCREEN_LEADERBOARD);
  t.Add(p->GetTrophyButton(), 3, SCREEN_TROPHIES);
  t.Add(p->GetExitButton(), 2, SCREEN_QUIT_QUESTION);
  const int pages = static_cast<int>(p->GetBook().size());
  if (FRAMES_PANEL* panel = p->GetFramesPanel())
    for (int i = 0; i < panel->ButtonCount(); ++i)
      t.Add(panel->Button(i), 1, i >= pages ? SCREEN_SAVED_PAGE : i > 0 ? SCREEN_BOOK_PAGE : SCREEN_MENU);
  const int page = p->GetCurrentPage();
  // The current page indexes the book; past its end the saved list shows instead.
  if (page >= 1 && page <= static_cast<int>(p->GetBook().size())) {
    const FRAMES_LIST& list = *p->GetBook()[page - 1];
    for (int i = 0; i < list.Size(); ++i) t.Add(list.At(i));
    // The smallest frame is listed twice, weights 1 and 8, so it counts 9 against 1 for each other
    // frame.
    if (list.Size() > 0) t.Add(list.At(SmallestFrame(list)), 8);
  } else if (SAVED_PUZZLE_LIST* saved = p->GetSavedList()) {
    for (int i = 0; i < saved->Frames().Size(); ++i) t.Add(saved->Frames().At(i), 2);
    t.Add(saved->DeleteButton());
  }
}

inline void BoardTargets(GAME::PUZZLE* p, TARGETS& t) {
  // Tools 1 to 7 switch on a bar tool, tool 8 opens the options.
  if (auto* bar = dynamic_cast<PLAY_PANEL*>(p->GetPlayPanel()))
    for (int tool = 1; tool <= 8; ++tool) t.Add(bar->Button(tool), 2, tool == 8 ? SCREEN_OPTIONS : SCREEN_TOOL);
  GAME::PUZZLE_PIECES_SYSTEM* f = p->GetPlayField();
  if (!f) return;
  // Each piece at its own position, weight 1.
  for (const PUZZLE_PIECE* piece : f->Pieces().grid)
    t.Add(static_cast<float>(piece->GetX()), static_cast<float>(piece->GetY()));
  // A fixed game point, not read from any widget.
  t.Add(40, 40, 3, SCREEN_POCKET);  // the pocket's corner
  // Weight 20 makes the win dialog's OK far likelier than any piece or tool.
  if (f->Parts().winDialog) t.Add(f->Parts().winDialog->GetOkButton(), 20);
}

// The points worth pressing on the screen that takes the pass.
inline TARGETS ScreenTargets(GAME::PUZZLE* p, SCREEN screen) {
  TARGETS t;
  if (!p) return t;
  // Null when settings are closed; the cases that need it test it.
  auto* settings = As<GAME::PUZZLE_SETTINGS>(p->settingsSlot);
  switch (screen) {
    case SCREEN_SETTINGS:
      if (!settings) break;
      t.AddSlider(settings->MusicSlider());
      t.AddSlider(settings->SoundSlider());
      t.Add(settings->CursorBox());
      t.Add(settings->PiecesFixBox());
      t.Add(settings->ResolutionButton(), 5, SCREEN_RESOLUTION);
      t.Add(settings->CreditsButton(), 4, SCREEN_CREDITS);
      t.Add(settings->OkButton(), 2);
      t.Add(settings->CancelButton(), 2);
      break;
    case SCREEN_RESOLUTION:
    case SCREEN_MODE_CONFIRM: {
      GAME::PUZZLE_RESOLUTION* r = settings ? settings->Resolution() : nullptr;
      if (!r) break;
      // While a mode change awaits confirmation, only its two buttons are offered.
      if (APPLY_RESOLUTION* c = r->Confirmation()) {
        t.Add(c->OkButton(), 3);
        t.Add(c->CancelButton(), 3);
        break;
      }
      for (int i = 0; i < GAME::PUZZLE_RESOLUTION::ITEM_COUNT; ++i)
        if (RESOLUTION_ITEM* item = r->Item(i)) t.Add(item->Box(), 2, SCREEN_MODE_CONFIRM);
      t.Add(r->FullScreenItem().Box(), 1, SCREEN_MODE_CONFIRM);
      t.Add(r->OkButton(), 3, SCREEN_MODE_CONFIRM);  // after a changed choice
      t.Add(r->CancelButton(), 2);
      break;
    }
    case SCREEN_CREDITS:
      if (settings && settings->Authors()) t.Add(settings->Authors()->OkButton(), 3);
      break;
    case SCREEN_PLAYERS:
    case SCREEN_NAME_DIALOG:
      if (GAME::PAZZLE_PROFILE_MANAGER* m = p->GetProfile()->GetManager()) {
        t.Add(m->SelectButton(), 3);
        t.Add(m->BackButton(), 2);
        t.Add(m->AddButton(), 5, SCREEN_NAME_DIALOG);
        t.Add(m->DeleteButton());
        t.Add(m->List());
      }
      break;
    case SCREEN_HELP:
      if (auto* faq = As<FAQ_SCREEN>(p->helpScreen)) t.Add(faq->OkButton(), 4);
      break;
    case SCREEN_QUIT_QUESTION:
    case SCREEN_SAVE_QUESTION:
      if (auto* q = As<PUZZLE_QUEST>(screen == SCREEN_QUIT_QUESTION ? p->quitQuestion : p->saveQuestion)) {
        t.Add(q->YesButton(), 2);
        t.Add(q->NoButton(), 3);
      }
      break;
    case SCREEN_LEADERBOARD:
      if (auto* b = As<GAME::LIDER_BOARD>(p->leaderBoard)) t.Add(b->CloseButton(), 3);
      break;
    case SCREEN_SCORE_BOARD:
      if (auto* b = As<GAME::SCORE_BOARD>(p->scoreBoard)) t.Add(b->CloseButton(), 3);
      break;
    case SCREEN_TROPHIES:
      if (auto* b = As<JIN::TROFEI_PANEL>(p->trophies)) t.Add(b->CloseButton(), 3);
      break;
    case SCREEN_OPTIONS:
      if (auto* o = As<GAME::PUZZLE_OPTIONS_GAME>(p->optionsWindow)) {
        t.AddSlider(o->MusicSlider());
        t.AddSlider(o->SoundSlider());
        t.Add(o->OkButton(), 2);
        t.Add(o->CancelButton(), 2);
      }
      break;
    case SCREEN_PREVIEW:
      if (DIFFICULTY_PANEL* d = p->GetDifficultyPanel()) {
        // Weight 8 on fewer pieces against 1 on more keeps puzzles small enough to be won.
        t.Add(d->PiecesSlider().LessButton(), 8);  // few pieces: puzzles get won
        t.Add(d->PiecesSlider().MoreButton());
        t.AddSlider(d->DeformationSlider());
        t.Add(d->RotationBox());
        t.Add(d->OkButton(), 4);
        t.Add(d->CancelButton());
      }
      break;
    case SCREEN_BOARD:
    case SCREEN_TOOL:
    case SCREEN_POCKET:
    case SCREEN_WIN_DIALOG:
      BoardTargets(p, t);
      break;
    case SCREEN_MENU:
    case SCREEN_BOOK_PAGE:
    case SCREEN_SAVED_PAGE:
      MenuTargets(p, t);
      break;
    // Loading and any other screen give an empty list, so the player's Choose falls through to its
    // other actions instead of pressing a target.
    default:
      break;
  }
  return t;
}

}  // namespace monkey
