#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/jinput.h"

namespace {

// Feeds events, ages, and collects the left counter after each pass.
enum Ev { PRESS, RELEASE, AGE };

std::vector<int> LeftCounterAfterEachAge(const std::vector<Ev>& events) {
  JINPUT in;
  std::vector<int> seen;
  for (Ev e : events) {
    if (e == PRESS) in.SetLeftButton(1);
    if (e == RELEASE) in.SetLeftButton(0);
    if (e == AGE) {
      seen.push_back(in.GetLeftButton());  // what the update pass reads
      in.Update();
    }
  }
  seen.push_back(in.GetLeftButton());
  return seen;
}

}  // namespace

TEST(Input, ButtonCounterSequences) {
  struct Case {
    const char* name;
    std::vector<Ev> events;
    std::vector<int> seen;
  } cases[] = {
      {"click held over passes", {PRESS, AGE, AGE, AGE, RELEASE, AGE, AGE}, {1, 2, 3, -1, 0, 0}},
      {"press and release between passes", {PRESS, RELEASE, AGE, AGE}, {-1, 0, 0}},
      {"press while still -1 is lost", {PRESS, AGE, RELEASE, PRESS, AGE, AGE}, {1, 0, 0, 0}},
      {"release while up changes nothing", {RELEASE, AGE}, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(LeftCounterAfterEachAge(c.events), c.seen) << c.name;
}

TEST(Input, HeldButtonGoesOnFromThreeAfter128) {
  JINPUT in;
  in.SetRightButton(1);
  std::vector<int> seen;
  for (int pass = 1; pass <= 130; ++pass) {
    seen.push_back(in.GetRightButton());
    in.Update();
  }
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[126], 127);
  EXPECT_EQ(seen[127], 128);
  EXPECT_EQ(seen[128], 3);
  EXPECT_EQ(seen[129], 4);
  in.ResetButtons();
  EXPECT_EQ(in.GetRightButton(), 0);
}

TEST(Input, KeyCounterSequences) {
  JINPUT in;
  in.KeyDown('A');
  EXPECT_EQ(in.Key('A'), 1);
  std::vector<int> seen;
  for (int pass = 0; pass < 128; ++pass) {
    in.Update();
    seen.push_back(in.Key('A'));
  }
  EXPECT_EQ(seen[0], 2);
  EXPECT_EQ(seen[125], 127);
  EXPECT_EQ(seen[126], 2);  // after 127 it goes on from 2
  EXPECT_EQ(seen[127], 3);

  in.KeyDown('A');  // auto-repeat: one extra step
  EXPECT_EQ(in.Key('A'), 4);
  in.KeyUp('A');
  EXPECT_EQ(in.Key('A'), 255);
  in.Update();
  EXPECT_EQ(in.Key('A'), 0);

  // Repeats near the top jump back to 2 rather than reaching the released value.
  JINPUT r;
  for (int i = 0; i < 121; ++i) r.KeyDown('B');
  EXPECT_EQ(r.Key('B'), 121);
  r.KeyDown('B');
  EXPECT_EQ(r.Key('B'), 2);
}

TEST(Input, CapsLockIsNeverCounted) {
  JINPUT in;
  in.KeyDown(JVK_CAPITAL);
  EXPECT_EQ(in.Key(JVK_CAPITAL), 0);
  EXPECT_EQ(in.HasTypedText(), 1);
  in.Update();
  in.KeyUp(JVK_CAPITAL);
  EXPECT_EQ(in.Key(JVK_CAPITAL), 0);
  EXPECT_EQ(in.Key(-1), 0);
  EXPECT_EQ(in.Key(300), 0);
}

TEST(Input, TypedText) {
  JINPUT in;
  EXPECT_EQ(in.GetTypedText(), nullptr);

  in.KeyDown(JVK_SHIFT);
  in.KeyDown('A');  // no platform translation: JINPUT applies Shift itself
  ASSERT_NE(in.GetTypedText(), nullptr);
  EXPECT_EQ(std::wstring(in.GetTypedText()), L"A");
  in.Update();
  EXPECT_EQ(in.GetTypedText(), nullptr);
  EXPECT_EQ(in.HasTypedText(), 0);

  in.KeyUp(JVK_SHIFT);
  in.Update();
  in.KeyDown('A');
  EXPECT_EQ(std::wstring(in.GetTypedText()), L"a");
  in.Update();

  // The platform's translation wins (a layout's own character).
  in.KeyDown(JVK_OEM_PERIOD, L'.');
  EXPECT_EQ(std::wstring(in.GetTypedText()), L".");
  in.Update();
  in.KeyDown(186, L'\x00F6');
  EXPECT_EQ(std::wstring(in.GetTypedText()), L"\x00F6");
  in.Update();

  // Enter sets the flag and types nothing; Ctrl+letter control characters type nothing either.
  in.KeyDown(JVK_RETURN, L'\r');
  EXPECT_EQ(in.HasTypedText(), 1);
  EXPECT_EQ(std::wstring(in.GetTypedText()), L"");
  in.Update();
  in.KeyDown(JVK_Q, L'\x11');
  EXPECT_EQ(std::wstring(in.GetTypedText()), L"");
}

TEST(Input, MouseMovementAndHitTests) {
  JINPUT in;
  in.SetMouse(100, 50);
  in.SetMouse(110, 45);
  int dx = 0, dy = 0;
  in.GetMouseDelta(dx, dy);
  EXPECT_EQ(dx, 10);
  EXPECT_EQ(dy, -5);
  in.Update();
  in.GetMouseDelta(dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  float fx = 0, fy = 0;
  in.GetMousePos(fx, fy);
  EXPECT_EQ(fx, 110.0f);
  EXPECT_EQ(fy, 45.0f);

  // Strict on every side of the rectangle.
  EXPECT_TRUE(in.MouseInRect(100, 40, 20, 10));
  EXPECT_FALSE(in.MouseInRect(110, 40, 20, 10));  // on the left edge
  EXPECT_FALSE(in.MouseInRect(90, 40, 20, 10));   // on the right edge
  EXPECT_FALSE(in.MouseInRect(100, 45, 20, 10));  // on the top edge
  EXPECT_FALSE(in.MouseInRect(100, 35, 20, 10));  // on the bottom edge

  EXPECT_TRUE(in.MouseNear(113, 49, 5.01f));  // distance 5
  EXPECT_FALSE(in.MouseNear(113, 49, 5.0f));
}
