#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

FILE_READ Refuse(FILE_READ result, std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return result;
}

std::string TooLarge(uint64_t bytes, uint64_t maxBytes, bool atLeast) {
  return std::string(atLeast ? "more than " : "") + std::to_string(bytes) + " bytes, above the " +
         std::to_string(maxBytes) + " such a file may hold";
}

// Reads until the end or until one byte past the bound: the file's size said when it was opened is no promise.
enum class READ_ALL { DONE, TOO_LARGE, FAILED };
READ_ALL ReadAll(int fd, uint64_t maxBytes, std::string& data) {
  char buffer[65536];
  for (;;) {
    const uint64_t left = maxBytes - data.size();  // never below 0: the loop ends once past the bound
    const ssize_t n = ::read(fd, buffer, left < sizeof buffer ? static_cast<size_t>(left) + 1 : sizeof buffer);
    if (n == 0) return READ_ALL::DONE;
    if (n < 0) {
      if (errno == EINTR) continue;
      return READ_ALL::FAILED;
    }
    data.append(buffer, static_cast<size_t>(n));
    if (data.size() > maxBytes) return READ_ALL::TOO_LARGE;
  }
}

}  // namespace

const char* FileReadName(FILE_READ result) {
  switch (result) {
    case FILE_READ::READ:
      return "read";
    case FILE_READ::MISSING:
      return "missing";
    case FILE_READ::NOT_A_FILE:
      return "not a regular file";
    case FILE_READ::TOO_LARGE:
      return "too large";
    case FILE_READ::FAILED:
      break;
  }
  return "cannot be read";
}

FILE_READ OpenRegularFile(const std::string& path, uint64_t maxBytes, int& fd, std::string* why) {
  fd = -1;
  // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer that never comes.
  const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (opened < 0) {
    if (errno == ENOENT) return FILE_READ::MISSING;
    return Refuse(FILE_READ::FAILED, why, std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(opened, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool folder = S_ISDIR(st.st_mode);
    ::close(opened);
    return Refuse(FILE_READ::NOT_A_FILE, why, folder ? "a folder, not a file" : "not a regular file");
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(opened);
    return Refuse(FILE_READ::TOO_LARGE, why, TooLarge(static_cast<uint64_t>(st.st_size), maxBytes, false));
  }
  // A regular file never blocks, but its readers expect ordinary reads.
  const int flags = ::fcntl(opened, F_GETFL);
  if (flags < 0 || ::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(opened);
    return Refuse(FILE_READ::FAILED, why, std::strerror(error));
  }
  fd = opened;
  return FILE_READ::READ;
}

FILE_READ ReadRegularFile(const std::string& path, uint64_t maxBytes, std::string& out, std::string* why) {
  int fd = -1;
  const FILE_READ opened = OpenRegularFile(path, maxBytes, fd, why);
  if (opened != FILE_READ::READ) return opened;
  struct stat st {};
  std::string data;
  // The size may have grown since the open checked it: never more than the bound is set aside for it.
  if (::fstat(fd, &st) == 0 && st.st_size > 0)
    data.reserve(static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(st.st_size), maxBytes)));
  const READ_ALL read = ReadAll(fd, maxBytes, data);
  const int readError = errno;
  ::close(fd);
  if (read == READ_ALL::TOO_LARGE) return Refuse(FILE_READ::TOO_LARGE, why, TooLarge(maxBytes, maxBytes, true));
  if (read == READ_ALL::FAILED) return Refuse(FILE_READ::FAILED, why, std::strerror(readError));
  out.swap(data);
  return FILE_READ::READ;
}
