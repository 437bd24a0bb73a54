// libFuzzer target for the saved-puzzle reader: any bytes may come in; the reader must refuse or accept
// them without a crash, a leak or undefined behaviour, and what it accepts must survive being written and
// read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "board/pzl_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> packs = {"DATA/low", "DATA/mid", "DATA/hi", "DATA/pre"};
  GAME::PZL_FILE file;
  std::string why;
  if (!GAME::ParsePzl(reinterpret_cast<const char*>(data), size, packs, false, file, why)) return 0;
  const std::string once = GAME::PzlToText(file);
  GAME::PZL_FILE again;
  if (!GAME::ParsePzl(once.data(), once.size(), packs, false, again, why)) __builtin_trap();
  if (GAME::PzlToText(again) != once) __builtin_trap();
  return 0;
}
