// The whole game on its generated data, played by input events pushed into the window's queue, through the
// screens around the puzzle: the scissors open the cut preview (shots at 3 and 15 pieces), the player sets 4
// pieces with rotation and OK plays that very cut; the tool bar's options window changes the table's colour and
// is cancelled; the gear opens the settings, cancelled and then accepted; a new screen mode left unanswered goes
// back by itself with nothing written; the credits open and close; Ctrl+Q ends. Screenshots of every screen
// are written next to the data folder for a person to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "engine/buttonact.h"
#include "engine/jbutton.h"
#include "engine/jbuttonchk.h"
#include "engine/jrender.h"
#include "engine/jslider_e.h"
#include "engine/st_game.h"
#include "platform/clock.h"
#include "shell/apply_resolution.h"
#include "shell/color_swatches.h"
#include "shell/difficulty_panel.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "shell/play_panel.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/puzzle_options_game.h"
#include "shell/puzzle_resolution.h"
#include "shell/puzzle_settings.h"
#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

using namespace game_driver;

namespace {

// Screenshots go to the parent of the test data folder; steps set only a file name in
// `s_player.shot`, and `Shoot` is given this folder.
const std::string kShots = JIGSAW_TEST_DATA_DIR "/../";

// A press and a release at a game point, in one pump (as a touchpad's tap).
void Tap(float gx, float gy) {
  // Game coordinates are turned into window pixels first, and the pointer is moved there before
  // the button events, so the press and release happen where the motion left the pointer.
  int x = 0, y = 0;
  ToWindow(gx, gy, x, y);
  PushMouse(x, y);
  PushButton(true, x, y);
  PushButton(false, x, y);
}

void TapAt(const JST::STO& widget) { Tap(widget.pos.x, widget.pos.y); }

// The key goes down carrying its character, and comes up without one.
void Stroke(SDLKey key, Uint16 unicode) {
  PushKey(true, key, unicode);
  PushKey(false, key);
}

// The whole file, byte for byte; a file that cannot be opened reads as an empty string, so a
// before-and-after comparison still holds when the file is missing both times.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using PLAYER = PUZZLE_STEP_PLAYER;
PLAYER s_player;

// `Fail` returns nothing here, so steps write `Fail(why), false` to record the reason and end the
// step with false.
void Fail(const std::string& why) { s_player.Fail(why); }

// The game's own update runs first, then one pass of the script, so each step sees the state left
// by this frame's update.
void UpdateAndPlay() {
  OnUpdate();
  s_player.Run();
}

void PostDrawAndShoot() {
  OnPostDraw();
  s_player.Shoot(kShots);
}

// Null when the slot is empty or holds a window of another type.
GAME::PUZZLE_SETTINGS* Settings(GAME::PUZZLE& p) { return dynamic_cast<GAME::PUZZLE_SETTINGS*>(p.settingsSlot.get()); }

// Taps the plus or minus button of the pieces slider until it shows `pieces`.
bool SetPieces(GAME::PUZZLE& p, int pieces) {
  // Only one tap is sent per pass, and the step returns false until the slider shows `pieces`.
  // Going from 3 to 15 therefore takes several passes, each seeing the count the last tap left.
  DIFFICULTY_PANEL* panel = p.GetDifficultyPanel();
  if (!panel) return Fail("no difficulty panel"), false;
  if (panel->Pieces() == pieces) return true;
  JIN::JSLIDER_E& s = panel->PiecesSlider();
  TapAt(panel->Pieces() < pieces ? s.MoreButton() : s.LessButton());
  return false;
}

void Script() {
  // Steps run in order. A step that returns false is run again on a later pass, which is how a
  // step taps and then waits for the result of its tap.
  auto add = [](const std::string& name, PLAYER::STEP step) { s_player.steps.emplace_back(name, std::move(step)); };
  // Snapshots taken before the mode change are read by the countdown and revert steps to prove
  // that nothing was written and the old mode came back.
  static std::string setBin, gameXml;
  static int gameWidth = 0;
  static uint32_t key = 0;
  add("menu", [](GAME::PUZZLE& p) {
    // Waits for the menu with no settings window over it. From then on, the quit and save
    // questions are made by these factories with fixed answers.
    if (p.GetState() != GAME::PUZZLE::STATE_MENU || p.settingsSlot) return false;
    p.factories.quitQuestion = [] { return std::make_unique<ANSWER>(1); };
    p.factories.saveQuestion = [] { return std::make_unique<ANSWER>(-1); };
    GAME_CATALOGUE::settings.time_for_reset_video_mode = 3.0f;  // a short countdown for the test
    return true;
  });
  add("scissors", [](GAME::PUZZLE& p) {
    if (p.GetState() == GAME::PUZZLE::STATE_PREVIEW) return true;
    TapAt(*p.GetCutButton());
    return false;
  });
  add("preview at 3", [](GAME::PUZZLE&) {
    s_player.shot = "settings_preview_3.png";
    return true;
  });
  add("15 pieces", [](GAME::PUZZLE& p) { return SetPieces(p, 15); });
  add("preview at 15", [](GAME::PUZZLE& p) {
    // The preview's field must have been cut again at the slider's new count.
    if (p.GetPlayField()->Options().Min != 15) return Fail("the preview was not cut again"), false;
    s_player.shot = "settings_preview_15.png";
    return true;
  });
  add("4 pieces", [](GAME::PUZZLE& p) { return SetPieces(p, 4); });
  add("rotation", [](GAME::PUZZLE& p) {
    if (p.GetDifficultyPanel()->Rotation()) return true;
    TapAt(p.GetDifficultyPanel()->RotationBox());
    return false;
  });
  add("OK plays the cut", [](GAME::PUZZLE& p) {
    // OK is tapped while the preview stands; the step then waits for a field in play and checks
    // that it has 4 as Min, rotation on, and one piece for each grid cell (cols × rows).
    if (p.GetState() == GAME::PUZZLE::STATE_PREVIEW) {
      TapAt(p.GetDifficultyPanel()->OkButton());
      return false;
    }
    GAME::PUZZLE_PIECES_SYSTEM* field = p.GetPlayField();
    if (!field || field->Play().state != GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY) return false;
    if (field->Options().Min != 4 || field->Options().rotation != 1 ||
        field->Pieces().grid.size() != static_cast<size_t>(field->Cols() * field->Rows()))
      return Fail("the puzzle is not the previewed cut: Min " + std::to_string(field->Options().Min) + ", rotation " +
                  std::to_string(field->Options().rotation) + ", " + std::to_string(field->Pieces().grid.size()) +
                  " pieces of " + std::to_string(field->Cols()) + "x" + std::to_string(field->Rows())),
             false;
    // The help screen is dropped before the tool-bar taps that follow.
    p.helpScreen.reset();
    return true;
  });
  add("options", [](GAME::PUZZLE& p) {
    if (p.optionsWindow) return true;
    auto* bar = dynamic_cast<PLAY_PANEL*>(p.GetPlayPanel());
    // The options button is found by its index, 8, on the bar.
    if (!bar || !bar->Button(8)) return Fail("no options button on the tool bar"), false;
    TapAt(*bar->Button(8));
    return false;
  });
  add("a swatch", [](GAME::PUZZLE& p) {
    auto* options = dynamic_cast<GAME::PUZZLE_OPTIONS_GAME*>(p.optionsWindow.get());
    if (!options) return Fail("no options window"), false;
    if (options->Swatches().Selected() == 2) {
      s_player.shot = "settings_options.png";
      return true;
    }
    TapAt(options->Swatches().Swatch(2));
    return false;
  });
  add("options cancelled", [](GAME::PUZZLE& p) {
    if (!p.optionsWindow)
      return p.GetProfile()->GetSettings()->backgroundColor == 0xFFFFFFFF || (Fail("colour kept"), false);
    Stroke(SDLK_ESCAPE, 27);
    return false;
  });
  add("leave", [](GAME::PUZZLE& p) {
    if (p.GetState() == GAME::PUZZLE::STATE_MENU) return true;
    // The quit question is opened directly; its factory's answer leads back to the menu, which
    // ends the step.
    if (!p.quitQuestion) p.OpenQuitQuestion();
    return false;
  });
  add("gear", [](GAME::PUZZLE& p) {
    if (Settings(p)) {
      s_player.shot = "settings_window.png";
      return true;
    }
    TapAt(*p.GetSettingsButton());
    return false;
  });
  add("music up, cancel", [](GAME::PUZZLE& p) {
    GAME::PUZZLE_SETTINGS* w = Settings(p);
    // The volume is raised to at least 0.35 and the window is cancelled. Once the window is gone,
    // the recorded volume must still be under 0.305.
    if (!w) return p.GetProfile()->GetSettings()->musicVolume < 0.305f || (Fail("music kept"), false);
    if (w->GetMusicVolume() < 0.35f) {
      TapAt(w->MusicSlider().MoreButton());
      return false;
    }
    TapAt(w->CancelButton());
    return false;
  });
  add("gear, OK", [](GAME::PUZZLE& p) {
    // Without `opened`, the step could not tell "not opened yet" from "closed by OK", and it would
    // tap the gear again after OK.
    static bool opened = false;
    GAME::PUZZLE_SETTINGS* w = Settings(p);
    if (!w && !opened) {
      TapAt(*p.GetSettingsButton());
      return false;
    }
    opened = true;
    if (w) {
      TapAt(w->OkButton());
      return false;
    }
    return true;
  });
  add("resolution", [](GAME::PUZZLE& p) {
    GAME::PUZZLE_SETTINGS* w = Settings(p);
    if (!w) {
      TapAt(*p.GetSettingsButton());
      return false;
    }
    if (!w->Resolution()) {
      TapAt(w->ResolutionButton());
      return false;
    }
    s_player.shot = "settings_resolution.png";
    setBin = ReadFile(p.GetProfile()->GetProfileFolder() + "set.bin");
    gameXml = ReadFile(std::string(GetGame()->GetGameDir()) + "game.xml");
    gameWidth = GetGame()->GetWidth();
    key = p.GetProfile()->GetSettings()->screenMode;
    return true;
  });
  add("1024x768", [](GAME::PUZZLE& p) {
    GAME::PUZZLE_RESOLUTION* r = Settings(p)->Resolution();
    RESOLUTION_ITEM* xga = r->Item(GAME::PUZZLE_RESOLUTION::ITEM_XGA);
    if (!xga) return Fail("the test display offers no 1024x768"), false;
    // Once the confirmation stands, the step passes only if the game now runs 1024 pixels wide.
    if (r->Confirmation()) return GetGame()->GetWidth() == 1024 || (Fail("the mode was not applied"), false);
    if (!xga->IsChecked()) {
      TapAt(xga->Box());
      return false;
    }
    TapAt(r->OkButton());
    return false;
  });
  add("countdown", [](GAME::PUZZLE& p) {
    s_player.shot = "settings_confirmation.png";
    // While the countdown runs, neither the profile's set.bin nor game.xml may differ from the
    // snapshot: the new mode is not written before it is confirmed.
    if (ReadFile(p.GetProfile()->GetProfileFolder() + "set.bin") != setBin) return Fail("set.bin written"), false;
    if (ReadFile(std::string(GetGame()->GetGameDir()) + "game.xml") != gameXml) return Fail("game.xml written"), false;
    return true;
  });
  add("reverted", [](GAME::PUZZLE& p) {
    GAME::PUZZLE_RESOLUTION* r = Settings(p)->Resolution();
    // Waits out the short countdown set on the menu step. Then the width and the recorded mode
    // must equal the snapshot, and game.xml must still be unchanged.
    if (r->Confirmation()) return false;
    if (GetGame()->GetWidth() != gameWidth || p.GetProfile()->GetSettings()->screenMode != key)
      return Fail("the old mode did not come back"), false;
    if (ReadFile(std::string(GetGame()->GetGameDir()) + "game.xml") != gameXml) return Fail("game.xml written"), false;
    Stroke(SDLK_ESCAPE, 27);
    return true;
  });
  add("credits", [](GAME::PUZZLE& p) {
    GAME::PUZZLE_SETTINGS* w = Settings(p);
    // Waits until the resolution window closed by the previous Escape is gone.
    if (w->Resolution()) return false;
    if (!w->Authors()) {
      TapAt(w->CreditsButton());
      return false;
    }
    s_player.shot = "settings_credits.png";
    return true;
  });
  add("credits closed", [](GAME::PUZZLE& p) {
    GAME::PUZZLE_SETTINGS* w = Settings(p);
    if (w->Authors()) {
      // Return closes the credits; a later pass sends Escape to close the settings window, which
      // the quit step waits for.
      Stroke(SDLK_RETURN, '\r');
      return false;
    }
    Stroke(SDLK_ESCAPE, 27);
    return true;
  });
  add("quit", [](GAME::PUZZLE& p) {
    if (p.settingsSlot) return false;
    PushCtrlQ();
    return true;
  });
}

}  // namespace

TEST(GameSettings, ThroughTheScreensAroundThePuzzle) {
  UseGameData();
  Script();
  JIN::ST_GAME* game = GetGame();
  HookGame(game, UpdateAndPlay, PostDrawAndShoot, true);
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
  HavePlayerOnRecord();
  game->Run();
  std::string done;
  // The names of the passed steps are joined so that a failure shows how far the script got.
  for (const std::string& step : s_player.done) done += step + "; ";
  EXPECT_EQ(s_player.failure, "") << done;
  // `next` reaching the step count means every step passed before Ctrl+Q ended the game.
  EXPECT_EQ(s_player.next, s_player.steps.size()) << done;
  EXPECT_FALSE(game->IsRunning());
}
