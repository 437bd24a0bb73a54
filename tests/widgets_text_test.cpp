// The text box and the name dialog driven through the polled input: typed characters, editing keys, the
// refused characters, the length limit, the caret placed by clicks, and what the dialog gives back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/jdialogedit.h"
#include "engine/jfilesys.h"
#include "engine/jfont.h"
#include "engine/jsound.h"
#include "engine/jsound_system.h"
#include "engine/jtextbox.h"
#include "engine/st_game.h"
#include "platform/clock.h"
#include "tests/fake_time.h"
#include "tests/loop_deadline.h"
#include "tests/widgets_fixtures.h"

namespace {

constexpr int kOem = 0xBF;  // a key whose character the platform supplies

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const uint32_t colors[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF808080};
    ASSERT_TRUE(widgets_test::WritePng(dir / "box.png", 400, 54, 0xFFFFFFFF));
    ASSERT_TRUE(widgets_test::WritePng(dir / "panel.png", 600, 340, 0xFFFFFFFF));
    ASSERT_TRUE(widgets_test::WriteStripPng(dir / "ok.png", 120, 56, colors));
    ASSERT_TRUE(widgets_test::WriteStripPng(dir / "cancel.png", 120, 56, colors));
    g_fileSys.SetPack(nullptr);
    g_fileSys.SetDataFolder(dir.path().c_str());
    GetGame()->SetResolution(1024, 768, 0);  // without a window: only the size and the centre point
    font.size = 20;                          // one cell is 20 pixels
  }

  // One pass with one key going down (typing ch when it is not 0), then the key let go.
  template <class UPDATE>
  int Key(int vk, wchar_t ch, UPDATE update) {
    JINPUT* in = mouse.input();
    in->KeyDown(vk, ch);
    const int r = update();
    in->KeyUp(vk);
    in->Update();
    return r;
  }
  int Type(JTEXTBOX& box, wchar_t ch) {
    return Key(kOem, ch, [&] { return box.Update(0, 0.0f); });
  }
  void TypeAll(JTEXTBOX& box, const std::wstring& text) {
    for (wchar_t c : text) Type(box, c);
  }
  std::unique_ptr<JTEXTBOX> MakeBox() {
    auto box = std::make_unique<JTEXTBOX>("box.png", &font);
    box->SetWidth(400);
    box->SetPos(100, 100);  // cells from x = 120, 20 wide; 34 high
    return box;
  }

  widgets_test::ScratchDir dir;
  widgets_test::MouseScript mouse;
  JFONT font;
};

TEST_F(TextTest, KeysAndTypedCharacters) {
  struct Case {
    const char* name;
    std::wstring start;
    int vk;
    wchar_t typed;
    int result;
    std::wstring text;
    int caret;
  } cases[] = {
      {"a letter", L"bo", 'B', L'b', 1, L"bob", 3},
      {"a letter with an accent", L"Ren", kOem, L'\u00e9', 1, L"Ren\u00e9", 4},
      {"Enter types nothing", L"ab", JVK_RETURN, 0, 0, L"ab", 2},
      {"left", L"ab", JVK_LEFT, 0, 0, L"ab", 1},
      {"right at the end", L"ab", JVK_RIGHT, 0, 0, L"ab", 2},
      {"Tab", L"ab", JVK_TAB, 0, 1, L"ab", 2},
      {"Backspace", L"ab", JVK_BACK, 0, 2, L"a", 1},
      {"Backspace on an empty box", L"", JVK_BACK, 0, 2, L"", 0},
      {"Delete at the end", L"ab", JVK_DELETE, 0, 3, L"ab", 2},
      {"a control character", L"ab", 'C', 3, 0, L"ab", 2},
  };
  for (const Case& c : cases) {
    auto box = MakeBox();
    TypeAll(*box, c.start);
    EXPECT_EQ(Key(c.vk, c.typed, [&] { return box->Update(0, 0.0f); }), c.result) << c.name;
    EXPECT_EQ(box->GetText(), c.text) << c.name;
    EXPECT_EQ(box->GetCaret(), c.caret) << c.name;
  }
}

TEST_F(TextTest, EditingAtTheCaret) {
  auto box = MakeBox();
  TypeAll(*box, L"ac");
  Key(JVK_LEFT, 0, [&] { return box->Update(0, 0.0f); });
  EXPECT_EQ(Type(*box, L'b'), 1);
  EXPECT_EQ(box->GetText(), L"abc");
  EXPECT_EQ(box->GetCaret(), 2);
  Key(JVK_LEFT, 0, [&] { return box->Update(0, 0.0f); });
  Key(JVK_LEFT, 0, [&] { return box->Update(0, 0.0f); });
  Key(JVK_LEFT, 0, [&] { return box->Update(0, 0.0f); });  // already at 0
  EXPECT_EQ(box->GetCaret(), 0);
  EXPECT_EQ(Key(JVK_BACK, 0, [&] { return box->Update(0, 0.0f); }), 2);  // nothing before the caret
  EXPECT_EQ(box->GetText(), L"abc");
  EXPECT_EQ(Key(JVK_DELETE, 0, [&] { return box->Update(0, 0.0f); }), 3);
  EXPECT_EQ(box->GetText(), L"bc");
  EXPECT_EQ(box->GetCaret(), 0);
}

TEST_F(TextTest, RefusedCharactersChangeNothing) {
  ASSERT_EQ(g_forbiddenNameChars.size(), 31u);
  for (wchar_t c : g_forbiddenNameChars) {
    auto box = MakeBox();
    TypeAll(*box, L"ab");
    EXPECT_EQ(Type(*box, c), 1) << int(c);
    EXPECT_EQ(box->GetText(), L"ab") << int(c);
    EXPECT_EQ(box->GetCaret(), 2) << int(c);
  }
  // Several characters of one pass (a dead key and the next key) are refused when any of them is.
  struct Case {
    std::wstring typed;
    int allowed;
  } cases[] = {{L"\u00b4/", 0}, {L"\u00b4%", 0}, {L"/\u00b4", 0}, {L"\u00b4e", 1}, {L"\u00e9", 1}, {L"", 1}};
  for (const Case& c : cases) EXPECT_EQ(JTEXTBOX::IsAllowedText(c.typed), c.allowed) << c.typed.size();
}

TEST_F(TextTest, LengthFollowsTheWidthAndThePitch) {
  auto box = MakeBox();
  EXPECT_EQ(box->GetMaxChars(), 19);  // 400 / 20 - 1
  TypeAll(*box, std::wstring(18, L'x'));
  EXPECT_EQ(box->GetText().size(), 18u);
  EXPECT_EQ(Type(*box, L'y'), 1);  // refused: at most 18
  EXPECT_EQ(box->GetText(), std::wstring(18, L'x'));
  EXPECT_EQ(box->GetCaret(), 18);

  JFONT unloaded;  // size 0: one pixel, not a division by zero
  JTEXTBOX wide("box.png", &unloaded);
  wide.SetWidth(400);
  EXPECT_EQ(wide.GetPitch(), 1);
  EXPECT_EQ(wide.GetMaxChars(), 399);
}

TEST_F(TextTest, ClicksPlaceTheCaretAndTakeTheFocus) {
  auto box = MakeBox();
  TypeAll(*box, L"abcd");  // cells 120-140, 140-160, 160-180, 180-200
  struct Case {
    int x, y;
    int caret;
    bool focus;
  } cases[] = {
      {105, 110, 0, true},   // in the margin
      {125, 110, 0, true},   // the first half of the first cell
      {135, 110, 1, true},   // the second half: behind it
      {165, 110, 3, true},   // behind the third
      {300, 110, 4, true},   // right of the text
      {600, 110, 4, false},  // outside: the focus goes, the caret stays
  };
  for (const Case& c : cases) {
    mouse.Pass(c.x, c.y, widgets_test::PRESS, [&] { return box->Update(0, 0.0f); });
    mouse.Pass(c.x, c.y, widgets_test::RELEASE, [&] { return box->Update(0, 0.0f); });
    EXPECT_EQ(box->GetCaret(), c.caret) << c.x;
    EXPECT_EQ(box->HasFocus(), c.focus) << c.x;
  }
  EXPECT_EQ(Type(*box, L'e'), 0);  // without the focus typing does nothing
  EXPECT_EQ(box->GetText(), L"abcd");
}

class DialogTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    JIN::JDIALOGEDIT_LOOK look;
    look.panelImage = "panel.png";
    look.okImage = "ok.png";
    look.cancelImage = "cancel.png";
    look.boxImage = "box.png";
    look.font = &font;
    look.header = "New player";
    look.prompt = "Type your name:";
    JSOUND_SYSTEM* audio = GetGame()->GetSoundSystem();
    wave = widgets_test::TinyWave();
    click.reset(audio ? audio->Load(wave.data(), wave.size()) : nullptr);
    if (click && click->IsLoaded()) {
      click->SetFlag(true);  // play-once sounds mark every play
      look.click = click.get();
    }
    dialog = std::make_unique<JIN::JDIALOGEDIT>(look);
  }
  void TearDown() override {
    dialog.reset();
    if (click) click->Stop();
  }
  int Press(int vk) {
    return Key(vk, 0, [&] { return dialog->Update(0, 0.0f); });
  }
  void TypeName(const std::wstring& name) {
    for (wchar_t c : name) Key(kOem, c, [&] { return dialog->Update(0, 0.0f); });
  }
  bool Clicked() {
    const bool played = click && click->played;
    if (click) click->played = 0;
    return played || !click;
  }

  std::vector<uint8_t> wave;
  std::unique_ptr<JSOUND> click;
  std::unique_ptr<JIN::JDIALOGEDIT> dialog;
};

TEST_F(DialogTest, EnterConfirmsANameAndEscapeKeepsNothing) {
  EXPECT_FLOAT_EQ(dialog->pos.x, 512);  // at the centre point
  EXPECT_FLOAT_EQ(dialog->TextBox().GetX(), 312);
  TypeName(L"Bob");
  EXPECT_EQ(Press(JVK_RETURN), 1);
  EXPECT_TRUE(Clicked());
  EXPECT_EQ(dialog->GetResult(), "Bob");  // still there after the box was emptied
  EXPECT_EQ(dialog->TextBox().GetText(), L"");

  EXPECT_EQ(Press(JVK_RETURN), -1);  // an empty box
  EXPECT_TRUE(Clicked());
  EXPECT_EQ(dialog->GetResult(), "");

  TypeName(L"Al");
  EXPECT_EQ(Press(JVK_ESCAPE), -1);
  EXPECT_TRUE(Clicked());
  EXPECT_EQ(dialog->GetResult(), "");
  EXPECT_EQ(dialog->TextBox().GetText(), L"");
}

TEST_F(DialogTest, ButtonsConfirmAndCancel) {
  // OK at (512 - 60, 384 + 170 - 20), Cancel at (512 + 60, the same y); frames 120 x 56.
  EXPECT_FLOAT_EQ(dialog->OkButton().pos.x, 452);
  EXPECT_FLOAT_EQ(dialog->CancelButton().pos.x, 572);
  EXPECT_FLOAT_EQ(dialog->OkButton().pos.y, 534);
  TypeName(L"Ren\u00e9");
  auto clickAt = [&](int x) {
    mouse.Pass(x, 534, widgets_test::PRESS, [&] { return dialog->Update(0, 0.0f); });
    return mouse.Pass(x, 534, widgets_test::RELEASE, [&] { return dialog->Update(0, 0.0f); });
  };
  EXPECT_EQ(clickAt(452), 1);
  EXPECT_EQ(dialog->GetResult(), "Ren\xc3\xa9");  // UTF-8
  TypeName(L"Al");
  EXPECT_EQ(dialog->TextBox().GetText(), L"");  // the press outside the box took its focus
  mouse.Pass(320, 434, widgets_test::PRESS, [&] { return dialog->Update(0, 0.0f); });
  mouse.Pass(320, 434, widgets_test::RELEASE, [&] { return dialog->Update(0, 0.0f); });
  TypeName(L"Al");
  EXPECT_EQ(clickAt(572), -1);
  EXPECT_TRUE(Clicked());
  EXPECT_EQ(dialog->TextBox().GetText(), L"");
}

// The main loop with nothing but a focused box, on the test's own clock: the loop rests between the caret's
// changes, waking only for them, and the caret blinks as it does at the full frame rate, half a second shown
// and half a second hidden.
constexpr uint32_t kBlinkWatchMs = 4500;
constexpr uint32_t kRestsByMs = 2500;  // no input for 2 s: the loop rests by then

struct BLINK_PASS {
  uint32_t at;  // the time into the watch
  bool shown;   // the caret
  bool resting;
};
struct BLINK_WATCH {
  JTEXTBOX* box = nullptr;
  uint32_t start = 0;
  std::vector<BLINK_PASS> passes;
};
BLINK_WATCH s_blink;

void UpdateAndWatchTheCaret() {
  s_blink.box->Update(0, 0.0f);
  const uint32_t at = platform::Milliseconds() - s_blink.start;
  s_blink.passes.push_back({at, s_blink.box->IsCaretShown(), GetGame()->IsResting()});
  if (at >= kBlinkWatchMs) GetGame()->Quit();
}
bool TheBoxAnimates() { return s_blink.box->IsAnimating(); }

TEST_F(TextTest, TheLoopRestsBetweenBlinksOfTheCaret) {
  auto box = MakeBox();
  ASSERT_TRUE(box->HasFocus());
  JIN::ST_GAME* game = GetGame();
  game->SetUpdateCallback(UpdateAndWatchTheCaret);
  game->SetAnimatingQuery(TheBoxAnimates);
  {
    FAKE_TIME time;
    s_blink = {box.get(), platform::Milliseconds(), {}};
    // The watch begins with the player's last input, so that the loop rests 2 s in, whatever time the tests
    // before this one took.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    ASSERT_EQ(SDL_PushEvent(&move), 0) << "no display: the loop takes its input from SDL's queue";
    RunLoopAtMost(game, std::chrono::seconds(60));  // in real time: only if the loop hung
  }
  game->SetUpdateCallback(nullptr);
  game->SetAnimatingQuery(nullptr);
  game->GetTimer()->SetDelta(0.0f);

  ASSERT_FALSE(s_blink.passes.empty());
  EXPECT_GE(s_blink.passes.back().at, kBlinkWatchMs) << "the caret stopped blinking";
  int passesAtRest = 0, changes = 0;  // passes from the first that found the loop resting
  uint32_t restedAt = 0, changedAt = 0;
  for (size_t i = 0; i < s_blink.passes.size(); ++i) {
    const BLINK_PASS& pass = s_blink.passes[i];
    if (pass.resting && restedAt == 0) restedAt = pass.at;
    passesAtRest += restedAt != 0;
    if (i == 0 || pass.shown == s_blink.passes[i - 1].shown) continue;
    // Shown or hidden, each half of a blink lasts half a second (less the step of the pass that began it), at
    // rest too. A caret changing at every wake of the loop or at the frame rate falls far below.
    if (changes > 0) {
      EXPECT_GE(pass.at - changedAt, 480u) << "a change at " << pass.at << " ms";
      if (restedAt != 0 && changedAt >= restedAt) {
        EXPECT_LE(pass.at - changedAt, 800u) << "a change at " << pass.at << " ms";
      }
    }
    changedAt = pass.at;
    ++changes;
  }
  ASSERT_NE(restedAt, 0u) << "the loop never rested";
  EXPECT_LE(restedAt, kRestsByMs);
  // Two changes a second and the pass in which the blink's timer goes round, not the frame rate.
  EXPECT_LE(passesAtRest, 12);
  EXPECT_GE(changes, 7) << "the caret blinks slower at rest";
}

}  // namespace
