#include "shell/screen_factories.h"

#include "shell/puzzle.h"

namespace GAME {

// One line per screen as each is built; a screen without a maker stays closed.
void InstallScreenFactories(PUZZLE&) {}

}  // namespace GAME
