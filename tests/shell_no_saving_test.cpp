// A game that can save nothing says so once at the start, naming where it looked: without a home folder,
// without a documents or data folder it can write in, or with its own folder not writable. And without a home
// folder it writes nothing at all, not even a missing config.xml into the current folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "data/game_catalogue.h"
#include "engine/checked_format.h"
#include "shell/player_notice.h"
#include "tests/files_temp_dir.h"
#include "tests/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

// HOME and XDG_DATA_HOME as a case sets them, put back afterwards.
class ENVIRONMENT {
 public:
  ENVIRONMENT() : home_(Get("HOME")), data_(Get("XDG_DATA_HOME")) {}
  ~ENVIRONMENT() {
    Set("HOME", home_);
    Set("XDG_DATA_HOME", data_);
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }

 private:
  static std::optional<std::string> Get(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  std::optional<std::string> home_, data_;
};

}  // namespace

TEST(NoSaving, TheNoticeSaysWhereTheGameLooked) {
  UseGameData();
  const ENVIRONMENT keep;
  TEMP_DIR dir;
  const std::string home = dir.path();
  const std::string noHome = LiteralText(GAME_CATALOGUE::texts.system_txt_no_home);
  const auto noSaving = [](const std::string& where) {
    return CheckedFormat(GAME_CATALOGUE::texts.system_txt_no_saving, "%s", where.c_str());
  };
  fs::create_directories(dir / "writable");
  std::ofstream(dir / "a file") << "x";
  const struct {
    const char* name;
    std::optional<std::string> homeVar, dataVar;
    std::string gameDir, notice;
  } cases[] = {
      {"no home", std::nullopt, std::nullopt, "", noHome},
      {"a relative home", std::string("here"), std::string("there"), "", noHome},
      {"only a data folder, not writable", std::nullopt, home + "/a file", "", noSaving(home + "/a file")},
      {"a home whose folders cannot be written", home + "/a file", std::nullopt, "",
       noSaving(home + "/a file/Documents or " + home + "/a file/.local/share")},
      {"a game folder that is a file", home, std::nullopt, home + "/a file/", noSaving(home + "/a file/")},
      {"a game folder it can write in", home, std::nullopt, home + "/writable/Game/", ""},
  };
  for (const auto& c : cases) {
    ENVIRONMENT::Set("HOME", c.homeVar);
    ENVIRONMENT::Set("XDG_DATA_HOME", c.dataVar);
    EXPECT_EQ(GAME::NoSavingNotice(c.gameDir), c.notice) << c.name;
  }
}

TEST(NoSaving, WithoutAHomeNothingIsWrittenIntoTheCurrentFolder) {
  UseGameData();
  const ENVIRONMENT keep;
  const fs::path here = fs::current_path();
  for (const bool withHome : {false, true}) {
    TEMP_DIR dir;
    fs::create_directories(dir / "home");
    ENVIRONMENT::Set("HOME", withHome ? std::optional<std::string>(dir / "home") : std::nullopt);
    ENVIRONMENT::Set("XDG_DATA_HOME", std::nullopt);
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    WriteMissingDataFiles();
    const bool written = fs::exists(dir / "config.xml") || fs::exists(dir / "resource.xml");
    ASSERT_EQ(::chdir(here.c_str()), 0);
    EXPECT_EQ(written, withHome) << (withHome ? "a home: the missing files are rebuilt"
                                              : "no home: written into the current folder");
  }
}
