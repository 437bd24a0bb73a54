#pragma once
// The game's own screens, installed into the controller's factories once it is made. A controller built
// without them (as unit tests do) keeps every screen closed.

namespace GAME {

class PUZZLE;

void InstallScreenFactories(PUZZLE& puzzle);

}  // namespace GAME
