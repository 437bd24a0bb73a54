// The player's results file: read for the score board, then appended to at a finish. A file that is not a
// results document is set aside, never written over; whatever was appended reads back.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz_scratch.h"
#include "shell/results_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteScratchFile("Progress.xml", data, size);
  std::filesystem::remove(path + ".damaged");
  const size_t before = ReadResults(path).size();
  RESULT_ENTRY entry;
  entry.face = "a.jpg";
  entry.score = 7;
  entry.count = 12;
  entry.time = 61.5;
  if (!AppendResult(path, entry)) return 0;
  const std::vector<RESULT_ROW> after = ReadResults(path);
  const bool setAside = std::filesystem::exists(path + ".damaged");
  if (after.empty() || after.back().score != 7 || after.back().count != 12) __builtin_trap();
  if (!setAside && after.size() != before + 1) __builtin_trap();
  return 0;
}
