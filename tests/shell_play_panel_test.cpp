// The in-game tool bar on the game's data: its codes under scripted input and the dock-like swelling, then
// the controller driving the real bar: tools switched on and off through their buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/buttonact.h"
#include "engine/jinput.h"
#include "engine/jtimer.h"
#include "engine/st_game.h"
#include "shell/globals.h"
#include "shell/play_panel.h"
#include "shell/puzzle.h"
#include "tests/shell_fixture.h"
#include "tests/test_needs.h"

namespace {

constexpr int kPanelX = 512, kPanelY = 745;

class PlayPanel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    UseGameData();
    s_started = GetGame()->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product) == 0;
    if (s_started) HavePlayerOnRecord();
  }
  void SetUp() override {
    input_ = GetGame()->GetInput();
    NEED_OR_SKIP(s_started, test_needs::NoDisplay("the game did not start"));
    Quiet();
    ASSET_BRACKET level(GAME_CATALOGUE::packs.level_pack);
    panel_ = std::make_unique<PLAY_PANEL>(GAME_CATALOGUE::play_panel.panel);
    panel_->SetPosition(kPanelX, kPanelY);
  }
  void TearDown() override { Quiet(); }
  void Quiet() {
    input_->ResetButtons();
    if (input_->Key(JVK_ESCAPE)) input_->KeyUp(JVK_ESCAPE);
    for (int i = 0; i < 3; ++i) input_->Update();
    input_->SetMouse(1, 1);
  }
  // One pass of the bar, then the input ages as the main loop does.
  int Pass() {
    const int code = panel_->Update();
    input_->Update();
    return code;
  }
  BUTTONACT* B(int tool) { return panel_->Button(tool); }
  float ScaleOf(int tool) { return B(tool)->scale.x * 4.0f; }  // a four-frame strip is drawn at a quarter

  JINPUT* input_ = nullptr;
  std::unique_ptr<PLAY_PANEL> panel_;
  static inline bool s_started = false;
};

}  // namespace

TEST_F(PlayPanel, ScriptedInputGivesTheToolCodes) {
  const int hintX = kPanelX, y = kPanelY;
  struct STEP {
    const char* what;
    int x, y;
    int left;  // -1 keep, 0 up, 1 down
    bool escape;
    int code;
  };
  const STEP steps[] = {
      {"resting on the hint button", hintX, y, -1, false, GAME::TOOL_NONE},
      {"pressing it", hintX, y, 1, false, GAME::TOOL_HELD},
      {"holding it", hintX, y, -1, false, GAME::TOOL_HELD},
      {"still holding it", hintX, y, -1, false, GAME::TOOL_HELD},
      {"releasing it", hintX, y, 0, false, GAME::TOOL_HINT},
      {"Escape while resting on the sort button", kPanelX + 85, y, -1, true, GAME::TOOL_EXIT},
      {"the options button", kPanelX + 212, y, 1, false, GAME::TOOL_HELD},
      {"released", kPanelX + 212, y, 0, false, GAME::TOOL_OPTIONS},
      {"a press off the bar", 500, 300, 1, false, GAME::TOOL_NONE},
      {"dragged onto a button and released there: no click", kPanelX - 255, y, 0, false, GAME::TOOL_NONE},
  };
  for (const STEP& s : steps) {
    SCOPED_TRACE(s.what);
    input_->SetMouse(s.x, s.y);
    if (s.left >= 0) input_->SetLeftButton(static_cast<uint8_t>(s.left));
    if (s.escape) input_->KeyDown(JVK_ESCAPE);
    EXPECT_EQ(Pass(), s.code);
    if (s.escape) input_->KeyUp(JVK_ESCAPE);
  }
}

TEST_F(PlayPanel, ASwitchedOnToolStillClicksAndADisabledBarDoesNothing) {
  panel_->DisableButton(GAME::TOOL_GHOST);
  EXPECT_FALSE(B(GAME::TOOL_GHOST)->IsEnabled());
  input_->SetMouse(kPanelX - 255, kPanelY);
  input_->SetLeftButton(1);
  EXPECT_EQ(Pass(), GAME::TOOL_NONE);  // a disabled button is not "held"
  input_->SetLeftButton(0);
  EXPECT_EQ(Pass(), GAME::TOOL_GHOST);
  panel_->DisableButton(GAME::TOOL_OPTIONS);  // options and exit are never shown switched on
  EXPECT_TRUE(B(GAME::TOOL_OPTIONS)->IsEnabled());
  panel_->EnableButton(GAME::TOOL_GHOST);
  EXPECT_TRUE(B(GAME::TOOL_GHOST)->IsEnabled());

  Quiet();
  Pass();  // every button back at rest size, the mouse far away
  const float restScale = ScaleOf(GAME::TOOL_HINT);
  const JST::VEC2 restPos = B(GAME::TOOL_HINT)->pos;
  panel_->Disable();
  input_->SetMouse(kPanelX, kPanelY);
  input_->SetLeftButton(1);
  EXPECT_EQ(Pass(), GAME::TOOL_NONE);
  input_->SetLeftButton(0);
  input_->KeyDown(JVK_ESCAPE);
  EXPECT_EQ(Pass(), GAME::TOOL_NONE);
  EXPECT_FLOAT_EQ(ScaleOf(GAME::TOOL_HINT), restScale);
  EXPECT_FLOAT_EQ(B(GAME::TOOL_HINT)->pos.y, restPos.y);
}

// The box the deal keeps pieces out of holds the panel and every button at rest.
TEST_F(PlayPanel, BoundsHoldThePanelAndEveryButtonAtRest) {
  input_->SetMouse(1, 1);
  Pass();
  const JPAINT::BOX box = panel_->Bounds();
  std::printf("tool bar at %dx%d: %d,%d - %d,%d\n", 2 * kPanelX, 768, box.left, box.top, box.right, box.bottom);
  EXPECT_LE(box.left, kPanelX - panel_->GetWidth(1) / 2);
  EXPECT_GE(box.right, kPanelX + panel_->GetWidth(1) / 2);
  EXPECT_LE(box.top, kPanelY - panel_->GetHeight(1) / 2);
  for (int tool = GAME::TOOL_GHOST; tool <= GAME::TOOL_OPTIONS; ++tool) {
    const BUTTONACT& b = *B(tool);
    const int halfW = b.GetFrameWidth() / 2, halfH = static_cast<int>(b.GetHeight(1) * b.scale.y) / 2;
    EXPECT_LE(box.left, static_cast<int>(b.pos.x) - halfW) << tool;
    EXPECT_GE(box.right, static_cast<int>(b.pos.x) + halfW) << tool;
    EXPECT_LE(box.top, static_cast<int>(b.pos.y) - halfH) << tool;
  }
}

TEST_F(PlayPanel, TheButtonUnderTheMouseSwellsAndPushesItsNeighboursAside) {
  input_->SetMouse(kPanelX, kPanelY);
  EXPECT_EQ(Pass(), GAME::TOOL_NONE);
  EXPECT_FLOAT_EQ(ScaleOf(GAME::TOOL_HINT), 1.4f);
  EXPECT_EQ(static_cast<int>(B(GAME::TOOL_HINT)->pos.y), kPanelY - 31);
  EXPECT_EQ(static_cast<int>(B(GAME::TOOL_BORDER)->pos.x), kPanelX - 85 - 14);
  EXPECT_EQ(static_cast<int>(B(GAME::TOOL_SORT)->pos.x), kPanelX + 85 + 14);
  EXPECT_EQ(static_cast<int>(B(GAME::TOOL_SORT)->pos.y), kPanelY);
  EXPECT_FLOAT_EQ(ScaleOf(GAME::TOOL_EXIT), 0.7f);  // far: rest size
  // Halfway out of reach the swelling is half as strong.
  const float h = static_cast<float>(B(GAME::TOOL_HINT)->GetHeight(1));
  input_->SetMouse(kPanelX, kPanelY - static_cast<int>(0.35f * h));
  Pass();
  const float d = static_cast<float>(static_cast<int>(0.35f * h)) / h;
  EXPECT_NEAR(ScaleOf(GAME::TOOL_HINT), 1.4f - d, 1e-4f);
  EXPECT_EQ(static_cast<int>(B(GAME::TOOL_HINT)->pos.y), kPanelY - static_cast<int>(45.0f * (0.7f - d)));
}

// Under a window the bar is no longer updated: Rest puts the swollen, lit button under the mouse back at its
// place and size, unlit, its neighbours back in their places, and leaves a switched-on tool shown switched on.
// A bar disabled once every piece is joined rests the same way: the win dialog comes over it.
TEST_F(PlayPanel, RestPutsEveryButtonBackAndKeepsASwitchedOnToolShownOn) {
  const std::pair<const char*, void (PLAY_PANEL::*)()> ways[] = {{"rest", &PLAY_PANEL::Rest},
                                                                 {"disable", &PLAY_PANEL::Disable}};
  for (const auto& [name, settle] : ways) {
    SCOPED_TRACE(name);
    panel_->Enable();
    panel_->DisableButton(GAME::TOOL_GHOST);
    input_->SetMouse(kPanelX, kPanelY);
    Pass();
    ASSERT_FLOAT_EQ(ScaleOf(GAME::TOOL_HINT), 1.4f);
    ASSERT_EQ(B(GAME::TOOL_HINT)->GetFrame(), 1);
    ((*panel_).*settle)();
    for (int tool = GAME::TOOL_GHOST; tool <= GAME::TOOL_OPTIONS; ++tool) {
      SCOPED_TRACE(tool);
      EXPECT_FLOAT_EQ(ScaleOf(tool), 0.7f);
      EXPECT_EQ(static_cast<int>(B(tool)->pos.y), kPanelY);
      EXPECT_EQ(B(tool)->GetFrame(), tool == GAME::TOOL_GHOST ? 3 : 0);
    }
    EXPECT_EQ(static_cast<int>(B(GAME::TOOL_BORDER)->pos.x), kPanelX - 85);
    EXPECT_EQ(static_cast<int>(B(GAME::TOOL_SORT)->pos.x), kPanelX + 85);
  }
}

TEST_F(PlayPanel, NoTipUntilTheMouseMovesAfterTheBarCameUp) {
  // The puzzle starts under a mouse resting where the player clicked, here on the options button: the bar
  // shows no tip there until the mouse moves, and then shows them as usual.
  input_->SetMouse(kPanelX + 212, kPanelY);
  for (int i = 0; i < 5; ++i) Pass();
  EXPECT_FALSE(panel_->ShowsToolTips());
  input_->SetMouse(kPanelX + 213, kPanelY);
  Pass();
  EXPECT_TRUE(panel_->ShowsToolTips());
}

namespace {

class PlayPanelController : public CONTROLLER_TEST {
 protected:
  void SetUp() override {
    if (!GameStarted()) return;
    MakePuzzle([](GAME::PUZZLE& p) {
      p.factories.toolBar = [] { return std::make_unique<PLAY_PANEL>(GAME_CATALOGUE::play_panel.panel); };
    });
    GetGame()->GetTimer()->SetDelta(1.0f / 60.0f);
    puzzle_->StartPuzzle();
    ASSERT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_PLAY);
    Pass();  // the cut
    field_ = puzzle_->GetPlayField();
    ASSERT_EQ(field_->Play().state, GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY);
    bar_ = static_cast<PLAY_PANEL*>(puzzle_->GetPlayPanel());
  }
  // A click on a tool button through the controller's walk: press, release, then the mouse moves off.
  void Click(int tool) {
    const BUTTONACT* b = bar_->Button(tool);
    input_->SetMouse(static_cast<int>(b->pos.x), static_cast<int>(bar_->pos.y));
    Pass();
    input_->SetLeftButton(1);
    Pass();
    input_->SetLeftButton(0);
    Pass();
    input_->SetMouse(1, 1);
    Pass();
  }

  GAME::PUZZLE_PIECES_SYSTEM* field_ = nullptr;
  PLAY_PANEL* bar_ = nullptr;
};

// A screen that stays open until the test closes it.
class OPEN_SCREEN : public JST::ST {
 public:
  int Update(int, float) override { return 0; }
  int Draw(int) override { return 0; }
};

class HELP : public GAME::HELP_PAGE {
 public:
  explicit HELP(bool shown) : shown_(shown) {}
  int Update(int, float) override { return 0; }
  int Draw(int) override { return 0; }
  bool IsShown() const override { return shown_; }

 private:
  bool shown_;
};

}  // namespace

// A screen over the table holds the puzzle's play clocks, however the pass goes on under it; a tutorial page
// only once it is drawn. With the screen gone they run again.
TEST_F(PlayPanelController, AScreenOverTheTableHoldsThePlayClocks) {
  using SLOT = std::unique_ptr<JST::ST> GAME::PUZZLE::*;
  const std::pair<const char*, SLOT> screens[] = {{"quit question", &GAME::PUZZLE::quitQuestion},
                                                  {"save question", &GAME::PUZZLE::saveQuestion},
                                                  {"leaderboard", &GAME::PUZZLE::leaderBoard},
                                                  {"score board", &GAME::PUZZLE::scoreBoard},
                                                  {"trophies", &GAME::PUZZLE::trophies}};
  const double step = GetGame()->GetDeltaTime();
  // Two passes with the screen open, then one after it closed: the clocks move on by the passes it did not hold.
  const auto passes = [&](const char* name, bool holds, const std::function<void()>& close) {
    SCOPED_TRACE(name);
    const double before = field_->Counters().regTa;
    Pass();
    Pass();
    EXPECT_NEAR(field_->Counters().regTa, before + (holds ? 0 : 2) * step, 1e-6);
    close();
    Pass();
    EXPECT_NEAR(field_->Counters().regTa, before + (holds ? 1 : 3) * step, 1e-6);
  };
  for (const auto& [name, slot] : screens) {
    (puzzle_->*slot) = std::make_unique<OPEN_SCREEN>();
    passes(name, true, [&, slot = slot] { (puzzle_->*slot).reset(); });
  }
  for (bool shown : {true, false}) {
    puzzle_->helpScreen = std::make_unique<HELP>(shown);
    passes(shown ? "a tutorial page shown" : "a tutorial page not yet drawn", shown,
           [&] { puzzle_->helpScreen.reset(); });
  }
}

TEST_F(PlayPanelController, EachToolSwitchesOnAndOffThroughItsButton) {
  ASSERT_NE(bar_, nullptr);
  struct ROW {
    int tool;
    uint8_t GAME::FIELD_PLAY::*flag;
  };
  const ROW rows[] = {{GAME::TOOL_GHOST, &GAME::FIELD_PLAY::ghostOn},
                      {GAME::TOOL_BORDER, &GAME::FIELD_PLAY::borderOnly},
                      {GAME::TOOL_PREVIEW, &GAME::FIELD_PLAY::previewOn}};
  for (const ROW& r : rows) {
    SCOPED_TRACE(r.tool);
    Click(r.tool);
    EXPECT_EQ(field_->Play().*r.flag, 1);
    EXPECT_FALSE(bar_->Button(r.tool)->IsEnabled());
    Click(r.tool);
    EXPECT_EQ(field_->Play().*r.flag, 0);
    EXPECT_TRUE(bar_->Button(r.tool)->IsEnabled());
  }
}

TEST_F(PlayPanelController, TheHintButtonIsOfferedAgainWheneverTheHintEnds) {
  // Holding a tool button: the play field is not updated in those passes, but the player plays on, and each
  // pass counts into the play time once.
  const double playTime = field_->Counters().regTa;
  const double step = GetGame()->GetDeltaTime();
  const BUTTONACT* hint = bar_->Button(GAME::TOOL_HINT);
  input_->SetMouse(static_cast<int>(hint->pos.x), static_cast<int>(bar_->pos.y));
  Pass();
  EXPECT_NEAR(field_->Counters().regTa, playTime + step, 1e-6);
  input_->SetLeftButton(1);
  Pass();
  Pass();
  EXPECT_NEAR(field_->Counters().regTa, playTime + 3 * step, 1e-6);
  input_->SetLeftButton(0);
  Pass();
  EXPECT_NEAR(field_->Counters().regTa, playTime + 4 * step, 1e-6);
  ASSERT_EQ(field_->Play().hintShown, 1);
  EXPECT_FALSE(bar_->Button(GAME::TOOL_HINT)->IsEnabled());

  // Another tool clears the hint: the hint button comes back with it.
  Click(GAME::TOOL_GHOST);
  EXPECT_EQ(field_->Play().hintShown, 0);
  EXPECT_TRUE(bar_->Button(GAME::TOOL_HINT)->IsEnabled());

  // A hint ended by the board (a loose piece other than the hinted ones picked up): 1004.
  Click(GAME::TOOL_HINT);
  ASSERT_EQ(field_->Play().hintShown, 1);
  for (PUZZLE_PIECE* p : field_->Pieces().order) {
    if (p->hint || p->group != 0) continue;
    p->MoveTo(300, 300);
    p->velocityX = p->velocityY = 0;
    break;
  }
  input_->SetMouse(300, 300);
  Pass();
  input_->SetLeftButton(1);
  Pass();
  input_->SetLeftButton(0);
  Pass();
  EXPECT_EQ(field_->Play().hintShown, 0);
  EXPECT_TRUE(bar_->Button(GAME::TOOL_HINT)->IsEnabled());
}

TEST_F(PlayPanelController, APressWithTheMagnifierOnSwitchesItOffAndShowsTheButtonOff) {
  Click(GAME::TOOL_MAGNIFIER);
  ASSERT_EQ(field_->Play().magnifierOn, 1);
  EXPECT_FALSE(bar_->Button(GAME::TOOL_MAGNIFIER)->IsEnabled());
  input_->SetMouse(400, 300);
  input_->SetRightButton(1);
  Pass();
  input_->SetRightButton(0);
  Pass();
  EXPECT_EQ(field_->Play().magnifierOn, 0);
  EXPECT_TRUE(bar_->Button(GAME::TOOL_MAGNIFIER)->IsEnabled());
  // The magnifier's own button switches it off as well: the press ends it, the release clicks nothing.
  Click(GAME::TOOL_MAGNIFIER);
  ASSERT_EQ(field_->Play().magnifierOn, 1);
  Click(GAME::TOOL_MAGNIFIER);
  EXPECT_EQ(field_->Play().magnifierOn, 0);
  EXPECT_TRUE(bar_->Button(GAME::TOOL_MAGNIFIER)->IsEnabled());
}
