#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/log_once.h"

FOLDER_LOCK LockFolder(const std::string& folder, const char* name) {
  const std::string path = (folder.empty() || folder.back() == '/' ? folder : folder + "/") + name;
  // A lock belongs to its open file: the descriptors this process holds stay open, and asking again for the
  // same file must not open it a second time (a second flock of it would see the first as another's).
  static std::mutex mutex;
  static auto* held = new std::map<std::string, int>();  // never closed: the lock lasts as long as the process
  std::lock_guard<std::mutex> guard(mutex);
  if (held->count(path)) return FOLDER_LOCK::HELD;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Read-only is enough for flock, and opens a file the player made read-only too. Without O_NONBLOCK a pipe in
  // the file's place would hold the start for ever, waiting for a writer, before any window shows.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) {
    LogOnce("Cannot open the lock file %s (%s): another copy of the game would not be noticed", path.c_str(),
            std::strerror(errno));
    return FOLDER_LOCK::UNAVAILABLE;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    LogOnce(
        "The lock file %s is not a regular file (a pipe, a device or the like is in its place): another copy of "
        "the game would not be noticed",
        path.c_str());
    return FOLDER_LOCK::UNAVAILABLE;
  }
  int result;
  while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (result != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return FOLDER_LOCK::TAKEN;
    LogOnce("Cannot lock %s (%s): another copy of the game would not be noticed", path.c_str(), std::strerror(error));
    return FOLDER_LOCK::UNAVAILABLE;
  }
  (*held)[path] = fd;
  return FOLDER_LOCK::HELD;
}
