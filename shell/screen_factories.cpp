#include "shell/screen_factories.h"

#include <memory>

#include "data/game_catalogue.h"
#include "shell/globals.h"
#include "shell/play_panel.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/puzzle_options_game.h"
#include "shell/puzzle_settings.h"

namespace GAME {

// One line per screen as each is built; a screen without a maker stays closed.
void InstallScreenFactories(PUZZLE& puzzle) {
  puzzle.factories.toolBar = [] { return std::make_unique<PLAY_PANEL>(GAME_CATALOGUE::play_panel.panel); };
  PUZZLE* p = &puzzle;
  puzzle.factories.settings = [p]() -> std::unique_ptr<LIVE_SETTINGS_SCREEN> {
    return std::make_unique<PUZZLE_SETTINGS>(GAME_CATALOGUE::gui.check_box, g_font, p->GetProfile()->GetSettings());
  };
  puzzle.factories.options = [p]() -> std::unique_ptr<LIVE_SETTINGS_SCREEN> {
    return std::make_unique<PUZZLE_OPTIONS_GAME>(p->GetProfile()->GetSettings());
  };
}

}  // namespace GAME
