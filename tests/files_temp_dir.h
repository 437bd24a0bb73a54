#pragma once
// A fresh folder under the temporary folder for one test, removed with everything in it afterwards.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

class TEMP_DIR {
 public:
  // A folder that cannot be made ends the test program at once, loudly: a test that went on would work in
  // whatever folder an empty path names.
  explicit TEMP_DIR(const std::string& prefix = "jigsaw_test") : m_maker(::getpid()) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
      std::fprintf(stderr, "cannot make a temporary folder %s: %s\n", pattern.c_str(), std::strerror(errno));
      std::abort();
    }
    m_path = pattern;
  }
  ~TEMP_DIR() { Remove(); }
  // One owner removes it: a copy would remove it under the other's feet.
  TEMP_DIR(const TEMP_DIR&) = delete;
  TEMP_DIR& operator=(const TEMP_DIR&) = delete;

  const std::string& path() const { return m_path; }
  std::string operator/(const std::string& name) const { return m_path + "/" + name; }

  // Removes the folder with everything in it, only in the process that made it: a forked child holds a copy of
  // its parent's object and leaves the parent's folder alone. False when nothing was removed.
  bool Remove() {
    if (::getpid() != m_maker || m_removed) return false;
    m_removed = true;
    std::error_code ec;
    const std::uintmax_t removed = std::filesystem::remove_all(m_path, ec);
    return !ec && removed > 0;
  }

 private:
  std::string m_path;
  pid_t m_maker;
  bool m_removed = false;
};

// Runs a test body inside a folder and returns to the previous one afterwards.
class SCOPED_CWD {
 public:
  explicit SCOPED_CWD(const std::string& dir) : m_old(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~SCOPED_CWD() {
    std::error_code ec;
    std::filesystem::current_path(m_old, ec);
  }

 private:
  std::filesystem::path m_old;
};
