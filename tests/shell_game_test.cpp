// The whole game on its generated data, played by input events pushed into the window's queue: a first start in
// an empty home, where the profile screen asks for a player (Anna is typed and chosen and the menu greets her; Ben
// is added, chosen and deleted), then the menu, tap the book's page tabs, look at the leaderboard, the trophies and the
// finished puzzles, choose a picture, start it with a quick Enter, read the two help pages, drag two fitting pieces
// together, leave the puzzle through the quit and save questions saving it, find it on the saved page, resume it, leave
// it and delete the save, and quit from the menu after its question. Screenshots of the menu, the board and every
// screen on the way are written next to the data folder for a person to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "engine/buttonact.h"
#include "engine/jbutton.h"
#include "engine/jbuttonmap4.h"
#include "engine/jdialogedit.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/jrender.h"
#include "engine/st_game.h"
#include "platform/clock.h"
#include "shell/faq_screen.h"
#include "shell/frame.h"
#include "shell/frames_list.h"
#include "shell/frames_panel.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "shell/profile.h"
#include "shell/profile_manager.h"
#include "shell/puzzle.h"
#include "shell/puzzle_quest.h"
#include "shell/results_file.h"
#include "shell/saved_puzzle_list.h"
#include "shell/trofei_panel.h"
#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

using namespace game_driver;

namespace {

// The tool bar comes with the board's tools; this one only knows the exit key.
class EXIT_KEY_BAR : public GAME::TOOL_BAR {
 public:
  int Update() override { return GetGame()->GetInput()->Key(JVK_ESCAPE) == 1 ? 2 : 0; }
  void Draw() override {}
  void DrawToolTips() override {}
  void SetPosition(int, int) override {}
  void EnableButton(int) override {}
  void DisableButton(int) override {}
  void Disable() override {}
};

struct SCRIPT {
  int step = 0;
  int wait = 0;  // passes left before the step runs
  int passes = 0;
  uint32_t start = 0;
  std::vector<std::string> log;
  bool joined = false;
  bool sawMenuAgain = false;
  bool helpRead = false;  // both help pages were shown and closed
  std::vector<std::string> screensSeen;
  std::string shotWanted;
  // The drag of the second piece onto the first.
  int fromX = 0, fromY = 0, toX = 0, toY = 0, dragStep = 0;
  // The profile screen's walk: the name being typed and the next of its characters.
  std::string typing;
  size_t typed = 0;
  std::string savedPath;  // the save made on leaving
};
SCRIPT s_script;

void PostDrawAndShoot() {
  OnPostDraw();
  if (!s_script.shotWanted.empty()) {
    SaveShot(s_script.shotWanted);
    s_script.shotWanted.clear();
  }
}

void Fail(const std::string& why) {
  s_script.log.push_back("failed: " + why);
  GetGame()->Quit();
}

// A tap (press and release in one pump) on a game point; the mouse is moved there first.
void Tap(float gx, float gy) {
  int wx = 0, wy = 0;
  ToWindow(gx, gy, wx, wy);
  PushMouse(wx, wy);
  PushButton(true, wx, wy);
  PushButton(false, wx, wy);
}

void TypeChar(char c) {
  PushKey(true, static_cast<SDLKey>(SDLK_a + (std::tolower(c) - 'a')), static_cast<Uint16>(c));
  PushKey(false, static_cast<SDLKey>(SDLK_a + (std::tolower(c) - 'a')));
}

GAME::PAZZLE_PROFILE_MANAGER* Manager(GAME::PUZZLE* puzzle) { return puzzle->GetProfile()->GetManager(); }

bool FolderExists(GAME::PUZZLE* puzzle, const std::string& name) {
  const std::string folder = puzzle->GetProfile()->GetProfileFolder(name);
  return !folder.empty() && std::filesystem::is_directory(folder);
}

// The menu greets the current player by name: the greeting laid out by the big font where the menu prints it
// holds every letter of the name, and lies on the screen.
bool GreetsByName(GAME::PUZZLE* puzzle, const std::string& name) {
  const char* hello = GAME_CATALOGUE::texts.menu_btn_hello;
  const std::string text = JFONT::Format(hello ? hello : "%s", "%s", puzzle->GetProfile()->GetName().c_str());
  if (!g_bigFont || text.find(name) == std::string::npos) return false;
  const std::wstring wide(text.begin(), text.end());
  g_bigFont->align = 0;  // as the menu prints it: centred
  const int y = static_cast<int>(static_cast<int>(puzzle->GetProfileButton()->GetHeight(1) * 0.4f + 5.0f) * 0.6f);
  std::wstring placed;
  for (const JFONT_PLACED& g : g_bigFont->Layout(GetGame()->GetCenterX(), y, wide.c_str())) {
    if (g.x < 0 || g.y < 0 || g.x >= GetGame()->GetWidth() || g.y >= GetGame()->GetHeight()) return false;
    placed += static_cast<wchar_t>(g.code);
  }
  return placed.find(std::wstring(name.begin(), name.end())) != std::wstring::npos;
}

// The profile screen's part of the script: add "Anna" by typing and select her, add "Ben" and switch to him,
// then delete him (the current player): Anna becomes current again. Returns the step to go on with.
int ProfileSteps(GAME::PUZZLE* puzzle) {
  SCRIPT& s = s_script;
  GAME::PAZZLE_PROFILE_MANAGER* m = Manager(puzzle);
  PROFILE* store = puzzle->GetProfile();
  switch (s.step) {
    case 30:  // the first start opened the screen; 40 comes back here for Ben
    case 40:
      if (!m) return Fail("the profile screen is not open"), s.step;
      s.typing = s.step == 30 ? "Anna" : "Ben";
      s.typed = 0;
      Tap(m->AddButton().pos.x, m->AddButton().pos.y);
      return s.step + 1;
    case 31:
    case 41:
      if (!m->IsDialogOpen()) return Fail("the add button did not open the name dialog"), s.step;
      if (s.typed < s.typing.size()) {
        TypeChar(s.typing[s.typed++]);
        return s.step;
      }
      if (s.step == 31) s.shotWanted = JIGSAW_TEST_DATA_DIR "/../shell_game_name_dialog.png";
      PushKey(true, SDLK_RETURN, '\r');
      PushKey(false, SDLK_RETURN);
      return s.step + 1;
    case 32:
    case 42:
      if (m->IsDialogOpen() || m->GetSelectedName() != s.typing || !FolderExists(puzzle, s.typing))
        return Fail("the typed name " + s.typing + " was not added"), s.step;
      s.log.push_back("added " + s.typing);
      Tap(m->SelectButton().pos.x, m->SelectButton().pos.y);
      return s.step + 1;
    case 33:
    case 43:
      if (m || store->GetName() != s.typing) return Fail("select did not make " + s.typing + " current"), s.step;
      s.log.push_back("selected " + s.typing);
      Tap(puzzle->GetChangePlayerLabel()->pos.x, puzzle->GetChangePlayerLabel()->pos.y);  // "Change player"
      return s.step == 33 ? 40 : 44;
    case 44:  // Ben is current and selected: delete him
      if (!m || m->GetSelectedName() != "Ben") return Fail("the screen did not open on the current player"), s.step;
      Tap(m->DeleteButton().pos.x, m->DeleteButton().pos.y);
      return 45;
    case 45:
      if (FolderExists(puzzle, "Ben") || store->GetName() != "Anna" || !FolderExists(puzzle, "Anna"))
        return Fail("deleting Ben did not make Anna current"), s.step;
      s.log.push_back("deleted Ben");
      Tap(m->BackButton().pos.x, m->BackButton().pos.y);
      return 46;
    case 46:
      if (m) return Fail("back did not close the profile screen"), s.step;
      if (!GreetsByName(puzzle, "Anna")) return Fail("the menu does not greet Anna"), s.step;
      s.log.push_back("greets Anna");
      return 20;
    default:
      return s.step;
  }
}

void TapButton(const JSPRITE& button) { Tap(button.pos.x, button.pos.y); }

// The screens' part of the player's path: the menu's information screens (100 ...), the help pages at the
// start of the first puzzle (110 ...), the questions on leaving it (120 ...) and on quitting (130 ...).
void ScreensScript(SCRIPT& s, GAME::PUZZLE* puzzle) {
  const std::string shots = JIGSAW_TEST_DATA_DIR "/../shell_game_";
  auto seen = [&](const char* screen) {
    s.screensSeen.push_back(screen);
    s.shotWanted = shots + screen + ".png";
  };
  switch (s.step) {
    case 100: {  // a player who finished two puzzles before
      const std::string results = puzzle->GetProfile()->GetProfileFolder() + ResultsFileName();
      const RESULT_ENTRY a{"p1_01.jpg", 1250, 24, false, 3725.9};
      const RESULT_ENTRY b{"p1_02.jpg", 80, 12, false, 59.0};
      if (!AppendResult(results, a) || !AppendResult(results, b)) return Fail("no results file");
      puzzle->UpdateScoreButton();
      TapButton(*puzzle->GetLeaderButton());
      s.step = 101;
      s.wait = 3;
      return;
    }
    case 101:
      if (!puzzle->leaderBoard) return Fail("the leaderboard button opened nothing");
      seen("leaderboard");
      s.step = 102;
      s.wait = 3;
      return;
    case 102:  // Enter closes it
      PushKey(true, SDLK_RETURN, '\r');
      PushKey(false, SDLK_RETURN);
      s.step = 103;
      s.wait = 3;
      return;
    case 103:
      if (puzzle->leaderBoard) return Fail("Enter did not close the leaderboard");
      if (puzzle->GetState() != GAME::PUZZLE::STATE_MENU) return Fail("the closing Enter started a puzzle");
      TapButton(*puzzle->GetTrophyButton());
      s.step = 104;
      s.wait = 3;
      return;
    case 104: {
      const auto* panel = dynamic_cast<const JIN::TROFEI_PANEL*>(puzzle->trophies.get());
      if (!panel) return Fail("the trophies button opened nothing");
      const TROFEI& icon = panel->Icon(0);
      int wx = 0, wy = 0;
      ToWindow(icon.pos.x, icon.pos.y, wx, wy);
      PushMouse(wx, wy);  // rest on the first trophy until its tip has faded in
      s.step = 105;
      s.wait = 40;
      return;
    }
    case 105:
      seen("trophies");
      s.step = 106;
      s.wait = 3;
      return;
    case 106:  // its button closes it
      TapButton(dynamic_cast<const JIN::TROFEI_PANEL*>(puzzle->trophies.get())->CloseButton());
      s.step = 107;
      s.wait = 3;
      return;
    case 107:
      if (puzzle->trophies) return Fail("the trophies screen's button did not close it");
      TapButton(*puzzle->GetScoreButton());
      s.step = 108;
      s.wait = 3;
      return;
    case 108:
      if (!puzzle->scoreBoard) return Fail("the score button opened nothing");
      seen("score_board");
      s.step = 109;
      s.wait = 3;
      return;
    case 109:
      PushKey(true, SDLK_RETURN, '\r');
      PushKey(false, SDLK_RETURN);
      s.step = 1;
      s.wait = 3;
      return;

    case 110:  // a new player: the first page shows 3 s after the start
      if (!puzzle->helpScreen) return Fail("no help page for a new player");
      if (!puzzle->helpScreen->IsShown()) return;
      seen("help_start");
      s.step = 111;
      s.wait = 3;
      return;
    case 111:
      TapButton(dynamic_cast<const FAQ_SCREEN*>(puzzle->helpScreen.get())->OkButton());
      s.step = 112;
      s.wait = 3;
      return;
    case 112: {  // the first press on a piece brings the pocket's page
      if (puzzle->helpScreen) return Fail("the help page's button did not close it");
      GAME::PUZZLE_PIECES_SYSTEM* field = puzzle->GetPlayField();
      int gx = 0, gy = 0;
      if (!GrabPoint(*field, field->Pieces().grid[1], gx, gy, false))
        return Fail("no point of the second piece can be grabbed");
      Tap(static_cast<float>(gx), static_cast<float>(gy));
      s.step = 113;
      s.wait = 3;
      return;
    }
    case 113:
      if (!puzzle->helpScreen || !puzzle->helpScreen->IsShown()) return Fail("no pocket page after the first press");
      seen("help_pocket");
      s.step = 114;
      s.wait = 3;
      return;
    case 114:
      TapButton(dynamic_cast<const FAQ_SCREEN*>(puzzle->helpScreen.get())->OkButton());
      s.step = 115;
      s.wait = 3;
      return;
    case 115:
      if (puzzle->helpScreen) return Fail("the pocket page's button did not close it");
      if (puzzle->GetProfile()->GetSettings()->tutorial) return Fail("the help pages would show again");
      s.helpRead = true;
      s.step = 5;
      return;

    case 120:
      if (!puzzle->quitQuestion) return Fail("the exit key asked nothing");
      seen("quit_question");
      s.step = 121;
      s.wait = 3;
      return;
    case 121:
      TapButton(dynamic_cast<const PUZZLE_QUEST*>(puzzle->quitQuestion.get())->YesButton());
      s.step = 122;
      s.wait = 3;
      return;
    case 122:
      if (!puzzle->saveQuestion) return Fail("a puzzle with a score was left without the save question");
      seen("save_question");
      s.step = 123;
      s.wait = 3;
      return;
    case 123:  // saved: it is looked for on the saved page
      TapButton(dynamic_cast<const PUZZLE_QUEST*>(puzzle->saveQuestion.get())->YesButton());
      s.step = 12;
      s.wait = 3;
      return;

    case 130:  // the menu's exit button asks before it quits
      TapButton(*puzzle->GetExitButton());
      s.step = 131;
      s.wait = 3;
      return;
    case 131:
      if (!puzzle->quitQuestion) return Fail("the exit button asked nothing");
      TapButton(dynamic_cast<const PUZZLE_QUEST*>(puzzle->quitQuestion.get())->YesButton());
      s.step = 13;
      return;
    default:
      return;
  }
}

// The saved page: the puzzle saved on leaving is listed with its progress, resumed with a quick Enter, left
// again without saving, and deleted with the page's delete button. Returns the step to go on with.
int SavedSteps(GAME::PUZZLE* puzzle) {
  SCRIPT& s = s_script;
  SAVED_PUZZLE_LIST* saved = puzzle->GetSavedList();
  FRAMES_PANEL* panel = puzzle->GetFramesPanel();
  const int savedPage = static_cast<int>(puzzle->GetBook().size()) + 1;
  switch (s.step) {
    case 50: {
      if (!panel->SavedPageShown() || saved->ReadableCount() != 1)
        return Fail("the saved puzzle is not on the saved page"), s.step;
      const FRAME* frame = saved->GetSelectedFrame();
      if (frame->badge->percent != SavedPuzzlePercent(1, frame->count) || frame->badge->percent <= 0)
        return Fail("the save does not show its progress"), s.step;
      s.savedPath = frame->savedPath;
      const BUTTONACT* tab = panel->Button(panel->ButtonCount() - 1);
      Tap(tab->pos.x, tab->pos.y);
      return 51;
    }
    case 51:
      if (puzzle->GetCurrentPage() != savedPage) return Fail("the saved page's tab did not open it"), s.step;
      s.log.push_back("saved page " + std::to_string(saved->GetSelectedFrame()->badge->percent) + " %");
      s.shotWanted = JIGSAW_TEST_DATA_DIR "/../shell_game_saved_page.png";
      PushKey(true, SDLK_RETURN, '\r');
      PushKey(false, SDLK_RETURN);
      return 52;
    case 52: {
      GAME::PUZZLE_PIECES_SYSTEM* field = puzzle->GetPlayField();
      if (puzzle->GetState() != GAME::PUZZLE::STATE_PLAY || !field || field->Counters().regCg != 1)
        return Fail("Enter on the saved page did not resume the save"), s.step;
      s.log.push_back("resumed");
      PushKey(true, SDLK_ESCAPE, 27);
      PushKey(false, SDLK_ESCAPE);
      return 53;
    }
    case 53: {  // "yes" to leaving, then "don't save": the save stays as it was
      if (puzzle->quitQuestion) {
        Tap(dynamic_cast<const PUZZLE_QUEST*>(puzzle->quitQuestion.get())->YesButton().pos.x,
            dynamic_cast<const PUZZLE_QUEST*>(puzzle->quitQuestion.get())->YesButton().pos.y);
        return s.step;
      }
      if (puzzle->saveQuestion) {
        Tap(dynamic_cast<const PUZZLE_QUEST*>(puzzle->saveQuestion.get())->NoButton().pos.x,
            dynamic_cast<const PUZZLE_QUEST*>(puzzle->saveQuestion.get())->NoButton().pos.y);
        return s.step;
      }
      if (puzzle->GetState() != GAME::PUZZLE::STATE_MENU) return s.step;
      if (puzzle->GetCurrentPage() != savedPage || saved->ReadableCount() != 1)
        return Fail("the save is gone after leaving without saving"), s.step;
      const JST::VEC2 at = saved->DeleteButton().pos;
      Tap(at.x, at.y);
      return 54;
    }
    case 54:
      if (std::filesystem::exists(s.savedPath) || panel->SavedPageShown() || puzzle->GetCurrentPage() != 1)
        return Fail("the delete button did not remove the save and close its page"), s.step;
      s.log.push_back("save deleted");
      return 130;
    default:
      return s.step;
  }
}

// One step of the player, run after each update pass; events pushed here reach the game in the next pass.
void Script() {
  SCRIPT& s = s_script;
  if (s.passes++ == 0) s.start = platform::Milliseconds();
  if (platform::Milliseconds() - s.start > kScriptTimeLimitMs)
    return Fail("timed out at step " + std::to_string(s.step));
  if (s.wait > 0) {
    --s.wait;
    return;
  }
  GAME::PUZZLE* puzzle = g_puzzle.load();
  int wx = 0, wy = 0;
  switch (s.step) {
    case 0:  // the menu after the first pass
      if (!puzzle || puzzle->GetState() != GAME::PUZZLE::STATE_MENU || puzzle->settingsSlot) return;
      s.log.push_back("menu");
      puzzle->factories.toolBar = [] { return std::make_unique<EXIT_KEY_BAR>(); };
      s.shotWanted = JIGSAW_TEST_DATA_DIR "/../shell_game_players.png";
      s.step = 30;  // a first start in an empty home: the profile screen asks for a player
      s.wait = 5;
      return;
    case 30:
    case 31:
    case 32:
    case 33:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 46:
      s.step = ProfileSteps(puzzle);
      s.wait = 3;
      if (s.step == 20) s.shotWanted = JIGSAW_TEST_DATA_DIR "/../shell_game_menu.png";
      return;
    case 20:  // taps (press and release in one pump, as a touchpad sends them) on the book's page tabs
    case 21: {
      const int page = s.step == 20 ? 2 : 1;
      if (page > puzzle->GetFramesPanel()->ButtonCount()) return void(s.step = 1);
      if (s.step == 21 && puzzle->GetCurrentPage() != 2) return Fail("a tap on the second page's tab did not open it");
      const BUTTONACT* tab = puzzle->GetFramesPanel()->Button(page - 1);
      ToWindow(tab->pos.x, tab->pos.y, wx, wy);
      PushMouse(wx, wy);
      PushButton(true, wx, wy);
      PushButton(false, wx, wy);
      s.step += 1;
      s.wait = 2;
      return;
    }
    case 22:
      if (puzzle->GetCurrentPage() != 1) return Fail("a tap on the first page's tab did not open it");
      s.log.push_back("tabs tapped");
      s.step = 100;
      return;
    case 1: {  // click the first picture of the first page
      const FRAME* first = puzzle->GetBook()[0]->At(0);
      ToWindow(first->pos.x, first->pos.y, wx, wy);
      PushMouse(wx, wy);
      PushButton(true, wx, wy);
      s.step = 2;
      s.wait = 2;
      return;
    }
    case 2: {
      const FRAME* first = puzzle->GetBook()[0]->At(0);
      ToWindow(first->pos.x, first->pos.y, wx, wy);
      PushButton(false, wx, wy);
      s.step = 3;
      s.wait = 2;
      return;
    }
    case 3:
      if (puzzle->GetBook()[0]->selected != 0) return Fail("the clicked picture is not selected");
      s.log.push_back("chosen");
      PushKey(true, SDLK_RETURN, '\r');  // a quick Enter: its release comes in the same pump
      PushKey(false, SDLK_RETURN);
      s.step = 5;
      s.wait = 2;
      return;
    case 5: {  // the puzzle is cut and its pieces have landed
      if (puzzle->GetState() != GAME::PUZZLE::STATE_PLAY) return Fail("Enter did not start the puzzle");
      GAME::PUZZLE_PIECES_SYSTEM* field = puzzle->GetPlayField();
      if (!field || !PiecesAtRest(*field)) return;
      if (!s.helpRead) return void(s.step = 110);
      s.log.push_back("playing");
      PUZZLE_PIECE* a = field->Pieces().grid[0];
      PUZZLE_PIECE* b = field->Pieces().grid[1];
      if (a->quarterTurns || b->quarterTurns) return Fail("pieces of a picture without rotation are turned");
      int gx = 0, gy = 0;
      if (!GrabPoint(*field, b, gx, gy, false)) return Fail("no point of the second piece can be grabbed");
      // Where b's grab point must go so that b lies right of a.
      s.fromX = gx;
      s.fromY = gy;
      s.toX = gx + (a->GetX() + a->cellW - b->GetX());
      s.toY = gy + (a->GetY() - b->GetY());
      ToWindow(static_cast<float>(gx), static_cast<float>(gy), wx, wy);
      PushMouse(wx, wy);
      s.step = 6;
      s.wait = 2;
      return;
    }
    case 6:
      ToWindow(static_cast<float>(s.fromX), static_cast<float>(s.fromY), wx, wy);
      PushButton(true, wx, wy);
      s.step = 7;
      s.wait = 2;
      return;
    case 7: {  // drag in small steps
      s.dragStep += 1;
      const float t = s.dragStep / 20.0f;
      ToWindow(s.fromX + (s.toX - s.fromX) * t, s.fromY + (s.toY - s.fromY) * t, wx, wy);
      PushMouse(wx, wy);
      if (s.dragStep >= 20) {
        s.step = 8;
        s.wait = 2;
      }
      return;
    }
    case 8:
      ToWindow(static_cast<float>(s.toX), static_cast<float>(s.toY), wx, wy);
      PushButton(false, wx, wy);
      s.step = 9;
      s.wait = 30;
      return;
    case 9: {
      GAME::PUZZLE_PIECES_SYSTEM* field = puzzle->GetPlayField();
      s.joined = field && field->Pieces().grid[0]->group != 0 &&
                 field->Pieces().grid[0]->group == field->Pieces().grid[1]->group && field->Counters().regCg == 1;
      s.log.push_back(s.joined ? "joined" : "not joined");
      s.shotWanted = JIGSAW_TEST_DATA_DIR "/../shell_game_board.png";
      s.step = 10;
      s.wait = 5;
      return;
    }
    case 10:  // leave: the exit key asks; "yes", then "save"
      PushKey(true, SDLK_ESCAPE, 27);
      PushKey(false, SDLK_ESCAPE);
      s.step = 120;
      s.wait = 2;
      return;
    case 12:
      if (puzzle->GetState() != GAME::PUZZLE::STATE_MENU) return;
      s.sawMenuAgain = puzzle->GetPlayField() == nullptr;
      s.log.push_back("left");
      s.step = 50;
      s.wait = 5;
      return;
    case 50:
    case 51:
    case 52:
    case 53:
    case 54:
      s.step = SavedSteps(puzzle);
      s.wait = 3;
      return;
    default:
      ScreensScript(s, puzzle);
      return;
  }
}

void UpdateAndPlay() {
  OnUpdate();
  KeepPassing();
  Script();
}

}  // namespace

TEST(Game, PlayedFromStartToQuit) {
  UseGameData();
  JIN::ST_GAME* game = GetGame();
  HookGame(game, UpdateAndPlay, PostDrawAndShoot, true);
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
  game->Run();
  std::string log;
  for (const std::string& line : s_script.log) log += line + "; ";
  EXPECT_EQ(s_script.step, 13) << log;
  EXPECT_TRUE(s_script.joined) << log;
  EXPECT_TRUE(s_script.sawMenuAgain) << log;
  EXPECT_TRUE(s_script.helpRead) << log;
  const std::vector<std::string> screens = {"leaderboard", "trophies",      "score_board",  "help_start",
                                            "help_pocket", "quit_question", "save_question"};
  EXPECT_EQ(s_script.screensSeen, screens) << log;
  EXPECT_FALSE(game->IsRunning());
}
