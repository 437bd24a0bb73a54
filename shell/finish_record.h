#pragma once
// The record of a finished puzzle in the player's folder: its result appended to the results file, the raised
// totals and trophy levels written to set.bin, and the save it was resumed from removed. Those are separate
// writes, and a kill between them would leave the puzzle counted but still offered as a save (finished again,
// it counts twice) or counted in part. So a note goes first, written whole: what to record and how the files
// stood before. Each step after it is done only if the files do not already show it, and the note is removed
// last; a note found at the next start (its record was cut) is completed then, before the saves are listed.
// Wherever a kill cuts the record, the puzzle ends up with one result and one addition to the totals.

#include <cstdint>
#include <functional>
#include <string>

#include "board/finish_totals.h"
#include "shell/results_file.h"

struct PUZZLE_PLAYER_PROFILE;

struct FINISH_NOTE {
  RESULT_ENTRY entry;
  FINISH_FACTS facts;
  uint32_t finishedAfter = 0;  // the player's finished count once the totals hold this puzzle
  int resultsBefore = 0;       // entries of the results file before this puzzle's
  std::string savePath;        // the save the puzzle was resumed from; empty when none
};

// The steps of the record in their order. A test stops the record after one of them, as a kill would.
enum FINISH_STEP : int {
  FINISH_STEP_NOTE = 1,
  FINISH_STEP_RESULT = 2,
  FINISH_STEP_TOTALS = 3,
  FINISH_STEP_SAVE = 4,
  FINISH_STEP_DONE = 5,
};

// The note's file in a player folder.
std::string FinishNotePath(const std::string& folder);

// Records the finished puzzle in `folder` (a player folder ending in '/'): the note, the result unless the
// results file holds more than note.resultsBefore entries, the totals unless record's finished count already
// reached note.finishedAfter (then `writeRecord` writes set.bin either way), the save removed when result and
// totals were both kept (a failed write keeps it, so the player loses nothing), the note removed. Steps after
// `lastStep` are left out. True when the result and the totals were both kept.
bool RecordFinish(const std::string& folder, const FINISH_NOTE& note, PUZZLE_PLAYER_PROFILE& record,
                  const std::function<bool()>& writeRecord, int lastStep = FINISH_STEP_DONE);

// The record a kill cut in `folder`, completed from its note; false when there is no note (an unreadable one is
// logged and set aside).
bool CompleteCutFinish(const std::string& folder, PUZZLE_PLAYER_PROFILE& record,
                       const std::function<bool()>& writeRecord);
