#include "platform/desktop.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

extern char** environ;

namespace platform {
namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string HomeDir() { return Env("HOME"); }

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs ("$HOME/..." or an absolute path), empty when absent.
std::string XdgDocumentsDir(const std::string& home) {
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(in, line)) {
    std::string::size_type start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    if (value.empty() || value[0] != '/') return std::string();
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    return value;
  }
  return std::string();
}

bool MakeFolders(const std::string& path) {
  for (std::string::size_type i = 1; i <= path.size(); ++i) {
    if (i != path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Starts a program found on PATH with the given arguments, without a shell. Returns its pid or -1.
pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string DocumentsDir() {
  const std::string home = HomeDir();
  if (home.empty()) return std::string();
  std::string dir = XdgDocumentsDir(home);
  if (dir.empty()) dir = home + "/Documents";
  if (!MakeFolders(dir)) {
    std::fprintf(stderr, "Cannot create the documents folder %s\n", dir.c_str());
    return std::string();
  }
  return dir;
}

std::string CurrentFolder() {
  std::vector<char> buf(4096);
  if (!::getcwd(buf.data(), buf.size())) return std::string();
  return std::string(buf.data());
}

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

bool OpenWithDesktop(const std::string& path) {
  struct stat st {};
  if (path.empty() || path[0] != '/' || ::stat(path.c_str(), &st) != 0) return false;
  pid_t pid = Spawn({"xdg-open", path});
  if (pid < 0) return false;
  // The opener runs on its own; a waiting thread only collects its exit status.
  std::thread([pid] { WaitFor(pid); }).detach();
  return true;
}

bool OpenInFolder(const std::string& folder, const std::string& name) {
  if (!IsPlainFileName(name)) {
    std::fprintf(stderr, "Refusing to open \"%s\": not a plain file name\n", name.c_str());
    return false;
  }
  return OpenWithDesktop(folder + "/" + name);
}

int ShowMessageBox(const char* text, const char* caption) {
  const std::string t = text ? text : "";
  const std::string c = caption ? caption : "";
  std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  if (Env("DISPLAY").empty() || !Env("JIGSAW_NO_DIALOGS").empty()) return 1;
  pid_t pid = Spawn({"zenity", "--error", "--no-markup", "--title=" + c, "--text=" + t});
  // xmessage reads a leading '-' as an option.
  if (pid < 0) pid = Spawn({"xmessage", "-center", "-title", c, (!t.empty() && t[0] == '-' ? " " : "") + t});
  if (pid >= 0) WaitFor(pid);
  return 1;
}

}  // namespace platform
