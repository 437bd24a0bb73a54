#pragma once
// The game's bitmap fonts: BMFont XML .fnt files (loose) and their page images, rendered with FreeType.
#include <string>

// Font_big, PuzzleComix and numbers (pages into DATA/fonts) and Tahtah (page loose beside its .fnt).
// Returns the number of failures.
int MakeFonts(const std::string& stageDir);
