#include "shell/player_name.h"

#include <algorithm>

bool IsSafePlayerName(const std::string& name) {
  if (name.empty() || name.size() > 255) return false;
  if (name == "." || name == "..") return false;
  // Control characters (line ends, tabs, NUL, DEL) can neither be typed into a name nor be told apart in a
  // folder listing: "Player\n" would be a second, empty player beside "Player".
  const bool control = std::any_of(name.begin(), name.end(), [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
  return !control && name.find_first_of("/\\") == std::string::npos;
}
