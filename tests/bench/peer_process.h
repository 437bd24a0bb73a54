#pragma once
// A program measured from outside, as the peer bench measures both games: started with a home folder of its
// own, its processor time, wake-ups and memory read from the kernel, ended politely and then for good.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace peer_bench {

inline double Mono() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

inline void SleepUntil(double when) {
  const double wait = when - Mono();
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

// Processor seconds of a process and all its threads so far: from the kernel's clock of that process, which
// counts to the nanosecond (a resting program spends a few milliseconds in ten seconds), else from
// /proc/pid/stat in clock ticks.
inline double CpuOf(pid_t pid) {
  clockid_t clock{};
  timespec ts{};
  if (clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &ts) == 0)
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string f;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stoull(f);
    if (i == 15) stime = std::stoull(f);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A "Name: value kB" figure of /proc/pid/<file>, in MiB (summed over all lines of that name).
inline double MibFigure(pid_t pid, const char* file, const char* name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  double kib = 0;
  for (std::string line; std::getline(in, line);)
    if (line.rfind(name, 0) == 0) kib += std::atof(line.c_str() + std::strlen(name));
  return kib / 1024.0;
}

struct MEMORY {
  // The private figure is the pages the program wrote and no other process shares (Private_Dirty): the clean
  // private pages are mostly libraries' code that no other process happens to map just then (the software GL
  // driver's, for one), which come and go with what else runs.
  double peak = 0, privateDirty = 0;
};

inline MEMORY MemoryOf(pid_t pid) {
  MEMORY m;
  m.peak = MibFigure(pid, "status", "VmHWM:");
  m.privateDirty = MibFigure(pid, "smaps_rollup", "Private_Dirty:");
  return m;
}

// The resident memory now (VmRSS), in MiB.
inline double ResidentOf(pid_t pid) { return MibFigure(pid, "status", "VmRSS:"); }

// How often the process woke up so far: the times any of its threads gave up the processor to wait
// (voluntary context switches), summed over the threads it has now.
inline long long WakeupsOf(pid_t pid) {
  long long total = 0;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "status");
    for (std::string line; std::getline(in, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::atoll(line.c_str() + 24);
  }
  return total;
}

// A process at rest over a window of time: percent of one core, and wake-ups a second.
struct REST {
  double cpu = -1, wakeups = -1;
};

// The rest of a process over [from, from + seconds] of the monotonic clock.
inline REST RestOver(pid_t pid, double from, double seconds) {
  SleepUntil(from);
  const double c0 = CpuOf(pid);
  const long long w0 = WakeupsOf(pid);
  const double t0 = Mono();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double wall = Mono() - t0;
  return REST{100.0 * (CpuOf(pid) - c0) / wall, static_cast<double>(WakeupsOf(pid) - w0) / wall};
}

// The largest resident memory of a process seen while the watch stands, read every 20 ms on a thread of its own.
class RESIDENT_WATCH {
 public:
  explicit RESIDENT_WATCH(pid_t pid) : m_pid(pid), m_thread([this] { Watch(); }) {}
  ~RESIDENT_WATCH() {
    m_stop = true;
    m_thread.join();
  }
  RESIDENT_WATCH(const RESIDENT_WATCH&) = delete;
  RESIDENT_WATCH& operator=(const RESIDENT_WATCH&) = delete;
  double Max() const { return m_max.load(); }

 private:
  void Watch() {
    while (!m_stop) {
      const double mib = ResidentOf(m_pid);
      if (mib > m_max) m_max = mib;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  pid_t m_pid;
  std::atomic<bool> m_stop{false};
  std::atomic<double> m_max{0};
  std::thread m_thread;
};

using ENV = std::vector<std::pair<std::string, std::string>>;

// Starts argv with its home folder (and the usual folders of a desktop session inside it) and any further
// variables, in the folder `dir` when one is named; its standard output comes through *out when asked for. -1
// when it could not be started.
inline pid_t Launch(const std::vector<std::string>& argv, const std::filesystem::path& home, const ENV& env, FILE** out,
                    const char* dir = nullptr) {
  int fds[2] = {-1, -1};
  if (out && pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    if (out) {
      dup2(fds[1], 1);
      close(fds[0]);
      close(fds[1]);
    } else {
      // The peer's chatter on its standard streams is not the bench's.
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
    }
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    if (dir && chdir(dir) != 0) _exit(127);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (out) {
    close(fds[1]);
    *out = pid > 0 ? fdopen(fds[0], "r") : nullptr;
  }
  return pid;
}

// Asks the process to end, and ends it for good after 5 s.
inline void End(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

inline bool Running(pid_t pid) { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

}  // namespace peer_bench
