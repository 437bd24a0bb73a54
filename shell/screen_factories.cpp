#include "shell/screen_factories.h"

#include <memory>
#include <string>

#include "board/puzzle_result.h"
#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "shell/faq_screen.h"
#include "shell/globals.h"
#include "shell/lider_board.h"
#include "shell/play_panel.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/puzzle_options_game.h"
#include "shell/puzzle_quest.h"
#include "shell/puzzle_settings.h"
#include "shell/results_file.h"
#include "shell/score_board.h"
#include "shell/trofei_panel.h"

namespace GAME {

namespace {

// Every player with a readable set.bin, by total score.
std::unique_ptr<JST::ST> MakeLeaderBoard(PROFILE& profiles) {
  auto board = std::make_unique<LIDER_BOARD>(g_font);
  const std::vector<std::string> names = profiles.GetProfileNames();  // a copy: reading scores may refill it
  for (const std::string& name : names) {
    const long long score = profiles.GetProfileScore(name);
    if (score != -1) board->AddEntry(LEADER_ENTRY{name, score});
  }
  return board;
}

// The current player's finished puzzles, in the order they were finished.
std::unique_ptr<JST::ST> MakeScoreBoard(PROFILE& profiles) {
  auto board = std::make_unique<SCORE_BOARD>(g_font);
  const std::string folder = profiles.GetProfileFolder();
  if (folder.empty()) return board;  // a refused name has no folder: nothing to read
  for (const RESULT_ROW& row : ReadResults(folder + ResultsFileName())) {
    auto result = std::make_unique<PUZZLE_RESULT>();
    result->score = row.score;
    result->pieces = row.count;
    result->minutes = row.minutes;
    result->seconds = row.seconds;
    board->Fill(std::move(result), row.face);
  }
  return board;
}

}  // namespace

void InstallScreenFactories(PUZZLE& puzzle) {
  SCREEN_FACTORIES& f = puzzle.factories;
  f.toolBar = [] { return std::make_unique<PLAY_PANEL>(GAME_CATALOGUE::play_panel.panel); };
  PUZZLE* controller = &puzzle;
  f.settings = [controller]() -> std::unique_ptr<LIVE_SETTINGS_SCREEN> {
    return std::make_unique<PUZZLE_SETTINGS>(GAME_CATALOGUE::gui.check_box, g_font,
                                             controller->GetProfile()->GetSettings());
  };
  f.options = [controller]() -> std::unique_ptr<LIVE_SETTINGS_SCREEN> {
    return std::make_unique<PUZZLE_OPTIONS_GAME>(controller->GetProfile()->GetSettings());
  };
  f.quitQuestion = [] { return std::make_unique<PUZZLE_QUIT_QUEST>(); };
  f.saveQuestion = [] { return std::make_unique<PUZZLE_SAVE_QUEST>(); };
  // Mode 1 is the page shown at a puzzle's start: page 0 with rotation, page 1 without; else the pocket's page.
  f.help = [](int mode, int page) {
    return std::make_unique<FAQ_SCREEN>(mode == 1 ? page : static_cast<int>(FAQ_SCREEN::MODE_POCKET));
  };
  f.leaderBoard = [controller] { return MakeLeaderBoard(*controller->GetProfile()); };
  f.scoreBoard = [controller] { return MakeScoreBoard(*controller->GetProfile()); };
  f.trophies = [controller] {
    return std::make_unique<JIN::TROFEI_PANEL>(g_font, controller->GetProfile()->GetSettings());
  };
}

}  // namespace GAME
