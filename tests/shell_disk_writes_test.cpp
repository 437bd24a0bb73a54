// The player's files when the disk is full or the folder is read-only. Every writer the game uses for them
// (set.bin and LC.pzl through the profile store, game.xml, a .pzl save, the results file, config.xml) first
// writes its old version normally; then, under the condition, its new version must fail: the writer says so
// (its result, and a line on stderr naming the file), the old file stays byte for byte with no temporary file
// left beside it, the process goes on to the next writer, and a fresh profile store and the readers start on
// the old files as the next run of the game would.
//
// Each condition runs in a child process: a file-size limit of one byte with SIGXFSZ ignored (a full disk,
// anywhere), a small tmpfs filled to the last page, and a read-only bind mount. The mounts are made in the
// child's own mount namespace (as root, or as the root of a new user namespace), so nothing outlives it; where
// neither is permitted those cases are skipped. Without root a plain read-only folder (mode 0555) stands in.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/pzl_document.h"
#include "board/pzl_file.h"
#include "data/game_catalogue.h"
#include "engine/jfilesys.h"
#include "engine/st_game.h"
#include "files_temp_dir.h"
#include "platform/atomic_file.h"
#include "player_files_fixture.h"
#include "shell/profile.h"
#include "shell/profile_host.h"
#include "shell/results_file.h"
#include "tests/test_needs.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPlayers[2] = {"Alice", "Bob"};
constexpr uint32_t kScores[2] = {1111, 2222};
constexpr int kSkipped = 77;  // the child's exit code when the condition cannot be made here

struct DISK_HOST : player_files::FOLDER_HOST {
  explicit DISK_HOST(std::string root) : FOLDER_HOST(std::move(root), kPlayers[0]) {}
};

std::optional<std::string> ReadAll(const std::string& path) { return player_files::ReadWhole(path); }

std::string SaveText(int v) {
  GAME::PZL_FILE file;
  std::string why;
  if (!player_files::ParseSmallSave(v, file, why)) return {};
  return GAME::PzlToText(file);
}

JIN::ST_GAME::GAME_XML GameXmlVersion(int v) {
  JIN::ST_GAME::GAME_XML values;
  values.resX = v ? 1280 : 1024;
  values.resY = v ? 1024 : 768;
  values.support1024 = true;
  values.fullScreen = v != 0;
  return values;
}

// The player's files under one root, and the game's writer for each. A writer's result is empty when it has
// none (LC.pzl: the player changes in memory whatever the file does).
class FILES {
 public:
  explicit FILES(std::string root) : m_root(std::move(root)), m_profile(nullptr, std::make_unique<DISK_HOST>(m_root)) {}

  struct WRITER {
    const char* name;
    std::string path;
    std::function<std::optional<bool>(int version)> write;
  };

  std::vector<WRITER> Writers() {
    const std::string game = m_root + "/Company/Game/";
    const std::string player = game + kPlayers[0] + "/";
    return {
        {"set.bin", player + "set.bin",
         [this](int v) -> std::optional<bool> {
           m_profile.GetSettings()->totalScore = kScores[v];
           return m_profile.SaveSettings();
         }},
        {"game.xml", game + "game.xml",
         [game](int v) -> std::optional<bool> {
           return JIN::ST_GAME::WriteGameXml(game + "game.xml", GameXmlVersion(v));
         }},
        {"saved puzzle", player + "2.pzl",
         [player](int v) -> std::optional<bool> {
           const std::string text = SaveText(v);
           return g_fileSys.WriteWhole((player + "2.pzl").c_str(), text.data(), text.size());
         }},
        {"results", player + ResultsFileName(),
         [player](int) -> std::optional<bool> {
           RESULT_ENTRY entry;
           entry.face = "p1_03.jpg";
           entry.score = 345;
           entry.count = 12;
           entry.time = 83.5;
           return AppendResult(player + ResultsFileName(), entry);
         }},
        {"config.xml", m_root + "/config.xml",  // written by the game only when missing
         [this](int v) -> std::optional<bool> {
           if (v == 0) return true;
           return WriteDefaultConfig(m_root + "/config.xml");
         }},
        // Last: the new version changes the current player.
        {"LC.pzl", game + "LC.pzl",
         [this](int v) -> std::optional<bool> {
           m_profile.SelectPlayer(kPlayers[v]);
           return std::nullopt;
         }},
    };
  }

  void MakeBobsFolder() { fs::create_directories(m_root + "/Company/Game/" + kPlayers[1]); }

 private:
  std::string m_root;
  PROFILE m_profile;
};

// What a writer printed on stderr while it ran.
std::string StderrOf(const std::function<void()>& run) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  std::fflush(stderr);
  const int saved = ::dup(2);
  ::dup2(pipeFds[1], 2);
  run();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  ::close(pipeFds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  return text;
}

bool HasTempFile(const std::string& root) {
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (IsAtomicTempName(entry.path().filename().string())) return true;
  return false;
}

// The child's findings, one a line, for the parent to show.
struct REPORT {
  int fd;
  void operator()(const std::string& line) const {
    const std::string text = line + "\n";
    if (::write(fd, text.data(), text.size()) < 0) _exit(2);
  }
};

// Writes the old versions, makes the condition, then tries every new version; returns the exit code.
int RunWriters(const std::string& root, const std::function<bool()>& makeCondition, const REPORT& report) {
  GAME_CATALOGUE::packs.low_pack = "DATA/low";  // the pictures pack the saves name
  FILES files(root);
  files.MakeBobsFolder();
  std::vector<FILES::WRITER> writers = files.Writers();
  std::vector<std::optional<std::string>> old;
  for (FILES::WRITER& w : writers) {
    if (w.write(0) == false) report(std::string(w.name) + ": the old version could not be written");
    old.push_back(ReadAll(w.path));
  }
  if (!makeCondition()) return kSkipped;
  int failures = 0;
  for (size_t i = 0; i < writers.size(); ++i) {
    const FILES::WRITER& w = writers[i];
    std::optional<bool> result;
    const std::string said = StderrOf([&] { result = w.write(1); });
    const std::string fault = result == true              ? "reported success"
                              : ReadAll(w.path) != old[i] ? "changed the old file"
                              : said.find(fs::path(w.path).filename().string()) == std::string::npos
                                  ? "said nothing on stderr (\"" + said + "\")"
                              : HasTempFile(root) ? "left a temporary file"
                                                  : "";
    if (!fault.empty()) report(std::string(w.name) + ": " + fault), ++failures;
  }
  // The next run of the game starts on the old files.
  PROFILE restarted(nullptr, std::make_unique<DISK_HOST>(root));
  if (restarted.GetName() != kPlayers[0]) report("a restart does not find the old current player"), ++failures;
  if (restarted.GetSettings()->totalScore != kScores[0]) report("a restart does not read the old set.bin"), ++failures;
  GAME::PZL_FILE save;
  if (!GAME::ReadPzlFile((root + "/Company/Game/Alice/2.pzl").c_str(), false, save))
    report("the old save does not read"), ++failures;
  if (ReadResults(root + "/Company/Game/Alice/" + ResultsFileName()).size() != 1)
    report("the old results file does not read"), ++failures;
  return failures ? 1 : 0;
}

// A private mount namespace for the child: as root, or as the root of a new user namespace.
bool OwnMountNamespace() {
  if (::geteuid() != 0) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  } else if (::unshare(CLONE_NEWNS) != 0) {
    return false;
  }
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Runs one condition in a child; the test fails on any finding and is skipped when the condition cannot be
// made on this machine.
void RunCase(const std::function<bool(const std::string& root)>& prepareRoot,
             const std::function<bool(const std::string& root)>& makeCondition) {
  TEMP_DIR dir;
  ASSERT_FALSE(dir.path().empty());
  int reportFds[2];
  ASSERT_EQ(::pipe(reportFds), 0);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(reportFds[0]);
    const REPORT report{reportFds[1]};
    if (!prepareRoot(dir.path())) _exit(kSkipped);
    _exit(RunWriters(
        dir.path(), [&] { return makeCondition(dir.path()); }, report));
  }
  ::close(reportFds[1]);
  std::string findings;
  char buffer[4096];
  for (ssize_t n; (n = ::read(reportFds[0], buffer, sizeof buffer)) > 0;)
    findings.append(buffer, static_cast<size_t>(n));
  ::close(reportFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the writers' process died of signal " << WTERMSIG(status) << "\n" << findings;
  NEED_OR_SKIP(WEXITSTATUS(status) != kSkipped, "the condition cannot be made here (no mount permitted)");
  EXPECT_EQ(WEXITSTATUS(status), 0) << findings;
  EXPECT_EQ(findings, "");
  // A child that made its files as another user may leave them unremovable: open them up for the clean-up.
  std::error_code ec;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add, ec);
}

bool PlainFolder(const std::string&) { return true; }

// A tmpfs of a few pages over the root, in the child's own mount namespace.
bool SmallTmpfs(const std::string& root) {
  return OwnMountNamespace() && ::mount("tmpfs", root.c_str(), "tmpfs", 0, "size=256k,mode=0755") == 0;
}

TEST(DiskWrites, FileSizeLimitOfOneByteKeepsEveryOldFile) {
  RunCase(PlainFolder, [](const std::string&) {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of ending the process
    const rlimit limit{1, 1};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  });
}

TEST(DiskWrites, FullTmpfsKeepsEveryOldFile) {
  RunCase(SmallTmpfs, [](const std::string& root) {
    // Fill every page that is left.
    const int fd = ::open((root + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string page(4096, 'x');
    while (::write(fd, page.data(), page.size()) > 0) {
    }
    const bool full = errno == ENOSPC;
    for (const std::string small(1, 'x'); ::write(fd, small.data(), 1) > 0;) {
    }
    ::close(fd);
    return full;
  });
}

TEST(DiskWrites, ReadOnlyFolderKeepsEveryOldFile) {
  const bool root = ::geteuid() == 0;
  RunCase(root ? SmallTmpfs : PlainFolder, [root](const std::string& folder) {
    if (root)  // root writes through any mode: a read-only mount it must be
      return ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0 &&
             ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::remove);
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    return true;
  });
}

}  // namespace
