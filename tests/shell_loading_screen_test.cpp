// The loading screen's logo time: which logos exist, and a click shortening them once; when it needs drawing.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/game_catalogue.h"
#include "engine/jinput.h"
#include "engine/st_game.h"
#include "shell/loading_screen.h"
#include "tests/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

class LoadingScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    UseGameData();
    saved_ = GAME_CATALOGUE::edition;
    logo_ = fs::absolute("Tahtah_0.png").string();  // any picture will do as a logo
    ASSERT_TRUE(fs::exists(logo_));
    GetGame()->GetInput()->ResetButtons();
  }
  void TearDown() override {
    static_cast<GAME_CATALOGUE::EDITION_INFO&>(GAME_CATALOGUE::edition) = saved_;
    GetGame()->GetInput()->ResetButtons();
  }
  void Logos(const std::string& first, const std::string& second) {
    GAME_CATALOGUE::edition.splash1 = first;
    GAME_CATALOGUE::edition.splash2 = second;
  }

  GAME_CATALOGUE::EDITION_INFO saved_;
  std::string logo_;
};

}  // namespace

TEST_F(LoadingScreen, LogoTimeFollowsTheLogosThatExist) {
  const struct {
    bool first, second;
    float time;
  } cases[] = {{false, false, 0.0f}, {true, false, 2.0f}, {false, true, 2.0f}, {true, true, 4.0f}};
  for (const auto& c : cases) {
    Logos(c.first ? logo_ : "no_such_logo1.png", c.second ? logo_ : "no_such_logo2.png");
    GAME::LOADING_SCREEN screen;
    EXPECT_EQ(screen.HasFirstLogo(), c.first);
    EXPECT_EQ(screen.HasSecondLogo(), c.second);
    EXPECT_FLOAT_EQ(screen.GetLogoTime(), c.time);
    EXPECT_EQ(screen.GetPercentage(), 0);
    // Without logos the first step with any time at all ends them.
    screen.Advance(c.time + 0.001f);
    EXPECT_TRUE(screen.LogosOver());
  }
}

TEST_F(LoadingScreen, HeldButtonShortensTheLogosOnce) {
  Logos(logo_, logo_);
  GAME::LOADING_SCREEN screen;
  JINPUT* input = GetGame()->GetInput();
  input->SetLeftButton(1);
  screen.Advance(0.1f);
  EXPECT_FLOAT_EQ(screen.GetLogoTime(), 1.9f);
  for (int i = 0; i < 10; ++i) screen.Advance(0.0f);  // still held: counts once
  EXPECT_FLOAT_EQ(screen.GetLogoTime(), 1.9f);
  input->SetLeftButton(0);
  screen.Advance(0.0f);
  input->SetLeftButton(1);
  screen.Advance(0.0f);  // a second click ends the logos
  EXPECT_TRUE(screen.LogosOver());
}

// The loop draws a loading frame only when the screen would show something new (and now and then).
TEST_F(LoadingScreen, AsksForAFrameOnlyWhenWhatItShowsChanges) {
  Logos(logo_, "no_such_logo2.png");
  GAME::LOADING_SCREEN screen;
  EXPECT_TRUE(screen.IsAnimating());  // nothing drawn yet
  screen.Draw(0);
  EXPECT_FALSE(screen.IsAnimating());
  screen.Advance(2.5f);  // the logo is over: the loading window comes
  EXPECT_TRUE(screen.IsAnimating());
  screen.Draw(0);
  EXPECT_FALSE(screen.IsAnimating());
  screen.SetPercentage(12);
  EXPECT_TRUE(screen.IsAnimating());
  screen.Draw(0);
  EXPECT_FALSE(screen.IsAnimating());
}
