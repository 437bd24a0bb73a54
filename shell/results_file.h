#pragma once
// The player's results file: one "element" under "root" per finished puzzle, in the order they were finished,
// with the attributes face, score, count, rotata and time. The controller appends to it at every finish and the
// score board lists it. It only grows; a file that cannot be read is set aside, never overwritten.

#include <cstdint>
#include <string>
#include <vector>

// The file grows by one element per finished puzzle and nothing shortens it. It is sized for a lifetime of
// play: a hundred thousand finishes (a puzzle a day for 270 years, or a few hundred thousand hours at the
// table), each element at most 160 bytes as the game writes it (a picture name of 50 bytes, every number at its
// longest). A larger file is no file of the game's: it is refused unread as damaged, and a result that would
// make the file longer than this is not written (the file stays as it was). The bound also keeps the memory
// of a made-up file of nothing but empty elements, each a node of the parsed document, near 300 MB.
constexpr int kResultsMaxFinishes = 100000;
constexpr uint64_t kResultsMaxBytes = kResultsMaxFinishes * uint64_t{160} + 1024;

// One finished puzzle as the file stores it.
struct RESULT_ENTRY {
  std::string face;  // the thumbnail's name: a plain relative name, or empty
  int score = 0;
  int count = 0;  // pieces
  bool rotata = false;
  double time = 0.0;  // seconds of play
};

// One row of the score board: the file's entry with its play time in whole minutes and seconds (no hours).
struct RESULT_ROW {
  std::string face;
  int score = 0;
  int count = 0;
  int minutes = 0;
  int seconds = 0;
};

// The results file's name from resource.xml when it is a plain file name, else "Progress.xml".
std::string ResultsFileName();

// Appends one entry to the file at path, creating it when missing. A file that was read but cannot be parsed
// or has no "root" is first kept beside it as path + ".damaged" (".damaged.1", ".damaged.2", ... when taken,
// never written over) and a fresh document started; one that cannot be read at all (permissions, a folder in its place)
// is kept as it is and nothing is stored (said once). The file is written whole or not at all, and never longer
// than kResultsMaxBytes; false (with a line on stderr) when the entry was not stored.
[[nodiscard]] bool AppendResult(const std::string& path, const RESULT_ENTRY& entry);

// Every entry of the file in file order; none for a missing or unreadable file. Each element child of "root"
// is one row, whatever its name; a missing or damaged number reads as 0.
std::vector<RESULT_ROW> ReadResults(const std::string& path);
