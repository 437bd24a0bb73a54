// Four-state and action buttons driven through the polled input, one update pass at a time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/buttonact.h"
#include "engine/jbuttonmap4.h"
#include "engine/jfilesys.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/jsound.h"
#include "engine/jsound_system.h"
#include "engine/st_game.h"
#include "tests/test_needs.h"
#include "tests/widgets_fixtures.h"

namespace {

using widgets_test::ScratchDir;

// One update pass: what happens to the mouse before it, then the button's update and the input ageing.
enum Event { NONE, PRESS, RELEASE, PRESS_RELEASE };
struct Pass {
  int mx, my;
  Event event;
  int result;  // of Update
  int frame;   // the cell shown afterwards
};

// The frame the button shows, read from its texture coordinates (the click's pass keeps the pressed cell
// while its state is already 0).
int ShownFrame(const JBUTTONMAP4& b) { return static_cast<int>(b.Corner(0).u * 4 + 0.5f); }

class ButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const uint32_t colors[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF808080};
    ASSERT_TRUE(widgets_test::WriteStripPng(dir / "button.png", 100, 50, colors));
    g_fileSys.SetPack(nullptr);
    g_fileSys.SetDataFolder(dir.path().c_str());
    input = GetGame()->GetInput();
    input->SetLeftButton(0);
    input->ResetButtons();
    input->SetMouse(0, 0);
    input->Update();
  }

  // Runs the passes on a button at (200, 100): its frame is 100 x 50, so the mouse is inside for
  // 150 < x < 250 and 75 < y < 125.
  void Run(JBUTTONMAP4& button, const std::vector<Pass>& passes, const char* name) {
    button.pos = JST::VEC2(200, 100);
    for (size_t i = 0; i < passes.size(); ++i) {
      const Pass& p = passes[i];
      input->SetMouse(p.mx, p.my);
      if (p.event == PRESS || p.event == PRESS_RELEASE) input->SetLeftButton(1);
      if (p.event == RELEASE || p.event == PRESS_RELEASE) input->SetLeftButton(0);
      EXPECT_EQ(button.Update(0, 0.0f), p.result) << name << ", pass " << i;
      EXPECT_EQ(ShownFrame(button), p.frame) << name << ", pass " << i;
      input->Update();
    }
  }

  ScratchDir dir;
  JINPUT* input = nullptr;
};

TEST_F(ButtonsTest, ImageGivesFourFramesAndFrameZero) {
  JBUTTONMAP4 b("button.png");
  EXPECT_EQ(b.GetFrameWidth(), 100);
  EXPECT_FLOAT_EQ(b.Corner(0).u, 0.0f);
  EXPECT_FLOAT_EQ(b.Corner(3).u, 0.25f);
  b.SetUniformScale(2);
  EXPECT_EQ(b.GetFrameWidth(), 200);
  EXPECT_FLOAT_EQ(b.scale.x, 0.5f);
  b.SetEnabled(0);
  EXPECT_EQ(b.GetFrame(), 3);
  EXPECT_FLOAT_EQ(b.Corner(0).u, 0.75f);
  EXPECT_FLOAT_EQ(b.Corner(3).u, 1.0f);
}

TEST_F(ButtonsTest, InputSequences) {
  struct Case {
    const char* name;
    bool enabled;
    float scale;
    std::vector<Pass> passes;
  } cases[] = {
      {"click",
       true,
       1,
       {{200, 100, PRESS, 0, 2}, {200, 100, NONE, 0, 2}, {200, 100, RELEASE, 1, 2}, {200, 100, NONE, 0, 1}}},
      {"press, off and back, release",
       true,
       1,
       {{200, 100, PRESS, 0, 2}, {400, 100, NONE, 0, 0}, {200, 100, NONE, 0, 1}, {200, 100, RELEASE, 0, 1}}},
      {"press outside, release inside",
       true,
       1,
       {{400, 100, PRESS, 0, 0}, {200, 100, NONE, 0, 1}, {200, 100, RELEASE, 0, 1}}},
      {"lone release", true, 1, {{200, 100, NONE, 0, 1}, {200, 100, RELEASE, 0, 1}, {200, 100, NONE, 0, 1}}},
      {"press and release between passes", true, 1, {{200, 100, PRESS_RELEASE, 0, 1}, {200, 100, NONE, 0, 1}}},
      {"border is outside", true, 1, {{150, 100, PRESS, 0, 0}, {150, 100, RELEASE, 0, 0}}},
      {"disabled still clicks",
       false,
       1,
       {{200, 100, NONE, 0, 3}, {200, 100, PRESS, 0, 3}, {200, 100, RELEASE, 1, 3}, {400, 100, NONE, 0, 3}}},
      // Scale 2 draws twice as large; clicks are still taken on the unscaled frame.
      {"scaled, outside the unscaled frame", true, 2, {{260, 100, PRESS, 0, 0}, {260, 100, RELEASE, 0, 0}}},
      {"scaled, inside", true, 2, {{240, 100, PRESS, 0, 2}, {240, 100, RELEASE, 1, 2}}},
  };
  for (const Case& c : cases) {
    JBUTTONMAP4 b("button.png");
    b.SetEnabled(c.enabled ? 1 : 0);
    b.SetUniformScale(c.scale);
    Run(b, c.passes, c.name);
  }
}

TEST_F(ButtonsTest, ActionButtonRunsBothCallbacksOnAClick) {
  std::vector<std::string> calls;
  BUTTONACT plain("button.png", [&] { calls.push_back("plain"); });
  EXPECT_EQ(plain.GetFrame(), 0);
  Run(plain, {{200, 100, PRESS, 0, 2}, {200, 100, RELEASE, 1, 2}}, "plain");
  EXPECT_EQ(calls, std::vector<std::string>{"plain"});
  EXPECT_EQ(plain.GetFrame(), 0);  // the click's pass leaves the state at 0

  void* got = nullptr;
  BUTTONACT withId(
      "button.png", [&](void* arg) { got = arg; }, 7);
  Run(withId, {{200, 100, PRESS, 0, 2}, {200, 100, RELEASE, 1, 2}}, "with id");
  EXPECT_EQ(withId.id, 7);
  EXPECT_EQ(got, &withId);  // the callback receives the button itself
}

TEST_F(ButtonsTest, HoverSoundPlaysOnEachEntryAlsoAfterAClick) {
  JSOUND_SYSTEM* audio = GetGame()->GetSoundSystem();
  const std::vector<uint8_t> wave = widgets_test::TinyWave();
  std::unique_ptr<JSOUND> sound(audio ? audio->Load(wave.data(), wave.size()) : nullptr);
  NEED_OR_SKIP(sound && sound->IsLoaded(), "no audio device");
  sound->SetFlag(true);  // play-once sounds mark every play

  BUTTONACT b("button.png", [] {});
  b.SetHoverSound(sound.get());
  b.pos = JST::VEC2(200, 100);
  struct Step {
    int mx;
    Event event;
    bool plays;
  } steps[] = {
      {400, NONE, false},  {200, NONE, true},     {200, NONE, false},  // entering plays once
      {200, PRESS, false}, {200, RELEASE, false}, {200, NONE, true},   // the click's pass leaves hover
      {400, NONE, false},  {200, NONE, true},                          // leaving and coming back
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    sound->played = 0;
    input->SetMouse(steps[i].mx, 100);
    if (steps[i].event == PRESS) input->SetLeftButton(1);
    if (steps[i].event == RELEASE) input->SetLeftButton(0);
    b.Update(0, 0.0f);
    EXPECT_EQ(sound->played != 0, steps[i].plays) << "step " << i;
    input->Update();
  }
  sound->Stop();
}

TEST_F(ButtonsTest, ToolTipShowsWhileRestingAndGoesOnAPress) {
  JFONT font;
  BUTTONACT b("button.png", [] {});
  b.pos = JST::VEC2(200, 100);
  b.toolTipFont = &font;
  auto pass = [&](int mx, Event event) {
    // A frame step above 0, as the game's timer gives between passes.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    GetGame()->GetTimer()->Update();
    input->SetMouse(mx, 100);
    if (event == PRESS) input->SetLeftButton(1);
    if (event == RELEASE) input->SetLeftButton(0);
    b.Update(0, 0.0f);
    input->Update();
    return b.IsToolTipShown();
  };
  EXPECT_FALSE(pass(200, NONE));  // no text: never shown
  EXPECT_FALSE(pass(200, NONE));
  b.toolTipText = "Hint";
  EXPECT_TRUE(pass(200, NONE));    // from the pass after the mouse came to rest
  EXPECT_FALSE(pass(200, PRESS));  // pressed: gone
  EXPECT_FALSE(pass(200, RELEASE));
  EXPECT_FALSE(pass(200, NONE));  // the click's pass left the state at 0
  EXPECT_TRUE(pass(200, NONE));
  EXPECT_FALSE(pass(400, NONE));  // left
}

}  // namespace
