#pragma once
// The record of a finished puzzle in the player's folder: its result appended to the results file, the raised
// totals and trophy levels written to set.bin, and the save it was resumed from removed. Those are separate
// writes, and a kill between them, or a disk refusing one of them, would leave the puzzle counted in part, or
// counted and still offered as a save (finished again, it counts twice). So a finish counts only once it
// cannot be counted again: once a note holds it, or once its save is gone. The note goes first, written whole:
// what to record, how the files stood before, and exactly which save was finished (its name, length and
// checksum: a later save under the same name is another puzzle's and is never removed). With the note in place
// the save is removed, then each step is done only if the files do not already show it, and the note is
// removed once the result and the totals are written and the save is gone. A note left behind (a kill, a
// refused write or removal) is completed at the next start, before the saves are listed, or at the next finish
// of the same run, which adds its own finish after the ones still waiting; while it waits, its save is offered
// to nobody. Without the note the save is removed first, and a finish whose save cannot be removed either
// counts nothing and leaves the save to be finished again. Whatever cuts the record, the puzzle ends up with at
// most one result and one addition to the totals, and exactly one once the disk takes them.

#include <functional>
#include <string>
#include <vector>

#include "shell/finish_note.h"

struct PUZZLE_PLAYER_PROFILE;

// The steps of the record in their order. A test stops the record after one of them, as a kill would.
enum FINISH_STEP : int {
  FINISH_STEP_NOTE = 1,
  FINISH_STEP_SAVE = 2,
  FINISH_STEP_RESULT = 3,
  FINISH_STEP_TOTALS = 4,
  FINISH_STEP_DONE = 5,
};

// The note's file in a player folder.
std::string FinishNotePath(const std::string& folder);

// Records the finished puzzle in `folder` (a player folder ending in '/') after any finishes its note still
// holds: the note; the save removed (a save outside the folder is left alone); each result unless the results
// file holds more than its resultsBefore entries; each finish added to `record` unless its finished count
// already reached finishedAfter, and `writeRecord` writing set.bin either way; the note removed when all was
// written and every save is gone, else kept with what is left. `record` is the player's record in memory, which
// the play field has already raised by this puzzle from `before`; it is put back to `before` when the finish
// cannot be counted (neither noted nor its save removed). Steps after `lastStep` are left out. True when this
// finish and every waiting one were counted and their results and the totals written.
bool RecordFinish(const std::string& folder, const FINISH_NOTE& note, PUZZLE_PLAYER_PROFILE& record,
                  const PUZZLE_PLAYER_PROFILE& before, const std::function<bool()>& writeRecord,
                  int lastStep = FINISH_STEP_DONE);

// Completes the record a kill or a refused write left in `folder` from its note; false when there is no note
// to complete. A note that cannot be read, or that no finish could have written (its figures, or its counts
// against `record` and the results file as they stand), completes nothing and is set aside as NAME.damaged
// (.1, .2, ...; never over an earlier copy).
bool CompleteCutFinish(const std::string& folder, PUZZLE_PLAYER_PROFILE& record,
                       const std::function<bool()>& writeRecord);

// The file names of the saves in `folder` whose finish a waiting note holds, each still the very file that was
// finished: such a save is not resumed, since finishing it again would count it twice.
std::vector<std::string> SavesOfWaitingFinishes(const std::string& folder);
