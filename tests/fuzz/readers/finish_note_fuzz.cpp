// The finish note (finishing.xml): whatever its bytes, the reader takes only finishes a finish of the game
// could have written (each within what a finish has, the save named by a plain file name, the finishes
// following each other), and what it takes writes back to the same finishes. The folder's own reader, which
// also tells a save of an earlier note by its age, reads the same bytes without failing.
#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "shell/finish_note.h"
#include "shell/finish_record.h"

namespace {

bool Same(const FINISH_NOTE& a, const FINISH_NOTE& b) {
  return a.entry.face == b.entry.face && a.entry.score == b.entry.score && a.entry.count == b.entry.count &&
         a.entry.rotata == b.entry.rotata && a.entry.time == b.entry.time && a.facts.pieces == b.facts.pieces &&
         a.facts.fastJoins == b.facts.fastJoins && a.finishedAfter == b.finishedAfter &&
         a.resultsBefore == b.resultsBefore && a.savePath == b.savePath && a.save.known == b.save.known &&
         a.save.bytes == b.save.bytes && a.save.crc == b.save.crc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteScratchFile("finishing.xml", data, size);
  const std::string folder = "./";
  static_cast<void>(SavesOfWaitingFinishes(folder));
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size)) return 0;
  std::vector<FINISH_NOTE> finishes;
  std::string why;
  if (!ParseNote(doc, folder, finishes, why)) {
    if (!finishes.empty() || why.empty()) __builtin_trap();
    return 0;
  }
  if (finishes.empty() || finishes.size() > kMostNotedFinishes) __builtin_trap();
  for (size_t i = 0; i < finishes.size(); ++i) {
    const FINISH_NOTE& f = finishes[i];
    if (!IsPossibleFinish(f, why) || (!f.savePath.empty() && !IsPlainSaveName(f.savePath))) __builtin_trap();
    if (f.save.known && f.savePath.empty()) __builtin_trap();
    if (i > 0 && f.finishedAfter != finishes[i - 1].finishedAfter + 1) __builtin_trap();
  }
  const std::string text = NoteText(finishes);
  if (text.size() > kFinishNoteMaxBytes) __builtin_trap();
  pugi::xml_document again;
  std::vector<FINISH_NOTE> back;
  if (!again.load_string(text.c_str()) || !ParseNote(again, folder, back, why) || back.size() != finishes.size())
    __builtin_trap();
  for (size_t i = 0; i < back.size(); ++i)
    if (!Same(back[i], finishes[i])) __builtin_trap();
  return 0;
}
