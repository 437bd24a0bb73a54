// Check box and sliders driven through the polled input, one update pass at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/jbuttonchk.h"
#include "engine/jfilesys.h"
#include "engine/jslider.h"
#include "engine/jslider_e.h"
#include "tests/widgets_fixtures.h"

namespace {

using widgets_test::KEEP;
using widgets_test::PRESS;
using widgets_test::RELEASE;

class SlidersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const uint32_t colors[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF808080};
    // A strip of four 36 x 36 quarters, so W / 8 = 18 and W / 4 = 36, and 36 x 36 end buttons.
    ASSERT_TRUE(widgets_test::WriteStripPng(dir / "strip.png", 36, 36, colors));
    ASSERT_TRUE(widgets_test::WriteStripPng(dir / "minus.png", 36, 36, colors));
    ASSERT_TRUE(widgets_test::WriteStripPng(dir / "plus.png", 36, 36, colors));
    ASSERT_TRUE(widgets_test::WritePng(dir / "check.png", 72, 36, 0xFFFFFFFF));
    g_fileSys.SetPack(nullptr);
    g_fileSys.SetDataFolder(dir.path().c_str());
  }

  // Track from (100, 200) to (336, 200): the knob runs over x = 118 ... 318, two pixels per percent.
  template <class SLIDER>
  static void Place(SLIDER& s, int minimum, int maximum) {
    s.SetRange(minimum, maximum);
    s.SetLength(236);
    s.SetPos(100, 200);
  }

  // Grabs the knob, moves it to x while held and lets go; returns the results of the three passes.
  std::string DragTo(JIN::JSLIDER& s, int x) {
    const int kx = static_cast<int>(s.GetKnobX());
    std::string r;
    r += std::to_string(mouse.Pass(kx, 200, PRESS, [&] { return s.Update(0, 0.0f); }));
    r += std::to_string(mouse.Pass(x, 200, KEEP, [&] { return s.Update(0, 0.0f); }));
    r += std::to_string(mouse.Pass(x, 200, RELEASE, [&] { return s.Update(0, 0.0f); }));
    return r;
  }

  // A press and a release at (x, y); the result of the pass that reports.
  int Click(JIN::JSLIDER& s, int x, int y) {
    const int a = mouse.Pass(x, y, PRESS, [&] { return s.Update(0, 0.0f); });
    const int b = mouse.Pass(x, y, RELEASE, [&] { return s.Update(0, 0.0f); });
    return a + b;
  }

  widgets_test::ScratchDir dir;
  widgets_test::MouseScript mouse;
};

TEST_F(SlidersTest, CheckBoxTogglesOncePerPressWithinItsRadius) {
  JBUTTONCHK box("check.png");
  box.pos = JST::VEC2(300, 300);
  EXPECT_EQ(box.GetRadius(), 18);
  EXPECT_FLOAT_EQ(box.scale.x, 0.5f);
  struct Case {
    const char* name;
    int dx;
    widgets_test::Button button;
    int result;
    uint8_t checkedAfter;
  } cases[] = {
      {"press toggles", 0, PRESS, 1, 1},
      {"held: nothing", 0, KEEP, 0, 1},
      {"release: nothing", 0, RELEASE, 0, 1},
      {"next press toggles back", 17, PRESS, 1, 0},
      {"release", 17, RELEASE, 0, 0},
      {"press exactly at the radius", 18, PRESS, 0, 0},
      {"release", 18, RELEASE, 0, 0},
      {"press and release between passes", 0, widgets_test::CLICK_BETWEEN, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mouse.Pass(300 + c.dx, 300, c.button, [&] { return box.Update(0, 0.0f); }), c.result) << c.name;
    EXPECT_EQ(box.IsChecked(), c.checkedAfter) << c.name;
  }
  box.SetChecked(true);
  EXPECT_EQ(box.IsChecked(), 1);
  box.SetChecked(false);
  EXPECT_EQ(box.IsChecked(), 0);
}

TEST_F(SlidersTest, KnobFollowsTheDragAndStopsAtTheTrackEnds) {
  JIN::JSLIDER s("strip.png");
  Place(s, 3, 15);
  EXPECT_FLOAT_EQ(s.GetKnobX(), 118);
  EXPECT_EQ(DragTo(s, 218), "010");  // only the pass that moved it reports
  EXPECT_FLOAT_EQ(s.GetPercent(), 50);
  EXPECT_FLOAT_EQ(s.GetValue(), 9);
  EXPECT_FLOAT_EQ(s.GetKnobX(), 218);
  EXPECT_EQ(DragTo(s, 900), "010");
  EXPECT_EQ(s.GetPercent(), 100.0f);
  EXPECT_EQ(s.GetValue(), 15.0f);
  EXPECT_FLOAT_EQ(s.GetKnobX(), 318);
  EXPECT_EQ(DragTo(s, -50), "010");
  EXPECT_EQ(s.GetPercent(), 0.0f);
  EXPECT_EQ(s.GetValue(), 3.0f);
  EXPECT_FLOAT_EQ(s.GetKnobX(), 118);
  // A press beside the knob and the caps starts nothing.
  EXPECT_EQ(DragTo(s, 118) + std::to_string(Click(s, 160, 200)), "0000");
}

// Steps by 1 from a value a drag left between whole numbers: the value stays in the range and the percent
// follows the clamped value. Plain sliders step with their caps, buttoned ones with their buttons.
TEST_F(SlidersTest, StepsStayInTheRange) {
  enum Action { MINUS, PLUS };
  struct Case {
    int minimum, maximum;
    int dragX;  // where the knob was dragged first (118 + 2 x percent); 0: not dragged
    Action action;
    float value;
    int result;
  } cases[] = {
      {3, 15, 125, MINUS, 3, 1},    // dragged to 3.42: minus gives 3, not 2.42
      {0, 100, 317, PLUS, 100, 1},  // dragged to 99.5: plus gives 100, not 100.5
      {3, 15, 0, MINUS, 3, 0},      // at the minimum: nothing
      {0, 100, 900, PLUS, 100, 0},  // at the maximum: nothing
      {0, 2, 0, PLUS, 1, 1},        // one step is half the track
      {3, 15, 218, MINUS, 8, 1},    // 9 - 1
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.minimum) + ".." + std::to_string(c.maximum) + " from x " +
                             std::to_string(c.dragX) + (c.action == MINUS ? " minus" : " plus");
    JIN::JSLIDER plain("strip.png");
    JIN::JSLIDER_E buttoned("strip.png", "minus.png", "plus.png");
    Place(plain, c.minimum, c.maximum);
    Place(buttoned, c.minimum, c.maximum);
    if (c.dragX) {
      DragTo(plain, c.dragX);
      DragTo(buttoned, c.dragX);
    }
    // Caps at x = 100 and 336; the buttons at 100 - 36 / 8 and 336 + 36 / 4.
    EXPECT_EQ(Click(plain, c.action == MINUS ? 100 : 336, 200), c.result) << name << " (caps)";
    EXPECT_EQ(Click(buttoned, c.action == MINUS ? 96 : 345, 200), c.result) << name << " (buttons)";
    for (JIN::JSLIDER* s : {static_cast<JIN::JSLIDER*>(&plain), static_cast<JIN::JSLIDER*>(&buttoned)}) {
      EXPECT_EQ(s->GetValue(), c.value) << name;
      EXPECT_FLOAT_EQ(s->GetPercent(), 100.0f * (c.value - c.minimum) / (c.maximum - c.minimum)) << name;
      EXPECT_FLOAT_EQ(s->GetKnobX(), 118 + 2 * s->GetPercent()) << name;
    }
  }
}

TEST_F(SlidersTest, ButtonedSliderLooksAtPlusOnlyWhenMinusDidNotClick) {
  JIN::JSLIDER_E s("strip.png", "minus.png", "plus.png");
  Place(s, 0, 10);
  EXPECT_EQ(s.LessButton().pos.x, 96);
  EXPECT_EQ(s.MoreButton().pos.x, 345);
  s.SetValue(5);
  // Both buttons under the mouse (moved onto each other): minus clicks, plus is left alone.
  s.MoreButton().pos = s.LessButton().pos;
  EXPECT_EQ(Click(s, 96, 200), 1);
  EXPECT_EQ(s.GetValue(), 4.0f);  // had plus been looked at in the release pass, it would have clicked too
}

TEST_F(SlidersTest, OutsideNumbersKeepTheKnobOnTheTrack) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float percent;
    float expected;
  } cases[] = {{-5, 0}, {150, 100}, {nan, 0}, {5.0f * 100, 100}, {37, 37}};
  for (const Case& c : cases) {
    JIN::JSLIDER s("strip.png");
    Place(s, 0, 100);
    s.SetPercent(c.percent);
    EXPECT_EQ(s.GetPercent(), c.expected) << c.percent;
    EXPECT_EQ(s.GetValue(), c.expected) << c.percent;
    EXPECT_FLOAT_EQ(s.GetKnobX(), 118 + 2 * c.expected) << c.percent;
  }
}

TEST_F(SlidersTest, EmptyRangeAndShortTrackGivePercentZero) {
  JIN::JSLIDER_E empty("strip.png", "minus.png", "plus.png");
  Place(empty, 0, 0);
  empty.SetPercent(50);
  EXPECT_EQ(empty.GetPercent(), 0.0f);
  EXPECT_EQ(empty.GetValue(), 0.0f);
  EXPECT_EQ(DragTo(empty, 250), "000");
  EXPECT_EQ(Click(empty, 345, 200), 0);
  EXPECT_EQ(empty.GetValue(), 0.0f);

  JIN::JSLIDER inverted("strip.png");
  Place(inverted, 10, 2);
  inverted.SetValue(5);
  EXPECT_EQ(inverted.GetValue(), 10.0f);
  EXPECT_EQ(inverted.GetPercent(), 0.0f);

  JIN::JSLIDER shortTrack("strip.png");
  shortTrack.SetRange(0, 100);
  shortTrack.SetPos(100, 200);
  shortTrack.SetLength(20);  // shorter than one quarter: the knob has no way to go
  EXPECT_EQ(DragTo(shortTrack, 400), "000");
  EXPECT_EQ(shortTrack.GetPercent(), 0.0f);
  EXPECT_TRUE(std::isfinite(shortTrack.GetKnobX()));
}

TEST_F(SlidersTest, ScrollBarRunsAlongY) {
  JVSLIDER_E bar("strip.png", "minus.png", "plus.png");
  bar.SetRange(0, 4);
  bar.SetLength(236);
  bar.SetPos(500, 100);  // knob over y = 118 ... 318, fifty pixels per row
  EXPECT_EQ(bar.LessButton().pos.y, 96);
  EXPECT_EQ(bar.MoreButton().pos.y, 345);
  EXPECT_EQ(Click(bar, 500, 345), 1);
  EXPECT_EQ(bar.GetValueInt(), 1);
  EXPECT_FLOAT_EQ(bar.GetKnobY(), 168);
  EXPECT_FLOAT_EQ(bar.GetKnobX(), 500);
  const int r1 = mouse.Pass(500, 168, PRESS, [&] { return bar.Update(0, 0.0f); });
  const int r2 = mouse.Pass(590, 270, KEEP, [&] { return bar.Update(0, 0.0f); });  // x does not matter
  mouse.Pass(590, 270, RELEASE, [&] { return bar.Update(0, 0.0f); });
  EXPECT_EQ(r1 + r2, 1);
  EXPECT_EQ(bar.GetValueInt(), 3);  // 3.04
  // The range shrinks below the value: the value follows.
  bar.SetMax(2);
  EXPECT_EQ(bar.GetValue(), 2.0f);
  EXPECT_EQ(bar.GetPercent(), 100.0f);
}

}  // namespace
