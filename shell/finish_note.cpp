/*
 * Writes and reads the note of finished puzzles as XML. NoteText writes each FINISH_NOTE as a
 * "finish" element under a "finishing" root. ParseNote also accepts an earlier form with one
 * "finish" as its root. It reads every attribute strictly through helpers that throw a refusal,
 * and it requires finishedAfter and resultsBefore to rise by exactly one from each finish to the
 * next. IsPossibleFinish checks that one finish agrees with itself, and NoteFitsFiles checks the
 * note against the player's finished count and the number of result entries. Save names must be
 * plain ".pzl" names, and ReadSaveId gives a save file's size and CRC-32.
 */
#include "shell/finish_note.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

#include <zlib.h>

#include "board/picture_limits.h"
#include "board/piece_count_range.h"
#include "board/pzl_document.h"
#include "platform/file_read.h"

namespace {

namespace fs = std::filesystem;

// A cell of the cut is at least 4 pixels wide, on a picture of at most kMaxPictureSide: the longest side of
// any grid the game cuts.
constexpr int kMostAlong = GAME::kMaxPictureSide / 4;
// More seconds than anyone plays; the results file reads a larger time as damage too.
constexpr double kMostSeconds = 1e9;
// The longest save name, in bytes, that IsPlainSaveName accepts.
constexpr size_t kMostNameBytes = 255;

// A reason the note is refused; thrown inside the reader only.
struct REFUSAL {
  // The message ParseNote hands back through its why argument.
  std::string why;
};

// Thrown only below ParseNote's try, which turns it into a false result; nothing else catches it.
[[noreturn]] void Refuse(const std::string& why) { throw REFUSAL{why}; }

// An absent attribute is refused; a present but empty one gives "", which each caller then judges.
const char* Text(const pugi::xml_node& n, const char* name) {
  const pugi::xml_attribute a = n.attribute(name);
  if (!a) Refuse(std::string("no \"") + name + "\"");
  return a.value();
}

// The whole text one integer within lo .. hi: "NaN", "1e3", "12abc" and a number past the range are refused.
long long Whole(const pugi::xml_node& n, const char* name, long long lo, long long hi) {
  const char* text = Text(n, name);
  char* end = nullptr;
  // Reset first, so an ERANGE seen below comes from this conversion and not from an earlier call.
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  // "12abc" leaves end at 'a' and "" leaves end at text; both are refused, as is a number past the
  // long long range.
  if (end == text || *end != '\0' || errno == ERANGE || v < lo || v > hi)
    Refuse(std::string("\"") + name + "\" \"" + text + "\" is outside " + std::to_string(lo) + ".." +
           std::to_string(hi));
  return v;
}

// The whole text one finite number within 0 .. hi.
double Number(const pugi::xml_node& n, const char* name, double hi) {
  const char* text = Text(n, name);
  char* end = nullptr;
  // Unlike Whole, this accepts forms like "1e3" and "0.5"; "inf" and "nan" parse but fail the
  // isfinite test.
  const double v = std::strtod(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(v) || v < 0.0 || v > hi)
    Refuse(std::string("\"") + name + "\" \"" + text + "\" is no number the game records");
  return v;
}

// Only the exact words are accepted: "1", "True" and "" are all refused.
bool Flag(const pugi::xml_node& n, const char* name) {
  const std::string text = Text(n, name);
  if (text != "true" && text != "false") Refuse(std::string("\"") + name + "\" is neither true nor false");
  return text == "true";
}

// Pieces as the cut makes them: a grid of short side s (within the cut's range) by a long side from s up to
// the longest the cut gives.
bool IsCutGrid(int pieces) {
  for (int s = GAME::PIECE_COUNT_RANGE::kLeast; s <= GAME::PIECE_COUNT_RANGE::kMost; ++s)
    if (pieces % s == 0 && pieces / s >= s && pieces / s <= kMostAlong) return true;
  return false;
}

// Attributes are read in this order, and the first bad one throws, so why names only that
// attribute.
FINISH_NOTE ReadFinish(const pugi::xml_node& n, const std::string& folder, bool earlierForm) {
  constexpr long long kIntMax = std::numeric_limits<int>::max();
  FINISH_NOTE f;
  f.entry.face = Text(n, "face");
  f.entry.score = static_cast<int>(Whole(n, "score", 0, kIntMax));
  f.entry.count = static_cast<int>(Whole(n, "count", 0, kIntMax));
  f.entry.rotata = Flag(n, "rotata");
  f.entry.time = Number(n, "time", kMostSeconds);
  // Joins and points are stored as doubles but bounded by the int range; IsPossibleFinish checks
  // later that they are whole and agree with the entry.
  f.facts.piecesJoined = Number(n, "joined", kIntMax);
  f.facts.score = Number(n, "points", kIntMax);
  f.facts.playSeconds = Number(n, "played", kMostSeconds);
  f.facts.pieces = static_cast<int>(Whole(n, "pieces", 0, kIntMax));
  f.facts.fastJoins = static_cast<int>(Whole(n, "fast", 0, kIntMax));
  f.facts.pocketUsed = Flag(n, "pocket");
  f.facts.hintUsed = Flag(n, "hint");
  f.facts.sortUsed = Flag(n, "sort");
  // A finish is at least the player's first, so finishedAfter is never 0.
  f.finishedAfter = static_cast<uint32_t>(Whole(n, "finishedAfter", 1, std::numeric_limits<uint32_t>::max()));
  // Capped one below the int maximum, so the + 1 in ParseNote's chain check stays within int.
  f.resultsBefore = static_cast<int>(Whole(n, "resultsBefore", 0, kIntMax - 1));
  const std::string save = Text(n, "save");
  if (earlierForm) {
    // The earlier form named the save by its path, which the game always took in this player's folder: a path
    // that no longer leads here (the folder was moved, or reached by another path) names the save of that file
    // name here.
    if (!save.empty() && !IsPlainSaveName(save) && !fs::path(save).is_absolute()) Refuse("\"save\" is no save's name");
    f.savePath = SaveNameInFolder(folder, save);
    // An absolute path outside this folder keeps only its file name, which then names the save of
    // that name here.
    if (f.savePath.empty() && !save.empty()) {
      f.savePath = fs::path(save).filename().string();
      if (!IsPlainSaveName(f.savePath)) Refuse("\"save\" is no save's name");
    }
  } else {
    if (!save.empty() && !IsPlainSaveName(save)) Refuse("\"save\" is no save's name");
    f.savePath = save;
    // Notes of the version before name the save without what tells it from a later one.
    if (!save.empty() && (n.attribute("saveBytes") || n.attribute("saveCrc"))) {
      f.save.known = true;
      // A recorded save size is at least one byte and no larger than any save the game reads.
      f.save.bytes = static_cast<uint64_t>(Whole(n, "saveBytes", 1, static_cast<long long>(GAME::kPzlMaxFileBytes)));
      f.save.crc = static_cast<uint32_t>(Whole(n, "saveCrc", 0, std::numeric_limits<uint32_t>::max()));
    }
  }
  std::string why;
  // Even well-formed attributes are refused when they describe a finish the game cannot produce.
  if (!IsPossibleFinish(f, why)) Refuse(why);
  return f;
}

}  // namespace

// saveBytes and saveCrc are written only when a save is named and its identity is known, the same
// condition under which the reader looks for them.
std::string NoteText(const std::vector<FINISH_NOTE>& finishes) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("finishing");
  for (const FINISH_NOTE& f : finishes) {
    pugi::xml_node n = root.append_child("finish");
    n.append_attribute("face") = f.entry.face.c_str();
    n.append_attribute("score") = f.entry.score;
    n.append_attribute("count") = f.entry.count;
    n.append_attribute("rotata") = f.entry.rotata;
    n.append_attribute("time") = f.entry.time;
    n.append_attribute("joined") = f.facts.piecesJoined;
    n.append_attribute("points") = f.facts.score;
    n.append_attribute("played") = f.facts.playSeconds;
    n.append_attribute("pieces") = f.facts.pieces;
    n.append_attribute("fast") = f.facts.fastJoins;
    n.append_attribute("pocket") = f.facts.pocketUsed;
    n.append_attribute("hint") = f.facts.hintUsed;
    n.append_attribute("sort") = f.facts.sortUsed;
    n.append_attribute("finishedAfter") = f.finishedAfter;
    n.append_attribute("resultsBefore") = f.resultsBefore;
    n.append_attribute("save") = f.savePath.c_str();
    if (!f.savePath.empty() && f.save.known) {
      n.append_attribute("saveBytes") = static_cast<unsigned long long>(f.save.bytes);
      n.append_attribute("saveCrc") = f.save.crc;
    }
  }
  std::ostringstream out;
  doc.save(out, "\t");
  return out.str();
}

// On success out holds the finishes in note order; on any refusal it is left empty and why holds
// the reason.
bool ParseNote(const pugi::xml_document& doc, const std::string& folder, std::vector<FINISH_NOTE>& out,
               std::string& why) {
  out.clear();
  const pugi::xml_node root = doc.document_element();
  try {
    // A "finish" root is the earlier form: exactly one finish, whose save may still be a path.
    if (std::strcmp(root.name(), "finish") == 0) {
      out.push_back(ReadFinish(root, folder, true));
    } else if (std::strcmp(root.name(), "finishing") == 0) {
      for (const pugi::xml_node n : root.children()) {
        // Comments and text between the elements are skipped; any other element name is refused.
        if (n.type() != pugi::node_element) continue;
        if (std::strcmp(n.name(), "finish") != 0) Refuse(std::string("an element \"") + n.name() + "\"");
        // The cap is checked before each push, so a note of exactly kMostNotedFinishes finishes is
        // accepted.
        if (out.size() == kMostNotedFinishes) Refuse("more finishes than a note holds");
        out.push_back(ReadFinish(n, folder, false));
      }
      if (out.empty()) Refuse("no finish");
    } else {
      Refuse("no \"finishing\" element");
    }
    // The finishes must be consecutive: finishedAfter 7, 8, 9 needs resultsBefore like 3, 4, 5.
    for (size_t i = 1; i < out.size(); ++i)
      if (out[i].finishedAfter != out[i - 1].finishedAfter + 1 || out[i].resultsBefore != out[i - 1].resultsBefore + 1)
        Refuse("its finishes do not follow each other");
  } catch (const REFUSAL& r) {
    why = r.why;
    out.clear();
    return false;
  }
  return true;
}

// Tests run in order and the first failure writes why; a finish passes only when all of them hold.
bool IsPossibleFinish(const FINISH_NOTE& f, std::string& why) {
  const int pieces = f.facts.pieces;
  // The entry's count and the counted pieces must agree and form a grid the cut can make.
  if (f.entry.count != pieces || !IsCutGrid(pieces))
    why = std::to_string(f.entry.count) + " pieces (" + std::to_string(pieces) + " counted) are no grid of the cut";
  else if (f.facts.score != f.entry.score || f.entry.score < pieces)
    why = "the score " + std::to_string(f.entry.score) + " is none a finish of " + std::to_string(pieces) +
          " pieces gives";
  else if (!(f.facts.playSeconds == f.entry.time) || !(f.entry.time >= 0.0 && f.entry.time <= kMostSeconds))
    why = "the play times differ or are out of range";
  else if (!(f.facts.piecesJoined >= 0.0 && f.facts.piecesJoined <= pieces) ||
           f.facts.piecesJoined != std::trunc(f.facts.piecesJoined) || f.facts.fastJoins < 0 ||
           f.facts.fastJoins > pieces)
    why = "more joins than pieces";
  else if (!f.entry.face.empty() && !GAME::IsPlainAssetName(f.entry.face))
    why = "no picture name";
  else
    return true;
  return false;
}

// With finishedAfter running from 5 to 7, a finished count of 4 to 7 fits; with resultsBefore
// running from 2 to 4, 2 to 5 result entries fit. An empty note fits any files.
bool NoteFitsFiles(const std::vector<FINISH_NOTE>& finishes, uint32_t finishedCount, size_t results, std::string& why) {
  if (finishes.empty()) return true;
  const uint64_t firstAfter = finishes.front().finishedAfter, lastAfter = finishes.back().finishedAfter;
  const uint64_t firstBefore = static_cast<uint64_t>(finishes.front().resultsBefore);
  // Held as 64-bit values so that lastBefore + 1 cannot overflow.
  const uint64_t lastBefore = static_cast<uint64_t>(finishes.back().resultsBefore);
  if (finishedCount + 1 < firstAfter || finishedCount > lastAfter) {
    why = "the player has finished " + std::to_string(finishedCount) + " puzzles, not " +
          std::to_string(firstAfter - 1) + ".." + std::to_string(lastAfter);
    return false;
  }
  if (results < firstBefore || results > lastBefore + 1) {
    why = "the results file holds " + std::to_string(results) + " entries, not " + std::to_string(firstBefore) + ".." +
          std::to_string(lastBefore + 1);
    return false;
  }
  return true;
}

// "a.pzl" passes; ".pzl" is too short, ".x.pzl" starts with a dot, "d/a.pzl" holds a separator and
// "a.PZL" has the wrong case.
bool IsPlainSaveName(const std::string& name) {
  static const std::string kExtension = ".pzl";
  if (name.size() <= kExtension.size() || name.size() > kMostNameBytes || name.front() == '.') return false;
  // The three-character string includes the NUL byte, so a name with an embedded NUL is refused as
  // well.
  if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
  return name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
}

// Gives a plain name as it stands, or the file name of an absolute path whose folder is this one;
// it gives "" otherwise.
std::string SaveNameInFolder(const std::string& folder, const std::string& path) {
  if (IsPlainSaveName(path)) return path;
  const fs::path p(path);
  if (!p.is_absolute()) return std::string();
  const std::string name = p.filename().string();
  std::error_code ec;
  // equivalent compares the filesystem's identity, so the same folder reached by another path
  // still matches; an error counts as no match.
  if (!IsPlainSaveName(name) || !fs::equivalent(p.parent_path(), folder, ec) || ec) return std::string();
  return name;
}

// A missing, unreadable, oversized or empty file gives an id whose known is false.
SAVE_ID ReadSaveId(const std::string& path) {
  SAVE_ID id;
  std::string bytes;
  if (ReadRegularFile(path, GAME::kPzlMaxFileBytes, bytes) != FILE_READ::READ || bytes.empty()) return id;
  id.known = true;
  id.bytes = bytes.size();
  // The read is bounded by a save's size, far below what one call of zlib takes.
  static_assert(GAME::kPzlMaxFileBytes <= std::numeric_limits<uInt>::max(), "a save is checksummed in one call");
  // zlib's standard CRC-32, started from crc32(0, Z_NULL, 0) and taken over the whole file at
  // once.
  id.crc = static_cast<uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
  return id;
}
