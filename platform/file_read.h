#pragma once
// Reading a whole file, telling "there is no such file" apart from every other reason it cannot be read. Only
// a regular file is read: a folder, a pipe or a device in its place is refused without blocking, so a reader
// never waits on a pipe or asks for the "size" of a folder.
#include <string>

enum class FILE_READ {
  READ,        // the whole file is in `out`
  MISSING,     // nothing of that name (a dangling link included)
  NOT_A_FILE,  // a folder, pipe, socket or device
  FAILED,      // it exists but could not be opened or read (permissions, I/O error)
};

// `out` holds the file's bytes after READ and is left untouched otherwise. `why`, when given, receives the
// system's reason for NOT_A_FILE and FAILED.
[[nodiscard]] FILE_READ ReadRegularFile(const std::string& path, std::string& out, std::string* why = nullptr);
