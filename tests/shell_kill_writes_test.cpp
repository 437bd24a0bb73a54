// Killing the game while it writes the player's files: a child process runs the game's own writers in a loop
// (LC.pzl and set.bin through the profile store, game.xml, a .pzl save, the results file), each time with the
// other of two versions, and is killed with SIGKILL at a random moment. After every kill each file must be
// the whole old or the whole new version, and the game's readers must take it.
//
// JIGSAW_KILL_COUNT sets the number of kills (50 by default; the long run uses 1000).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "board/pzl_document.h"
#include "board/pzl_file.h"
#include "data/game_catalogue.h"
#include "engine/jfilesys.h"
#include "engine/st_game.h"
#include "files_temp_dir.h"
#include "platform/atomic_file.h"
#include "player_files_fixture.h"
#include "shell/profile.h"
#include "shell/results_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPlayers[2] = {"Alice", "Bob"};
constexpr uint32_t kScores[2] = {1111, 2222};
constexpr size_t kMaxResults = 30;  // the results file is started afresh between kills once it holds this many

struct KILL_HOST : player_files::FOLDER_HOST {
  explicit KILL_HOST(std::string root) : FOLDER_HOST(std::move(root), kPlayers[0]) {}
};

std::string ReadAll(const std::string& path) { return player_files::ReadWhole(path).value_or(""); }

// A small save with four pieces; the two versions differ in their play time and piece places.
GAME::PZL_FILE SaveVersion(int v) {
  GAME::PZL_FILE file;
  std::string why;
  const bool parsed = player_files::ParseSmallSave(v, file, why);
  EXPECT_TRUE(parsed) << why;
  file.header.regTa += v * 100.0;
  return file;
}

JIN::ST_GAME::GAME_XML GameXmlVersion(int v) {
  JIN::ST_GAME::GAME_XML values;
  values.resX = v ? 1280 : 1024;
  values.resY = v ? 1024 : 768;
  values.support1024 = true;
  values.fullScreen = v != 0;
  return values;
}

RESULT_ENTRY ResultEntry() {
  RESULT_ENTRY entry;
  entry.face = "p1_03.jpg";
  entry.score = 345;
  entry.count = 12;
  entry.time = 83.5;
  return entry;
}

class KillWrites : public ::testing::Test {
 protected:
  std::string Folder(int v) { return m_host.GameDir() + kPlayers[v] + "/"; }
  std::string GameXml() { return m_host.GameDir() + "game.xml"; }
  std::string Save() { return Folder(0) + "saved.pzl"; }
  std::string Results() { return Folder(0) + "Progress.xml"; }

  // The child: writes every file again and again, alternating the versions, until it is killed.
  [[noreturn]] void WriteForever() {
    PROFILE profile(nullptr, std::make_unique<KILL_HOST>(m_dir.path()));
    const std::string saveText[2] = {GAME::PzlToText(SaveVersion(0)), GAME::PzlToText(SaveVersion(1))};
    for (long i = 0; i < 1000000; ++i) {
      const int v = static_cast<int>(i % 2);
      (void)profile.SelectPlayer(kPlayers[v]);
      profile.GetSettings()->totalScore = kScores[v];
      (void)profile.SaveSettings();
      (void)JIN::ST_GAME::WriteGameXml(GameXml(), GameXmlVersion(v));
      (void)g_fileSys.WriteWhole(Save().c_str(), saveText[v].data(), saveText[v].size());
      (void)AppendResult(Results(), ResultEntry());
    }
    _exit(0);
  }

  // Every file is one of its two versions and reads back; the store starts on it as the game would.
  void CheckFiles(int kill) {
    // Missing only when the first run was killed before writing it.
    const bool hasLc = fs::exists(m_host.GameDir() + "LC.pzl");
    const std::string lc = ReadAll(m_host.GameDir() + "LC.pzl");
    EXPECT_TRUE(!hasLc || lc == kPlayers[0] || lc == kPlayers[1]) << "kill " << kill << ": LC.pzl \"" << lc << "\"";
    for (int v = 0; v < 2; ++v) {
      const std::string path = Folder(v) + "set.bin";
      if (!fs::exists(path)) continue;
      PUZZLE_PLAYER_PROFILE record;
      EXPECT_TRUE(PUZZLE_PLAYER_PROFILE::Decode(ReadAll(path), record)) << "kill " << kill << ": " << path;
      EXPECT_TRUE(record.totalScore == kScores[v] || record.totalScore == 0) << "kill " << kill << ": " << path;
    }
    if (fs::exists(GameXml())) {
      const std::string text = ReadAll(GameXml());
      EXPECT_TRUE(text == m_gameXmlText[0] || text == m_gameXmlText[1]) << "kill " << kill << ": game.xml";
      JIN::ST_GAME::GAME_XML values;
      EXPECT_TRUE(JIN::ST_GAME::ReadGameXml(GameXml(), 1920, 1080, values)) << "kill " << kill;
    }
    if (fs::exists(Save())) {
      const std::string text = ReadAll(Save());
      EXPECT_TRUE(text == m_saveText[0] || text == m_saveText[1]) << "kill " << kill << ": saved.pzl";
      GAME::PZL_FILE file;
      EXPECT_TRUE(GAME::ReadPzlFile(Save().c_str(), false, file)) << "kill " << kill;
    }
    CheckResults(kill);
    PROFILE restarted(nullptr, std::make_unique<KILL_HOST>(m_dir.path()));
    EXPECT_EQ(restarted.GetName(), hasLc ? lc : std::string(kPlayers[0])) << "kill " << kill;
    for (const auto& entry : fs::recursive_directory_iterator(m_dir.path()))
      EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << "kill " << kill << ": " << entry.path();
  }

  // The results file is a whole document of whole entries, however many were appended.
  void CheckResults(int kill) {
    if (!fs::exists(Results())) return;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(Results().c_str())) << "kill " << kill << ": results file";
    const std::vector<RESULT_ROW> rows = ReadResults(Results());
    for (const RESULT_ROW& row : rows)
      ASSERT_TRUE(row.face == "p1_03.jpg" && row.score == 345 && row.count == 12) << "kill " << kill;
    if (rows.size() >= kMaxResults) fs::remove(Results());
  }

  TEMP_DIR m_dir;
  KILL_HOST m_host{m_dir.path()};
  std::string m_gameXmlText[2];
  std::string m_saveText[2];
};

TEST_F(KillWrites, EveryFileIsWholeAfterEachKill) {
  GAME_CATALOGUE::packs.low_pack = "DATA/low";  // the pictures pack the saves name
  // The versions' exact bytes, from the same writers.
  for (int v = 0; v < 2; ++v) {
    const std::string path = m_dir / ("version.xml");
    ASSERT_TRUE(JIN::ST_GAME::WriteGameXml(path, GameXmlVersion(v)));
    m_gameXmlText[v] = ReadAll(path);
    m_saveText[v] = GAME::PzlToText(SaveVersion(v));
  }
  fs::remove(m_dir / "version.xml");

  const char* count = std::getenv("JIGSAW_KILL_COUNT");
  const int kills = count ? std::atoi(count) : 50;
  std::mt19937 random(20261213);
  // Most kills land within the first few rounds of writes; some wait longer, while the child is warm.
  std::uniform_int_distribution<int> delayUs(0, 40000);
  int round = 0;
  for (; round < kills; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriteForever();
    usleep(static_cast<useconds_t>(delayUs(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
    CheckFiles(round);
    if (HasFailure()) break;
  }
  // A write cut short may leave its temporary file behind; it must never be taken for the file itself.
  int leftovers = 0;
  for (const auto& entry : fs::recursive_directory_iterator(m_dir.path()))
    leftovers += entry.is_regular_file() && IsAtomicTempName(entry.path().filename().string());
  std::printf("%d kills, %d temporary files left behind\n", round, leftovers);
}

}  // namespace
