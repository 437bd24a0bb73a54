#include "shell/finish_record.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>
#include <system_error>
#include <vector>

#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "engine/jfilesys.h"
#include "platform/atomic_file.h"
#include "platform/damaged_copy.h"
#include "platform/file_read.h"
#include "platform/log_once.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNoteName = "finishing.xml";
// A finish takes under a kilobyte of the note (a picture name of at most 259 bytes and sixteen short figures),
// so a full note stays well inside what the reader takes.
static_assert(kMostNotedFinishes * 1024 <= kFinishNoteMaxBytes, "a full note must stay readable");

// How the note in a folder reads.
enum class NOTE_READ {
  NONE,     // no note
  KEPT,     // something that is no note's file lies in its place: left as it is, read as missing
  REFUSED,  // damaged, or no finish could have written it
  READ,
};

// The save a noted finish names is the one finished only while it is that file. A note of an earlier version
// does not say what the save held: a save of that name no newer than the note is taken as it, a later one is
// another puzzle saved under the freed name.
void ResolveEarlierSaves(const std::string& folder, const std::string& notePath, std::vector<FINISH_NOTE>& finishes) {
  for (FINISH_NOTE& f : finishes) {
    if (f.savePath.empty() || f.save.known) continue;
    std::error_code saveError, noteError;
    const fs::file_time_type saved = fs::last_write_time(folder + f.savePath, saveError);
    const fs::file_time_type noted = fs::last_write_time(notePath, noteError);
    if (!saveError && !noteError && saved <= noted) f.save = ReadSaveId(folder + f.savePath);
    if (!f.save.known) f.savePath.clear();
  }
}

// The finishes the note in `folder` holds; why tells what is wrong with it unless it reads or is missing.
NOTE_READ ReadNote(const std::string& folder, std::vector<FINISH_NOTE>& finishes, std::string& why) {
  finishes.clear();
  const std::string path = FinishNotePath(folder);
  std::string bytes;
  const FILE_READ read = ReadRegularFile(path, kFinishNoteMaxBytes, bytes, &why);
  if (read == FILE_READ::MISSING) return NOTE_READ::NONE;
  if (IsKeptAsItIs(read)) return NOTE_READ::KEPT;
  pugi::xml_document doc;
  if (read == FILE_READ::TOO_LARGE) return NOTE_READ::REFUSED;
  const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
  if (!parsed) {
    why = parsed.description();
    return NOTE_READ::REFUSED;
  }
  if (!ParseNote(doc, folder, finishes, why)) return NOTE_READ::REFUSED;
  ResolveEarlierSaves(folder, path, finishes);
  return NOTE_READ::READ;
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
  bool mayWrite = true;  // false while something lies in the note's place that could not be set aside
};

// Takes the finishes of the note in `folder`; false when there is none to complete (a note that cannot be
// trusted is set aside; anything else in its place is left as it is).
bool LoadPending(const std::string& folder, NOTE_STATE& state) {
  const std::string path = FinishNotePath(folder);
  std::string why;
  switch (ReadNote(folder, state.finishes, why)) {
    case NOTE_READ::NONE:
      return false;
    case NOTE_READ::KEPT:
      LogOnce("results: %s cannot be read (%s); it is kept as it is and finishes are recorded without it", path.c_str(),
              why.c_str());
      state.mayWrite = false;
      return false;
    case NOTE_READ::REFUSED:
      state.mayWrite = SetNoteAside(path, why.empty() ? "it cannot be read" : why);
      return false;
    case NOTE_READ::READ:
      break;
  }
  state.noted = state.finishes.size();
  return true;
}

// Whether the save the finish names still lies in the folder as it was finished.
bool SaveIsThere(const std::string& folder, const FINISH_NOTE& finish) {
  return !finish.savePath.empty() && ReadSaveId(folder + finish.savePath) == finish.save;
}

// Removes the finish's save from the folder; false when it is still there. A save of that name that is not
// the one finished (a later puzzle saved under the freed name) is another puzzle's: it stays.
bool RemoveSave(const std::string& folder, FINISH_NOTE& finish) {
  if (finish.savePath.empty()) return true;
  const std::string path = folder + finish.savePath;
  if (!SaveIsThere(folder, finish)) {
    if (g_fileSys.Exists(path.c_str()) == 1)
      std::fprintf(stderr, "results: %s is no longer the finished puzzle's save; it is kept\n", path.c_str());
    finish.savePath.clear();
    return true;
  }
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

// How many finishes, from the front, may be counted: a finish counts only once it cannot be counted again,
// that is once the note holds it or its save is gone. Only this run's finish can be outside the note; when
// its save cannot be removed either, it counts nothing, even in memory, and the save stays to be finished.
size_t CountableFinishes(const std::string& folder, NOTE_STATE& state, PUZZLE_PLAYER_PROFILE& record,
                         const PUZZLE_PLAYER_PROFILE& before) {
  const size_t all = state.finishes.size();
  if (state.noted == all || RemoveSave(folder, state.finishes.back())) return all;
  TakeBackFinish(record, before);
  std::fprintf(stderr,
               "results: neither the note nor the save's removal could be made; the finished puzzle is "
               "not counted and its save %s%s stays\n",
               folder.c_str(), state.finishes.back().savePath.c_str());
  return all - 1;
}

// The steps after the note, for every finish in order. True when all results and the totals were written.
bool RunSteps(const std::string& folder, NOTE_STATE& state, PUZZLE_PLAYER_PROFILE& record,
              const PUZZLE_PLAYER_PROFILE& before, const std::function<bool()>& writeRecord, int lastStep) {
  // A noted finish needs its save no more: the note completes its record whatever is refused below, and a
  // save left to resume would have it finished, and counted, again.
  for (size_t i = 0; i < state.noted; ++i) RemoveSave(folder, state.finishes[i]);
  const size_t countable = CountableFinishes(folder, state, record, before);
  if (lastStep < FINISH_STEP_RESULT) return false;
  const std::string results = folder + ResultsFileName();
  size_t inFile = ReadResults(results).size();
  size_t stored = 0;  // finishes, from the front, whose result is in the file
  for (size_t i = 0; i < countable; ++i) {
    const FINISH_NOTE& finish = state.finishes[i];
    if (inFile <= static_cast<size_t>(finish.resultsBefore)) {
      if (!AppendResult(results, finish.entry)) break;  // the later ones wait: results keep their order
      ++inFile;
    }
    ++stored;
  }
  if (lastStep < FINISH_STEP_TOTALS) return false;
  for (size_t i = 0; i < countable; ++i) {
    if (record.finishedCount >= state.finishes[i].finishedAfter) continue;
    int32_t reached[TROPHY_COUNT] = {};
    AddFinishedPuzzle(record, state.finishes[i].facts, GAME_CATALOGUE::settings.trofei_enable != 0, reached);
  }
  const bool totalsKept = writeRecord();
  if (lastStep < FINISH_STEP_DONE) return false;
  size_t firstLeft = state.noted;
  for (size_t i = state.noted; i-- > 0;) {
    // A finish stays noted until its result and totals are written and its save is gone.
    const bool done = i < stored && totalsKept && RemoveSave(folder, state.finishes[i]);
    if (!done) firstLeft = i;
  }
  KeepWhatIsLeft(folder, state, firstLeft);
  return countable == state.finishes.size() && stored == countable && totalsKept;
}

}  // namespace

std::string FinishNotePath(const std::string& folder) { return folder + kNoteName; }

bool RecordFinish(const std::string& folder, const FINISH_NOTE& note, PUZZLE_PLAYER_PROFILE& record,
                  const PUZZLE_PLAYER_PROFILE& before, const std::function<bool()>& writeRecord, int lastStep) {
  const std::string notePath = FinishNotePath(folder);
  NOTE_STATE state;
  LoadPending(folder, state);
  FINISH_NOTE finish = note;
  finish.savePath = SaveNameInFolder(folder, note.savePath);
  if (finish.savePath.empty() && !note.savePath.empty())
    std::fprintf(stderr, "results: %s is no save of %s; not removed\n", note.savePath.c_str(), folder.c_str());
  if (!finish.savePath.empty()) {
    finish.save = ReadSaveId(folder + finish.savePath);
    if (!finish.save.known) {
      std::fprintf(stderr, "results: the finished puzzle's save %s%s cannot be read; it is left as it is\n",
                   folder.c_str(), finish.savePath.c_str());
      finish.savePath.clear();
    }
  }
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
  // Without the note the record still runs: the finish then counts only once its save is gone.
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
  return RunSteps(folder, state, record, before, writeRecord, lastStep);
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
  RunSteps(folder, state, record, record, writeRecord, FINISH_STEP_DONE);
  return true;
}

std::vector<std::string> SavesOfWaitingFinishes(const std::string& folder) {
  std::vector<FINISH_NOTE> finishes;
  std::string why;
  std::vector<std::string> names;
  if (folder.empty() || ReadNote(folder, finishes, why) != NOTE_READ::READ) return names;
  for (const FINISH_NOTE& f : finishes)
    if (SaveIsThere(folder, f)) names.push_back(f.savePath);
  return names;
}
