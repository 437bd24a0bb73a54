#pragma once
// Reading a saved puzzle (.pzl) from the player's folder through the one checking reader (ParsePzl). The
// play field loads with it, and the saved-puzzle list reads each save's attributes with it, so a file the
// game would refuse to load is never offered either. A refused file is left untouched, with a log line.
#include <string>
#include <vector>

#include "board/pzl_document.h"

namespace GAME {

// The packs a save's picture may come from: the pictures pack first (an empty "ImgPkAdr" means it), then
// every other pack of the game.
std::vector<std::string> SavedPicturePacks();

// Reads and checks the file; false (with a line on stderr) when it is missing, unreadable or refused.
[[nodiscard]] bool ReadPzlFile(const char* path, bool headerOnly, PZL_FILE& out);

// The attributes of a save, for the saved-puzzle list: the same checks as a load, pieces skipped.
[[nodiscard]] bool ReadPzlHeader(const char* path, PZL_HEADER& out);

}  // namespace GAME
