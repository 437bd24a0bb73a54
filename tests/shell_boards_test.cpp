// The leaderboard and the score board on the game's data, driven by hand-set input.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/jslider_e.h"
#include "shell/lider_board.h"
#include "shell/score_board.h"
#include "tests/shell_screens_fixture.h"

namespace {

using screens_test::ScreensTest;

// ---- the leaderboard ----

class LeaderBoard : public ScreensTest {
 protected:
  // The gui pack bracket is held only while the board is built and filled. Entries go in one by
  // one in the caller's order, so any ranking seen afterwards comes from the board itself.
  std::unique_ptr<GAME::LIDER_BOARD> Make(const std::vector<LEADER_ENTRY>& entries) {
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    auto board = std::make_unique<GAME::LIDER_BOARD>(g_font);
    for (const LEADER_ENTRY& e : entries) board->AddEntry(e);
    return board;
  }
  // Scores fall by 100 per player: Player 1 has 1000 and Player 7 has 400. Sorted order therefore
  // matches insertion order, and place n holds "Player n".
  static std::vector<LEADER_ENTRY> Players(int count) {
    std::vector<LEADER_ENTRY> players;
    for (int i = 0; i < count; ++i) players.push_back({"Player " + std::to_string(i + 1), 1000 - i * 100});
    return players;
  }
  // Clicks at the scroll bar's more button, running board.Update through the fixture's click so
  // the press is seen on a frame.
  void ClickPlus(GAME::LIDER_BOARD& board) {
    const JBUTTONMAP4& plus = board.ScrollBar().MoreButton();
    Click(int(plus.pos.x), int(plus.pos.y), [&] { return board.Update(0, 0); });
  }
};

TEST_F(LeaderBoard, RanksByScoreThenByName) {
  struct CASE {
    const char* what;
    std::vector<LEADER_ENTRY> added;
    std::vector<std::string> ranked;
  };
  // The "past 31 bits" order holds only if scores are not narrowed to a signed 32-bit value, where
  // 0x80000000 would turn negative and fall below 10.
  const CASE cases[] = {
      {"rising", {{"A", 1}, {"B", 2}, {"C", 3}}, {"C", "B", "A"}},
      {"ties by name", {{"B", 5}, {"C", 1}, {"A", 5}}, {"A", "B", "C"}},
      {"past 31 bits", {{"A", 10}, {"Big", 0xFFFFFFFFLL}, {"Half", 0x80000000LL}}, {"Big", "Half", "A"}},
  };
  for (const CASE& c : cases) {
    std::unique_ptr<GAME::LIDER_BOARD> board = Make(c.added);
    std::vector<std::string> names;
    for (const LEADER_ENTRY& e : board->GetEntries()) names.push_back(e.name);
    EXPECT_EQ(names, c.ranked) << c.what;
  }
}

TEST_F(LeaderBoard, ScrollsPastFiveWithTheMedalsOnTheFirstThreePlaces) {
  std::unique_ptr<GAME::LIDER_BOARD> board = Make(Players(7));
  ASSERT_TRUE(board->Scrolls());
  std::vector<GAME::LIDER_BOARD::ROW> rows = board->VisibleRows();
  // The window shows five rows, and the first three places carry medals.
  for (int r = 0; r < 5; ++r) EXPECT_EQ(rows[r].medal, r < 3) << r;
  ClickPlus(*board);
  // With seven players and five visible rows, the first row can reach at most 7 - 5 = 2. After two
  // clicks, visible row r shows place r + 3, so only row 0 (place 3) keeps its medal.
  ClickPlus(*board);
  EXPECT_EQ(board->GetFirstRow(), 2);
  rows = board->VisibleRows();
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(rows[r].place, r + 3);
    ASSERT_NE(rows[r].entry, nullptr);
    EXPECT_EQ(rows[r].entry->name, "Player " + std::to_string(r + 3));
    EXPECT_EQ(rows[r].medal, r == 0);
  }
  ClickPlus(*board);
  EXPECT_EQ(board->GetFirstRow(), 2) << "scrolled past the last player";
  SaveShot(Frame([&] { board->Draw(0); }), "shell_screen_leaderboard_scrolled.png");
}

// Five players exactly fill the window: the plus click leaves the first row at 0, and the fifth
// row still has an entry.
TEST_F(LeaderBoard, FivePlayersFitWithoutScrolling) {
  std::unique_ptr<GAME::LIDER_BOARD> board = Make(Players(5));
  EXPECT_FALSE(board->Scrolls());
  ClickPlus(*board);
  EXPECT_EQ(board->GetFirstRow(), 0);
  std::vector<GAME::LIDER_BOARD::ROW> rows = board->VisibleRows();
  EXPECT_NE(rows[4].entry, nullptr);
}

TEST_F(LeaderBoard, NamesAndScoresPrintAsTheyStand) {
  // The names hold printf-style specifiers and must be drawn as plain text. Ranked by score, Ann
  // (0xFFFFFFFF) comes first, the score of 12 second and 0 last, which is why index 1 is checked.
  std::unique_ptr<GAME::LIDER_BOARD> board = Make({{"%s%n%99999999d", 12}, {"Ann", 0xFFFFFFFFLL}, {"100% Bob", 0}});
  SaveShot(Frame([&] { board->Draw(0); }), "shell_screen_leaderboard.png");
  EXPECT_EQ(board->GetEntries()[1].name, "%s%n%99999999d");
}

// Enter and the close button both make Update return -1. Quiet() between the two keeps the key
// press from reaching the button check.
TEST_F(LeaderBoard, EnterOrTheButtonCloseWithTheClick) {
  std::unique_ptr<GAME::LIDER_BOARD> board = Make(Players(2));
  SilenceClicks();
  PressKey(JVK_RETURN);
  EXPECT_EQ(board->Update(0, 0), -1);
  EXPECT_EQ(ClicksPlaying(), 1);
  Quiet();
  const JBUTTONMAP4& close = board->CloseButton();
  EXPECT_EQ(Click(int(close.pos.x), int(close.pos.y), [&] { return board->Update(0, 0); }).back(), -1);
}

// ---- the score board ----

class ScoreBoard : public ScreensTest {
 protected:
  // Thumbnails of given sizes made on the spot, each load and release counted.
  struct COUNTED {
    // The size that the load callback gives each thumbnail name; at() throws for a name not listed
    // here.
    std::map<std::string, JST::VEC2I> sizes;
    std::vector<std::string> loads;
    // A multiset, so a texture released twice shows up as a duplicate.
    std::multiset<JTEXTURE*> releases;
    // Every texture the load callback created, used at the end to check that each one was released
    // exactly once.
    std::set<JTEXTURE*> made;
  };
  // With no counter, the thumbnail callbacks stay default-constructed, and the board finds its
  // pictures without them, as RowsFromTheBookPictures relies on.
  std::unique_ptr<GAME::SCORE_BOARD> Make(COUNTED* counted = nullptr) {
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    GAME::SCORE_BOARD::THUMBNAILS thumbnails;
    if (counted) {
      thumbnails.load = [counted](const std::string& name) {
        counted->loads.push_back(name);
        const JST::VEC2I size = counted->sizes.at(name);
        JTEXTURE* t = GetGame()->GetRender()->CreateTexture(size.x, size.y);
        counted->made.insert(t);
        return t;
      };
      thumbnails.release = [counted](JTEXTURE* t) {
        counted->releases.insert(t);
        GetGame()->GetRender()->ReleaseTexture(t);
      };
    }
    return std::make_unique<GAME::SCORE_BOARD>(g_font, thumbnails);
  }
  // Seconds split into minutes and seconds: 75 gives 1:15, and 3725 gives 62:05.
  static std::unique_ptr<PUZZLE_RESULT> Result(int score, int pieces, int seconds) {
    auto r = std::make_unique<PUZZLE_RESULT>();
    r->score = score;
    r->pieces = pieces;
    r->minutes = seconds / 60;
    r->seconds = seconds % 60;
    return r;
  }
};

TEST_F(ScoreBoard, APictureFinishedTwiceIsLoadedOnceAndReleasedOnce) {
  COUNTED counted;
  counted.sizes = {{"a", {200, 100}}, {"b", {100, 200}}, {"c", {64, 64}}};
  {
    std::unique_ptr<GAME::SCORE_BOARD> board = Make(&counted);
    // Face "a" appears twice, so four rows need only three loads, and rows 0 and 2 share one
    // texture.
    for (const char* face : {"a", "b", "a", "c"}) board->Fill(Result(10, 12, 75), face);
    const auto& rows = board->GetRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(counted.loads, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(rows[0]->Thumbnail().GetTexture(), rows[2]->Thumbnail().GetTexture());
    EXPECT_NE(rows[0]->Thumbnail().GetTexture(), rows[1]->Thumbnail().GetTexture());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i]->GetNumber(), i + 1);
    // Thumbnails fit a 130-pixel square, keeping their proportions.
    auto quad = [&](int i) {
      const JSPRITE_CORNER& c = rows[i]->Thumbnail().Corner(2);
      return std::pair<int, int>(int(c.x), int(c.y));
    };
    // Fitting into 130: 200 x 100 scales by 0.65 to 130 x 65, 100 x 200 to 65 x 130, and 64 x 64
    // scales up to 130 x 130.
    EXPECT_EQ(quad(0), std::make_pair(130, 65));
    EXPECT_EQ(quad(1), std::make_pair(65, 130));
    EXPECT_EQ(quad(3), std::make_pair(130, 130));
    Frame([&] { board->Draw(0); });  // every row's thumbnail is still alive
    EXPECT_TRUE(counted.releases.empty());
  }
  // Once the board is destroyed, the releases equal the made textures as a multiset: each texture
  // was released once, with no repeats.
  EXPECT_EQ(counted.releases, std::multiset<JTEXTURE*>(counted.made.begin(), counted.made.end()));
}

TEST_F(ScoreBoard, ScrollsOnlyPastThreeRows) {
  COUNTED counted;
  counted.sizes = {{"a", {64, 48}}};
  std::unique_ptr<GAME::SCORE_BOARD> board = Make(&counted);
  for (int i = 0; i < 3; ++i) board->Fill(Result(i, 12, 60), "a");
  EXPECT_FALSE(board->Scrolls());
  board->Fill(Result(3, 12, 60), "a");
  ASSERT_TRUE(board->Scrolls());
  // Four rows with three visible leave one row of scroll.
  EXPECT_EQ(board->ScrollBar().GetMax(), 1.0f);
  const JBUTTONMAP4& plus = board->ScrollBar().MoreButton();
  // Two clicks still stop at first row 1, because scrolling is clamped to the maximum.
  for (int i = 0; i < 2; ++i) Click(int(plus.pos.x), int(plus.pos.y), [&] { return board->Update(0, 0); });
  EXPECT_EQ(board->GetFirstRow(), 1);
}

TEST_F(ScoreBoard, RowsFromTheBookPictures) {
  std::unique_ptr<GAME::SCORE_BOARD> board = Make();
  board->Fill(Result(1250, 24, 3725), "p1_01.jpg");
  board->Fill(Result(80, 12, 59), "p1_02.jpg");
  board->Fill(Result(3310, 108, 600), "p2_08.jpg");
  // p1_01.jpg is finished twice, so the real loader's thumbnail is shared here as well.
  board->Fill(Result(990, 24, 1000), "p1_01.jpg");
  for (const auto& row : board->GetRows())
    EXPECT_NE(row->Thumbnail().GetTexture(), GetGame()->GetRender()->GetDefaultTexture()) << "thumbnail missing";
  SaveShot(Frame([&] { board->Draw(0); }), "shell_screen_score_board.png");
  SilenceClicks();
  PressKey(JVK_RETURN);
  EXPECT_EQ(board->Update(0, 0), -1);
  EXPECT_EQ(ClicksPlaying(), 1);
}

}  // namespace
