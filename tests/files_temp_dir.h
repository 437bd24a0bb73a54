#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class TEMP_DIR {
 public:
  TEMP_DIR() {
    char tmpl[] = "/tmp/jigsaw_test_XXXXXX";
    m_path = mkdtemp(tmpl) ? tmpl : "";
  }
  ~TEMP_DIR() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::string& path() const { return m_path; }
  std::string operator/(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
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
