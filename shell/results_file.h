#pragma once
// The player's results file: one "element" under "root" per finished puzzle, in the order they were finished,
// with the attributes face, score, count, rotata and time. The controller appends to it at every finish and the
// score board lists it. It only grows; a file that cannot be read is set aside, never overwritten.

#include <cstdint>
#include <string>
#include <vector>

// The most bytes the file may hold before it is refused unread as damaged. It grows by one element of about 150
// bytes per finished puzzle: this holds hundreds of thousands of them, more than a lifetime of play.
constexpr uint64_t kResultsMaxBytes = 64u << 20;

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
// is kept as it is and nothing is stored (said once). The file is written whole or not at all; false (with a line on
// stderr) when the entry was not stored.
[[nodiscard]] bool AppendResult(const std::string& path, const RESULT_ENTRY& entry);

// Every entry of the file in file order; none for a missing or unreadable file. Each element child of "root"
// is one row, whatever its name; a missing or damaged number reads as 0.
std::vector<RESULT_ROW> ReadResults(const std::string& path);
