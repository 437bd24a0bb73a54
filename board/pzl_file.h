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

// Why a save cannot be resumed, each with the strings.xml text the player reads for it (on the save's frame
// and in the notice when it is started); the details go to the log line only. A new reason is one line here
// (its name and its GAME_CATALOGUE::texts key), that key in JIGSAW_TEXT_KEYS and its text in the data
// generator's strings.
// clang-format off
#define JIGSAW_PZL_REFUSALS(X)                                                                     \
  X(UNREADABLE, menu_txt_save_unreadable)  /* missing, or cannot be opened or read */                  \
  X(TOO_LARGE, menu_txt_save_too_large)    /* larger than any save the game writes: not read at all */ \
  X(DAMAGED, menu_txt_save_damaged)        /* not a save, or a value the game cannot trust */          \
  X(PICTURE, menu_txt_save_picture)        /* its picture cannot be read */                            \
  X(TOO_MANY_PIECES, menu_txt_save_pieces) /* a grid the game does not cut its picture into */             \
  X(FINISHED, menu_txt_save_finished)      /* finished already: its finish is counted, only the save is left */
// clang-format on
#define JIGSAW_PZL_REFUSAL_NAME(name, key) name,
enum class PZL_REFUSAL { NONE, JIGSAW_PZL_REFUSALS(JIGSAW_PZL_REFUSAL_NAME) };
#undef JIGSAW_PZL_REFUSAL_NAME

// The strings.xml words for a reason ("damaged", "no picture", ...); NONE has none (an empty text).
const char* PzlRefusalText(PZL_REFUSAL refusal);

// Reads and checks the file; false (with the details in a line on stderr, and in why when given, the reason
// in refusal when given) when it is missing, unreadable, larger than kPzlMaxFileBytes (told by its size,
// before reading) or refused.
[[nodiscard]] bool ReadPzlFile(const char* path, bool headerOnly, PZL_FILE& out, std::string* why = nullptr,
                               PZL_REFUSAL* refusal = nullptr);

// A save the game can resume: the whole file accepted by ReadPzlFile, its picture readable in its pack, and
// its grid one the cut makes on that picture (CUT_GRID::OfCut of its Min and aspect: within the largest). The
// saved-puzzle list offers only these, and the play field resumes only these. False with a line on stderr (and why)
// otherwise; the file is never touched.
[[nodiscard]] bool ReadResumablePzl(const char* path, PZL_FILE& out, std::string* why = nullptr,
                                    PZL_REFUSAL* refusal = nullptr);

}  // namespace GAME
