#include "platform/desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/events.h"
#include "platform/file_read.h"
#include "platform/gl_device.h"
#include "platform/line_break.h"
#include "platform/log_once.h"
#include "platform/quit_signals.h"
#include "platform/window.h"
#include "platform/window_manager_state.h"

extern char** environ;

namespace platform {
namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// A relative HOME would put the game's folders under whatever the current folder is (the data folder): it
// is as unusable as none.
std::string HomeDir() {
  const std::string home = Env("HOME");
  if (home.empty() || home[0] == '/') return home;
  LogOnce("HOME (%s) is not an absolute path; it is not used", home.c_str());
  return std::string();
}

// user-dirs.dirs names a handful of folders in a few hundred bytes: a larger file is not the desktop's.
constexpr uint64_t kUserDirsMaxBytes = 64u << 10;

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs ("$HOME/..." or an absolute path), empty when absent or when
// the file cannot be read (a pipe, a device or a huge file in its place is refused, never waited on).
std::string XdgDocumentsDir(const std::string& home) {
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty() || config[0] != '/') config = home + "/.config";
  const std::string path = config + "/user-dirs.dirs";
  std::string text, why;
  const FILE_READ read = ReadRegularFile(path, kUserDirsMaxBytes, text, &why);
  if (read != FILE_READ::READ) {
    if (read != FILE_READ::MISSING)
      LogOnce("%s cannot be used (%s); the documents folder is taken as if it were missing", path.c_str(), why.c_str());
    return std::string();
  }
  std::istringstream in(text);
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

// Starts a program found on PATH with the given arguments, without a shell. Returns its pid or -1. A quiet
// program gets /dev/null for its input and output, so its own complaints never mix with the game's.
pid_t Spawn(const std::vector<std::string>& args, bool quiet = false) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A box waits for the player's answer, but not past the system's request to end the game (a log-out, a
// shutdown): that request closes the box, so that the loop comes to it and quits saving what it can. Waiting
// for both at once takes a look every 50 ms while a box is open.
void WaitForAnswer(pid_t pid) {
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid || (ended < 0 && errno != EINTR)) return;
    if (QuitSignalled()) {
      ::kill(pid, SIGTERM);
      WaitFor(pid);
      return;
    }
    ::poll(nullptr, 0, 50);
  }
}

// Characters on a line of a message box: xmessage's fixed font keeps 60 of them within 400 pixels, well inside
// the smallest screen, and zenity's box is about as wide.
constexpr size_t kBoxLineWidth = 60;

// The documents folder a home gives, whether or not it exists.
std::string DocumentsDirOf(const std::string& home) {
  const std::string dir = XdgDocumentsDir(home);
  return dir.empty() ? home + "/Documents" : dir;
}

// $XDG_DATA_HOME when absolute, else $HOME/.local/share; empty without either.
std::string DataDirOf(const std::string& home) {
  std::string data = Env("XDG_DATA_HOME");
  if (data.empty() || data[0] != '/') data = home.empty() ? std::string() : home + "/.local/share";
  while (data.size() > 1 && data.back() == '/') data.pop_back();
  return data;
}

}  // namespace

bool IsWritableFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::vector<std::string> UserFilesCandidates() {
  const std::string home = HomeDir();
  std::vector<std::string> folders;
  if (!home.empty()) folders.push_back(DocumentsDirOf(home));
  const std::string data = DataDirOf(home);
  if (!data.empty()) folders.push_back(data);
  return folders;
}

std::string DocumentsDir() {
  const std::string home = HomeDir();
  if (home.empty()) return std::string();
  const std::string dir = DocumentsDirOf(home);
  if (!MakeFolders(dir)) {
    LogOnce("Cannot create the documents folder %s", dir.c_str());
    return std::string();
  }
  return dir;
}

std::string UserFilesDir() {
  const std::string documents = DocumentsDir();
  if (!documents.empty() && IsWritableFolder(documents)) return documents;
  const std::string data = DataDirOf(HomeDir());
  if (!data.empty() && MakeFolders(data) && IsWritableFolder(data)) {
    LogOnce("The documents folder cannot be used; the game keeps its files in %s", data.c_str());
    return data;
  }
  LogOnce(
      "No usable folder for the game's files (no home folder, or neither the documents folder nor %s can be "
      "written): playing without saving anything",
      data.empty() ? "the data folder" : data.c_str());
  return std::string();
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
  pid_t pid = Spawn({"xdg-open", path}, true);
  if (pid < 0) {
    LogOnce("Cannot open %s: the desktop's opener (xdg-open) cannot be started", path.c_str());
    return false;
  }
  // The opener runs on its own; a waiting thread collects its exit status and says when it failed.
  std::thread([pid, path] {
    const int status = WaitFor(pid);
    if (status != 0) LogOnce("Cannot open %s: the desktop's opener failed (status %d)", path.c_str(), status);
  }).detach();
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
  // xmessage shows each line as it stands, cut at the screen's edge: every box gets its lines broken here.
  const std::string lines = BreakLines(t, kBoxLineWidth);
  pid_t pid = Spawn({"zenity", "--error", "--no-markup", "--title=" + c, "--text=" + lines});
  // xmessage reads a leading '-' as an option.
  if (pid < 0)
    pid = Spawn({"xmessage", "-center", "-title", c, (!lines.empty() && lines[0] == '-' ? " " : "") + lines});
  if (pid < 0) return 1;
  // The box is another program's window, and the window manager keeps the full-screen game above every such
  // window: the player would wait for a box hidden under the game. The game steps down while the box is open.
  const bool stepDown = GlOnRenderThread() && WindowIsOpen() && WindowIsFullScreen();
  if (stepDown) TellWindowManagerAbove(false);
  WaitForAnswer(pid);
  if (GlOnRenderThread() && WindowIsOpen()) DropPendingFocusChanges();
  if (stepDown) TellWindowManagerAbove(true);
  return 1;
}

}  // namespace platform
