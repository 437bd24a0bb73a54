#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

FILE_READ Refuse(FILE_READ result, std::string* why, const char* reason) {
  if (why) *why = reason;
  return result;
}

bool ReadAll(int fd, std::string& data) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

FILE_READ ReadRegularFile(const std::string& path, std::string& out, std::string* why) {
  // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer that never comes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return FILE_READ::MISSING;
    return Refuse(FILE_READ::FAILED, why, std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool folder = S_ISDIR(st.st_mode);
    ::close(fd);
    return Refuse(FILE_READ::NOT_A_FILE, why, folder ? "a folder, not a file" : "not a regular file");
  }
  std::string data;
  data.reserve(static_cast<size_t>(st.st_size));
  const bool ok = ReadAll(fd, data);
  const int readError = errno;
  ::close(fd);
  if (!ok) return Refuse(FILE_READ::FAILED, why, std::strerror(readError));
  out.swap(data);
  return FILE_READ::READ;
}
