#pragma once
// What the settings slot holds when the controller is built: it answers "accepted" at its first update, so the
// first pass applies the current player's settings and lays the game out, and is then removed.
#include "shell/screen_slots.h"

class PUZZLE_FAKE : public GAME::LIVE_SETTINGS_SCREEN {
 public:
  int Update(int, float) override { return 1; }
  int Draw(int) override { return 0; }
};
