// The whole game on its generated data in a 1024x768 window, played on the table through pushed input events:
// the smallest picture of the first page is started; the options window from the tool bar gives the table a
// new colour and OK keeps it in set.bin; the floating preview is made small with its size button and dragged
// about; the rubber band selects loose pieces and a drag of one carries them all; a piece goes into the closed
// pocket, comes out of the opened pocket onto the table and back into it, and the pocket closes; Ctrl+Q saves
// the puzzle with the piece in the pocket. Screenshots are written next to the data folder for a person to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "board/fluing_frame.h"
#include "board/pieces_pocket.h"
#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "board/pzl_file.h"
#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "engine/buttonact.h"
#include "engine/jbutton.h"
#include "engine/jbuttonmap4.h"
#include "engine/jsprite.h"
#include "shell/color_swatches.h"
#include "shell/frames_list.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "shell/play_panel.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/puzzle_options_game.h"
#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

using namespace game_driver;

namespace {

const std::string kShots = JIGSAW_TEST_DATA_DIR "/../";

STEP_PLAYER s_player;

GAME::PUZZLE* Puzzle() { return g_puzzle.load(); }
GAME::PUZZLE_PIECES_SYSTEM* Field() { return Puzzle() ? Puzzle()->GetPlayField() : nullptr; }
PLAY_PANEL* Bar() { return Puzzle() ? dynamic_cast<PLAY_PANEL*>(Puzzle()->GetPlayPanel()) : nullptr; }

void MouseTo(JST::VEC2 at) {
  int wx = 0, wy = 0;
  ToWindow(at.x, at.y, wx, wy);
  PushMouse(wx, wy);
}
void Button(bool down, JST::VEC2 at) {
  int wx = 0, wy = 0;
  ToWindow(at.x, at.y, wx, wy);
  PushButton(down, wx, wy);
}
JST::VEC2 At(int x, int y) { return JST::VEC2(static_cast<float>(x), static_cast<float>(y)); }

bool PiecesAtRest() {
  GAME::PUZZLE_PIECES_SYSTEM* f = Field();
  if (!f || !game_driver::PiecesAtRest(*f)) return false;
  for (const PUZZLE_PIECE* p : f->Pieces().grid)
    if (p->lift != 0.0f) return false;
  return true;
}

// A point that hits this piece first, away from the pocket's button, or false.
bool GrabAt(const PUZZLE_PIECE* piece, JST::VEC2& at) {
  int x = 0, y = 0;
  if (!GrabPoint(*Field(), piece, x, y)) return false;
  at = At(x, y);
  return true;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void AddShot(const std::string& name) {
  s_player.Add("shoot " + name, [name] {
    s_player.shot = kShots + name;
    s_player.wait = 3;
    return true;
  });
}

// Steps that click a game point found when the click begins: the mouse comes to it, presses, releases.
void AddClickAt(const std::string& what, std::function<JST::VEC2()> where) {
  static JST::VEC2 s_at;
  s_player.Add("to " + what, [where] {
    s_at = where();
    MouseTo(s_at);
    return !s_player.failed;
  });
  s_player.Add("press " + what, [] {
    Button(true, s_at);
    return true;
  });
  s_player.Add("release " + what, [] {
    Button(false, s_at);
    s_player.wait = 4;
    return true;
  });
}

void AddClickTool(int tool, const std::string& what) {
  AddClickAt(what + " button", [tool] { return JST::VEC2(Bar()->Button(tool)->pos.x, Bar()->pos.y); });
  s_player.Add("away from the " + what + " button", [] {
    MouseTo(At(GetGame()->GetWidth() / 2, 60));
    s_player.wait = 6;
    return true;
  });
}

// Steps of a drag with the left button between two game points found when it begins (once the pieces rest);
// `whileHeld` looks while the button is still down at the end.
struct PRESS_DRAG {
  JST::VEC2 from, to;
  int n = 0;
};
PRESS_DRAG s_press;

void AddDrag(const std::string& what, std::function<bool(JST::VEC2&, JST::VEC2&)> aim,
             std::function<void()> whileHeld = {}) {
  s_player.Add("aim " + what, [aim] {
    if (!PiecesAtRest()) return false;
    s_press = {};
    if (!aim(s_press.from, s_press.to)) return false;
    MouseTo(s_press.from);
    return true;
  });
  s_player.Add("press for " + what, [] {
    Button(true, s_press.from);
    return true;
  });
  s_player.Add("drag " + what, [] {
    const float t = static_cast<float>(++s_press.n) / 10.0f;
    MouseTo(JST::VEC2(s_press.from.x + (s_press.to.x - s_press.from.x) * t,
                      s_press.from.y + (s_press.to.y - s_press.from.y) * t));
    s_player.wait = 1;
    return s_press.n >= 10;
  });
  s_player.Add("hold " + what, [whileHeld] {
    if (whileHeld) whileHeld();
    return true;
  });
  s_player.Add("let go of " + what, [] {
    Button(false, s_press.to);
    s_player.wait = 10;
    return true;
  });
}

// An empty point of the table outside the open pocket, or false.
bool EmptyTablePoint(JST::VEC2& at) {
  GAME::PUZZLE_PIECES_SYSTEM* f = Field();
  const JST::VEC2 pocket = f->Parts().pocket->GetPosition();
  for (int y = f->Pieces().fieldBottom - 60; y > f->Pieces().fieldTop + 60; y -= 15)
    for (int x = f->Pieces().fieldRight - 60; x > f->Pieces().fieldLeft + 60; x -= 15)
      if ((x > pocket.x + 60 || y > pocket.y + 60) && f->PieceAtPoint(x, y) == 0) return at = At(x, y), true;
  return false;
}

void AddStart() {
  s_player.Add("the menu", [] {
    GAME::PUZZLE* p = Puzzle();
    if (!p || p->GetState() != GAME::PUZZLE::STATE_MENU || p->settingsSlot) return false;
    p->GetProfile()->GetSettings()->tutorial = 0;  // no help pages: this test plays
    return true;
  });
  static JST::VEC2 s_frame;
  AddClickAt("the smallest picture", [] {
    const FRAMES_LIST& page = *Puzzle()->GetBook()[0];
    int best = 0;
    for (int i = 1; i < page.Size(); ++i)
      if (page.At(i)->columns * page.At(i)->rows < page.At(best)->columns * page.At(best)->rows) best = i;
    return s_frame = page.At(best)->pos;
  });
  s_player.Add("Enter", [] {
    PushKey(true, SDLK_RETURN, '\r');
    PushKey(false, SDLK_RETURN);
    return true;
  });
  s_player.Add("the pieces land", [] {
    if (Puzzle()->GetState() != GAME::PUZZLE::STATE_PLAY || !Bar()) return s_player.Fail("Enter started nothing");
    return PiecesAtRest();
  });
}

// The options window's swatch gives the table a new colour; OK keeps it in the player's set.bin.
void AddTableColour() {
  static uint32_t s_colour = 0;
  AddClickTool(GAME::TOOL_OPTIONS, "options");
  AddClickAt("a new table colour", [] {
    auto* options = dynamic_cast<GAME::PUZZLE_OPTIONS_GAME*>(Puzzle()->optionsWindow.get());
    if (!options) return s_player.Fail("the options button opened nothing"), JST::VEC2();
    const int pick = Puzzle()->GetProfile()->GetSettings()->backgroundColor == options->Swatches().Colour(1) ? 2 : 1;
    s_colour = options->Swatches().Colour(pick);
    return options->Swatches().Swatch(pick).pos;
  });
  AddShot("shell_play_options.png");
  AddClickAt("the options' OK", [] {
    auto* options = dynamic_cast<GAME::PUZZLE_OPTIONS_GAME*>(Puzzle()->optionsWindow.get());
    if (!options) return s_player.Fail("the options window is gone"), JST::VEC2();
    if (options->GetBackgroundColor() != s_colour) s_player.Fail("the swatch did not choose its colour");
    return options->OkButton().pos;
  });
  s_player.Add("the table has the new colour", [] {
    GAME::PUZZLE* p = Puzzle();
    if (p->optionsWindow) return false;
    if (Field()->Parts().background->GetColor() != s_colour ||
        p->GetProfile()->GetSettings()->backgroundColor != s_colour)
      return s_player.Fail("the table is not in the chosen colour");
    PUZZLE_PLAYER_PROFILE onDisk;
    const std::string file = ReadFile(p->GetProfile()->GetProfileFolder() + "set.bin");
    if (!PUZZLE_PLAYER_PROFILE::Decode(file, onDisk) || onDisk.backgroundColor != s_colour)
      return s_player.Fail("set.bin does not keep the table colour");
    return true;
  });
  AddShot("shell_play_table_colour.png");
}

// The floating preview: made small with its first size button, dragged by its picture towards the screen's
// centre, switched off again from the tool bar.
void AddPreview() {
  static int s_width = 0;
  static JST::VEC2 s_at;
  AddClickTool(GAME::TOOL_PREVIEW, "preview");
  AddClickAt("the preview's smallest size", [] {
    if (!Field()->Play().previewOn || !Field()->Parts().floatingPreview)
      return s_player.Fail("no preview"), JST::VEC2();
    s_width = Field()->Parts().floatingPreview->FrameWidth();
    return Field()->Parts().floatingPreview->Button(0)->pos;
  });
  s_player.Add("the preview is small", [] {
    const GAME::FLUING_FRAME* preview = Field()->Parts().floatingPreview;
    if (std::fabs(preview->Scale() - 0.3f) > 1e-4f || preview->FrameWidth() * 2 > s_width + 2)
      return s_player.Fail("the size button did not make the preview smaller");
    s_at = preview->pos;
    return true;
  });
  AddDrag("the preview", [](JST::VEC2& from, JST::VEC2& to) {
    const GAME::FLUING_FRAME* preview = Field()->Parts().floatingPreview;
    from = JST::VEC2(preview->pos.x + preview->FrameWidth() / 2.0f, preview->pos.y + preview->FrameHeight() / 2.0f);
    to = JST::VEC2(from.x + (from.x < GetGame()->GetWidth() / 2 ? 150.0f : -150.0f),
                   from.y + (from.y < GetGame()->GetHeight() / 2 ? 100.0f : -100.0f));
    return true;
  });
  s_player.Add("the preview moved with the mouse", [] {
    const JST::VEC2 moved = Field()->Parts().floatingPreview->pos - s_at;
    if (std::fabs(std::fabs(moved.x) - 150.0f) > 2.0f || std::fabs(std::fabs(moved.y) - 100.0f) > 2.0f)
      return s_player.Fail("the preview moved by " + std::to_string(moved.x) + ", " + std::to_string(moved.y));
    return true;
  });
  AddShot("shell_play_preview_moved.png");
  AddClickTool(GAME::TOOL_PREVIEW, "preview");
  s_player.Add("the preview is off", [] {
    return Field()->Play().previewOn == 0 || s_player.Fail("the preview's tool button did not switch it off");
  });
}

// The rubber band: from an empty point of the table over some loose pieces (and nothing else); on release they
// stay selected, a drag of one of them carries them all, and a press beside them ends the selection.
struct BAND {
  std::vector<PUZZLE_PIECE*> pieces;
  std::vector<JST::VEC2> at;
  JST::VEC2 anchor;
};
BAND s_band;

bool AimBand(JST::VEC2& from, JST::VEC2& to) {
  GAME::PUZZLE_PIECES_SYSTEM* f = Field();
  const int w = 300, h = 220;
  for (int y = f->Pieces().fieldTop + 20; y + h < f->Pieces().fieldBottom - 20; y += 20)
    for (int x = f->Pieces().fieldLeft + 80; x + w < f->Pieces().fieldRight - 20; x += 20) {
      if (f->PieceAtPoint(x, y) != 0) continue;
      std::vector<PUZZLE_PIECE*> inside;
      bool onlyLoose = true;
      for (PUZZLE_PIECE* p : f->Pieces().grid) {
        if (!p->InRect(x, y, x + w, y + h)) continue;
        onlyLoose = onlyLoose && p->group == 0 && !p->inPocket && !p->placed;
        inside.push_back(p);
      }
      if (!onlyLoose || inside.size() < 2) continue;
      s_band.pieces = inside;
      from = s_band.anchor = At(x, y);
      to = At(x + w, y + h);
      return true;
    }
  return s_player.Fail("no empty corner with loose pieces beside it");
}

void AddRubberBand() {
  AddDrag("the rubber band", AimBand, [] {
    if (!Field()->Play().bandActive || Field()->Play().bandW <= 0 || Field()->Play().bandH <= 0)
      s_player.Fail("no band is drawn");
    s_player.shot = kShots + "shell_play_band.png";
  });
  s_player.Add("the banded pieces are selected", [] {
    int selected = 0;
    for (const PUZZLE_PIECE* p : Field()->Pieces().grid) selected += p->selected;
    if (selected != static_cast<int>(s_band.pieces.size())) return s_player.Fail("the band selected other pieces");
    s_band.at.clear();
    for (const PUZZLE_PIECE* p : s_band.pieces) {
      if (!p->selected) return s_player.Fail("a piece inside the band is not selected");
      s_band.at.push_back(p->GetPos());
    }
    return true;
  });
  AddDrag(
      "the selection",
      [](JST::VEC2& from, JST::VEC2& to) {
        if (!GrabAt(s_band.pieces[0], from)) return s_player.Fail("the banded piece cannot be grabbed");
        to = JST::VEC2(from.x + 36.0f, from.y + 24.0f);
        return true;
      },
      [] {
        const JST::VEC2 moved = s_band.pieces[0]->GetPos() - s_band.at[0];
        if (std::fabs(moved.x - 36.0f) > 1.5f || std::fabs(moved.y - 24.0f) > 1.5f)
          s_player.Fail("the dragged piece did not follow the mouse");
        for (size_t k = 1; k < s_band.pieces.size(); ++k) {
          const JST::VEC2 d = s_band.pieces[k]->GetPos() - s_band.at[k];
          if (std::fabs(d.x - moved.x) > 0.5f || std::fabs(d.y - moved.y) > 0.5f)
            s_player.Fail("a selected piece stayed behind");
        }
      });
  AddClickAt("the band's empty corner", [] { return s_band.anchor; });
  s_player.Add("the selection is cleared", [] {
    for (const PUZZLE_PIECE* p : Field()->Pieces().grid)
      if (p->selected) return s_player.Fail("a press beside the pieces left the selection");
    return true;
  });
}

// The pocket: a loose piece dropped on the closed pocket goes in; the pocket's button opens it, the piece is
// carried out onto the table and back into the open pocket, and the button closes it again.
PUZZLE_PIECE* s_pocketed = nullptr;
JST::VEC2 s_pocketSpot;

void AddPocket() {
  const JST::VEC2 button = At(12, 12);  // the pocket's button sits in the table's top-left corner
  AddDrag("a loose piece onto the closed pocket", [](JST::VEC2& from, JST::VEC2& to) {
    for (PUZZLE_PIECE* p : Field()->Pieces().grid) {
      if (p->group || p->GetY() < 150 || !GrabAt(p, from)) continue;
      s_pocketed = p;
      to = At(20, 20);
      return true;
    }
    return s_player.Fail("no loose piece for the pocket");
  });
  s_player.Add("it lies in the closed pocket", [] {
    MouseTo(At(GetGame()->GetWidth() / 2, 60));
    if (!s_pocketed->inPocket || Field()->Parts().pocket->IsOpen())
      return s_player.Fail("the piece is not in the pocket");
    return true;
  });
  AddClickAt("the pocket's button", [button] { return button; });
  s_player.Add("the pocket opens", [] {
    if (!Field()->Parts().pocket->IsOpen()) return s_player.Fail("the pocket's button did not open it");
    return !Field()->Parts().pocket->IsSliding();
  });
  AddShot("shell_play_pocket_open.png");
  AddDrag("the piece out of the pocket", [](JST::VEC2& from, JST::VEC2& to) {
    if (!GrabAt(s_pocketed, from)) return s_player.Fail("the pocketed piece cannot be grabbed");
    s_pocketSpot = from;
    return EmptyTablePoint(to) || s_player.Fail("no empty place beside the open pocket");
  });
  s_player.Add("it lies on the table", [] {
    return !s_pocketed->inPocket ||
           s_player.Fail("the piece carried out stayed in the pocket: from " + std::to_string(s_press.from.x) + "," +
                         std::to_string(s_press.from.y) + " to " + std::to_string(s_press.to.x) + "," +
                         std::to_string(s_press.to.y) + " lies at " + std::to_string(s_pocketed->GetX()) + "," +
                         std::to_string(s_pocketed->GetY()) + " pocket " +
                         std::to_string(Field()->Parts().pocket->GetPosition().x) + "," +
                         std::to_string(Field()->Parts().pocket->GetPosition().y));
  });
  AddDrag("the piece into the open pocket", [](JST::VEC2& from, JST::VEC2& to) {
    if (!GrabAt(s_pocketed, from)) return s_player.Fail("the piece on the table cannot be grabbed");
    to = s_pocketSpot;
    return true;
  });
  s_player.Add("it lies in the open pocket", [] {
    return s_pocketed->inPocket || s_player.Fail("the piece dropped on the open pocket is not in it");
  });
  AddClickAt("the pocket's button again", [button] { return button; });
  s_player.Add("the pocket closes", [] {
    if (Field()->Parts().pocket->IsOpen()) return s_player.Fail("the pocket's button did not close it");
    return !Field()->Parts().pocket->IsSliding();
  });
}

std::string s_savePath;
int s_pocketedIndex = -1;

void Script() {
  AddStart();
  AddTableColour();
  AddPreview();
  AddRubberBand();
  AddPocket();
  s_player.Add("Ctrl+Q", [] {
    if (!PiecesAtRest()) return false;
    s_savePath = Field()->SaveFileName((Puzzle()->GetProfile()->GetProfileFolder()).c_str());
    for (size_t k = 0; k < Field()->Pieces().grid.size(); ++k)
      if (Field()->Pieces().grid[k] == s_pocketed) s_pocketedIndex = static_cast<int>(k);
    PushCtrlQ();
    return true;
  });
}

}  // namespace

TEST(GamePlay, TableColourPreviewRubberBandAndPocketFromTheirControls) {
  UseGameData();
  UseSmallWindow();
  Script();
  JIN::ST_GAME* game = GetGame();
  HookGame(game, UpdateThenPlay<s_player>, PostDrawThenShoot<s_player>, false);
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
  HavePlayerOnRecord();
  game->Run();
  ASSERT_TRUE(s_player.Done()) << s_player.Log();
  // Ctrl+Q saved the puzzle with the piece in the pocket.
  GAME::PZL_FILE saved;
  ASSERT_TRUE(GAME::ReadPzlFile(s_savePath.c_str(), false, saved)) << s_savePath;
  ASSERT_LT(static_cast<size_t>(s_pocketedIndex), saved.pieces.size());
  EXPECT_NE(saved.pieces[static_cast<size_t>(s_pocketedIndex)].bk, 0);
  EXPECT_FALSE(game->IsRunning());
}
