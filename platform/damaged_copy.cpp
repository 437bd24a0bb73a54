#include "platform/damaged_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMostCopies = 1000;  // after this many damaged copies the file stays where it is

// Moves from to to unless to exists: 0, or the errno (EEXIST when to is taken). A file system without an
// exclusive rename gets a hard link and an unlink, which never replace either; one without links (FAT) gets a
// look at the name and a rename.
int MoveExclusive(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0 ? 0 : errno;
  if (errno == EEXIST || errno == ENOENT) return errno;
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string SetAsideDamaged(const std::string& path, std::string* why) {
  int error = EEXIST;
  for (int n = 0; n < kMostCopies && error == EEXIST; ++n) {
    const std::string aside = path + ".damaged" + (n == 0 ? "" : "." + std::to_string(n));
    error = MoveExclusive(path, aside);
    if (error == 0) return aside;
  }
  if (why) *why = error == EEXIST ? "every name for a damaged copy is taken" : std::strerror(error);
  return std::string();
}
