#include "shell/finish_record.h"

#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "engine/jfilesys.h"
#include "engine/xml_file.h"
#include "platform/atomic_file.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNoteName = "finishing.xml";

std::string NoteText(const FINISH_NOTE& note) {
  pugi::xml_document doc;
  pugi::xml_node n = doc.append_child("finish");
  n.append_attribute("face") = note.entry.face.c_str();
  n.append_attribute("score") = note.entry.score;
  n.append_attribute("count") = note.entry.count;
  n.append_attribute("rotata") = note.entry.rotata;
  n.append_attribute("time") = note.entry.time;
  n.append_attribute("joined") = note.facts.piecesJoined;
  n.append_attribute("points") = note.facts.score;
  n.append_attribute("played") = note.facts.playSeconds;
  n.append_attribute("pieces") = note.facts.pieces;
  n.append_attribute("fast") = note.facts.fastJoins;
  n.append_attribute("pocket") = note.facts.pocketUsed;
  n.append_attribute("hint") = note.facts.hintUsed;
  n.append_attribute("sort") = note.facts.sortUsed;
  n.append_attribute("finishedAfter") = note.finishedAfter;
  n.append_attribute("resultsBefore") = note.resultsBefore;
  n.append_attribute("save") = note.savePath.c_str();
  std::ostringstream out;
  doc.save(out, "\t");
  return out.str();
}

bool ReadNote(const std::string& path, FINISH_NOTE& note) {
  pugi::xml_document doc;
  if (!LoadXmlFile(doc, path.c_str())) return false;
  const pugi::xml_node n = doc.child("finish");
  if (!n || !n.attribute("finishedAfter") || !n.attribute("resultsBefore")) return false;
  note.entry.face = n.attribute("face").as_string();
  note.entry.score = n.attribute("score").as_int();
  note.entry.count = n.attribute("count").as_int();
  note.entry.rotata = n.attribute("rotata").as_bool();
  note.entry.time = n.attribute("time").as_double();
  note.facts.piecesJoined = n.attribute("joined").as_double();
  note.facts.score = n.attribute("points").as_double();
  note.facts.playSeconds = n.attribute("played").as_double();
  note.facts.pieces = n.attribute("pieces").as_int();
  note.facts.fastJoins = n.attribute("fast").as_int();
  note.facts.pocketUsed = n.attribute("pocket").as_bool();
  note.facts.hintUsed = n.attribute("hint").as_bool();
  note.facts.sortUsed = n.attribute("sort").as_bool();
  note.finishedAfter = n.attribute("finishedAfter").as_uint();
  note.resultsBefore = n.attribute("resultsBefore").as_int();
  note.savePath = n.attribute("save").as_string();
  return true;
}

// Only a save lying directly in the player folder is removed: a note is a file like any other, and one that
// names anything else removes nothing.
bool IsSaveOfFolder(const std::string& folder, const std::string& path) {
  if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) return false;
  const std::string name = path.substr(folder.size());
  return name.find('/') == std::string::npos && fs::path(name).extension() == ".pzl";
}

bool KeepResult(const std::string& folder, const FINISH_NOTE& note) {
  const std::string path = folder + ResultsFileName();
  if (static_cast<int>(ReadResults(path).size()) > note.resultsBefore) return true;  // appended before a cut
  return AppendResult(path, note.entry);
}

bool KeepTotals(const FINISH_NOTE& note, PUZZLE_PLAYER_PROFILE& record, const std::function<bool()>& writeRecord) {
  if (record.finishedCount < note.finishedAfter) {
    int32_t reached[TROPHY_COUNT] = {};
    AddFinishedPuzzle(record, note.facts, GAME_CATALOGUE::settings.trofei_enable != 0, reached);
  }
  return writeRecord();
}

void RemoveSave(const std::string& folder, const std::string& path) {
  if (path.empty()) return;
  if (!IsSaveOfFolder(folder, path)) {
    std::fprintf(stderr, "results: %s is no save of %s; not removed\n", path.c_str(), folder.c_str());
    return;
  }
  if (g_fileSys.Delete(path.c_str()) == 2)
    std::fprintf(stderr, "results: cannot remove the finished puzzle's save %s\n", path.c_str());
}

}  // namespace

std::string FinishNotePath(const std::string& folder) { return folder + kNoteName; }

bool RecordFinish(const std::string& folder, const FINISH_NOTE& note, PUZZLE_PLAYER_PROFILE& record,
                  const std::function<bool()>& writeRecord, int lastStep) {
  const std::string notePath = FinishNotePath(folder);
  // Without the note the record still runs; only a kill in its midst could then count it twice.
  if (!WriteFileAtomic(notePath, NoteText(note)))
    std::fprintf(stderr, "results: cannot write %s; recording the finished puzzle without it\n", notePath.c_str());
  if (lastStep < FINISH_STEP_RESULT) return false;
  const bool stored = KeepResult(folder, note);
  if (lastStep < FINISH_STEP_TOTALS) return false;
  const bool totalsKept = KeepTotals(note, record, writeRecord);
  if (lastStep < FINISH_STEP_SAVE) return false;
  if (stored && totalsKept)
    RemoveSave(folder, note.savePath);
  else if (!note.savePath.empty())
    std::fprintf(stderr, "results: the finished puzzle is not fully recorded; its save %s is kept\n",
                 note.savePath.c_str());
  if (lastStep < FINISH_STEP_DONE) return false;
  if (g_fileSys.Delete(notePath.c_str()) == 2) std::fprintf(stderr, "results: cannot remove %s\n", notePath.c_str());
  return stored && totalsKept;
}

bool CompleteCutFinish(const std::string& folder, PUZZLE_PLAYER_PROFILE& record,
                       const std::function<bool()>& writeRecord) {
  if (folder.empty()) return false;
  const std::string path = FinishNotePath(folder);
  if (g_fileSys.Exists(path.c_str()) != 1) return false;
  FINISH_NOTE note;
  if (!ReadNote(path, note)) {
    std::error_code ec;
    fs::rename(path, path + ".damaged", ec);
    std::fprintf(stderr, "results: %s cannot be read; set aside, the record it held is not completed\n", path.c_str());
    return false;
  }
  std::fprintf(stderr, "results: completing the record of a finished puzzle that was cut short (%s)\n", path.c_str());
  RecordFinish(folder, note, record, writeRecord);
  return true;
}
