// The controller's screens as one table, in the walk's priority order: the walk, the two drawing passes, the
// question whether anything moves and the one whether a screen holds the puzzle's table all read it. A new screen is
// its maker in SCREEN_FACTORIES and one row here (with the slot it opens into).
#include "shell/puzzle.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "shell/profile.h"

namespace GAME {

namespace {

template <auto SLOT>
JST::ST* Open(const PUZZLE& puzzle) {
  return (puzzle.*SLOT).get();
}

// A tutorial page lets the table run under it until it is drawn.
bool HelpHolds(const PUZZLE& puzzle) { return puzzle.helpScreen && puzzle.helpScreen->IsShown(); }

bool ProfilesHold(const PUZZLE& puzzle) { return puzzle.GetProfile() && puzzle.GetProfile()->GetManager(); }

}  // namespace

// A screen that closes itself: the pass is its while it is open.
template <std::unique_ptr<JST::ST> PUZZLE::*SLOT>
bool PUZZLE::UpdateClosingScreen() {
  std::unique_ptr<JST::ST>& screen = this->*SLOT;
  if (!screen) return false;
  if (screen->Update(0, 0.0f) == JST::RESULT_CLOSED) screen.reset();
  return true;
}

bool PUZZLE::UpdateOptionsSlot() {
  if (!optionsWindow) return false;
  UpdateOptionsWindow();
  return true;
}

const std::vector<PUZZLE::SCREEN_ROW>& PUZZLE::ScreenTable() {
  // The menu pass draws the settings window lowest and the quit question on top; over a puzzle the help page
  // comes last, above the tool bar's tips and the play field's own overlay (kFieldOverlayLayer).
  static const std::vector<SCREEN_ROW> rows = {
      // name, open screen, holds the table (null: while it is open), the walk's step, walked, menu layer, play layer
      {"settings", Open<&PUZZLE::settingsSlot>, nullptr, &PUZZLE::UpdateSettingsSlot, kEveryState, 1, 0},
      {"profiles", nullptr, ProfilesHold, &PUZZLE::UpdateProfileStore, kEveryState, 0, 0},  // drawn with the menu
      {"help", Open<&PUZZLE::helpScreen>, HelpHolds, &PUZZLE::UpdateHelp, kEveryState, 0, 5},
      {"quit question", Open<&PUZZLE::quitQuestion>, nullptr, &PUZZLE::UpdateQuitQuestion, kEveryState, 5, 3},
      {"leaderboard", Open<&PUZZLE::leaderBoard>, nullptr, &PUZZLE::UpdateClosingScreen<&PUZZLE::leaderBoard>,
       kEveryState, 2, 0},
      {"score board", Open<&PUZZLE::scoreBoard>, nullptr, &PUZZLE::UpdateClosingScreen<&PUZZLE::scoreBoard>,
       kEveryState, 3, 0},
      {"trophies", Open<&PUZZLE::trophies>, nullptr, &PUZZLE::UpdateClosingScreen<&PUZZLE::trophies>, kEveryState, 4,
       0},
      {"save question", Open<&PUZZLE::saveQuestion>, nullptr, &PUZZLE::UpdateSaveQuestion, kInPlay, 0, 2},
      {"options", Open<&PUZZLE::optionsWindow>, nullptr, &PUZZLE::UpdateOptionsSlot, kInPlay, 0, 1},
  };
  return rows;
}

namespace {

// The rows drawn in one pass, lowest first.
std::vector<const PUZZLE::SCREEN_ROW*> DrawOrder(int PUZZLE::SCREEN_ROW::*layer) {
  std::vector<const PUZZLE::SCREEN_ROW*> order;
  for (const PUZZLE::SCREEN_ROW& row : PUZZLE::ScreenTable())
    if (row.*layer > 0 && row.open) order.push_back(&row);
  std::stable_sort(order.begin(), order.end(),
                   [layer](const PUZZLE::SCREEN_ROW* a, const PUZZLE::SCREEN_ROW* b) { return a->*layer < b->*layer; });
  return order;
}

}  // namespace

bool PUZZLE::WalkScreens() {
  for (const SCREEN_ROW& row : ScreenTable()) {
    if (row.walked == kInPlay && m_state != STATE_PLAY) continue;
    if ((this->*row.update)()) return true;
  }
  return false;
}

bool PUZZLE::ScreenHoldsTable() const {
  for (const SCREEN_ROW& row : ScreenTable())
    if (row.holds ? row.holds(*this) : row.open && row.open(*this)) return true;
  return false;
}

void PUZZLE::DrawScreens(bool overPuzzle, int fromLayer, int toLayer) const {
  static const std::vector<const SCREEN_ROW*> menu = DrawOrder(&SCREEN_ROW::menuLayer);
  static const std::vector<const SCREEN_ROW*> play = DrawOrder(&SCREEN_ROW::playLayer);
  for (const SCREEN_ROW* row : overPuzzle ? play : menu) {
    const int layer = overPuzzle ? row->playLayer : row->menuLayer;
    if (layer < fromLayer || layer >= toLayer) continue;
    if (JST::ST* screen = row->open(*this)) screen->Draw(0);
  }
}

bool PUZZLE::AnyScreenAnimating() const {
  for (const SCREEN_ROW& row : ScreenTable()) {
    const JST::ST* screen = row.open ? row.open(*this) : nullptr;
    if (screen && screen->IsAnimating()) return true;
  }
  return false;
}

}  // namespace GAME
