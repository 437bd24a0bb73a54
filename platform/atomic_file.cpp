#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool Fail(const std::string& path, const char* what) {
  std::fprintf(stderr, "Cannot write %s: %s (%s)\n", path.c_str(), what, std::strerror(errno));
  return false;
}

bool WriteAll(int fd, const char* p, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a failure here does not undo a complete write, so it is not reported.
void SyncFolder(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// A temporary file is named "." + the target's name + this mark + mkstemp's six letters or digits: hidden, and
// a shape that no file of the player's or another program's takes, so the clean-up removes only the game's.
constexpr char kTempMark[] = ".jigsaw-write-";
constexpr size_t kTempSuffix = 6;  // mkstemp's XXXXXX

std::string TempPattern(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  const std::string::size_type name = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, name) + "." + path.substr(name) + kTempMark + "XXXXXX";
}

}  // namespace

bool IsAtomicTempName(const std::string& name) {
  const size_t mark = sizeof kTempMark - 1;
  if (name.size() < 2 + mark + kTempSuffix || name[0] != '.') return false;  // "." + at least one letter
  const size_t at = name.size() - kTempSuffix - mark;
  if (name.compare(at, mark, kTempMark) != 0) return false;
  for (size_t i = name.size() - kTempSuffix; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

int RemoveStaleTempFilesIn(const std::string& folder) {
  if (folder.empty()) return 0;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(dir)) {
    struct stat st {};
    if (IsAtomicTempName(e->d_name) && ::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode))
      stale.emplace_back(e->d_name);
  }
  int removed = 0;
  for (const std::string& name : stale) removed += ::unlinkat(::dirfd(dir), name.c_str(), 0) == 0;
  ::closedir(dir);
  return removed;
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size) {
  if (path.empty() || path.back() == '/') {
    errno = EINVAL;
    return Fail(path, "not a file name");
  }
  // The temporary file lies beside the target so the rename never crosses file systems.
  std::string pattern = TempPattern(path);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return Fail(path, "cannot create a temporary file");
  const std::string temp(name.data());
  // Keep the permissions an ordinary new file would get rather than mkstemp's 0600.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);

  bool ok = WriteAll(fd, static_cast<const char*>(data), size);
  if (!ok) Fail(path, "write failed");
  if (ok && ::fsync(fd) != 0) ok = Fail(path, "flush failed");
  if (::close(fd) != 0 && ok) ok = Fail(path, "close failed");
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = Fail(path, "rename failed");
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(path);
  return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& data) {
  return WriteFileAtomic(path, data.data(), data.size());
}
