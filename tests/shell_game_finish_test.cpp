// The whole game on its generated data, played to the end of a puzzle by input events pushed into the window's
// queue: choose the smallest picture of the first page, drag every piece to its neighbour until the picture is
// whole, wait for the win dialog, close it with OK and find the result in the player's files; then Ctrl+Q. A
// screenshot of the win dialog is written next to the data folder for a person to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/jdialogwin.h"
#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "board/trofei.h"
#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "engine/buttonact.h"
#include "engine/jfilesys.h"
#include "engine/st_game.h"
#include "platform/clock.h"
#include "shell/frames_list.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/results_file.h"
#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

using namespace game_driver;

namespace {

enum STEP : int {
  STEP_MENU,
  STEP_CHOOSE,
  STEP_CHOSEN,
  STEP_START,
  STEP_STARTED,
  STEP_AIM,
  STEP_PRESS,
  STEP_DRAG,
  STEP_RELEASE,
  STEP_SETTLE,
  STEP_WIN_DIALOG,
  STEP_CLICK_OK,
  STEP_OK_UP,
  STEP_BACK,
  STEP_QUIT,
};

struct SCRIPT {
  int step = STEP_MENU;
  int wait = 0;  // passes left before the step runs
  uint32_t start = 0;
  bool started = false;
  std::vector<std::string> log;
  std::string shotWanted;
  int pieces = 0;
  int next = 0;      // the grid index brought to its neighbour next
  int attempts = 0;  // drags of this piece so far
  int fromX = 0, fromY = 0, toX = 0, toY = 0, dragStep = 0;
  int finishedEvents = 0;
  bool dialogSeen = false, backInMenu = false;
  std::string resultsPath;
  uint32_t finishedBefore = 0, finishedAfter = 0;
};
SCRIPT s;

void Fail(const std::string& why) {
  s.log.push_back("failed: " + why);
  GetGame()->Quit();
}

void PostDrawAndShoot() {
  OnPostDraw();
  if (!s.shotWanted.empty()) {
    SaveShot(s.shotWanted);
    s.shotWanted.clear();
  }
}

// The book's frame with the fewest pieces on the first page.
int SmallestFrame(GAME::PUZZLE& puzzle) {
  FRAMES_LIST& page = *puzzle.GetBook()[0];
  int best = 0;
  for (int i = 1; i < page.Size(); ++i)
    if (page.At(i)->columns * page.At(i)->rows < page.At(best)->columns * page.At(best)->rows) best = i;
  return best;
}

void Click(float gx, float gy, bool down) {
  int wx = 0, wy = 0;
  ToWindow(gx, gy, wx, wy);
  PushMouse(wx, wy);
  PushButton(down, wx, wy);
}

// The neighbour that grid piece k is joined to: the one on its left, or above it in the first column.
int Anchor(const GAME::PUZZLE_PIECES_SYSTEM& field, int k) { return k % field.cols ? k - 1 : k - field.cols; }

// Aims the next drag: grid piece 0 goes near the top-left of the table first, so that the picture grows
// right and down from it inside the table; every other piece beside its anchor.
bool Aim(GAME::PUZZLE_PIECES_SYSTEM& field) {
  const int main = field.grid[0]->group;
  while (s.next < s.pieces && s.next > 0 && main != 0 && field.grid[s.next]->group == main) ++s.next, s.attempts = 0;
  if (s.next >= s.pieces) return false;
  PUZZLE_PIECE* p = field.grid[s.next];
  int gx = 0, gy = 0;
  if (!GrabPoint(field, p, gx, gy)) return false;
  int tx = 0, ty = 0;
  if (s.next == 0) {
    tx = field.fieldLeft + 90 + p->cellW / 2;
    ty = field.fieldTop + 90 + p->cellH / 2;
  } else {
    const PUZZLE_PIECE* a = field.grid[Anchor(field, s.next)];
    tx = a->GetX() + (p->col - a->col) * p->cellW;
    ty = a->GetY() + (p->row - a->row) * p->cellH;
  }
  s.fromX = gx;
  s.fromY = gy;
  s.toX = gx + tx - p->GetX();
  s.toY = gy + ty - p->GetY();
  s.dragStep = 0;
  return true;
}

void Script() {
  if (!s.started) {
    s.started = true;
    s.start = platform::Milliseconds();
  }
  if (platform::Milliseconds() - s.start > 240000) return Fail("timed out at step " + std::to_string(s.step));
  if (s.wait > 0) {
    --s.wait;
    return;
  }
  GAME::PUZZLE* puzzle = g_puzzle.load();
  GAME::PUZZLE_PIECES_SYSTEM* field = puzzle ? puzzle->GetPlayField() : nullptr;
  switch (s.step) {
    case STEP_MENU: {
      if (!puzzle || puzzle->GetState() != GAME::PUZZLE::STATE_MENU || puzzle->settingsSlot) return;
      PUZZLE_PLAYER_PROFILE* player = puzzle->GetProfile()->GetSettings();
      player->tutorial = 0;  // no help pages: this test plays
      s.finishedBefore = player->finishedCount;
      s.resultsPath = puzzle->GetProfile()->GetProfileFolder() + ResultsFileName();
      s.log.push_back("menu");
      s.step = STEP_CHOOSE;
      s.wait = 5;
      return;
    }
    case STEP_CHOOSE: {
      const FRAME* f = puzzle->GetBook()[0]->At(SmallestFrame(*puzzle));
      Click(f->pos.x, f->pos.y, true);
      s.step = STEP_CHOSEN;
      s.wait = 2;
      return;
    }
    case STEP_CHOSEN: {
      const FRAME* f = puzzle->GetBook()[0]->At(SmallestFrame(*puzzle));
      Click(f->pos.x, f->pos.y, false);
      s.step = STEP_START;
      s.wait = 2;
      return;
    }
    case STEP_START:
      PushKey(true, SDLK_RETURN, '\r');
      s.step = STEP_STARTED;
      s.wait = 1;
      return;
    case STEP_STARTED:
      PushKey(false, SDLK_RETURN);
      s.step = STEP_AIM;
      s.wait = 2;
      return;
    case STEP_AIM: {
      if (!field) return Fail("Enter did not start the puzzle");
      if (!PiecesAtRest(*field)) return;
      if (s.pieces == 0) {
        s.pieces = static_cast<int>(field->grid.size());
        s.log.push_back("playing " + std::to_string(s.pieces) + " pieces");
      }
      if (field->finishIndex != -1) {
        s.step = STEP_WIN_DIALOG;
        return;
      }
      if (++s.attempts > 4) return Fail("piece " + std::to_string(s.next) + " does not join");
      if (!Aim(*field)) return Fail("no piece to drag next (" + std::to_string(s.next) + ")");
      int wx = 0, wy = 0;
      ToWindow(static_cast<float>(s.fromX), static_cast<float>(s.fromY), wx, wy);
      PushMouse(wx, wy);
      s.step = STEP_PRESS;
      s.wait = 2;
      return;
    }
    case STEP_PRESS:
      Click(static_cast<float>(s.fromX), static_cast<float>(s.fromY), true);
      s.step = STEP_DRAG;
      s.wait = 2;
      return;
    case STEP_DRAG: {
      const float t = static_cast<float>(++s.dragStep) / 6.0f;
      int wx = 0, wy = 0;
      ToWindow(s.fromX + (s.toX - s.fromX) * t, s.fromY + (s.toY - s.fromY) * t, wx, wy);
      PushMouse(wx, wy);
      if (s.dragStep >= 6) s.step = STEP_RELEASE;
      return;
    }
    case STEP_RELEASE:
      Click(static_cast<float>(s.toX), static_cast<float>(s.toY), false);
      if (s.next == 0) ++s.next, s.attempts = 0;  // the first drag only places grid piece 0
      s.step = STEP_SETTLE;
      s.wait = 10;
      return;
    case STEP_SETTLE:
      if (field && field->regF == 1) s.log.push_back("whole");
      s.step = STEP_AIM;
      return;
    case STEP_WIN_DIALOG:
      if (!field) return Fail("the puzzle was left before its dialog");
      if (!field->winDialog) return;
      if (!s.dialogSeen) {
        s.dialogSeen = true;
        s.log.push_back("win dialog");
        if (!field->winDialog->GetIcons().empty()) {  // rest the mouse on the first trophy: its tool-tip shows
          const TROFEI& icon = *field->winDialog->GetIcons()[0];
          int wx = 0, wy = 0;
          ToWindow(icon.pos.x, icon.pos.y, wx, wy);
          PushMouse(wx, wy);
        }
        s.wait = 40;  // the tool-tip faded in
        return;
      }
      s.shotWanted = JIGSAW_TEST_DATA_DIR "/../shell_game_win.png";
      s.step = STEP_CLICK_OK;
      s.wait = 3;
      return;
    case STEP_CLICK_OK: {
      const BUTTONACT& ok = field->winDialog->GetOkButton();
      Click(ok.pos.x, ok.pos.y, true);
      s.step = STEP_OK_UP;
      s.wait = 2;
      return;
    }
    case STEP_OK_UP: {
      const BUTTONACT& ok = field->winDialog->GetOkButton();
      Click(ok.pos.x, ok.pos.y, false);
      s.step = STEP_BACK;
      s.wait = 5;
      return;
    }
    case STEP_BACK:
      if (puzzle->GetState() != GAME::PUZZLE::STATE_MENU) return;
      s.backInMenu = puzzle->GetPlayField() == nullptr;
      s.finishedAfter = puzzle->GetProfile()->GetSettings()->finishedCount;
      s.log.push_back("back in the menu");
      PushKey(true, SDLK_LCTRL);
      PushKey(true, SDLK_q, 'q');
      s.step = STEP_QUIT;
      return;
    default:
      return;
  }
}

void UpdateAndPlay() {
  OnUpdate();
  Script();
}

// The game in a 1024 x 768 window: the game folder with its game.xml exists before the start.
void UseSmallWindow() {
  const char* docs = g_fileSys.GetDocumentsDir();
  ASSERT_NE(docs, nullptr);
  const std::string dir =
      std::string(docs) + "/" + GAME_CATALOGUE::settings.company + "/" + GAME_CATALOGUE::settings.product + "/";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "game.xml")
      << "<Config><Main resX=\"1024\" resY=\"768\" support1024=\"true\" FullScreen=\"false\" Log=\"false\"/></Config>";
}

}  // namespace

TEST(Game, PuzzlePlayedToItsEnd) {
  UseGameData();
  UseSmallWindow();
  JIN::ST_GAME* game = GetGame();
  HookGame(game, UpdateAndPlay, PostDrawAndShoot, false);
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
  HavePlayerOnRecord();
  game->Run();
  std::string log;
  for (const std::string& line : s.log) log += line + "; ";
  EXPECT_EQ(s.step, STEP_QUIT) << log;
  EXPECT_TRUE(s.dialogSeen) << log;
  EXPECT_TRUE(s.backInMenu) << log;
  EXPECT_EQ(s.finishedAfter, s.finishedBefore + 1) << log;
  const std::vector<RESULT_ROW> rows = ReadResults(s.resultsPath);
  ASSERT_EQ(rows.size(), 1u) << s.resultsPath;
  EXPECT_EQ(rows[0].count, s.pieces);
  EXPECT_GT(rows[0].score, 0);
  EXPECT_FALSE(game->IsRunning());
}
