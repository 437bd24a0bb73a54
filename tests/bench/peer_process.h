#pragma once
// A program measured from outside, as the peer bench measures both games: started with a home folder of its
// own, its processor time and memory read from the kernel, ended politely and then for good.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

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
  // Private memory counts the pages of libraries no other process has mapped (the software driver's code, for
  // one), which come and go with what else runs; the written pages are the memory the program itself holds.
  double peak = 0, privateMib = 0, writtenMib = 0;
};

inline MEMORY MemoryOf(pid_t pid) {
  MEMORY m;
  m.peak = MibFigure(pid, "status", "VmHWM:");
  m.writtenMib = MibFigure(pid, "smaps_rollup", "Private_Dirty:");
  m.privateMib = MibFigure(pid, "smaps_rollup", "Private_Clean:") + m.writtenMib;
  return m;
}

// Percent of one core over [from, from + seconds] of the monotonic clock, for each process named.
inline std::vector<double> CpuPercentOver(const std::vector<pid_t>& pids, double from, double seconds) {
  SleepUntil(from);
  std::vector<double> c0;
  for (pid_t pid : pids) c0.push_back(CpuOf(pid));
  const double t0 = Mono();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double wall = Mono() - t0;
  std::vector<double> percent;
  for (size_t i = 0; i < pids.size(); ++i) percent.push_back(100.0 * (CpuOf(pids[i]) - c0[i]) / wall);
  return percent;
}

using ENV = std::vector<std::pair<std::string, std::string>>;

// Starts argv with its home folder (and the usual folders of a desktop session inside it) and any further
// variables; its standard output comes through *out when asked for. -1 when it could not be started.
inline pid_t Launch(const std::vector<std::string>& argv, const std::filesystem::path& home, const ENV& env,
                    FILE** out) {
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
