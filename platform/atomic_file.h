#pragma once
// Writing a file whole or not at all: the data goes to a temporary file in the same folder, is flushed to
// disk, and is then renamed over the target. On any failure the old file is left as it was and false is
// returned (with a line on stderr saying why).
#include <cstddef>
#include <string>

[[nodiscard]] bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
[[nodiscard]] bool WriteFileAtomic(const std::string& path, const std::string& data);

// A write killed between creating its temporary file ("name.tmpXXXXXX") and the rename leaves that file
// behind. Removes every such regular file directly in `folder` (never a link or a folder; nothing else) and
// returns how many went. Called at start-up, before the game writes anything there.
int RemoveStaleTempFilesIn(const std::string& folder);
