// The whole game on its generated data, played through pushed input events: a rotating puzzle from the book,
// two joins, a turn and a piece put in the pocket, leaving with "save", resuming the save with every piece where
// it was, a move, and Ctrl+Q, which writes the move into the same file. A screenshot of the resumed puzzle is
// written next to the data folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "board/pzl_file.h"
#include "data/game_catalogue.h"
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

// Screenshots go one folder above the test data folder; AddShot joins this prefix with the file
// name.
const std::string kShots = JIGSAW_TEST_DATA_DIR "/../";

// One piece as Snapshot records it: table position, quarter turns, group (0 means loose) and
// pocket flag; the test compares two snapshots field by field.
struct PIECE_STATE {
  float x, y;
  int turns, group, pocket;
};

// Every step of the script below is queued on this player. A step returning true lets the next one
// run, and `wait` makes the player skip that many passes first.
STEP_PLAYER s_player;

using namespace game_driver::in_game;  // the puzzle, its field and tool bar, and input in game pixels

// A point that hits this piece first.
bool GrabPoint(const PUZZLE_PIECE* piece, int& x, int& y) {
  // Tries points in growing squares around the piece's position, two pixels apart, up to
  // half-width cellW. r = 0 tries only the centre, and r = 2 tries the nine points from -2 to +2.
  // The first point where this piece is the topmost hit is returned. Returns false when other
  // pieces cover every tried point.
  GAME::PUZZLE_PIECES_SYSTEM* f = Field();
  const int cx = piece->GetX(), cy = piece->GetY();
  for (int r = 0; r <= piece->cellW; r += 2)
    for (int dy = -r; dy <= r; dy += 2)
      for (int dx = -r; dx <= r; dx += 2) {
        // PieceAtPoint answers with a 1-based index into the draw order, and 0 means nothing was
        // hit, hence `hit - 1`.
        const int hit = f->PieceAtPoint(cx + dx, cy + dy);
        if (hit > 0 && f->Pieces().order[static_cast<size_t>(hit - 1)] == piece) {
          x = cx + dx;
          y = cy + dy;
          return true;
        }
      }
  return false;
}

// Pieces are listed in grid order, so index k names the same piece in s_left, s_resumed and the
// test's check of the saved file.
std::vector<PIECE_STATE> Snapshot() {
  std::vector<PIECE_STATE> out;
  for (const PUZZLE_PIECE* p : Field()->Pieces().grid)
    out.push_back({p->GetPos().x, p->GetPos().y, p->quarterTurns, p->group, p->inPocket});
  return out;
}

// `name` is captured as a pointer, so it must be a string that outlives the script, such as a
// literal. The three passes of wait let the frame with the shot be drawn before the next step.
void AddShot(const char* name) {
  s_player.steps.push_back({std::string("shoot ") + name, [name] {
                              s_player.shot = kShots + name;
                              s_player.wait = 3;
                              return true;
                            }});
}

// Drags piece b beside piece a, as it fits there with both turned alike.
struct DRAG {
  // From and to are window points for the mouse. n counts the drag passes done so far and must
  // start at 0 for each drag.
  int fromX = 0, fromY = 0, toX = 0, toY = 0, n = 0;
  PUZZLE_PIECE *a = nullptr, *b = nullptr;
};
// Shared by the join, pocket and move drags; the steps run one after another, so only one drag
// uses it at a time.
DRAG s_drag;

// Scans horizontal grid neighbours in row-major order and takes the first pair where both are
// loose, turned alike, not used by an earlier join, and b can be grabbed.
bool FindPair(std::vector<const PUZZLE_PIECE*>& used) {
  GAME::PUZZLE_PIECES_SYSTEM* f = Field();
  for (int r = 0; r < f->Rows(); ++r)
    for (int c = 0; c + 1 < f->Cols(); ++c) {
      PUZZLE_PIECE* a = f->Pieces().grid[static_cast<size_t>(r * f->Cols() + c)];
      PUZZLE_PIECE* b = f->Pieces().grid[static_cast<size_t>(r * f->Cols() + c + 1)];
      bool taken = a->group || b->group || a->quarterTurns != b->quarterTurns;
      for (const PUZZLE_PIECE* u : used) taken = taken || u == a || u == b;
      if (taken) continue;
      int gx = 0, gy = 0;
      if (!GrabPoint(b, gx, gy)) continue;
      // b lies one cell width right of a in the grid: on the table that vector is turned with the pieces.
      float vx = static_cast<float>(a->cellW), vy = 0.0f;
      // Each quarter turn maps (x, y) to (-y, x). With cellW 60, one turn gives (0, 60) and two
      // give (-60, 0).
      for (int t = 0; t < a->quarterTurns; ++t) {
        const float x = vx;
        vx = -vy;
        vy = x;
      }
      const int tx = a->GetX() + static_cast<int>(vx), ty = a->GetY() + static_cast<int>(vy);
      // Pairs whose target lies within 120 px of the left, top or right edge, or 160 px of the
      // bottom, are skipped.
      if (tx < 120 || ty < 120 || tx > GetGame()->GetWidth() - 120 || ty > GetGame()->GetHeight() - 160) continue;
      // The grab point is shifted by the target minus b's position, so b's position ends exactly
      // on the target.
      s_drag = {gx, gy, gx + tx - b->GetX(), gy + ty - b->GetY(), 0, a, b};
      used.push_back(a);
      used.push_back(b);
      return true;
    }
  return false;
}

void AddJoin() {
  // A static local, so both AddJoin calls share one list and the second join cannot pick pieces of
  // the first.
  static std::vector<const PUZZLE_PIECE*> used;
  auto& steps = s_player.steps;
  steps.push_back({"find two fitting pieces", [] {
                     // The step is retried each pass until the pieces have stopped moving.
                     if (!PiecesAtRest()) return false;
                     if (!FindPair(used)) {
                       s_player.Fail("no two loose neighbours turned alike");
                       return false;
                     }
                     MouseTo(static_cast<float>(s_drag.fromX), static_cast<float>(s_drag.fromY));
                     return true;
                   }});
  steps.push_back({"pick up", [] {
                     Button(true, static_cast<float>(s_drag.fromX), static_cast<float>(s_drag.fromY));
                     return true;
                   }});
  steps.push_back({"drag", [] {
                     // Twenty passes with t going 0.05, 0.10 … 1.0, so the last move reaches the
                     // target exactly and the step ends at n = 20.
                     const float t = static_cast<float>(++s_drag.n) / 20.0f;
                     MouseTo(s_drag.fromX + (s_drag.toX - s_drag.fromX) * t,
                             s_drag.fromY + (s_drag.toY - s_drag.fromY) * t);
                     s_player.wait = 1;
                     return s_drag.n >= 20;
                   }});
  steps.push_back({"drop", [] {
                     Button(false, static_cast<float>(s_drag.toX), static_cast<float>(s_drag.toY));
                     // Forty passes for the drop and any join to play out before it is checked.
                     s_player.wait = 40;
                     return true;
                   }});
  steps.push_back({"joined", [] {
                     // Joined means both share one nonzero group. A failure is recorded, but the
                     // step still returns true.
                     if (s_drag.a->group == 0 || s_drag.a->group != s_drag.b->group)
                       s_player.Fail("the drop joined nothing");
                     return true;
                   }});
}

std::vector<PIECE_STATE> s_left, s_resumed;
std::string s_savePath;
// Grid index of the turned piece, or -1 until one is chosen. The pocket step avoids it, and it is
// the piece moved after resuming and looked up in the saved file.
int s_movedPiece = -1;
JST::VEC2 s_movedTo;

// The first picture of page 4 started from the book, with both questions answered "yes" and no save left over
// from an earlier run.
void AddStart() {
  AddStartFromBook(s_player, [](GAME::PUZZLE& p) {
    p.factories.quitQuestion = [] { return std::make_unique<ANSWER>(1); };
    p.factories.saveQuestion = [] { return std::make_unique<ANSWER>(1); };
    for (const auto& e : std::filesystem::directory_iterator(p.GetProfile()->GetProfileFolder()))
      if (e.path().extension() == ".pzl") std::filesystem::remove(e.path());
  });
}

void Script() {
  AddStart();
  auto& steps = s_player.steps;
  AddJoin();
  AddJoin();
  steps.push_back({"turn a loose piece", [] {
                     if (!PiecesAtRest()) return false;
                     // Scans the grid from the end for a loose piece at least 150 px from the left
                     // and top that can be grabbed, and presses the right button on it.
                     for (int k = static_cast<int>(Field()->Pieces().grid.size()) - 1; k >= 0; --k) {
                       PUZZLE_PIECE* p = Field()->Pieces().grid[static_cast<size_t>(k)];
                       int x = 0, y = 0;
                       if (p->group || p->GetX() < 150 || p->GetY() < 150 || !GrabPoint(p, x, y)) continue;
                       s_movedPiece = k;
                       MouseTo(static_cast<float>(x), static_cast<float>(y));
                       Button(true, static_cast<float>(x), static_cast<float>(y), SDL_BUTTON_RIGHT);
                       // The press point is kept so the release happens at the same place.
                       s_movedTo = JST::VEC2(static_cast<float>(x), static_cast<float>(y));
                       return true;
                     }
                     s_player.Fail("no loose piece to turn");
                     return false;
                   }});
  steps.push_back({"right button up", [] {
                     Button(false, s_movedTo.x, s_movedTo.y, SDL_BUTTON_RIGHT);
                     s_player.wait = 30;
                     return true;
                   }});
  // Scans from the start, skipping grouped pieces, the turned piece and pieces above y = 150. The
  // drag goes to the fixed point (20, 20), which this script drops on as the pocket.
  steps.push_back({"take a loose piece to the pocket", [] {
                     if (!PiecesAtRest()) return false;
                     for (size_t k = 0; k < Field()->Pieces().grid.size(); ++k) {
                       PUZZLE_PIECE* p = Field()->Pieces().grid[k];
                       int x = 0, y = 0;
                       if (p->group || static_cast<int>(k) == s_movedPiece || p->GetY() < 150 || !GrabPoint(p, x, y))
                         continue;
                       // a and b are both the dragged piece; the pocket check reads a.
                       s_drag = {x, y, 20, 20, 0, p, p};
                       MouseTo(static_cast<float>(x), static_cast<float>(y));
                       return true;
                     }
                     s_player.Fail("no loose piece for the pocket");
                     return false;
                   }});
  steps.push_back({"pick it up for the pocket", [] {
                     Button(true, static_cast<float>(s_drag.fromX), static_cast<float>(s_drag.fromY));
                     return true;
                   }});
  steps.push_back({"drag it onto the pocket", [] {
                     const float t = static_cast<float>(++s_drag.n) / 20.0f;
                     MouseTo(s_drag.fromX + (s_drag.toX - s_drag.fromX) * t,
                             s_drag.fromY + (s_drag.toY - s_drag.fromY) * t);
                     s_player.wait = 1;
                     return s_drag.n >= 20;
                   }});
  steps.push_back({"drop it in", [] {
                     Button(false, static_cast<float>(s_drag.toX), static_cast<float>(s_drag.toY));
                     s_player.wait = 10;
                     return true;
                   }});
  steps.push_back({"it lies in the pocket", [] {
                     MouseTo(400.0f, 300.0f);
                     s_player.wait = 30;
                     // The pocket flag is read in this same step, before the 30 passes of wait.
                     if (!s_drag.a->inPocket) s_player.Fail("the piece is not in the pocket");
                     return true;
                   }});
  steps.push_back({"leave with save", [] {
                     if (!PiecesAtRest()) return false;
                     // The state to match is taken just before Escape. AddStart answers both
                     // questions with 1, so leaving writes a save.
                     s_left = Snapshot();
                     PushKey(true, SDLK_ESCAPE, 27);
                     return true;
                   }});
  steps.push_back({"Escape released", [] {
                     PushKey(false, SDLK_ESCAPE);
                     s_player.wait = 6;
                     return true;
                   }});
  steps.push_back({"back in the menu with a save", [] {
                     if (Puzzle()->GetState() != GAME::PUZZLE::STATE_MENU) return false;
                     // AddStart removed every .pzl in the profile folder, so 1.pzl existing here
                     // was written in this run.
                     s_savePath = Puzzle()->GetProfile()->GetProfileFolder() + "1.pzl";
                     if (!std::filesystem::exists(s_savePath)) s_player.Fail("no save was written");
                     return true;
                   }});
  steps.push_back({"resume it", [] {
                     if (!Puzzle()->StartSavedPuzzle(s_savePath)) s_player.Fail("the save does not resume");
                     // The snapshot is taken in the same step that starts the save, before any
                     // further pass runs.
                     s_resumed = Snapshot();
                     s_player.wait = 20;
                     return true;
                   }});
  AddShot("shell_game_resumed.png");
  steps.push_back({"move a piece", [] {
                     // The grid index kept before saving names the same piece after resuming.
                     PUZZLE_PIECE* p = Field()->Pieces().grid[static_cast<size_t>(s_movedPiece)];
                     int x = 0, y = 0;
                     if (!GrabPoint(p, x, y)) {
                       s_player.Fail("the turned piece cannot be grabbed");
                       return false;
                     }
                     // A drag of 40 px right and 30 px down, done in ten passes.
                     s_drag = {x, y, x + 40, y + 30, 0, p, p};
                     MouseTo(static_cast<float>(x), static_cast<float>(y));
                     return true;
                   }});
  steps.push_back({"pick it up", [] {
                     Button(true, static_cast<float>(s_drag.fromX), static_cast<float>(s_drag.fromY));
                     return true;
                   }});
  steps.push_back({"drag it", [] {
                     const float t = static_cast<float>(++s_drag.n) / 10.0f;
                     MouseTo(s_drag.fromX + (s_drag.toX - s_drag.fromX) * t,
                             s_drag.fromY + (s_drag.toY - s_drag.fromY) * t);
                     s_player.wait = 1;
                     return s_drag.n >= 10;
                   }});
  steps.push_back({"put it down", [] {
                     Button(false, static_cast<float>(s_drag.toX), static_cast<float>(s_drag.toY));
                     s_player.wait = 40;
                     return true;
                   }});
  steps.push_back({"Ctrl+Q", [] {
                     if (!PiecesAtRest()) return false;
                     // The piece's final position, read after it comes to rest and before Ctrl+Q;
                     // the saved file must hold exactly this.
                     s_movedTo = s_drag.a->GetPos();
                     PushCtrlQ();
                     return true;
                   }});
}

}  // namespace

// Script must be queued before Run. The player's steps drive the whole game until Ctrl+Q ends the
// loop.
TEST(GameResume, APuzzleLeftWithSaveResumesAsItWasAndCtrlQWritesIt) {
  UseGameData();
  Script();
  JIN::ST_GAME* game = GetGame();
  HookGame(game, UpdateThenPlay<s_player>, PostDrawThenShoot<s_player>, false);
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
  HavePlayerOnRecord();
  game->Run();
  ASSERT_TRUE(s_player.Done()) << s_player.Log();

  // Resumed, every piece lay where it was left, turned and grouped as it was.
  ASSERT_EQ(s_resumed.size(), s_left.size());
  // groups counts pieces whose group is nonzero, and pocketed counts pieces whose pocket flag is
  // set, both in the state before leaving.
  int groups = 0, pocketed = 0;
  for (size_t k = 0; k < s_left.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_FLOAT_EQ(s_resumed[k].x, s_left[k].x);
    EXPECT_FLOAT_EQ(s_resumed[k].y, s_left[k].y);
    EXPECT_EQ(s_resumed[k].turns, s_left[k].turns);
    EXPECT_EQ(s_resumed[k].group, s_left[k].group);
    EXPECT_EQ(s_resumed[k].pocket, s_left[k].pocket);
    groups += s_left[k].group != 0;
    pocketed += s_left[k].pocket;
  }
  EXPECT_EQ(groups, 4);  // two joins of two loose pieces
  EXPECT_EQ(pocketed, 1);
  // Ctrl+Q wrote the moved piece into the same file.
  GAME::PZL_FILE saved;
  // The save written by Ctrl+Q is read back from the same path that was resumed.
  ASSERT_TRUE(GAME::ReadPzlFile(s_savePath.c_str(), false, saved));
  ASSERT_LT(static_cast<size_t>(s_movedPiece), saved.pieces.size());
  EXPECT_FLOAT_EQ(static_cast<float>(saved.pieces[static_cast<size_t>(s_movedPiece)].posx), s_movedTo.x);
  EXPECT_FLOAT_EQ(static_cast<float>(saved.pieces[static_cast<size_t>(s_movedPiece)].posy), s_movedTo.y);
  // The move after resuming did not turn the piece, so the saved turns must equal those recorded
  // before leaving.
  EXPECT_EQ(saved.pieces[static_cast<size_t>(s_movedPiece)].trt, s_left[static_cast<size_t>(s_movedPiece)].turns);
  // After Ctrl+Q the game must have stopped running.
  EXPECT_FALSE(game->IsRunning());
}
