// The whole game on its generated data, played to the end of a puzzle by Anna through input events pushed into
// the window's queue: choose the smallest picture of the first page, drag every piece to its neighbour until
// the picture is whole (the score sign counts up to each new score), watch the finishing sparkles, read the win
// dialog (the piece count, the score, the play time and the trophies this puzzle reached; its OK clear of the
// resting tool bar's buttons), close it with OK and
// find the result in the player's files; then the score board lists the puzzle, the trophies screen shows the
// raised levels and the leaderboard lists Anna with her total; Ctrl+Q. Screenshots of the counting, the
// sparkles, the win dialog and the three screens are written next to the data folder for a person to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/jdialogwin.h"
#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "board/puzzle_result.h"
#include "board/score_counter.h"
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
#include "shell/lider_board.h"
#include "shell/loader.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/results_file.h"
#include "shell/score_board.h"
#include "shell/trofei_panel.h"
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
  STEP_SCORE_BOARD,
  STEP_TROPHIES,
  STEP_TROPHIES_CLOSED,
  STEP_LEADERS,
  STEP_LEADERS_CLOSED,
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
  uint32_t totalBefore = 0;
  uint8_t levelsBefore[PUZZLE_PLAYER_PROFILE::kTrophyCount] = {};
  bool sawCounting = false, sawSparkles = false;
  int score = 0;         // the play field's when the dialog opened
  int levelsRaised = 0;  // trophies the dialog showed
  bool scoreBoardListed = false, trophiesRaised = false, leaderListed = false;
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
int Anchor(const GAME::PUZZLE_PIECES_SYSTEM& field, int k) { return k % field.Cols() ? k - 1 : k - field.Cols(); }

// Aims the next drag: grid piece 0 goes near the top-left of the table first, so that the picture grows
// right and down from it inside the table; every other piece beside its anchor.
bool Aim(GAME::PUZZLE_PIECES_SYSTEM& field) {
  const int main = field.Pieces().grid[0]->group;
  while (s.next < s.pieces && s.next > 0 && main != 0 && field.Pieces().grid[s.next]->group == main)
    ++s.next, s.attempts = 0;
  if (s.next >= s.pieces) return false;
  PUZZLE_PIECE* p = field.Pieces().grid[s.next];
  int gx = 0, gy = 0;
  if (!GrabPoint(field, p, gx, gy)) return false;
  int tx = 0, ty = 0;
  if (s.next == 0) {
    tx = field.Pieces().fieldLeft + 90 + p->cellW / 2;
    ty = field.Pieces().fieldTop + 90 + p->cellH / 2;
  } else {
    const PUZZLE_PIECE* a = field.Pieces().grid[Anchor(field, s.next)];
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

// The dialog's figures against the field it closes and the player's record: the piece count, the score the sign
// counted to, the play time, and one icon for each trophy level the puzzle raised, which the record now holds.
void CheckWinDialog(GAME::PUZZLE_PIECES_SYSTEM& field, const PUZZLE_PLAYER_PROFILE& player) {
  const PUZZLE_RESULT& r = field.Parts().winDialog->GetResult();
  s.score = field.Counters().regSc;
  if (r.pieces != s.pieces || r.pieces != field.Cols() * field.Rows())
    return Fail("the dialog shows the wrong piece count");
  if (r.score != field.Counters().regSc || r.score <= 0 || field.Parts().scoreCounter->GetTarget() != r.score)
    return Fail("the dialog's score " + std::to_string(r.score) + " is not the table's " +
                std::to_string(field.Counters().regSc));
  if (r.rotation != 0) return Fail("a picture without rotation is shown turning");
  const int seconds = static_cast<int>(field.Counters().regTa);
  if (r.hours * 3600 + r.minutes * 60 + r.seconds != seconds || seconds <= 0)
    return Fail("the dialog's play time is not the puzzle's " + std::to_string(seconds) + " s");
  for (int i = 0; i < PUZZLE_PLAYER_PROFILE::kTrophyCount; ++i) {
    if (r.levels[i] == 0) continue;
    ++s.levelsRaised;
    if (player.trophyLevels[i] != r.levels[i] || r.levels[i] <= s.levelsBefore[i])
      return Fail("trophy " + std::to_string(i) + " shown at a level the record does not hold");
  }
  if (s.levelsRaised == 0) return Fail("a first finished puzzle raised no trophy");
  if (static_cast<int>(field.Parts().winDialog->GetIcons().size()) != s.levelsRaised)
    return Fail("the dialog shows " + std::to_string(field.Parts().winDialog->GetIcons().size()) + " trophies for " +
                std::to_string(s.levelsRaised) + " raised levels");
  if (player.totalScore != s.totalBefore + static_cast<uint32_t>(r.score))
    return Fail("the player's total did not grow by the score");
  const std::string near = in_game::NearTheBar("OK", field.Parts().winDialog->GetOkButton());
  if (!near.empty()) return Fail(near);
}

void TapKey(SDLKey key, Uint16 unicode) {
  PushKey(true, key, unicode);
  PushKey(false, key);
}

void Tap(const JST::STO& widget) {
  Click(widget.pos.x, widget.pos.y, true);
  Click(widget.pos.x, widget.pos.y, false);
}

// The menu's three information screens after the finish: the score board, the trophies, the leaderboard.
void InfoScreens(GAME::PUZZLE& puzzle) {
  const PUZZLE_PLAYER_PROFILE& player = *puzzle.GetProfile()->GetSettings();
  switch (s.step) {
    case STEP_SCORE_BOARD: {
      const auto* board = dynamic_cast<const GAME::SCORE_BOARD*>(puzzle.scoreBoard.get());
      if (!board) return Tap(*puzzle.GetScoreButton()), void(s.wait = 3);
      const auto& rows = board->GetRows();
      s.scoreBoardListed = rows.size() == 1 && rows[0]->Result().score == s.score &&
                           rows[0]->Result().pieces == s.pieces && rows[0]->GetNumber() == 1;
      if (!s.scoreBoardListed) return Fail("the score board does not list the finished puzzle");
      s.shotWanted = JIGSAW_TEST_DATA_DIR "/../shell_finish_score_board.png";
      TapKey(SDLK_RETURN, '\r');
      s.step = STEP_TROPHIES;
      s.wait = 5;
      return;
    }
    case STEP_TROPHIES: {
      if (puzzle.scoreBoard) return Fail("Enter did not close the score board");
      const auto* panel = dynamic_cast<const JIN::TROFEI_PANEL*>(puzzle.trophies.get());
      if (!panel) return Tap(*puzzle.GetTrophyButton()), void(s.wait = 3);
      int raised = 0;
      for (int i = 0; i < JIN::TROFEI_PANEL::kCount; ++i) {
        const bool faint = panel->Icon(i).GetColor() == JIN::TROFEI_PANEL::kFaintColor;
        if (faint != (player.trophyLevels[i] == 0))
          return Fail("trophy " + std::to_string(i) + " shows the wrong level");
        raised += player.trophyLevels[i] > s.levelsBefore[i];
      }
      s.trophiesRaised = raised == s.levelsRaised;
      s.shotWanted = JIGSAW_TEST_DATA_DIR "/../shell_finish_trophies.png";
      Tap(panel->CloseButton());
      s.step = STEP_TROPHIES_CLOSED;
      s.wait = 5;
      return;
    }
    case STEP_TROPHIES_CLOSED:
      if (puzzle.trophies) return Fail("the trophies screen's button did not close it");
      s.step = STEP_LEADERS;
      return;
    case STEP_LEADERS: {
      const auto* board = dynamic_cast<const GAME::LIDER_BOARD*>(puzzle.leaderBoard.get());
      if (!board) return Tap(*puzzle.GetLeaderButton()), void(s.wait = 3);
      for (const GAME::LIDER_BOARD::ROW& row : board->VisibleRows())
        if (row.entry && row.entry->name == "Anna")
          s.leaderListed = row.entry->score == static_cast<long long>(player.totalScore) && player.totalScore > 0;
      if (!s.leaderListed) return Fail("the leaderboard does not show Anna with her total");
      s.shotWanted = JIGSAW_TEST_DATA_DIR "/../shell_finish_leaderboard.png";
      TapKey(SDLK_RETURN, '\r');
      s.step = STEP_LEADERS_CLOSED;
      s.wait = 5;
      return;
    }
    case STEP_LEADERS_CLOSED:
      if (puzzle.leaderBoard) return Fail("Enter did not close the leaderboard");
      PushCtrlQ();
      s.step = STEP_QUIT;
      return;
    default:
      return;
  }
}

void Script() {
  if (!s.started) {
    s.started = true;
    s.start = platform::Milliseconds();
  }
  if (platform::Milliseconds() - s.start > kScriptTimeLimitMs)
    return Fail("timed out at step " + std::to_string(s.step));
  if (s.wait > 0) {
    --s.wait;
    return;
  }
  GAME::PUZZLE* puzzle = g_puzzle.load();
  GAME::PUZZLE_PIECES_SYSTEM* field = puzzle ? puzzle->GetPlayField() : nullptr;
  // The sign counts up to each new score rather than jumping to it.
  if (field && field->Parts().scoreCounter && !s.sawCounting && field->Parts().scoreCounter->IsCounting() &&
      field->Parts().scoreCounter->GetShown() > 0) {
    s.sawCounting = field->Parts().scoreCounter->Text().find(std::to_string(field->Parts().scoreCounter->GetShown())) !=
                    std::string::npos;
    s.shotWanted = JIGSAW_TEST_DATA_DIR "/../shell_finish_counting.png";
  }
  switch (s.step) {
    case STEP_MENU: {
      if (!puzzle || puzzle->GetState() != GAME::PUZZLE::STATE_MENU || puzzle->settingsSlot) return;
      PUZZLE_PLAYER_PROFILE* player = puzzle->GetProfile()->GetSettings();
      player->tutorial = 0;  // no help pages: this test plays
      s.finishedBefore = player->finishedCount;
      s.totalBefore = player->totalScore;
      std::copy(std::begin(player->trophyLevels), std::end(player->trophyLevels), std::begin(s.levelsBefore));
      if (puzzle->GetProfile()->GetName() != "Anna") return Fail("Anna is not the current player");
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
        s.pieces = static_cast<int>(field->Pieces().grid.size());
        s.log.push_back("playing " + std::to_string(s.pieces) + " pieces");
      }
      if (field->Play().finishIndex != -1) {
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
      if (field && field->Counters().regF == 1) s.log.push_back("whole");
      s.step = STEP_AIM;
      return;
    case STEP_WIN_DIALOG:
      if (!field) return Fail("the puzzle was left before its dialog");
      if (field->Play().finishIndex >= 0 && !s.sawSparkles) {
        s.sawSparkles = true;
        s.log.push_back("sparkles");
        s.wait = 8;
        s.shotWanted = JIGSAW_TEST_DATA_DIR "/../shell_finish_sparkles.png";
        return;
      }
      if (!field->Parts().winDialog) return;
      if (!s.dialogSeen) {
        s.dialogSeen = true;
        s.log.push_back("win dialog");
        CheckWinDialog(*field, *puzzle->GetProfile()->GetSettings());
        if (!field->Parts().winDialog->GetIcons().empty()) {  // rest the mouse on the first trophy: its tool-tip shows
          const TROFEI& icon = *field->Parts().winDialog->GetIcons()[0];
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
      const BUTTONACT& ok = field->Parts().winDialog->GetOkButton();
      Click(ok.pos.x, ok.pos.y, true);
      s.step = STEP_OK_UP;
      s.wait = 2;
      return;
    }
    case STEP_OK_UP: {
      const BUTTONACT& ok = field->Parts().winDialog->GetOkButton();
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
      s.step = STEP_SCORE_BOARD;
      s.wait = 5;
      return;
    default:
      return InfoScreens(*puzzle);
  }
}

void UpdateAndPlay() {
  OnUpdate();
  Script();
}

}  // namespace

TEST(Game, PuzzlePlayedToItsEnd) {
  UseGameData();
  UseSmallWindow();
  JIN::ST_GAME* game = GetGame();
  HookGame(game, UpdateAndPlay, PostDrawAndShoot, false);
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
  std::ofstream(std::string(game->GetGameDir()) + "LC.pzl") << "Anna";
  game->Run();
  std::string log;
  for (const std::string& line : s.log) log += line + "; ";
  EXPECT_EQ(s.step, STEP_QUIT) << log;
  EXPECT_TRUE(s.dialogSeen) << log;
  EXPECT_TRUE(s.backInMenu) << log;
  EXPECT_TRUE(s.sawCounting) << log;
  EXPECT_TRUE(s.sawSparkles) << log;
  EXPECT_TRUE(s.scoreBoardListed) << log;
  EXPECT_TRUE(s.trophiesRaised) << log;
  EXPECT_TRUE(s.leaderListed) << log;
  EXPECT_EQ(s.finishedAfter, s.finishedBefore + 1) << log;
  const std::vector<RESULT_ROW> rows = ReadResults(s.resultsPath);
  ASSERT_EQ(rows.size(), 1u) << s.resultsPath;
  EXPECT_EQ(rows[0].count, s.pieces);
  EXPECT_GT(rows[0].score, 0);
  EXPECT_FALSE(game->IsRunning());
}
