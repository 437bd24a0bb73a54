// The questions, the help pages, the settings window, the trophies screen and the win dialog on the game's data,
// driven by hand-set input.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/jdialogwin.h"
#include "board/puzzle_result.h"
#include "board/trofei.h"
#include "data/puzzle_player_profile.h"
#include "engine/jbuttonchk.h"
#include "shell/difficulty_panel.h"
#include "shell/faq_screen.h"
#include "shell/puzzle_quest.h"
#include "shell/puzzle_settings.h"
#include "shell/settings_look.h"
#include "shell/trofei_panel.h"
#include "tests/contrast.h"
#include "tests/shell_screens_fixture.h"

namespace {

using screens_test::ScreensTest;

// ---- the save and quit questions ----

class Questions : public ScreensTest {
 protected:
  std::unique_ptr<PUZZLE_QUEST> Make(bool quit) {
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    if (quit) return std::make_unique<PUZZLE_QUIT_QUEST>();
    return std::make_unique<PUZZLE_SAVE_QUEST>();
  }
};

// Runs every case once on a fresh quit question and once on a fresh save question. Each case must
// give its answer with exactly the stated number of click sounds. One more pass after Age must
// give 0, so an answer is reported in a single pass only.
TEST_F(Questions, AnswerOnceWithOneClickEach) {
  // A case's name for the trace, the input it plays, the answer that input must give (1 yes, -1
  // no, 0 none) and the click sounds it must leave playing.
  struct CASE {
    const char* what;
    std::function<int(Questions&, PUZZLE_QUEST&)> act;  // the answer of the pass that counts
    int answer;
    int clicks;
  };
  // Click hands back one result per pass it drives, and the answer comes in the last of them, so
  // only that one is checked.
  auto lastOf = [](const std::vector<int>& results) { return results.back(); };
  // The button's pos is taken as the point to click; the centring checks in the next test treat
  // pos as the button's middle.
  auto centre = [](const JBUTTONMAP4& b) { return std::pair<int, int>(int(b.pos.x), int(b.pos.y)); };
  const CASE cases[] = {
      {"Enter",
       [](Questions& t, PUZZLE_QUEST& q) {
         // Enter answers like yes (1) with one click.
         t.PressKey(JVK_RETURN);
         return q.Update(0, 0);
       },
       1, 1},
      {"Escape",
       [](Questions& t, PUZZLE_QUEST& q) {
         // Escape answers like no (-1) with one click.
         t.PressKey(JVK_ESCAPE);
         return q.Update(0, 0);
       },
       -1, 1},
      {"click on yes",
       [&](Questions& t, PUZZLE_QUEST& q) {
         auto [x, y] = centre(q.YesButton());
         return lastOf(t.Click(x, y, [&] { return q.Update(0, 0); }));
       },
       1, 1},
      {"click on no",
       [&](Questions& t, PUZZLE_QUEST& q) {
         auto [x, y] = centre(q.NoButton());
         return lastOf(t.Click(x, y, [&] { return q.Update(0, 0); }));
       },
       -1, 1},
      {"Enter held from before",
       [](Questions& t, PUZZLE_QUEST& q) {
         // Two Age calls before the question's first Update make the press old by the time it is
         // read, so it counts as a held key: no answer and no click.
         t.PressKey(JVK_RETURN);
         t.Age();
         t.Age();
         return q.Update(0, 0);
       },
       0, 0},
      {"Enter while no is clicked",
       [&](Questions& t, PUZZLE_QUEST& q) {
         // The press on no lands in one pass, and its release comes in the same pass as Enter.
         // Enter must win with 1 and a single click, not no's -1 and not two clicks.
         auto [x, y] = centre(q.NoButton());
         t.input->SetMouse(x, y);
         t.input->SetLeftButton(1);
         q.Update(0, 0);
         t.Age();
         t.input->SetLeftButton(0);
         t.PressKey(JVK_RETURN);
         return q.Update(0, 0);
       },
       1, 1},
  };
  for (bool quit : {true, false}) {
    for (const CASE& c : cases) {
      SCOPED_TRACE(std::string(quit ? "quit: " : "save: ") + c.what);
      // Quiet before building and SilenceClicks after it, so ClicksPlaying counts only the sounds
      // the case's own input caused.
      Quiet();
      std::unique_ptr<PUZZLE_QUEST> question = Make(quit);
      SilenceClicks();
      EXPECT_EQ(c.act(*this, *question), c.answer);
      EXPECT_EQ(ClicksPlaying(), c.clicks);
      // Age turns this pass's input into the previous pass's, so the Update below sees the same
      // keys and buttons as held rather than new.
      Age();
      EXPECT_EQ(question->Update(0, 0), 0) << "answered again in the next pass";
    }
  }
}

// Both questions must sit at the screen centre. Yes's right edge (pos.x + half its frame width)
// and no's left edge must meet at the centre within 1 px. The buttons must stand above the
// question's lower edge.
TEST_F(Questions, StandCentredWithTheButtonsMeetingInTheMiddle) {
  for (bool quit : {true, false}) {
    std::unique_ptr<PUZZLE_QUEST> question = Make(quit);
    const int cx = GetGame()->GetCenterX();
    EXPECT_EQ(int(question->pos.x), cx);
    EXPECT_EQ(int(question->pos.y), GetGame()->GetCenterY());
    const JBUTTONMAP4& yes = question->YesButton();
    const JBUTTONMAP4& no = question->NoButton();
    EXPECT_NEAR(yes.pos.x + yes.GetFrameWidth() / 2.0f, cx, 1.0f);
    EXPECT_NEAR(no.pos.x - no.GetFrameWidth() / 2.0f, cx, 1.0f);
    EXPECT_LT(yes.pos.y, question->pos.y + question->GetHeight(1) / 2.0f);
    SaveShot(Frame([&] { question->Draw(0); }), quit ? "shell_screen_quit.png" : "shell_screen_save.png");
  }
}

// ---- the help pages ----

class Help : public ScreensTest {
 protected:
  // Builds a help page in the given mode while the GUI pack's bracket is alive.
  std::unique_ptr<FAQ_SCREEN> Make(int mode) {
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    return std::make_unique<FAQ_SCREEN>(mode);
  }
  // Update and draw for `seconds` in steps of 0.1 s.
  void Run(FAQ_SCREEN& page, float seconds) {
    // Sets each pass's time step to 0.1 s before the loop.
    Step(0.1f);
    // The 0.05 margin stops float drift from adding a pass. For 1.0 s, t runs 0, 0.1, …, 0.9 while
    // t < 0.95: 10 passes. For 0.2 s it gives 2 passes. Every pass must return 0.
    for (float t = 0.0f; t < seconds - 0.05f; t += 0.1f) {
      EXPECT_EQ(page.Update(0, 0), 0);
      Frame([&] { page.Draw(0); });
      Age();
    }
  }
};

// After 1 s the page is still unseen. Clicks at its OK button must return 0 in every pass, yet
// Enter closes it with 1 and one click sound. Both the rotation and the plain mode are checked.
TEST_F(Help, TheUnseenPageTakesNoClickButEnterClosesIt) {
  for (int mode : {FAQ_SCREEN::MODE_ROTATION, FAQ_SCREEN::MODE_PLAIN}) {
    SCOPED_TRACE(mode);
    std::unique_ptr<FAQ_SCREEN> page = Make(mode);
    Run(*page, 1.0f);
    EXPECT_FALSE(page->IsShown());
    const JBUTTONMAP4& ok = page->OkButton();
    for (int result : Click(int(ok.pos.x), int(ok.pos.y), [&] { return page->Update(0, 0); }))
      EXPECT_EQ(result, 0) << "a click on the unseen OK button closed the page";
    // SilenceClicks after the ignored click, so the count of 1 belongs to Enter alone.
    SilenceClicks();
    PressKey(JVK_RETURN);
    EXPECT_EQ(page->Update(0, 0), 1);
    EXPECT_EQ(ClicksPlaying(), 1);
    // Clears sounds and input before the next mode's page.
    Quiet();
  }
}

// 29 passes (2.9 s) leave the page unseen, and two more (3.1 s) show it. The drawn frame must then
// differ from the one taken at construction, and a click on OK must close it with 1.
TEST_F(Help, ShowsAfterThreeSecondsThenItsButtonCloses) {
  std::unique_ptr<FAQ_SCREEN> page = Make(FAQ_SCREEN::MODE_ROTATION);
  const std::vector<uint32_t> before = Frame([&] { page->Draw(0); });
  Run(*page, 2.9f);
  EXPECT_FALSE(page->IsShown());
  Run(*page, 0.2f);
  ASSERT_TRUE(page->IsShown());
  SaveShot(Frame([&] { page->Draw(0); }), "shell_screen_help_0.png");
  EXPECT_NE(Frame([&] { page->Draw(0); }), before);
  const JBUTTONMAP4& ok = page->OkButton();
  EXPECT_EQ(Click(int(ok.pos.x), int(ok.pos.y), [&] { return page->Update(0, 0); }).back(), 1);
}

// The pocket page is shown right after construction and its OK closes it. The plain page needs 32
// passes (3.2 s) before its shot. The file name carries the mode's number.
TEST_F(Help, ThePocketPageShowsAtOnce) {
  for (int mode : {FAQ_SCREEN::MODE_PLAIN, FAQ_SCREEN::MODE_POCKET}) {
    std::unique_ptr<FAQ_SCREEN> page = Make(mode);
    if (mode == FAQ_SCREEN::MODE_POCKET) {
      EXPECT_TRUE(page->IsShown());
      const JBUTTONMAP4& ok = page->OkButton();
      EXPECT_EQ(Click(int(ok.pos.x), int(ok.pos.y), [&] { return page->Update(0, 0); }).back(), 1);
    } else {
      Run(*page, 3.2f);
    }
    SaveShot(Frame([&] { page->Draw(0); }), "shell_screen_help_" + std::to_string(mode) + ".png");
  }
}

// ---- the settings window ----

// The rows of dark ink (the text colour on the light paper) in the box [x0, x1) x [y0, y1): the first and the
// last, or {-1, -1} for none.
std::pair<int, int> InkRows(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1) {
  const int w = GetGame()->GetWidth();
  std::pair<int, int> rows{-1, -1};
  // Walks the rows top down and stops each row at its first pixel with luminance under 0.2. first
  // is set once, and second moves on with every row that has ink. Ink on rows 100 to 115 gives
  // {100, 115}. px is row-major with the game's width as stride.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (contrast::Luminance(px[static_cast<size_t>(y) * w + x]) < 0.2) {
        if (rows.first < 0) rows.first = y;
        rows.second = y;
        break;
      }
  return rows;
}

// The label right of the left-hand column stands on the same line as the left-hand label of its row and the
// middle of its own check box: the tops of their letters lie level (within a pixel of the letters' own heights).
TEST_F(ScreensTest, SettingsLabelsOfTheCheckBoxRowStandLevel) {
  PUZZLE_PLAYER_PROFILE record;
  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  // Built on a fresh record so the drawn labels come from default settings.
  GAME::PUZZLE_SETTINGS window(GAME_CATALOGUE::gui.check_box, g_font, &record);
  // A window sprite placed at the screen centre, used only as the argument to GAME::LabelLeft for
  // where the left-hand box starts.
  JSPRITE panel(GAME_CATALOGUE::gui.window);
  panel.SetPosInt(GetGame()->GetCenterX(), GetGame()->GetCenterY());
  const std::vector<uint32_t> px = Frame([&] { window.Draw(0); });
  SaveShot(px, "shell_screen_settings.png");
  const JBUTTONCHK& cursor = window.CursorBox();
  const JBUTTONCHK& fix = window.PiecesFixBox();
  // The cursor box and the PiecesFix box must share a row; the label checks below rely on it.
  ASSERT_EQ(int(cursor.pos.y), int(fix.pos.y));
  // Ink is searched 30 px above and below the row's middle.
  const int y = static_cast<int>(fix.pos.y), reach = 30;
  // The left-hand box ends 4 px left of the cursor box's left edge, so the cursor box's own ink
  // never counts.
  const int cursorRight = static_cast<int>(cursor.pos.x) - cursor.GetWidth(1) / 2 - 4;
  const std::pair<int, int> left = InkRows(px, GAME::LabelLeft(panel), y - reach, cursorRight, y + reach);
  // The label beside the PiecesFix box is searched from 46 px left of the box's centre, back over
  // the label's text width plus 8 px.
  const int fixLabelRight = static_cast<int>(fix.pos.x) - 46;
  const int fixLabelLeft = fixLabelRight - g_font->GetTextWidth(GAME_CATALOGUE::texts.options_txt_pieces_fix) - 8;
  const std::pair<int, int> right = InkRows(px, fixLabelLeft, y - reach, fixLabelRight, y + reach);
  ASSERT_GE(left.first, 0) << "no left-hand label";
  ASSERT_GE(right.first, 0) << "no label beside the box";
  // The tops of both labels must agree within 1 px.
  EXPECT_NEAR(right.first, left.first, 1) << "the label beside the box stands off its row";
  // The left label's ink must span the row's middle, which places it on the same line as the
  // boxes.
  EXPECT_LT(left.first, y);
  EXPECT_GT(left.second, y);
}

// ---- the trophies ----

class Trophies : public ScreensTest {
 protected:
  // Builds the trophies panel on g_font and the given record's address while the GUI pack's
  // bracket is alive.
  std::unique_ptr<JIN::TROFEI_PANEL> Make(const PUZZLE_PLAYER_PROFILE& record) {
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    return std::make_unique<JIN::TROFEI_PANEL>(g_font, &record);
  }
};

TEST_F(Trophies, EachLevelShowsItsImage) {
  struct CASE {
    int achievement, level;
    const char* image;
  };
  const CASE cases[] = {
      {0, 0, "trofi_sobiratel1.png"},   {0, 3, "trofi_sobiratel3.png"}, {0, 9, "trofi_sobiratel5.png"},
      {0, 255, "trofi_sobiratel5.png"}, {1, 3, "trofi_master3.png"},    {5, 6, "trofi_mudrec6.png"},
      {6, 0, "trofi_povelitel.png"},    {6, 1, "trofi_povelitel.png"},  {6, 200, "trofi_povelitel.png"},
  };
  // From the table: achievement 0 clamps levels past its highest (9 and 255 both give image 5),
  // and achievement 6 gives one image whatever the level, 0 included.
  for (const CASE& c : cases)
    EXPECT_EQ(JIN::TROFEI_PANEL::ImageName(c.achievement, c.level), c.image) << c.achievement << " " << c.level;
}

TEST_F(Trophies, LevelZeroIsFaintAndEveryIconIsFound) {
  PUZZLE_PLAYER_PROFILE fresh;
  PUZZLE_PLAYER_PROFILE seasoned;
  const uint8_t levels[] = {3, 9, 2, 4, 1, 250, 1};  // 9 and 250 lie past the highest levels
  // Only the first seven levels are copied; the loop below reads as many as kCount.
  std::copy(std::begin(levels), std::end(levels), seasoned.trophyLevels);
  for (const PUZZLE_PLAYER_PROFILE* record : {&fresh, &seasoned}) {
    std::unique_ptr<JIN::TROFEI_PANEL> panel = Make(*record);
    for (int i = 0; i < JIN::TROFEI_PANEL::kCount; ++i) {
      SCOPED_TRACE(i);
      const TROFEI& icon = panel->Icon(i);
      // A level of 0 tints the icon with kFaintColor; any other level leaves it opaque white.
      EXPECT_EQ(icon.GetColor(), record->trophyLevels[i] ? 0xFFFFFFFFu : JIN::TROFEI_PANEL::kFaintColor);
      // A width over 8 px is taken as proof that the icon's image loaded.
      EXPECT_GT(icon.GetWidth(1), 8) << "the image was not found";
    }
    SaveShot(Frame([&] { panel->Draw(0); }),
             record == &fresh ? "shell_screen_trophies_new.png" : "shell_screen_trophies.png");
  }
}

// The magnifier is an ornament lying on the paper: every pixel it paints lies inside the panel's wooden frame
// (30 pixels from its lower edge) and at least 2 pixels clear of what OK paints beside it.
TEST_F(Trophies, TheMagnifierLiesOnThePaperClearOfOk) {
  PUZZLE_PLAYER_PROFILE record;
  std::unique_ptr<JIN::TROFEI_PANEL> panel = Make(record);
  const int w = GetGame()->GetWidth();
  // A frame with nothing drawn, the baseline that every later drawing is compared against.
  const std::vector<uint32_t> empty = Frame([] {});
  // What a drawing paints over the empty frame: its pixels' box.
  const auto painted = [&](const std::function<void()>& draw) {
    const std::vector<uint32_t> px = Frame(draw);
    JPAINT::BOX b{w, GetGame()->GetHeight(), -1, -1};
    for (size_t i = 0; i < px.size(); ++i) {
      if (px[i] == empty[i]) continue;
      const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
      // right and bottom are one past the last painted pixel, so a single pixel at (5, 7) gives
      // {5, 7, 6, 8}.
      b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1), std::max(b.bottom, y + 1)};
    }
    return b;
  };
  // The panel's own images, drawn alone where the panel places them.
  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  // The magnifier and OK are drawn alone at the panel's own positions, so each box holds only that
  // image's pixels.
  JSPRITE magnifier(GAME_CATALOGUE::window_trophy.magnifer);
  magnifier.SetPosInt(static_cast<int>(panel->Magnifier().pos.x), static_cast<int>(panel->Magnifier().pos.y));
  JBUTTONMAP4 close(GAME_CATALOGUE::gui.ok_button);
  close.SetPosInt(static_cast<int>(panel->CloseButton().pos.x), static_cast<int>(panel->CloseButton().pos.y));
  const JPAINT::BOX glass = painted([&] { magnifier.Draw(0); });
  const JPAINT::BOX ok = painted([&] { close.Draw(0); });
  ASSERT_GT(glass.right, glass.left) << "the magnifier paints nothing";
  ASSERT_GT(ok.right, ok.left) << "OK paints nothing";
  // The glass must end at least 2 px left of OK or at least 2 px above it.
  EXPECT_TRUE(glass.right + 2 <= ok.left || glass.bottom + 2 <= ok.top)
      << "the glass touches OK: " << glass.left << ".." << glass.right << " x " << glass.top << ".." << glass.bottom
      << " vs " << ok.left << ".." << ok.right << " x " << ok.top << ".." << ok.bottom;
  // The panel's lower edge is pos.y + half its height, and the frame takes the last 30 px of it.
  EXPECT_LE(glass.bottom, static_cast<int>(panel->pos.y) + panel->GetHeight(1) / 2 - 30)
      << "the glass lies on the frame";
}

TEST_F(Trophies, ToolTipFadesInAndStartsAgainOnTheNextHover) {
  PUZZLE_PLAYER_PROFILE record;
  record.trophyLevels[0] = 2;
  std::unique_ptr<JIN::TROFEI_PANEL> panel = Make(record);
  const TROFEI& icon = panel->Icon(0);
  // on puts the mouse on the icon's centre, off puts it at (1, 1). Each hover is one Update pass
  // of `step` seconds and must not close the panel.
  auto hover = [&](bool on, float step) {
    input->SetMouse(on ? int(icon.pos.x) : 1, on ? int(icon.pos.y) : 1);
    Step(step);
    EXPECT_EQ(panel->Update(0, 0), 0);
    Age();
  };
  hover(true, 0.1f);
  EXPECT_TRUE(icon.hovered);
  EXPECT_NEAR(icon.fadeTimer, 0.1f, 1e-4f);
  // Text alpha is read from the top byte of ARGB. After 0.1 s it must be a third of full.
  EXPECT_NEAR((icon.textColor.ToARGB() >> 24) / 255.0f, 1.0f / 3.0f, 0.01f);
  EXPECT_TRUE(panel->IsAnimating());
  hover(true, 0.15f);
  hover(true, 0.15f);
  // 0.1 + 0.15 + 0.15 = 0.4 s of hover, yet the timer must stop at kFadeSeconds rather than run
  // on.
  EXPECT_FLOAT_EQ(icon.fadeTimer, TROFEI::kFadeSeconds);
  EXPECT_EQ(icon.textColor.ToARGB() >> 24, 0xFFu);
  EXPECT_GE(icon.backColor.ToARGB() >> 24, 0xF0u) << "a nearly opaque plate";
  EXPECT_FALSE(panel->IsAnimating());
  const std::vector<uint32_t> px = Frame([&] { panel->Draw(0); });
  SaveShot(px, "shell_screen_trophies_tip.png");
  // The tip's box under the centre: its text reads against its own backing.
  const int w = g_font->GetTextWidth(icon.toolTipText.c_str());
  const int h = g_font->GetTextHeight(icon.toolTipText.c_str());
  const int cx = GetGame()->GetCenterX(), cy = GetGame()->GetCenterY();
  const contrast::TEXT_ON_BACKING tip =
      contrast::Measure(px, 1024, cx - w / 2 - 8, cy + 182, cx + w / 2 + 8, cy + 178 + h);
  EXPECT_GE(tip.ratio, 4.5) << std::hex << "text " << tip.text << " on " << tip.backing;
  // Leaving the icon must reset the timer to exactly 0, so the next hover fades in again from the
  // start.
  hover(false, 0.1f);
  EXPECT_FALSE(icon.hovered);
  EXPECT_EQ(icon.fadeTimer, 0.0f);
  hover(true, 0.1f);
  EXPECT_NEAR(icon.fadeTimer, 0.1f, 1e-4f) << "the fade does not start again from 0";
}

TEST_F(Trophies, TheWinDialogsTipReadsOverTheDarkestAndTheBrightestBackground) {
  // Under its icon the tip may lie over the dialog's picture: drawn over black and over white, the main text
  // colour keeps at least 4.5:1 against the tip's own backing, on every line of the text.
  ASSET_BRACKET pack(GAME_CATALOGUE::packs.trofei_pack);
  TROFEI icon("trofi_master1.png", TROFEI::PLACEMENT_UNDER_ICON);
  icon.font = g_font;
  icon.toolTipText = GAME_CATALOGUE::texts.achievements_hnt_score_total_description;
  // The icon and the mouse share a point, and one Update with a step of kFadeSeconds brings the
  // tip to its end state in a single pass.
  icon.SetPosInt(512, 300);
  input->SetMouse(512, 300);
  Step(TROFEI::kFadeSeconds);
  icon.Update();
  ASSERT_TRUE(icon.hovered);
  const char* text = icon.toolTipText.c_str();
  const int w = g_font->GetTextWidth(text);
  const int h = g_font->GetTextHeight(text);  // both lines of the text
  const int s = g_font->size;
  // The tip's anchor is the icon's lower edge: half its height, scaled by scale.y, below its
  // centre.
  const int tipY = 300 + static_cast<int>(icon.GetHeight(1) * icon.scale.y / 2);
  for (uint32_t under : {0xFF000000u, 0xFFFFFFFFu}) {
    // A 1x1 texture filled with black or white and stretched to 1024x768 serves as the picture
    // under the tip.
    JTEXTURE* texture = GetGame()->GetRender()->CreateTexture(1, 1);
    JPAINT::Fill(under, texture);
    JSPRITE plate(texture);
    plate.SetQuadSize(1024.0f, 768.0f);
    plate.SetHotSpot(1);
    const std::vector<uint32_t> px = Frame([&] {
      plate.DrawAt(0.0f, 0.0f);
      icon.DrawIcon();
      icon.DrawToolTip();
    });
    if (under == 0xFF000000u) SaveShot(px, "shell_screen_win_tip_on_black.png");
    const contrast::TEXT_ON_BACKING tip =
        contrast::Measure(px, 1024, 512 - w / 2 - 3, tipY - s / 2 + 2, 512 + w / 2 + 10, tipY - s / 2 - 2 + h);
    EXPECT_GE(tip.ratio, 4.5) << std::hex << "over " << under << ": text " << tip.text << " on " << tip.backing;
  }
}

TEST_F(Trophies, AnIconWithoutTextOrFontShowsNoTip) {
  ASSET_BRACKET pack(GAME_CATALOGUE::packs.trofei_pack);
  TROFEI noText("trofi_master1.png", TROFEI::PLACEMENT_UNDER_ICON);
  noText.font = g_font;
  TROFEI noFont("trofi_master1.png", TROFEI::PLACEMENT_UNDER_ICON);
  noFont.toolTipText = "tip";
  // One icon has a font but no text, the other text but no font. Neither may become hovered with
  // the mouse on it.
  for (TROFEI* icon : {&noText, &noFont}) {
    icon->SetPosInt(300, 300);
    input->SetMouse(300, 300);
    Step(0.1f);
    icon->Update();
    EXPECT_FALSE(icon->hovered);
  }
}

TEST_F(Trophies, EnterOrTheButtonCloseWithTheClick) {
  PUZZLE_PLAYER_PROFILE record;
  std::unique_ptr<JIN::TROFEI_PANEL> panel = Make(record);
  SilenceClicks();
  PressKey(JVK_RETURN);
  // Enter closes the trophies with -1 and one click sound; a click on the close button must close
  // it the same way.
  EXPECT_EQ(panel->Update(0, 0), -1);
  EXPECT_EQ(ClicksPlaying(), 1);
  Quiet();
  const JBUTTONMAP4& close = panel->CloseButton();
  EXPECT_EQ(Click(int(close.pos.x), int(close.pos.y), [&] { return panel->Update(0, 0); }).back(), -1);
}

}  // namespace

// ---- the win dialog ----

namespace {

// Boxes count as apart when, on one axis at least, one ends `gap` or more before the other starts.
// With right exclusive, a.right 100 and b.left 103 pass for a gap of 3.
bool Apart(const JPAINT::BOX& a, const JPAINT::BOX& b, int gap) {
  return a.right + gap <= b.left || b.right + gap <= a.left || a.bottom + gap <= b.top || b.bottom + gap <= a.top;
}
// `in` must lie `gap` or more inside `out` on every side.
bool Inside(const JPAINT::BOX& in, const JPAINT::BOX& out, int gap) {
  return in.left >= out.left + gap && in.right <= out.right - gap && in.top >= out.top + gap &&
         in.bottom <= out.bottom - gap;
}

}  // namespace

// Nothing of the win dialog touches anything else: the figures and captions stand inside the badge's frame, each
// caption over its figure, the rotation sign beside the piece count, the trophies below the badge and above OK,
// everything on the panel.
TEST_F(ScreensTest, WinDialogLaysOutWithNothingTouching) {
  {
    ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
    // The rotation sign's sprite is loaded once, from the menu pack, and kept in the global for
    // every later case.
    if (!g_rotationYesSprite) g_rotationYesSprite = new JSPRITE(GAME_CATALOGUE::level_win.rot_yes);
  }
  // Tries the dialog with no trophies, three and seven, to check that the layout holds at each
  // count.
  for (int trophies : {0, 3, 7}) {
    SCOPED_TRACE(std::to_string(trophies) + " trophies");
    auto result = std::make_unique<PUZZLE_RESULT>();
    // A level of 1 for the first N slots earns N trophies.
    for (int i = 0; i < trophies; ++i) result->levels[i] = 1;
    result->pieces = 300;
    result->score = 99999;
    result->rotation = 1;
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    GAME::JDIALOGWIN dialog(GAME_CATALOGUE::gui.window, "", g_font, std::move(result), 25, 10, 10, 50);
    const int x = static_cast<int>(dialog.pos.x), y = static_cast<int>(dialog.pos.y);
    const int w = dialog.GetWidth(1), h = dialog.GetHeight(1);
    // The panel box sits 30 px inside the dialog's left, top and right edges. Its bottom reaches
    // 40 px past the lower edge, since OK may sit on the frame.
    const JPAINT::BOX panel{x - w / 2 + 30, y - h / 2 + 30, x + w / 2 - 30, y + h / 2 + 40};  // OK may sit on the frame
    const auto boxes = dialog.Boxes();
    JPAINT::BOX plate{};
    for (const auto& b : boxes)
      if (b.first == "badge inside") plate = b.second;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const auto& [name, box] = boxes[i];
      EXPECT_TRUE(Inside(box, panel, 0)) << name << " leaves the panel";
      // Everything but the header, the trophies, OK and the badge's inside must stand 3 px inside
      // the badge.
      const bool onPlate = name != "header" && name != "trophy" && name != "OK" && name != "badge inside";
      if (onPlate) {
        EXPECT_TRUE(Inside(box, plate, 3)) << name << " touches the badge's frame";
      }
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        // A box on the plate and the plate itself are meant to overlap, so that pair is skipped in
        // either order; the plate is still checked against the header, the trophies and OK.
        if (boxes[j].first == "badge inside" && onPlate) continue;
        if (name == "badge inside" && boxes[j].first != "header" && boxes[j].first != "trophy" &&
            boxes[j].first != "OK")
          continue;
        EXPECT_TRUE(Apart(box, boxes[j].second, 3)) << name << " touches " << boxes[j].first;
      }
    }
    // Each caption heads its figure: above it, in the same column.
    const auto box = [&](const std::string& name) {
      for (const auto& b : boxes)
        if (b.first == name) return b.second;
      ADD_FAILURE() << "no " << name;
      return JPAINT::BOX{};
    };
    for (const auto& [caption, figure] : {std::pair<std::string, std::string>{"pieces caption", "piece count"},
                                          {"score caption", "score"},
                                          {"time caption", "time"}}) {
      const JPAINT::BOX c = box(caption), f = box(figure);
      EXPECT_LE(c.bottom, f.top) << caption << " stands below " << figure;
      // The two spans overlap horizontally, which puts the caption in its figure's column.
      EXPECT_TRUE(c.left < f.right && f.left < c.right) << caption << " stands beside " << figure;
    }
    if (trophies == 7) SaveShot(Frame([&] { dialog.Draw(0); }), "shell_screen_win.png");
  }
}

// The cut preview's difficulty panel stands on the screen's bottom edge closed by the window image's own lower
// rim and corners: its bottom rows, drawn 1:1, are the image's bottom rows wherever the image is opaque there.
TEST_F(ScreensTest, TheDifficultyPanelShowsItsLowerRimAndCorners) {
  std::vector<uint32_t> image;
  int iw = 0, ih = 0;
  {
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    JSPRITE window(GAME_CATALOGUE::gui.window);
    JRENDER* r = GetGame()->GetRender();
    iw = window.GetWidth(1);
    ih = window.GetHeight(1);
    // Copies the window image's pixels while its texture is locked: iw * ih values, row-major.
    const uint32_t* px = r->LockTexture(window.GetTexture());
    ASSERT_NE(px, nullptr);
    image.assign(px, px + static_cast<size_t>(iw) * ih);
    r->UnlockTexture(window.GetTexture());
  }
  DIFFICULTY_PANEL panel;
  const std::vector<uint32_t> frame = Frame([&] { panel.Draw(0, 12); });
  SaveShot(frame, "shell_screen_difficulty_panel.png");
  const int w = GetGame()->GetWidth(), h = GetGame()->GetHeight();
  // The image's left edge on screen if it is centred horizontally.
  const int left = w / 2 - iw / 2;
  int compared = 0, differing = 0;
  // The bottom 40 rows are compared: image row ih - k against screen row h - k.
  for (int k = 1; k <= 40; ++k)
    for (int x = 0; x < iw; ++x) {
      const uint32_t want = image[static_cast<size_t>(ih - k) * iw + x];
      // Only fully opaque image pixels that fall on screen are compared, and on RGB alone.
      if (want >> 24 != 0xFF || left + x < 0 || left + x >= w) continue;
      ++compared;
      if ((frame[static_cast<size_t>(h - k) * w + left + x] & 0xFFFFFF) != (want & 0xFFFFFF)) ++differing;
    }
  // More than half of the 40 rows' pixels must be compared, so a mostly skipped rim cannot pass.
  EXPECT_GT(compared, 40 * iw / 2);
  EXPECT_EQ(differing, 0) << "of " << compared << " pixels of the lower rim";
}
