// The whole loading with no sound device: the game loads, runs silently and says so in one line, not once for
// every sound it leaves out.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>

#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "engine/jsound_system.h"
#include "engine/st_game.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "tests/shell_fixture.h"

namespace {

void QuitAfterLoading() { GetGame()->Quit(); }

int LinesMentioningSound(const std::string& text) {
  std::istringstream lines(text);
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    count += line.find("sound") != std::string::npos;
  }
  return count;
}

}  // namespace

TEST(LoaderWithoutAudio, LoadsSilentlyAndSaysSoOnce) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // before the application object opens audio
  UseGameData();
  testing::internal::CaptureStderr();
  JIN::ST_GAME* game = GetGame();
  game->SetInitCallback(OnInit);
  game->SetUpdateCallback(QuitAfterLoading);
  game->SetDrawCallback(OnDraw);
  game->SetPostDrawCallback(OnPostDraw);
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
  game->Run();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(game->GetSoundSystem()->AudioOn());
  EXPECT_TRUE(LoaderFinished());
  EXPECT_NE(g_puzzle.load(), nullptr);
  EXPECT_EQ(g_sndClick, nullptr);
  EXPECT_EQ(LinesMentioningSound(said), 1) << said;
}
