#pragma once
// The one way the game reads a file: whole, or through a descriptor for random access (packs). Only a regular
// file is read: a folder, a pipe or a device in its place is refused without blocking, so a reader never waits
// on a pipe or asks for the "size" of a folder. Every reader names the most bytes its kind of file may hold; a
// larger file is refused unread (told by its size before reading, and again while reading, so a file that grows
// meanwhile never gets past the bound either).
#include <cstdint>
#include <string>

enum class FILE_READ {
  READ,        // the whole file is in `out` (or, for OpenRegularFile, the descriptor is open)
  MISSING,     // nothing of that name (a dangling link included)
  NOT_A_FILE,  // a folder, pipe, socket or device
  TOO_LARGE,   // more than the bound the reader gave: nothing of it was kept
  FAILED,      // it exists but could not be opened or read (permissions, I/O error)
};

// A player's file that is there but is no regular file, or cannot be opened (a folder, pipe or device in its
// place, its permissions): no damage, so it is left as it is, read as missing and never written over.
inline bool IsKeptAsItIs(FILE_READ result) { return result == FILE_READ::NOT_A_FILE || result == FILE_READ::FAILED; }

// `out` holds the file's bytes after READ and is left untouched otherwise. `why`, when given, receives the
// reason for NOT_A_FILE, TOO_LARGE and FAILED. At most maxBytes bytes (plus one, to see a longer file) are ever
// held in memory.
[[nodiscard]] FILE_READ ReadRegularFile(const std::string& path, uint64_t maxBytes, std::string& out,
                                        std::string* why = nullptr);

// Opens a regular file of at most maxBytes for reading (blocking reads, closed on exec). After READ, `fd` is the
// caller's to close; otherwise it is -1 and `why` as for ReadRegularFile.
[[nodiscard]] FILE_READ OpenRegularFile(const std::string& path, uint64_t maxBytes, int& fd,
                                        std::string* why = nullptr);

// A short name for a result, for a log line ("too large", "not a regular file", ...).
const char* FileReadName(FILE_READ result);
