// Finishing a puzzle: the sparkles over random pieces after the last join, then the record of the finished
// puzzle (the player's totals and trophy levels, the result) and the win dialog until it is closed.

#include <ctime>
#include <memory>

#include "board/finish_totals.h"
#include "board/jdialogwin.h"
#include "board/pieces_pocket.h"
#include "board/puzzle_pieces_system.h"
#include "board/puzzle_result.h"
#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "data/shared_assets.h"
#include "engine/asset_bracket.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"

namespace GAME {

namespace {

// How long each sparkle lasts before UpdateFinishSparkles moves on to the next piece or ends the
// cycle.
constexpr float kSparkleSeconds = 0.3f;

}  // namespace

// Grid piece 0 sparkles first, then one random piece per sparkle left, each for about 0.3 s.
void PUZZLE_PIECES_SYSTEM::UpdateFinishSparkles() {
  // Once the timer passes 0.3 s it restarts at zero and either picks the next random grid index
  // or, when no sparkles remain, sets finishIndex to -2.
  if (finishTimer > kSparkleSeconds) {
    finishTimer = 0.0f;
    if (sparklesLeft <= 0 || grid.empty()) {
      finishIndex = -2;
    } else {
      --sparklesLeft;
      finishIndex = GetGame()->RandomInt(0, static_cast<int>(grid.size()) - 1);
    }
  }
  // The timer runs only while a piece is sparkling. At -2 it stops for good, and DrawWinDialog
  // then starts drawing.
  if (finishIndex >= 0) finishTimer += GetGame()->GetDeltaTime();
}

int PUZZLE_PIECES_SYSTEM::UpdateFinish() {
  // The first call finds no dialog, so it records the puzzle, builds the dialog and reports
  // BOARD_EVENT_FINISHED once; later calls only update the dialog.
  if (!winDialog) {
    RecordFinishedPuzzle();
    return BOARD_EVENT_FINISHED;
  }
  if (winDialog->Update(0, 0.0f) == JST::RESULT_CLOSED) return BOARD_EVENT_LEAVE;
  // regF is lowered by one on each join in CountJoin; while it stands at 1, every frame the dialog
  // stays open reports BOARD_EVENT_ALL_JOINED.
  return regF == 1 ? BOARD_EVENT_ALL_JOINED : BOARD_EVENT_NONE;
}

void PUZZLE_PIECES_SYSTEM::EndFinishNow() {
  // Acts only while IsFinishUnrecorded is true; it cuts the sparkles short and records at once.
  if (!IsFinishUnrecorded()) return;
  finishIndex = -2;
  RecordFinishedPuzzle();
}

FINISH_FACTS PUZZLE_PIECES_SYSTEM::FinishFacts() const {
  FINISH_FACTS facts;
  facts.piecesJoined = regFinishP;
  facts.score = regSc;
  facts.playSeconds = regTa;
  facts.pieces = cols * rows;
  facts.fastJoins = regFastGlue;
  facts.pocketUsed = regGVN == 1;
  facts.hintUsed = regH != 0;
  facts.sortUsed = regGVN2 == 1;
  return facts;
}

void PUZZLE_PIECES_SYSTEM::RecordFinishedPuzzle() {
  TakePlayClocksToNow();
  if (pocket) pocket->Close();
  auto result = std::make_unique<PUZZLE_RESULT>();
  // recordBeforeFinish keeps a copy of the profile as it stood before AddFinishedPuzzle receives
  // it.
  if (settings) recordBeforeFinish = *settings;
  if (settings)
    AddFinishedPuzzle(*settings, FinishFacts(), GAME_CATALOGUE::settings.trofei_enable != 0, result->levels);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  result->day = local.tm_mday;
  result->month = local.tm_mon + 1;
  result->year = local.tm_year + 1900;
  // A negative play time counts as zero, and anything from 2e9 s up is clamped before the int
  // cast. For example, 3725.6 s becomes 3725, which is 1 h, 2 min and 5 s.
  const double seconds = regTa > 0.0 ? regTa : 0.0;
  const int whole = seconds < 2e9 ? static_cast<int>(seconds) : 2000000000;
  result->hours = whole / 3600;
  result->minutes = whole / 60 % 60;
  result->seconds = whole % 60;
  result->score = regSc;
  result->pieces = cols * rows;
  result->factorSum = regPf;
  result->hints = regH;
  result->rotation = rotation ? 1 : 0;
  {
    // The gui pack is held only while the dialog is constructed.
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    winDialog = new JDIALOGWIN(GAME_CATALOGUE::gui.window, "", g_font, std::move(result), 25, 10, 10, 50);
  }
  winDialog->KeepAbove(windowsAbove);
  // The preview pack stays held through SetPicture until the function returns.
  ASSET_BRACKET preview(GAME_CATALOGUE::packs.pre_pack);
  winDialog->SetPicture(std::make_unique<JSPRITE>(smallPictureName.c_str()));
}

void PUZZLE_PIECES_SYSTEM::DrawWinDialog() {
  // The dialog is drawn only after the sparkles have ended.
  if (finishIndex == -2 && winDialog) winDialog->Draw(0);
}

void PUZZLE_PIECES_SYSTEM::DeleteWinDialog() {
  // Resetting the pointer makes UpdateFinish and DrawWinDialog see no dialog again.
  delete winDialog;
  winDialog = nullptr;
}

}  // namespace GAME
