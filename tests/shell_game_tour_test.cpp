// The whole game on its generated data, in a 1024x768 window and full screen at 1920x1080, toured through the
// screens a playtest looks at: the Scenery and Cosmos pages of the book, the player list with its name box, the
// settings and the credits, a 12-piece puzzle dealt, sorted, with its floating preview, its options window and
// the quit question (answered no); Ctrl+Q ends. The windows over the puzzle keep their buttons clear of the
// resting tool bar's. After the deal and after the sort every piece rests on the table, clear of the tool bar.
// Screenshots of every screen are written next to the data folder (tour_<size>_<screen>.png) for a person to
// look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "board/fluing_frame.h"
#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/buttonact.h"
#include "engine/image_decode.h"
#include "engine/jbutton.h"
#include "engine/jbuttonmap4.h"
#include "engine/jdialogedit.h"
#include "engine/jfilesys.h"
#include "engine/jpaint.h"
#include "engine/jrender.h"
#include "shell/corner_decoration.h"
#include "shell/frame.h"
#include "shell/frames_list.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "shell/play_panel.h"
#include "shell/profile.h"
#include "shell/profile_manager.h"
#include "shell/puzzle.h"
#include "shell/puzzle_authors.h"
#include "shell/puzzle_options_game.h"
#include "shell/puzzle_quest.h"
#include "shell/puzzle_settings.h"
#include "shell/settings_look.h"
#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

using namespace game_driver;
using namespace game_driver::in_game;

namespace {

const std::string kShots = JIGSAW_TEST_DATA_DIR "/../";

STEP_PLAYER s_player;
std::string s_size;  // "1024" or "1920", in the screenshots' names

void Tap(float gx, float gy) {
  MouseTo(gx, gy);
  Button(true, gx, gy);
  Button(false, gx, gy);
}

bool Overlap(const JPAINT::BOX& a, const JPAINT::BOX& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const JPAINT::BOX& b) {
  return "(" + std::to_string(b.left) + ", " + std::to_string(b.top) + ")-(" + std::to_string(b.right) + ", " +
         std::to_string(b.bottom) + ")";
}

// The preview as it opens: its picture with the white border round it and its four buttons lie wholly on the
// screen, clear of its edges, and clear of the score panel, and no button hides a part of the picture.
bool PreviewInPlace() {
  const GAME::PUZZLE_PIECES_SYSTEM* field = Field();
  if (!field || !field->Play().previewOn || !field->Parts().floatingPreview || !field->Parts().scorePanel)
    return s_player.Fail("no preview or no score panel");
  const GAME::FLUING_FRAME& preview = *field->Parts().floatingPreview;
  const JSPRITE& panel = *field->Parts().scorePanel;
  const int panelLeft = static_cast<int>(panel.pos.x) - panel.GetWidth(1) / 2;
  const JPAINT::BOX score{panelLeft, 0, panelLeft + panel.GetWidth(1),
                          static_cast<int>(panel.pos.y) + panel.GetHeight(1)};
  const JPAINT::BOX screen{0, 0, GetGame()->GetWidth(), GetGame()->GetHeight()};
  const int x = static_cast<int>(preview.pos.x), y = static_cast<int>(preview.pos.y);
  const int border = static_cast<int>(preview.Scale() * GAME_CATALOGUE::settings.white_splain_extra / 2.0f);
  const JPAINT::BOX picture{x, y, x + preview.FrameWidth(), y + preview.FrameHeight()};
  std::vector<std::pair<std::string, JPAINT::BOX>> parts = {
      {"frame", {x - border, y - border, picture.right + border, picture.bottom + border}}};
  for (int k = 0; k < 4; ++k) {
    const JBUTTONMAP4& b = *preview.Button(k);
    const int w = b.GetWidth(1) / 4, h = b.GetHeight(1);
    const int left = static_cast<int>(b.pos.x) - w / 2, top = static_cast<int>(b.pos.y) - h / 2;
    parts.push_back({"button " + std::to_string(k + 1), {left, top, left + w, top + h}});
  }
  for (const auto& [name, box] : parts) {
    const int edge = GAME::kWindowClearance;
    if (box.left < screen.left + edge || box.top < screen.top + edge || box.right > screen.right - edge ||
        box.bottom > screen.bottom - edge)
      return s_player.Fail("the preview's " + name + " " + Describe(box) + " leaves the screen or touches its edge");
    if (Overlap(box, score))
      return s_player.Fail("the preview's " + name + " " + Describe(box) + " lies over the score panel " +
                           Describe(score));
    if (name != "frame" && Overlap(box, picture))
      return s_player.Fail("the preview's " + name + " " + Describe(box) + " covers its picture " + Describe(picture));
  }
  return true;
}

// Under the options window the tool bar stands at rest: no button stays swollen or lit where the click left
// it, none shows a tip, and none reaches into the window's panel. The labels stand clear of the frame: a
// margin right of the last line of the frame's edge (the wood, the paper's groove and its ornamental line) in
// the window's image.
bool OptionsWindowInPlace() {
  auto* options = dynamic_cast<GAME::PUZZLE_OPTIONS_GAME*>(Puzzle()->optionsWindow.get());
  if (!options) return s_player.Fail("no options window");
  const JSPRITE& window = options->Window();
  const int ww = window.GetWidth(1), wh = window.GetHeight(1);
  const int wl = static_cast<int>(window.pos.x) - ww / 2, wt = static_cast<int>(window.pos.y) - wh / 2;
  const JPAINT::BOX panel{wl, wt, wl + ww, wt + wh};
  for (int tool = GAME::TOOL_GHOST; tool <= GAME::TOOL_OPTIONS; ++tool) {
    const BUTTONACT& b = *Bar()->Button(tool);
    const std::string name = "tool " + std::to_string(tool);
    if (std::fabs(b.scale.y - 0.7f) > 1e-4f)
      return s_player.Fail(name + " is drawn at scale " + std::to_string(b.scale.y) + " under the window");
    if (b.GetFrame() == 1 || b.GetFrame() == 2 || b.IsToolTipShown())
      return s_player.Fail(name + " stays lit under the window");
    const int w = static_cast<int>(b.GetWidth(1) / 4 * b.scale.y), h = static_cast<int>(b.GetHeight(1) * b.scale.y);
    const int left = static_cast<int>(b.pos.x) - w / 2, top = static_cast<int>(b.pos.y) - h / 2;
    const JPAINT::BOX box{left, top, left + w, top + h};
    if (Overlap(box, panel))
      return s_player.Fail(name + " " + Describe(box) + " lies over the window " + Describe(panel));
  }
  for (const auto& [name, button] : {std::pair<const char*, JBUTTONMAP4*>{"OK", &options->OkButton()},
                                     std::pair<const char*, JBUTTONMAP4*>{"Cancel", &options->CancelButton()}})
    if (const std::string near = NearTheBar(name, *button); !near.empty()) return s_player.Fail(near);
  DECODED_IMAGE image;
  {
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    std::string bytes;
    if (!g_fileSys.ReadAsset(GAME_CATALOGUE::gui.window, bytes) || !DecodeImage(bytes.data(), bytes.size(), image))
      return s_player.Fail("the window's image cannot be read");
  }
  int frameEdge = 0;  // in the window's middle row: paper is light and cream, its blue channel high
  const uint32_t* row = &image.pixels[static_cast<size_t>(image.height / 2) * static_cast<size_t>(image.width)];
  for (int x = 0; x < image.width / 4; ++x)
    if ((row[x] & 0xFF) < 190) frameEdge = x;
  const int margin = GAME::LabelLeft(window) - (wl + frameEdge + 1);
  if (margin < 16) return s_player.Fail("the labels stand " + std::to_string(margin) + " px from the frame");
  return true;
}

// The menu's corner decorations stand whole inside the frame, on the screen, each drawn one texel per pixel
// from a copy made at its drawn size (a texture drawn below half its size comes out jagged).
bool DecorationsWholeInsideTheFrame() {
  const int w = GetGame()->GetWidth(), h = GetGame()->GetHeight(), frame = Puzzle()->FrameWidth();
  if (frame <= 0) return s_player.Fail("no frame");
  for (const CORNER_DECORATION* d : {&Puzzle()->GetPencils(), &Puzzle()->GetUsbDrive()}) {
    const JPAINT::BOX b = d->Box();
    const JSPRITE* sprite = d->Sprite();
    if (b.Empty() || !sprite) return s_player.Fail("a corner decoration is not drawn");
    if (b.left < frame || b.top < frame || b.right > w - frame || b.bottom > h - frame)
      return s_player.Fail("a corner decoration " + Describe(b) + " is cut by the frame, " + std::to_string(frame) +
                           " px wide");
    const JST::VEC2I texture = GetGame()->GetRender()->TextureSize(sprite->GetTexture());
    if (sprite->scale.x != 1.0f || sprite->scale.y != 1.0f || texture.x != b.right - b.left ||
        texture.y != b.bottom - b.top)
      return s_player.Fail("a corner decoration " + Describe(b) + " is drawn scaled from " + std::to_string(texture.x) +
                           "x" + std::to_string(texture.y));
  }
  return true;
}

void Shot(const char* name) {
  s_player.steps.push_back({std::string("shoot ") + name, [name] {
                              s_player.shot = kShots + "tour_" + s_size + "_" + name + ".png";
                              s_player.wait = 3;
                              return true;
                            }});
}

void Step(const char* name, std::function<bool()> run) { s_player.steps.push_back({name, std::move(run)}); }

// The screen mode in game.xml before the start.
void UseMode(int w, int h, bool full) {
  const char* docs = g_fileSys.GetDocumentsDir();
  ASSERT_NE(docs, nullptr);
  const std::string dir =
      std::string(docs) + "/" + GAME_CATALOGUE::settings.company + "/" + GAME_CATALOGUE::settings.product + "/";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "game.xml") << "<Config><Main resX=\"" << w << "\" resY=\"" << h
                                  << "\" support1024=\"true\" FullScreen=\"" << (full ? "true" : "false")
                                  << "\" Log=\"false\"/></Config>";
}

// Every piece's opaque box lies on the table and clear of the tool bar.
bool PiecesOnTheTable(const char* when) {
  GAME::PUZZLE_PIECES_SYSTEM* f = Field();
  const JPAINT::BOX bar = Bar()->Bounds();
  for (const PUZZLE_PIECE* p : f->Pieces().grid) {
    const int x = p->GetX(), y = p->GetY(), rw = p->cellW / 2, rh = p->cellH / 2;
    const bool onTable =
        x - rw >= f->Pieces().fieldLeft && x + rw <= f->Pieces().fieldRight && y - rh >= f->Pieces().fieldTop;
    const bool underBar = x + rw > bar.left && x - rw < bar.right && y + rh > bar.top;
    if (!onTable || underBar)
      return s_player.Fail(std::string(when) + ": piece " + std::to_string(p->col) + "," + std::to_string(p->row) +
                           " at " + std::to_string(x) + "," + std::to_string(y));
  }
  return true;
}

void ClickTool(int tool) {
  Step("press a tool", [tool] {
    const BUTTONACT* b = Bar()->Button(tool);
    MouseTo(b->pos.x, Bar()->pos.y);
    Button(true, b->pos.x, Bar()->pos.y);
    return true;
  });
  Step("release it", [tool] {
    Button(false, Bar()->Button(tool)->pos.x, Bar()->pos.y);
    return true;
  });
  Step("mouse away", [] {
    MouseTo(400.0f, 300.0f);
    s_player.wait = 10;
    return true;
  });
}

void Script() {
  Step("the menu", [] {
    GAME::PUZZLE* p = Puzzle();
    if (!p || p->GetState() != GAME::PUZZLE::STATE_MENU || p->settingsSlot) return false;
    p->GetProfile()->GetSettings()->tutorial = 0;
    p->SelectPage(2);
    return true;
  });
  Shot("scenery");
  Step("the corner decorations whole inside the frame", DecorationsWholeInsideTheFrame);
  Step("cosmos", [] {
    Puzzle()->SelectPage(4);
    return true;
  });
  Shot("cosmos");
  Step("the player list", [] {
    if (Puzzle()->GetProfile()->GetManager() && Puzzle()->GetProfile()->GetManager()->IsShown()) return true;
    const JBUTTON* b = Puzzle()->GetProfileButton();
    Tap(b->pos.x, b->pos.y);
    return false;
  });
  // One click, then a wait: a second click while the box opens would land outside it and take its focus.
  Step("add", [] {
    GAME::PAZZLE_PROFILE_MANAGER* m = Puzzle()->GetProfile()->GetManager();
    Tap(m->AddButton().pos.x, m->AddButton().pos.y);
    s_player.wait = 5;
    return true;
  });
  Step("the name box has the focus", [] {
    GAME::PAZZLE_PROFILE_MANAGER* m = Puzzle()->GetProfile()->GetManager();
    if (!m->IsDialogOpen()) return s_player.Fail("Add opened no name box");
    if (!m->Dialog().TextBox().HasFocus()) return s_player.Fail("the name box opened without the focus");
    return true;
  });
  Step("type a name on record", [] {
    for (char c : std::string("Player")) {
      const SDLKey key = static_cast<SDLKey>(SDLK_a + (std::tolower(c) - 'a'));
      PushKey(true, key, static_cast<Uint16>(c));
      PushKey(false, key);
    }
    s_player.wait = 5;
    return true;
  });
  Step("OK", [] {
    GAME::PAZZLE_PROFILE_MANAGER* m = Puzzle()->GetProfile()->GetManager();
    Tap(m->Dialog().OkButton().pos.x, m->Dialog().OkButton().pos.y);
    s_player.wait = 5;
    return true;
  });
  Step("the taken name is refused", [] {
    GAME::PAZZLE_PROFILE_MANAGER* m = Puzzle()->GetProfile()->GetManager();
    if (!m->IsDialogOpen()) return s_player.Fail("the name box closed on a name already on the list");
    if (m->Dialog().GetText() != "Player" || m->Dialog().Notice().empty() || !m->Dialog().TextBox().HasFocus())
      return s_player.Fail("the refused name box lost the name, its notice or the focus");
    return true;
  });
  Shot("name_refused");
  Step("close the name box and the list", [] {
    GAME::PAZZLE_PROFILE_MANAGER* m = Puzzle()->GetProfile()->GetManager();
    if (!m || !m->IsShown()) return true;
    if (m->IsDialogOpen()) {
      Tap(m->Dialog().CancelButton().pos.x, m->Dialog().CancelButton().pos.y);
      return false;
    }
    Tap(m->BackButton().pos.x, m->BackButton().pos.y);
    return false;
  });
  Step("settings", [] {
    auto* w = dynamic_cast<GAME::PUZZLE_SETTINGS*>(Puzzle()->settingsSlot.get());
    if (w) return true;
    Tap(Puzzle()->GetSettingsButton()->pos.x, Puzzle()->GetSettingsButton()->pos.y);
    return false;
  });
  Shot("settings");
  Step("credits", [] {
    auto* w = dynamic_cast<GAME::PUZZLE_SETTINGS*>(Puzzle()->settingsSlot.get());
    if (w->Authors()) return true;
    Tap(w->CreditsButton().pos.x, w->CreditsButton().pos.y);
    return false;
  });
  Shot("credits");
  Step("the photographs page", [] {
    auto* w = dynamic_cast<GAME::PUZZLE_SETTINGS*>(Puzzle()->settingsSlot.get());
    if (w->Authors()->OnPhotographsPage()) return true;
    PushKey(true, SDLK_RETURN, '\r');
    PushKey(false, SDLK_RETURN);
    return false;
  });
  Shot("credits_photographs");
  Step("credits closed", [] {
    auto* w = dynamic_cast<GAME::PUZZLE_SETTINGS*>(Puzzle()->settingsSlot.get());
    if (!w) return true;
    if (w->Authors()) {
      PushKey(true, SDLK_RETURN, '\r');
      PushKey(false, SDLK_RETURN);
    } else {
      PushKey(true, SDLK_ESCAPE, 27);
      PushKey(false, SDLK_ESCAPE);
    }
    return false;
  });
  Step("the 12-piece picture", [] {
    if (Puzzle()->settingsSlot) return false;
    Puzzle()->SelectPage(1);
    const FRAME* f = Puzzle()->GetBook()[0]->At(1);
    Tap(f->pos.x, f->pos.y);
    return true;
  });
  Step("Enter", [] {
    PushKey(true, SDLK_RETURN, '\r');
    PushKey(false, SDLK_RETURN);
    return true;
  });
  Step("the pieces land", [] {
    if (Puzzle()->GetState() != GAME::PUZZLE::STATE_PLAY) return s_player.Fail("Enter started nothing");
    return PiecesAtRest();
  });
  Step("dealt on the table", [] { return PiecesOnTheTable("dealt"); });
  Shot("dealt");
  ClickTool(GAME::TOOL_SORT);
  Step("sorted", [] { return PiecesAtRest(); });
  Step("sorted on the table", [] {
    s_player.wait = 60;  // time for any piece pushed back onto the table
    return true;
  });
  Step("still on the table", [] { return PiecesOnTheTable("sorted"); });
  Shot("sorted");
  ClickTool(GAME::TOOL_PREVIEW);
  Shot("preview");
  Step("the preview clear of the screen's edges, the score panel and its own picture", PreviewInPlace);
  ClickTool(GAME::TOOL_PREVIEW);
  ClickTool(GAME::TOOL_OPTIONS);
  Shot("options");
  Step("the bar at rest under the options window, its labels clear of the frame", OptionsWindowInPlace);
  Step("Escape cancels the options", [] {
    if (!Puzzle()->optionsWindow) return true;
    PushKey(true, SDLK_ESCAPE, 27);
    PushKey(false, SDLK_ESCAPE);
    s_player.wait = 3;
    return false;
  });
  ClickTool(GAME::TOOL_EXIT);
  Shot("quit_question");
  Step("the quit question's answers clear of the bar", [] {
    auto* question = dynamic_cast<PUZZLE_QUEST*>(Puzzle()->quitQuestion.get());
    if (!question) return s_player.Fail("no quit question");
    for (const auto& [name, button] : {std::pair<const char*, const JBUTTONMAP4*>{"yes", &question->YesButton()},
                                       std::pair<const char*, const JBUTTONMAP4*>{"no", &question->NoButton()}})
      if (const std::string near = NearTheBar(name, *button); !near.empty()) return s_player.Fail(near);
    PushKey(true, SDLK_ESCAPE, 27);  // no: back to the puzzle
    PushKey(false, SDLK_ESCAPE);
    return true;
  });
  Step("back on the table", [] { return !Puzzle()->quitQuestion && Puzzle()->GetState() == GAME::PUZZLE::STATE_PLAY; });
  Step("quit", [] {
    PushCtrlQ();
    return true;
  });
}

void Tour(int w, int h, bool full) {
  UseGameData();
  UseMode(w, h, full);
  s_size = std::to_string(w);
  Script();
  JIN::ST_GAME* game = GetGame();
  HookGame(game, UpdateThenPlay<s_player>, PostDrawThenShoot<s_player>, true);
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
  HavePlayerOnRecord();
  game->Run();
  EXPECT_TRUE(s_player.Done()) << s_player.Log();
}

// The game starts once in a process: each tour runs in a child of its own, which reports what went wrong and
// says in its exit code whether anything did. The parent never opens the display.
void TourInChild(int w, int h, bool full) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Tour(w, h, full);
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the tour's process ended with status " << status;
}

}  // namespace

TEST(GameTour, In1024x768Window) { TourInChild(1024, 768, false); }
TEST(GameTour, FullScreen1920x1080) { TourInChild(1920, 1080, true); }
