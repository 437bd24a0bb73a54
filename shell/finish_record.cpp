#include "shell/finish_record.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <pugixml.hpp>
#include <vector>

#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "engine/jfilesys.h"
#include "engine/xml_file.h"
#include "platform/atomic_file.h"
#include "platform/damaged_copy.h"

namespace {

constexpr const char* kNoteName = "finishing.xml";
// A finish takes under a kilobyte of the note (a picture name of at most 259 bytes and sixteen short figures),
// so a full note stays well inside what the reader takes.
static_assert(kMostNotedFinishes * 1024 <= kFinishNoteMaxBytes, "a full note must stay readable");

// The finishes the note holds; false when there are none to trust, with why (empty when the file cannot be
// read at all).
bool ReadNote(const std::string& path, const std::string& folder, std::vector<FINISH_NOTE>& finishes,
              std::string& why) {
  pugi::xml_document doc;
  if (!LoadXmlFile(doc, path.c_str(), kFinishNoteMaxBytes)) return false;
  return ParseNote(doc, folder, finishes, why);
}

// A note that completes nothing is kept for the player to look at, never over an earlier copy. False when it
// could not be moved: it then stays where it is and is never written over.
bool SetNoteAside(const std::string& path, const std::string& why) {
  std::string cannot;
  const std::string aside = SetAsideDamaged(path, &cannot);
  if (aside.empty()) {
    std::fprintf(stderr, "results: %s completes nothing (%s) and cannot be set aside (%s); it is kept as it is\n",
                 path.c_str(), why.c_str(), cannot.c_str());
    return false;
  }
  std::fprintf(stderr, "results: %s completes nothing (%s); kept as %s\n", path.c_str(), why.c_str(), aside.c_str());
  return true;
}

// The record's finishes, oldest first.
struct NOTE_STATE {
  std::vector<FINISH_NOTE> finishes;
  size_t noted = 0;      // how many of them, from the front, the note on disk holds
  bool mayWrite = true;  // false while a note lies there that could not be set aside
};

// Takes the finishes of the note in `folder`; false when there is none to complete (a note that cannot be
// trusted is set aside).
bool LoadPending(const std::string& folder, NOTE_STATE& state) {
  const std::string path = FinishNotePath(folder);
  if (g_fileSys.Exists(path.c_str()) != 1) return false;
  std::string why;
  if (!ReadNote(path, folder, state.finishes, why)) {
    state.mayWrite = SetNoteAside(path, why.empty() ? "it cannot be read" : why);
    return false;
  }
  state.noted = state.finishes.size();
  return true;
}

// Removes the finish's save from the folder; false when it is still there.
bool RemoveSave(const std::string& folder, FINISH_NOTE& finish) {
  if (finish.savePath.empty()) return true;
  const std::string path = folder + finish.savePath;
  if (g_fileSys.Delete(path.c_str()) == 2) {
    std::fprintf(stderr, "results: cannot remove the finished puzzle's save %s\n", path.c_str());
    return false;
  }
  finish.savePath.clear();
  return true;
}

// The note after the steps: the noted finishes from the first one not fully recorded on (the finishes of a
// note follow each other), or no note. A finish the note could not take stays out of it.
void KeepWhatIsLeft(const std::string& folder, const NOTE_STATE& state, size_t firstLeft) {
  const std::string path = FinishNotePath(folder);
  if (!state.mayWrite) return;
  if (firstLeft >= state.noted) {
    if (g_fileSys.Delete(path.c_str()) == 2) std::fprintf(stderr, "results: cannot remove %s\n", path.c_str());
    return;
  }
  const std::vector<FINISH_NOTE> left(state.finishes.begin() + static_cast<std::ptrdiff_t>(firstLeft),
                                      state.finishes.begin() + static_cast<std::ptrdiff_t>(state.noted));
  if (WriteFileAtomic(path, NoteText(left)))
    std::fprintf(stderr, "results: the record of %zu finished puzzle(s) is not complete; %s keeps it\n", left.size(),
                 path.c_str());
  else
    std::fprintf(stderr, "results: cannot write %s; it keeps the record as it was\n", path.c_str());
}

// The steps after the note, for every finish in order. True when all results and the totals were written.
bool RunSteps(const std::string& folder, NOTE_STATE& state, PUZZLE_PLAYER_PROFILE& record,
              const std::function<bool()>& writeRecord, int lastStep) {
  // A noted finish needs its save no more: the note completes its record whatever is refused below, and a
  // save left to resume would have it finished, and counted, again.
  for (size_t i = 0; i < state.noted; ++i) RemoveSave(folder, state.finishes[i]);
  if (lastStep < FINISH_STEP_RESULT) return false;
  const std::string results = folder + ResultsFileName();
  size_t inFile = ReadResults(results).size();
  size_t stored = 0;  // finishes, from the front, whose result is in the file
  for (const FINISH_NOTE& finish : state.finishes) {
    if (inFile <= static_cast<size_t>(finish.resultsBefore)) {
      if (!AppendResult(results, finish.entry)) break;  // the later ones wait: results keep their order
      ++inFile;
    }
    ++stored;
  }
  if (lastStep < FINISH_STEP_TOTALS) return false;
  for (const FINISH_NOTE& finish : state.finishes) {
    if (record.finishedCount >= finish.finishedAfter) continue;
    int32_t reached[TROPHY_COUNT] = {};
    AddFinishedPuzzle(record, finish.facts, GAME_CATALOGUE::settings.trofei_enable != 0, reached);
  }
  const bool totalsKept = writeRecord();
  if (lastStep < FINISH_STEP_DONE) return false;
  size_t firstLeft = state.finishes.size();
  for (size_t i = state.finishes.size(); i-- > 0;) {
    FINISH_NOTE& finish = state.finishes[i];
    // A finish without a note keeps its save until it is recorded: the save is then all the player has.
    const bool done = i < stored && totalsKept && RemoveSave(folder, finish);
    if (!done) firstLeft = i;
  }
  if (state.noted < state.finishes.size() && !state.finishes.back().savePath.empty())
    std::fprintf(stderr, "results: the finished puzzle is not fully recorded; its save %s%s is kept\n", folder.c_str(),
                 state.finishes.back().savePath.c_str());
  KeepWhatIsLeft(folder, state, firstLeft);
  return stored == state.finishes.size() && totalsKept;
}

}  // namespace

std::string FinishNotePath(const std::string& folder) { return folder + kNoteName; }

bool RecordFinish(const std::string& folder, const FINISH_NOTE& note, PUZZLE_PLAYER_PROFILE& record,
                  const std::function<bool()>& writeRecord, int lastStep) {
  const std::string notePath = FinishNotePath(folder);
  NOTE_STATE state;
  LoadPending(folder, state);
  FINISH_NOTE finish = note;
  finish.savePath = SaveNameInFolder(folder, note.savePath);
  if (finish.savePath.empty() && !note.savePath.empty())
    std::fprintf(stderr, "results: %s is no save of %s; not removed\n", note.savePath.c_str(), folder.c_str());
  if (!state.finishes.empty()) {
    // Finishes still waiting come first: this one's result follows theirs, and the record in memory already
    // holds them (the start or the finish that left them added them).
    finish.resultsBefore = state.finishes.back().resultsBefore + 1;
    std::vector<FINISH_NOTE> all = state.finishes;
    all.push_back(finish);
    std::string why = "they do not lead up to this finish";
    if (finish.finishedAfter != state.finishes.back().finishedAfter + 1 ||
        !NoteFitsFiles(all, record.finishedCount, ReadResults(folder + ResultsFileName()).size(), why)) {
      state.mayWrite = SetNoteAside(notePath, why);
      state.finishes.clear();
      state.noted = 0;
      finish.resultsBefore = note.resultsBefore;
    }
  }
  state.finishes.push_back(finish);
  // Without the note the record still runs, and the save stays until it is done.
  std::string why;
  if (!state.mayWrite)
    why = "a note that cannot be set aside lies there";
  else if (!IsPossibleFinish(finish, why))
    why = "the finish is none the game records (" + why + ")";
  else if (state.finishes.size() > kMostNotedFinishes)
    why = "it holds as many finishes as it can";
  else if (WriteFileAtomic(notePath, NoteText(state.finishes)))
    state.noted = state.finishes.size();
  else
    why = "it cannot be written";
  if (state.noted < state.finishes.size())
    std::fprintf(stderr, "results: %s does not note this finish (%s); recording it without the note\n",
                 notePath.c_str(), why.c_str());
  if (lastStep < FINISH_STEP_SAVE) return false;
  return RunSteps(folder, state, record, writeRecord, lastStep);
}

bool CompleteCutFinish(const std::string& folder, PUZZLE_PLAYER_PROFILE& record,
                       const std::function<bool()>& writeRecord) {
  if (folder.empty()) return false;
  NOTE_STATE state;
  if (!LoadPending(folder, state)) return false;
  const std::string path = FinishNotePath(folder);
  std::string why;
  if (!NoteFitsFiles(state.finishes, record.finishedCount, ReadResults(folder + ResultsFileName()).size(), why)) {
    SetNoteAside(path, why);
    return false;
  }
  std::fprintf(stderr, "results: completing the record of %zu finished puzzle(s) that was cut short (%s)\n",
               state.finishes.size(), path.c_str());
  RunSteps(folder, state, record, writeRecord, FINISH_STEP_DONE);
  return true;
}
