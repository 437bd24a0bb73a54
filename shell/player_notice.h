#pragma once
// The one way the shell tells the player something in a message box over the game: a save or a finished
// puzzle's record that could not be written, a game that can save nothing at all, a picture or a save that
// cannot be played, every place for a save taken, a start that is refused. Every text and caption is a
// strings.xml text (a number or a folder in it goes in through CheckedFormat); nothing the player reads is
// written in the shell's code.
#include <string>

namespace GAME {

// What a notice is about, which chooses its caption: the game's name from config.xml, or a strings.xml caption.
enum class NOTICE_ABOUT { GAME, SAVED_PUZZLE, PICTURE, START };

// The message box (it also leaves its "caption: text" line on stderr). A caption whose text is not read yet
// falls back to the game's default name.
void TellPlayer(const std::string& text, NOTICE_ABOUT about = NOTICE_ABOUT::GAME);

// A strings.xml text naming the folder a write went to ("%s").
std::string TextNamingFolder(const char* text, const std::string& folder);

// Said once at the start when nothing can be saved: no home folder, or no folder the game can write in (the
// game folder `gameDir`, or, when that is empty, every folder it looked in). Empty when the game can save.
std::string NoSavingNotice(const std::string& gameDir);

}  // namespace GAME
