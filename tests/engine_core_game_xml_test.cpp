/*
 * Tests the reading and writing of game.xml through ST_GAME's static ReadGameXml and WriteGameXml,
 * using a fixture that gives each test a temporary directory and a file path in it. The reader's
 * cases cover sizes larger than the desktop, lenient element names and booleans, and missing or
 * truncated files. A subclass exposes ReadConfig, so the start-up reading can be run without a
 * window. With HOME redirected, the last test checks that an unreadable file stays untouched while
 * the run uses the desktop-sized default.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/st_game.h"
#include "tests/files_temp_dir.h"
#include "tests/ordinary_user.h"

namespace {

using GAME_XML = JIN::ST_GAME::GAME_XML;

class GameXml : public ::testing::Test {
 protected:
  void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string Read() {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // Declared before dir_ so it exists when dir_ is initialized from its path.
  TEMP_DIR tmp_{"gamexml"};
  const std::string dir_ = tmp_.path();
  // Not const, because the last test points it at the real config file to read it back.
  std::string path_ = dir_ + "/game.xml";
};

}  // namespace

TEST_F(GameXml, RoundTripWritesTheFiveAttributesWithABom) {
  GAME_XML v;
  v.resX = 1440;
  v.resY = 900;
  v.support1024 = true;
  v.fullScreen = false;
  v.log = true;
  // The file must start with the UTF-8 byte order mark and hold all five attributes on one Main
  // element.
  ASSERT_TRUE(JIN::ST_GAME::WriteGameXml(path_, v));
  const std::string text = Read();
  EXPECT_EQ(text.compare(0, 3, "\xEF\xBB\xBF"), 0);
  EXPECT_NE(text.find("<Config>"), std::string::npos);
  EXPECT_NE(text.find("<Main resX=\"1440\" resY=\"900\" support1024=\"true\" FullScreen=\"false\" Log=\"true\" />"),
            std::string::npos)
      << text;

  GAME_XML r;
  // 1440 x 900 fits inside the 1920 x 1080 desktop, so it is kept. Log is written but never read
  // back, so it comes back false.
  ASSERT_TRUE(JIN::ST_GAME::ReadGameXml(path_, 1920, 1080, r));
  EXPECT_EQ(r.resX, 1440);
  EXPECT_EQ(r.resY, 900);
  EXPECT_TRUE(r.support1024);
  EXPECT_FALSE(r.fullScreen);
  EXPECT_FALSE(r.log);  // written, never read
}

// The desktop passed in is 1680 x 1050. If either side of the stored size exceeds it, both sides
// become the desktop size; for example 1024 x 1200 turns into 1680 x 1050.
TEST_F(GameXml, ReaderCases) {
  struct Case {
    const char* name;
    const char* text;
    int resX, resY;
    bool fullScreen, support1024;
  } cases[] = {
      {"larger than the desktop takes the desktop",
       "<Config><Main resX=\"1920\" resY=\"1080\" FullScreen=\"false\"/></Config>", 1680, 1050, false, false},
      {"only one side too large still takes both", "<Config><Main resX=\"1024\" resY=\"1200\"/></Config>", 1680, 1050,
       false, false},
      {"names are not checked; booleans by first letter",
       "<A><B resX=\"1024\" resY=\"768\" FullScreen=\"Yes\" support1024=\"1\"/></A>", 1024, 768, true, true},
      {"false-looking booleans",
       "<Config><Main resX=\"1024\" resY=\"768\" FullScreen=\"no\" support1024=\"0\"/></Config>", 1024, 768, false,
       false},
      {"missing size gives 0 x 0", "<Config><Main FullScreen=\"true\"/></Config>", 0, 0, true, false},
  };
  for (const Case& c : cases) {
    Write(c.text);
    GAME_XML r;
    EXPECT_TRUE(JIN::ST_GAME::ReadGameXml(path_, 1680, 1050, r)) << c.name;
    EXPECT_EQ(r.resX, c.resX) << c.name;
    EXPECT_EQ(r.resY, c.resY) << c.name;
    EXPECT_EQ(r.fullScreen, c.fullScreen) << c.name;
    EXPECT_EQ(r.support1024, c.support1024) << c.name;
  }
}

// Both a missing file and a truncated one return false. The output is zeroed even though resX was
// 5 beforehand.
TEST_F(GameXml, MissingOrDamagedFileReadsAsZero) {
  GAME_XML r;
  r.resX = 5;
  EXPECT_FALSE(JIN::ST_GAME::ReadGameXml(path_, 1920, 1080, r));
  EXPECT_EQ(r.resX, 0);
  Write("<Config><Main resX=\"1024\"");
  EXPECT_FALSE(JIN::ST_GAME::ReadGameXml(path_, 1920, 1080, r));
  EXPECT_EQ(r.resY, 0);
}

// The target folder does not exist, so the write fails and returns false. The file at path_ still
// holds "old".
TEST_F(GameXml, AFailedWriteKeepsTheOldFile) {
  Write("old");
  GAME_XML v;
  v.resX = 1;
  EXPECT_FALSE(JIN::ST_GAME::WriteGameXml(dir_ + "/missing-folder/game.xml", v));
  EXPECT_EQ(Read(), "old");
}

namespace {

// The application object's reading of game.xml at the start, without a window.
class CONFIG_GAME : public JIN::ST_GAME {
 public:
  // Sets the company and product that name the config folder, and fixes the desktop at 1920 x
  // 1080. That desktop size is what the defaults below equal.
  explicit CONFIG_GAME(const char* product) {
    m_company = "Co";
    m_product = product;
    SetDesktopSize(1920, 1080);
  }
  using ST_GAME::ReadConfig;
};

}  // namespace

// A game.xml that cannot be read (its permissions, a folder in its place: no damage) is kept as it is: the
// game plays with the default mode from memory and writes nothing over it, not even when the player's
// settings save the mode; that is said once.
TEST_F(GameXml, OneThatCannotBeReadIsKeptAndThePlayUsesTheDefault) {
  // HOME is saved and pointed at the temporary directory, and XDG_CONFIG_HOME is unset. The config
  // path then resolves to Documents/Co/<product>/game.xml under it.
  const char* saved = getenv("HOME");
  const std::string savedHome = saved ? saved : "";
  setenv("HOME", dir_.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  const std::string xml = "<Config><Main resX=\"1440\" resY=\"900\" FullScreen=\"false\"/></Config>";
  struct CASE {
    const char* what;
    bool folder;
    const char* product;  // a folder of its own: the line is said once per file and run
  } cases[] = {{"no permission to read it", false, "Game"}, {"a folder in its place", true, "Other"}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string gameDir = dir_ + "/Documents/Co/" + c.product + "/";
    // Clears the previous case's files so each case starts from its own fresh folder.
    std::filesystem::remove_all(dir_ + "/Documents");
    std::filesystem::create_directories(gameDir);
    if (c.folder) {
      std::filesystem::create_directory(gameDir + "game.xml");
    } else {
      std::ofstream(gameDir + "game.xml") << xml;
      // Mode 0 makes the file unreadable to an ordinary user.
      ASSERT_EQ(chmod((gameDir + "game.xml").c_str(), 0), 0);
    }
    {
      const AS_ORDINARY_USER user(dir_);  // root reads any file
      // Stops the test when the switch of user failed, since the case would prove nothing.
      ASSERT_TRUE(user.Ok()) << user.Why();
      CONFIG_GAME game(c.product);
      // Captures everything that reading and saving print, so the number of lines can be counted.
      testing::internal::CaptureStderr();
      game.ReadConfig();
      EXPECT_EQ(game.GetConfigWidth(), 1920);
      EXPECT_EQ(game.GetConfigHeight(), 1080);
      EXPECT_TRUE(game.GetConfigFullScreen());
      // Saving fails and writes nothing, yet the in-memory mode takes the new values.
      EXPECT_FALSE(game.SaveConfig(1024, 768, false, false));
      EXPECT_EQ(game.GetConfigWidth(), 1024) << "the mode still changes for this run";
      const std::string said = testing::internal::GetCapturedStderr();
      // Exactly one newline: the read and the save together print a single message.
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_NE(said.find("kept as it is"), std::string::npos) << said;
    }
    if (!c.folder) {
      // Restores read permission so the untouched contents can be compared, and so later removal
      // works.
      ASSERT_EQ(chmod((gameDir + "game.xml").c_str(), 0644), 0);
      path_ = gameDir + "game.xml";
      EXPECT_EQ(Read(), xml);
    }
    EXPECT_EQ(std::filesystem::is_directory(gameDir + "game.xml"), c.folder);
  }
  // Puts HOME back for the tests that run afterwards.
  setenv("HOME", savedHome.c_str(), 1);
}
