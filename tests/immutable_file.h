#pragma once
// The immutable flag of a file ("chattr +i"): the system then refuses to remove, replace or write it, even to
// root. The tests of a finish that the disk refuses stand an unremovable save on it. It needs root and a file
// system that keeps the flag; a test that asks for it fails without them.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace immutable_file {

// Sets or clears the flag; false when the system does not keep it.
inline bool SetImmutable(const std::string& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

// The flag for the life of the object or until Lift.
class IMMUTABLE {
 public:
  explicit IMMUTABLE(std::string path) : m_path(std::move(path)) { m_set = SetImmutable(m_path, true); }
  ~IMMUTABLE() { Lift(); }
  IMMUTABLE(const IMMUTABLE&) = delete;
  IMMUTABLE& operator=(const IMMUTABLE&) = delete;
  bool set() const { return m_set; }
  void Lift() {
    if (m_set) SetImmutable(m_path, false);
    m_set = false;
  }

 private:
  std::string m_path;
  bool m_set = false;
};

}  // namespace immutable_file
