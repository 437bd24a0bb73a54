/*
 * Asks statx for the birth time of the path itself, not a link's target, and joins seconds and
 * nanoseconds into one count.
 */
#include "platform/birth_time.h"

#include <fcntl.h>     // AT_FDCWD, AT_SYMLINK_NOFOLLOW
#include <sys/stat.h>  // statx, STATX_BTIME

namespace platform {

int64_t BirthTimeNs(const std::string& path) {
#if defined(STATX_BTIME)
  struct statx info {};
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &info) != 0) return -1;
  // statx can succeed yet leave the birth time out when the file system does not record it.
  if (!(info.stx_mask & STATX_BTIME)) return -1;
  return static_cast<int64_t>(info.stx_btime.tv_sec) * 1000000000 + info.stx_btime.tv_nsec;
#else
  (void)path;
  return -1;
#endif
}

}  // namespace platform
