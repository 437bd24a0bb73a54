#pragma once
// Writing a file whole or not at all: the data goes to a temporary file in the same folder, is flushed to
// disk, and is then renamed over the target. On any failure the old file is left as it was and false is
// returned (with a line on stderr saying why).
#include <cstddef>
#include <string>

[[nodiscard]] bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
[[nodiscard]] bool WriteFileAtomic(const std::string& path, const std::string& data);

// A write's temporary file is named ".NAME.jigsaw-write-XXXXXX" beside NAME (the X six letters or digits), a
// shape kept for the game's own temporaries. A write killed between creating it and the rename leaves it behind.
bool IsAtomicTempName(const std::string& name);
// Removes every regular file directly in `folder` whose name has that shape (never a link or a folder; nothing
// else) and returns how many went. Called at start-up, before the game writes anything there.
int RemoveStaleTempFilesIn(const std::string& folder);
