// The whole game on its generated data, started twice on one home folder (each start its own process, as a
// player would start it again), played by input events pushed into the window's queue. The first start: the
// gear opens the settings, the music slider goes up, the game cursor goes off and pieces-fix on, OK writes
// them; opened again, everything changed and cancelled leaves set.bin as it was; the screen-mode chooser picks
// 1024x768 and the player keeps it, which writes it into game.xml; Ctrl+Q. The second start: the game opens in
// 1024x768 and the settings window shows the values accepted before. Screenshots are written next to the data
// folder for a person to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "engine/buttonact.h"
#include "engine/jbuttonchk.h"
#include "engine/jbuttonmap4.h"
#include "engine/jslider_e.h"
#include "engine/st_game.h"
#include "platform/clock.h"
#include "shell/apply_resolution.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/puzzle_resolution.h"
#include "shell/puzzle_settings.h"
#include "tests/game_in_child.h"
#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

using namespace game_driver;

namespace {

const std::string kShots = JIGSAW_TEST_DATA_DIR "/../";

void Tap(const JST::STO& widget) {
  int x = 0, y = 0;
  ToWindow(widget.pos.x, widget.pos.y, x, y);
  PushMouse(x, y);
  PushButton(true, x, y);
  PushButton(false, x, y);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using PLAYER = PUZZLE_STEP_PLAYER;
PLAYER s_player(kScriptTimeLimitMs / 2);  // two starts of the game share the test's time

bool Fail(const std::string& why) { return s_player.Fail(why); }

void UpdateAndPlay() {
  OnUpdate();
  s_player.Run();
}

void PostDrawAndShoot() {
  OnPostDraw();
  s_player.Shoot(kShots);
}

GAME::PUZZLE_SETTINGS* Settings(GAME::PUZZLE& p) { return dynamic_cast<GAME::PUZZLE_SETTINGS*>(p.settingsSlot.get()); }

std::string SetBinPath(GAME::PUZZLE& p) { return p.GetProfile()->GetProfileFolder() + "set.bin"; }
std::string GameXmlPath() { return std::string(GetGame()->GetGameDir()) + "game.xml"; }

PUZZLE_PLAYER_PROFILE RecordOnDisk(GAME::PUZZLE& p) {
  PUZZLE_PLAYER_PROFILE record;
  if (!PUZZLE_PLAYER_PROFILE::Decode(ReadFile(SetBinPath(p)), record)) Fail("set.bin cannot be read");
  return record;
}

// What the first start accepts and the second must find.
constexpr float kMusic = 0.45f;

void AddMenuStep() {
  s_player.Add("menu", [](GAME::PUZZLE& p) {
    if (p.GetState() != GAME::PUZZLE::STATE_MENU || p.settingsSlot || p.GetProfile()->GetManager()) return false;
    GAME_CATALOGUE::settings.time_for_reset_video_mode = 3.0f;
    return true;
  });
  s_player.Add("gear", [](GAME::PUZZLE& p) {
    if (Settings(p)) return true;
    Tap(*p.GetSettingsButton());
    return false;
  });
}

// Moves the music slider up to `music`, and each box to the state asked; true once all show it.
bool SetControls(GAME::PUZZLE_SETTINGS& w, float music, bool cursor, bool piecesFix) {
  if (w.GetMusicVolume() < music) return Tap(w.MusicSlider().MoreButton()), false;
  if ((w.CursorBox().IsChecked() != 0) != cursor) return Tap(w.CursorBox()), false;
  if ((w.PiecesFixBox().IsChecked() != 0) != piecesFix) return Tap(w.PiecesFixBox()), false;
  return true;
}

void FirstStart() {
  static std::string setBin, gameXml;
  static float music = 0.0f;
  AddMenuStep();
  s_player.Add("music up, cursor off, pieces-fix on", [](GAME::PUZZLE& p) {
    PUZZLE_PLAYER_PROFILE* record = p.GetProfile()->GetSettings();
    if (record->gameCursor != 1 || record->piecesFix != 0 || record->musicVolume > kMusic)
      return Fail("a new player's defaults changed: this test expects the game cursor on and pieces-fix off");
    GAME::PUZZLE_SETTINGS& w = *Settings(p);
    if (!SetControls(w, kMusic, false, true)) return false;
    music = w.GetMusicVolume();
    s_player.shot = "restart_settings_changed.png";
    return true;
  });
  s_player.Add("OK", [](GAME::PUZZLE& p) {
    if (Settings(p)) return Tap(Settings(p)->OkButton()), false;
    const PUZZLE_PLAYER_PROFILE disk = RecordOnDisk(p);
    if (disk.gameCursor != 0 || disk.piecesFix != 1 || std::fabs(disk.musicVolume - music) > 1e-6f)
      return Fail("set.bin does not hold the accepted values");
    setBin = ReadFile(SetBinPath(p));
    gameXml = ReadFile(GameXmlPath());
    return true;
  });
  s_player.Add("gear again", [](GAME::PUZZLE& p) {
    if (Settings(p)) return true;
    Tap(*p.GetSettingsButton());
    return false;
  });
  s_player.Add("everything back, Cancel", [](GAME::PUZZLE& p) {
    GAME::PUZZLE_SETTINGS* w = Settings(p);
    if (!w) {
      const PUZZLE_PLAYER_PROFILE* record = p.GetProfile()->GetSettings();
      if (ReadFile(SetBinPath(p)) != setBin || ReadFile(GameXmlPath()) != gameXml)
        return Fail("Cancel changed the files");
      if (record->gameCursor != 0 || record->piecesFix != 1 || record->musicVolume != music)
        return Fail("Cancel changed the player's settings");
      return true;
    }
    if (!SetControls(*w, music + 0.15f, true, false)) return false;
    Tap(w->CancelButton());
    return false;
  });
  s_player.Add("the screen-mode chooser", [](GAME::PUZZLE& p) {
    GAME::PUZZLE_SETTINGS* w = Settings(p);
    if (!w) return Tap(*p.GetSettingsButton()), false;
    if (!w->Resolution()) return Tap(w->ResolutionButton()), false;
    return true;
  });
  s_player.Add("1024x768, OK", [](GAME::PUZZLE& p) {
    GAME::PUZZLE_RESOLUTION* r = Settings(p)->Resolution();
    RESOLUTION_ITEM* xga = r->Item(GAME::PUZZLE_RESOLUTION::ITEM_XGA);
    if (!xga) return Fail("the test display offers no 1024x768");
    if (r->Confirmation()) return true;
    if (!xga->IsChecked()) return Tap(xga->Box()), false;
    Tap(r->OkButton());
    return false;
  });
  s_player.Add("keep it", [](GAME::PUZZLE& p) {
    GAME::PUZZLE_RESOLUTION* r = Settings(p)->Resolution();
    if (r && r->Confirmation()) {
      if (GetGame()->GetWidth() != 1024) return Fail("the mode on trial was not applied");
      s_player.shot = "restart_keep_question.png";
      Tap(r->Confirmation()->OkButton());
      return false;
    }
    if (r) return Fail("the chooser stays open after keeping");
    if (p.GetProfile()->GetSettings()->screenMode != GAME::PUZZLE_RESOLUTION::kKeyXga)
      return Fail("the kept mode is not in the player's record");
    if (RecordOnDisk(p).screenMode != GAME::PUZZLE_RESOLUTION::kKeyXga) return Fail("set.bin lacks the kept mode");
    const std::string xml = ReadFile(GameXmlPath());
    if (xml.find("resX=\"1024\"") == std::string::npos || xml.find("resY=\"768\"") == std::string::npos)
      return Fail("game.xml lacks the kept mode: " + xml);
    return true;
  });
  s_player.Add("Ctrl+Q", [](GAME::PUZZLE&) {
    PushCtrlQ();
    return true;
  });
}

void SecondStart() {
  AddMenuStep();
  s_player.Add("the values of the first start", [](GAME::PUZZLE& p) {
    JIN::ST_GAME* game = GetGame();
    if (game->GetWidth() != 1024 || game->GetHeight() != 768)
      return Fail("the game did not start in the kept 1024x768 but " + std::to_string(game->GetWidth()) + "x" +
                  std::to_string(game->GetHeight()));
    const PUZZLE_PLAYER_PROFILE* record = p.GetProfile()->GetSettings();
    GAME::PUZZLE_SETTINGS& w = *Settings(p);
    if (record->screenMode != GAME::PUZZLE_RESOLUTION::kKeyXga) return Fail("the record forgot the screen mode");
    if (std::fabs(w.GetMusicVolume() - kMusic) > 0.1f || w.GetMusicVolume() < kMusic)
      return Fail("the music volume was not kept: " + std::to_string(w.GetMusicVolume()));
    if (w.CursorBox().IsChecked() || !w.PiecesFixBox().IsChecked())
      return Fail("the cursor and pieces-fix boxes do not show the accepted values");
    s_player.shot = "restart_settings_kept.png";
    return true;
  });
  s_player.Add("the chooser shows the mode", [](GAME::PUZZLE& p) {
    GAME::PUZZLE_SETTINGS& w = *Settings(p);
    if (!w.Resolution()) return Tap(w.ResolutionButton()), false;
    if (!w.Resolution()->Item(GAME::PUZZLE_RESOLUTION::ITEM_XGA)->IsChecked())
      return Fail("the chooser does not show 1024x768 chosen");
    s_player.shot = "restart_resolution_kept.png";
    return true;
  });
  s_player.Add("Ctrl+Q", [](GAME::PUZZLE&) {
    PushCtrlQ();
    return true;
  });
}

// Runs one start of the game in a child process on the given home; its exit code says whether the script
// ran to its end. The parent never opens the display.
int StartInChild(const std::string& home, void (*script)(), bool firstStart) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    game_child::TakeHome(home);
    script();
    JIN::ST_GAME* game = GetGame();
    HookGame(game, UpdateAndPlay, PostDrawAndShoot, true);
    int code = game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product) == 0 ? 0 : 3;
    if (code == 0) {
      if (firstStart) HavePlayerOnRecord();
      game->Run();
      std::string done;
      for (const std::string& step : s_player.done) done += step + "; ";
      if (!s_player.failure.empty() || s_player.next != s_player.steps.size()) {
        std::fprintf(stderr, "%s start failed: %s (done: %s)\n", firstStart ? "first" : "second",
                     s_player.failure.c_str(), done.c_str());
        code = 1;
      }
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  return game_child::ExitCodeOf(child);
}

}  // namespace

TEST(GameRestart, SettingsAndTheKeptScreenModeHoldAtTheNextStart) {
  std::string home = (std::filesystem::temp_directory_path() / "shell_restart_XXXXXX").string();
  ASSERT_NE(::mkdtemp(home.data()), nullptr);
  ASSERT_EQ(StartInChild(home, FirstStart, true), 0);
  ASSERT_EQ(StartInChild(home, SecondStart, false), 0);
  std::filesystem::remove_all(home);
}
