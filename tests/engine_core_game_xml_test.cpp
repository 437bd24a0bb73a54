#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/st_game.h"

namespace {

using GAME_XML = JIN::ST_GAME::GAME_XML;

class GameXml : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/gamexmlXXXXXX";
    dir_ = mkdtemp(pattern);
    path_ = dir_ + "/game.xml";
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string Read() {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  std::string dir_, path_;
};

}  // namespace

TEST_F(GameXml, RoundTripWritesTheFiveAttributesWithABom) {
  GAME_XML v;
  v.resX = 1440;
  v.resY = 900;
  v.support1024 = true;
  v.fullScreen = false;
  v.log = true;
  ASSERT_TRUE(JIN::ST_GAME::WriteGameXml(path_, v));
  const std::string text = Read();
  EXPECT_EQ(text.compare(0, 3, "\xEF\xBB\xBF"), 0);
  EXPECT_NE(text.find("<Config>"), std::string::npos);
  EXPECT_NE(text.find("<Main resX=\"1440\" resY=\"900\" support1024=\"true\" FullScreen=\"false\" Log=\"true\" />"),
            std::string::npos)
      << text;

  GAME_XML r;
  ASSERT_TRUE(JIN::ST_GAME::ReadGameXml(path_, 1920, 1080, r));
  EXPECT_EQ(r.resX, 1440);
  EXPECT_EQ(r.resY, 900);
  EXPECT_TRUE(r.support1024);
  EXPECT_FALSE(r.fullScreen);
  EXPECT_FALSE(r.log);  // written, never read
}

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

TEST_F(GameXml, MissingOrDamagedFileReadsAsZero) {
  GAME_XML r;
  r.resX = 5;
  EXPECT_FALSE(JIN::ST_GAME::ReadGameXml(path_, 1920, 1080, r));
  EXPECT_EQ(r.resX, 0);
  Write("<Config><Main resX=\"1024\"");
  EXPECT_FALSE(JIN::ST_GAME::ReadGameXml(path_, 1920, 1080, r));
  EXPECT_EQ(r.resY, 0);
}

TEST_F(GameXml, AFailedWriteKeepsTheOldFile) {
  Write("old");
  GAME_XML v;
  v.resX = 1;
  EXPECT_FALSE(JIN::ST_GAME::WriteGameXml(dir_ + "/missing-folder/game.xml", v));
  EXPECT_EQ(Read(), "old");
}
