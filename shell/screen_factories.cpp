#include "shell/screen_factories.h"

#include <memory>

#include "data/game_catalogue.h"
#include "shell/play_panel.h"
#include "shell/puzzle.h"

namespace GAME {

// One line per screen as each is built; a screen without a maker stays closed.
void InstallScreenFactories(PUZZLE& puzzle) {
  puzzle.factories.toolBar = [] { return std::make_unique<PLAY_PANEL>(GAME_CATALOGUE::play_panel.panel); };
}

}  // namespace GAME
