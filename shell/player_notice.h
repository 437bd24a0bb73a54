#pragma once
// What the game tells the player in a message box over the game when something they could not see went wrong:
// a save or a finished puzzle's record that could not be written, or a game that can save nothing at all.
#include <string>

namespace GAME {

// The message box, captioned with the game's name (it also leaves its line on stderr).
void TellPlayer(const std::string& text);

// A strings.xml text naming the folder a write went to ("%s").
std::string TextNamingFolder(const char* text, const std::string& folder);

// Said once at the start when nothing can be saved: no home folder, or no folder the game can write in (the
// game folder `gameDir`, or, when that is empty, every folder it looked in). Empty when the game can save.
std::string NoSavingNotice(const std::string& gameDir);

}  // namespace GAME
