#pragma once
// File permissions checked as for an ordinary user, also when the tests run as root (as CI does). Root passes
// every permission check, so a test of a refused write or delete would prove nothing as root. As root, the
// guard hands the scratch tree to nobody (65534) and makes nobody this thread's file-system user until it
// ends: the kernel then checks every file access of this thread as nobody's and drops root's file
// capabilities with it. As anyone else it changes nothing. Only the calling thread is affected, so the
// access under test must run on it.
#include <sys/fsuid.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

class AS_ORDINARY_USER {
 public:
  static constexpr uid_t kNobody = 65534;

  explicit AS_ORDINARY_USER(const std::filesystem::path& tree) {
    if (::geteuid() != 0) return;
    std::error_code ec;
    if (::lchown(tree.c_str(), kNobody, kNobody) != 0) {
      m_why = "cannot hand " + tree.string() + " to nobody";
      return;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree, ec)) {
      if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0) {
        m_why = "cannot hand " + entry.path().string() + " to nobody";
        return;
      }
    }
    ::setfsgid(kNobody);
    ::setfsuid(kNobody);
    m_switched = true;
    // setfsuid answers with the previous value whether or not it took the new one: ask again to be sure.
    if (static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) != kNobody) m_why = "setfsuid(nobody) was refused";
  }
  ~AS_ORDINARY_USER() {
    if (!m_switched) return;
    ::setfsuid(0);
    ::setfsgid(0);
  }
  AS_ORDINARY_USER(const AS_ORDINARY_USER&) = delete;
  AS_ORDINARY_USER& operator=(const AS_ORDINARY_USER&) = delete;

  // False when root could not become nobody for file access; Why() then says what failed.
  bool Ok() const { return m_why.empty(); }
  const std::string& Why() const { return m_why; }

 private:
  bool m_switched = false;
  std::string m_why;
};
