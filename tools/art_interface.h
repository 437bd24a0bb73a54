#pragma once
#include <string>

// Draws every interface image of the game into stageDir, as DATA/<pack>/<entry> for pack entries
// and <name> for loose files. Returns 0 on success.
int MakeInterfaceArt(const std::string& stageDir);
