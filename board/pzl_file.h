#pragma once
// Reading a saved puzzle (.pzl) from the player's folder through the one checking reader (ParsePzl). The
// play field loads with ReadResumablePzl, and the saved-puzzle list reads each save with it too, so a file
// the game would refuse to resume is never offered. A refused file is left untouched, with a log line.
#include <string>
#include <vector>

#include "board/pzl_document.h"

namespace GAME {

// The packs a save's picture may come from: the pictures pack first (an empty "ImgPkAdr" means it), then
// every other pack of the game.
std::vector<std::string> SavedPicturePacks();

// Why a save is refused, for the saved-puzzle list to say on its frame.
enum class PZL_REFUSAL {
  NONE,
  UNREADABLE,       // missing, or cannot be opened or read
  TOO_LARGE,        // larger than any save the game writes (kPzlMaxFileBytes): not read at all
  DAMAGED,          // not a save, or a value the game cannot trust (a position not finite, a cut out of range)
  PICTURE,          // its picture cannot be read
  TOO_MANY_PIECES,  // more pieces than the game cuts its picture into
  FINISHED,         // finished already: its finish is counted and waits only for the save to go
};

// Reads and checks the file; false (with a line on stderr, the reason in why and its kind in refusal when
// given) when it is missing, unreadable, larger than kPzlMaxFileBytes (told by its size, before reading) or
// refused.
[[nodiscard]] bool ReadPzlFile(const char* path, bool headerOnly, PZL_FILE& out, std::string* why = nullptr,
                               PZL_REFUSAL* refusal = nullptr);

// A save the game can resume: the whole file accepted by ReadPzlFile, its picture readable in its pack, and
// no more pieces than the game cuts that picture into. The saved-puzzle list offers only these, and the play
// field resumes only these. False with a line on stderr (and why) otherwise; the file is never touched.
[[nodiscard]] bool ReadResumablePzl(const char* path, PZL_FILE& out, std::string* why = nullptr,
                                    PZL_REFUSAL* refusal = nullptr);

}  // namespace GAME
