// LC.pzl holds the last player's name, which becomes a folder name: an accepted name must be one path
// component that stays inside the game's folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/player_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  if (!IsSafePlayerName(name)) return 0;
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    __builtin_trap();
  return 0;
}
