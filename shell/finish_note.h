#pragma once
// The note of finished puzzles whose record is not complete yet (finishing.xml in the player folder): for each,
// in the order they were finished, what to record and how the files stood before it. The game writes it; read
// back it is trusted no further than a result or a player record is: a note no finish could have written
// counts nothing.
//
// Form: a "finishing" element with one "finish" element per puzzle, its save named by its file name, length
// and checksum. Notes of earlier versions of the game name the save without length and checksum: by its file
// name, or (a single "finish" element) by its absolute path.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "board/finish_totals.h"
#include "shell/results_file.h"

namespace pugi {
class xml_document;
}

// What tells the save a puzzle was finished from from a later save under the same name: its length and a
// checksum of its bytes. Unknown for a save named by a note of an earlier version.
struct SAVE_ID {
  bool known = false;
  uint64_t bytes = 0;
  uint32_t crc = 0;

  bool operator==(const SAVE_ID& o) const { return known && o.known && bytes == o.bytes && crc == o.crc; }
};

struct FINISH_NOTE {
  RESULT_ENTRY entry;
  FINISH_FACTS facts;
  uint32_t finishedAfter = 0;  // the player's finished count once the totals hold this puzzle
  int resultsBefore = 0;       // entries of the results file before this puzzle's
  // The save the puzzle was resumed from, empty when none: the game hands over its path, a note holds its
  // file name in the note's own folder.
  std::string savePath;
  SAVE_ID save;  // what the save held when the puzzle was finished
};

// More finishes than one note holds are recorded without it: only a disk refusing every record for a long
// time piles them up, and the note stays small.
constexpr size_t kMostNotedFinishes = 32;
// The most bytes a note may hold before it is refused unread as damaged: a full note of the longest names and
// figures writes about 25 kB (checked where the note is written).
constexpr uint64_t kFinishNoteMaxBytes = 64u << 10;

std::string NoteText(const std::vector<FINISH_NOTE>& finishes);

// The finishes of a note lying in `folder`, each within what a finish can have and following each other
// (finished counts and result positions one apart). False, with why, for anything else.
bool ParseNote(const pugi::xml_document& doc, const std::string& folder, std::vector<FINISH_NOTE>& out,
               std::string& why);

// One finish's figures within what the cut and the play field produce. False, with why, when they are not.
bool IsPossibleFinish(const FINISH_NOTE& finish, std::string& why);

// Whether the finishes fit the player's record and results file as they stand: each total and result is
// either in already or still to come, and nothing else.
bool NoteFitsFiles(const std::vector<FINISH_NOTE>& finishes, uint32_t finishedCount, size_t results, std::string& why);

// A save's own name in a player folder: "N.pzl" and the like, nothing that leads elsewhere.
bool IsPlainSaveName(const std::string& name);

// The file name of the save at `path` when it lies in `folder` (compared by file identity, so any spelling of
// the folder will do); `path` may already be a plain name. Empty for a save anywhere else.
std::string SaveNameInFolder(const std::string& folder, const std::string& path);

// The identity of the save at `path`; unknown when it is no regular file the game could have written or
// cannot be read.
SAVE_ID ReadSaveId(const std::string& path);
