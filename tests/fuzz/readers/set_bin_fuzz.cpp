// set.bin, the player's record: any bytes are refused or decoded, and a decoded record is written and read
// back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/puzzle_player_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PUZZLE_PLAYER_PROFILE record;
  if (!PUZZLE_PLAYER_PROFILE::Decode(std::string(reinterpret_cast<const char*>(data), size), record)) return 0;
  const std::string once = record.Encode();
  PUZZLE_PLAYER_PROFILE again;
  if (!PUZZLE_PLAYER_PROFILE::Decode(once, again) || again.Encode() != once) __builtin_trap();
  return 0;
}
