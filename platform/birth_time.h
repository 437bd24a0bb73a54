#pragma once
// When a file or folder was made, as the file system keeps it: the players' folders are listed in the order
// they were made, so that the list reads the same whether a player was just added or the list was opened again.
#include <cstdint>
#include <string>

namespace platform {

// Nanoseconds since the epoch at which `path` was made; -1 when it does not exist or its file system does not
// keep the time (the caller then falls back to another order).
int64_t BirthTimeNs(const std::string& path);

}  // namespace platform
