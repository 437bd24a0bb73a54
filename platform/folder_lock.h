#pragma once
// One process at a time in a folder: an advisory lock (flock) on a file in it, held until the process ends.
// The kernel drops the lock when the process ends however it ends, so a crash or a kill never leaves a stale
// lock behind.
#include <string>

enum class FOLDER_LOCK {
  HELD,         // this process holds it (taken now, or already held)
  TAKEN,        // another process holds it
  UNAVAILABLE,  // the folder or the lock file cannot be made or opened, or is no regular file: nothing to hold
};

// Makes the folder when missing, opens (creating it empty when missing) the file `name` in it and takes the
// lock without waiting. The file is never written; it stays open for the rest of the process. Anything but a
// regular file in its place (a pipe, a device, a link) is left as it is and said in a line, never waited on.
FOLDER_LOCK LockFolder(const std::string& folder, const char* name);
