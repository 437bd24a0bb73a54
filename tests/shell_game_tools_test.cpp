// The whole game on its generated data, played through pushed input events: a rotating puzzle from the book,
// and every tool of the tool bar from its button: the ghost picture, the border-only view, the floating
// preview closed by its own button, the magnifier switched off by a press, the hint and the sort; Ctrl+Q.
// Screenshots of the bar, the ghost picture, the border-only view, the floating preview and the magnifier are
// written next to the data folder for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/fluing_frame.h"
#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "engine/buttonact.h"
#include "engine/jbuttonmap4.h"
#include "shell/frames_list.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "shell/play_panel.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

using namespace game_driver;

namespace {

// Screenshot names are appended straight to this prefix, so it must end in a slash; the pictures
// land in the folder that holds the data folder.
const std::string kShots = JIGSAW_TEST_DATA_DIR "/../";

// The one player shared by every step lambda and by the update and draw hooks; the steps below are
// queued on it before the game runs, and its wait, shot and Fail are set from inside the steps.
STEP_PLAYER s_player;

using namespace game_driver::in_game;  // the puzzle, its field and tool bar, and input in game pixels

// Steps that click a tool button: the mouse comes to it, presses, releases.
void AddClickTool(int tool, const char* what) {
  // Four steps per click, each its own entry so that the move, the press and the release reach the
  // game apart; every one takes the button's x with the bar's y, and the tool index is captured by
  // value because the lambdas run long after this returns.
  auto& steps = s_player.steps;
  steps.push_back({std::string("to the ") + what + " button", [tool] {
                     const BUTTONACT* b = Bar()->Button(tool);
                     MouseTo(b->pos.x, Bar()->pos.y);
                     return true;
                   }});
  steps.push_back({std::string("press ") + what, [tool] {
                     Button(true, Bar()->Button(tool)->pos.x, Bar()->pos.y);
                     return true;
                   }});
  steps.push_back({std::string("release ") + what, [tool] {
                     Button(false, Bar()->Button(tool)->pos.x, Bar()->pos.y);
                     return true;
                   }});
  // Moving to (400, 300) takes the cursor off the bar, and the 10-pass wait gives the tool's
  // effect time before the next step checks it.
  steps.push_back({std::string("away from ") + what, [] {
                     MouseTo(400.0f, 300.0f);
                     s_player.wait = 10;
                     return true;
                   }});
}

void AddShot(const char* name) {
  // The name is a string literal, so capturing the pointer stays valid; the 3-pass wait lets the
  // frame with the wanted state be drawn and shot before going on.
  s_player.steps.push_back({std::string("shoot ") + name, [name] {
                              s_player.shot = kShots + name;
                              s_player.wait = 3;
                              return true;
                            }});
}

// Builds the whole step list before the game starts: first the steps that start a puzzle from the
// book, then each tool in turn, each checked by the step after its click.
void Script() {
  AddStartFromBook(s_player);
  auto& steps = s_player.steps;
  // The 30-pass rest keeps the cursor on the hint button while the bar's screenshot is taken.
  steps.push_back({"rest on the hint button", [] {
                     MouseTo(Bar()->Button(GAME::TOOL_HINT)->pos.x, Bar()->pos.y);
                     s_player.wait = 30;
                     return true;
                   }});
  AddShot("shell_tools_bar.png");
  AddClickTool(GAME::TOOL_GHOST, "ghost");
  // While the ghost is on, its button is expected to be disabled; the second ghost click below
  // turns it off again before the border tool is used.
  steps.push_back({"the ghost shows", [] {
                     if (!Field()->Play().ghostOn || Bar()->Button(GAME::TOOL_GHOST)->IsEnabled())
                       s_player.Fail("no ghost");
                     return true;
                   }});
  AddShot("shell_tools_ghost.png");
  AddClickTool(GAME::TOOL_GHOST, "ghost");
  AddClickTool(GAME::TOOL_BORDER, "border");
  // Returns false until every inner piece that is still loose (group 0) has faded fully out;
  // pieces already joined into a group are left out of the check.
  steps.push_back({"inner pieces fade out", [] {
                     for (const PUZZLE_PIECE* p : Field()->Pieces().grid)
                       if (!p->border && p->group == 0 && p->alpha > 0.0f) return false;
                     return true;
                   }});
  AddShot("shell_tools_border.png");
  AddClickTool(GAME::TOOL_BORDER, "border");
  AddClickTool(GAME::TOOL_PREVIEW, "preview");
  AddShot("shell_tools_preview.png");
  // Button 3 of the floating preview is taken as its close button; each of the three steps looks
  // it up again rather than keeping the pointer.
  steps.push_back({"to the preview's close button", [] {
                     if (!Field()->Play().previewOn) s_player.Fail("no preview");
                     const JBUTTONMAP4* close = Field()->Parts().floatingPreview->Button(3);
                     MouseTo(close->pos.x, close->pos.y);
                     return true;
                   }});
  steps.push_back({"press close", [] {
                     const JBUTTONMAP4* close = Field()->Parts().floatingPreview->Button(3);
                     Button(true, close->pos.x, close->pos.y);
                     return true;
                   }});
  steps.push_back({"release close", [] {
                     const JBUTTONMAP4* close = Field()->Parts().floatingPreview->Button(3);
                     Button(false, close->pos.x, close->pos.y);
                     s_player.wait = 4;
                     return true;
                   }});
  // Closing through the preview's own button must also re-enable the preview tool's button.
  steps.push_back({"the preview is closed", [] {
                     if (Field()->Play().previewOn || !Bar()->Button(GAME::TOOL_PREVIEW)->IsEnabled())
                       s_player.Fail("the preview stays");
                     return true;
                   }});
  AddClickTool(GAME::TOOL_MAGNIFIER, "magnifier");
  // Resting on the first piece's position puts the magnifier over pieces for its screenshot.
  steps.push_back({"the magnifier over the pieces", [] {
                     const PUZZLE_PIECE* p = Field()->Pieces().grid[0];
                     MouseTo(static_cast<float>(p->GetX()), static_cast<float>(p->GetY()));
                     s_player.wait = 5;
                     return true;
                   }});
  AddShot("shell_tools_magnifier.png");
  // A press anywhere on the board, here (400, 300), is what switches the magnifier off.
  steps.push_back({"a press switches the magnifier off", [] {
                     Button(true, 400.0f, 300.0f);
                     return true;
                   }});
  steps.push_back({"released", [] {
                     Button(false, 400.0f, 300.0f);
                     return true;
                   }});
  steps.push_back({"the magnifier is off", [] {
                     if (Field()->Play().magnifierOn || !Bar()->Button(GAME::TOOL_MAGNIFIER)->IsEnabled())
                       s_player.Fail("the magnifier stays");
                     return true;
                   }});
  AddClickTool(GAME::TOOL_HINT, "hint");
  steps.push_back({"a hint shows", [] {
                     if (!Field()->Play().hintShown || Bar()->Button(GAME::TOOL_HINT)->IsEnabled())
                       s_player.Fail("no hint");
                     return true;
                   }});
  AddClickTool(GAME::TOOL_SORT, "sort");
  // A non-zero regGVN2 counter is the sign that the sort ran; the sort must also clear the shown
  // hint and re-enable the hint button.
  steps.push_back({"the sort was used", [] {
                     if (!Field()->Counters().regGVN2) s_player.Fail("no sort");
                     if (Field()->Play().hintShown || !Bar()->Button(GAME::TOOL_HINT)->IsEnabled())
                       s_player.Fail("the sort left the hint button off");
                     return true;
                   }});
  // Ctrl+Q ends the game, which the test checks through IsRunning after Run returns.
  steps.push_back({"Ctrl+Q", [] {
                     PushCtrlQ();
                     return true;
                   }});
}

}  // namespace

TEST(GameTools, EveryToolFromItsButton) {
  UseGameData();
  // The step list must exist before the hooks can play it.
  Script();
  JIN::ST_GAME* game = GetGame();
  HookGame(game, UpdateThenPlay<s_player>, PostDrawThenShoot<s_player>, false);
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
  // The player on record is set up after Init succeeds and before Run starts the passes.
  HavePlayerOnRecord();
  game->Run();
  EXPECT_TRUE(s_player.Done()) << s_player.Log();
  EXPECT_FALSE(game->IsRunning());
}
