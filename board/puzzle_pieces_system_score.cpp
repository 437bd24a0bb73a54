// The score of each join, its sound, and the effects that show it: the burst of the join emitter, the "+points"
// pop-up and the bonus sprite flying to the score sign. The effect list is the play field's.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "board/board_effects.h"
#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "board/score_counter.h"
#include "data/shared_assets.h"
#include "engine/jsprite.h"
#include "engine/partic.h"
#include "engine/st_game.h"

namespace GAME {

namespace {

constexpr int kHighJoinSize = 11;  // a join that brings this many pieces together sounds high
constexpr double kFactorWithoutTime = 2.0;
constexpr double kBasePoints = 12.0;
constexpr int kJoinBurst = 300;
constexpr float kPopUpLife = 1.0f;

// Adds a non-negative amount to an int counter, stopping at the largest int.
void AddSaturating(int& total, double amount) {
  const double sum = static_cast<double>(total) + amount;
  constexpr double kMax = std::numeric_limits<int>::max();
  total = sum >= kMax ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

}  // namespace

int PUZZLE_PIECES_SYSTEM::ScoreGlue(int a, int b) {
  const int size = CountJoin(a, b);
  // Time since the last join; what only a damaged save can hold (negative, not a number) counts as none.
  const bool timed = std::isfinite(regT) && regT > 0.0f;
  if (timed) {
    if (size >= kHighJoinSize)
      PlayShared(g_sndConnectionHigh);
    else if (sideA > 1 && sideB > 1)
      PlayShared(g_sndConnectionMed);
    else
      PlayShared(g_sndConnectionLow);
  }
  const double factor = timed ? kFactorWithoutTime / static_cast<double>(regT) : kFactorWithoutTime;
  // The factors' sum keeps their fractions, so quick joins below factor 1 still count in the end.
  factorFraction += factor;
  const double whole = std::floor(factorFraction);
  factorFraction -= whole;
  AddSaturating(regPf, whole);
  const double points = std::min(std::trunc(size * factor + kBasePoints), double{std::numeric_limits<int>::max()});
  const int gained = static_cast<int>(points);
  AddSaturating(regSc, points);
  if (regF < 2) {
    AddSaturating(regSc, static_cast<double>(cols) * rows);
    if (finishIndex == -1) {
      finishIndex = 0;
      PlayShared(g_sndLevelWin);
    }
  }
  if (scoreCounter) scoreCounter->SetTarget(regSc);
  regT = 0.0f;
  return gained;
}

void PUZZLE_PIECES_SYSTEM::CreateScoreCounter() { scoreCounter = new SCORE_COUNTER(g_bigFont); }

void PUZZLE_PIECES_SYSTEM::UpdateScoreCounter() {
  if (scoreCounter) scoreCounter->Update();
}

// In the sign at the top of the table, a third down its height.
void PUZZLE_PIECES_SYSTEM::DrawScoreCounter() {
  if (scoreCounter && scorePanel) scoreCounter->Draw(GetGame()->GetCenterX(), scorePanel->GetHeight(1) / 3 + 5);
}

void PUZZLE_PIECES_SYSTEM::DeleteScoreCounter() {
  delete scoreCounter;
  scoreCounter = nullptr;
}

void PUZZLE_PIECES_SYSTEM::SpawnGlueEffects(int x, int y, const char* text) {
  if (g_joinEmitter) g_joinEmitter->EmitAt(kJoinBurst, x, y);
  AddEffect(NewTextPopup(text, x, y));
  AddEffect(NewFlyingEffect(x, y));
}

JST::STE* PUZZLE_PIECES_SYSTEM::NewTextPopup(const char* text, int x, int y) {
  return new PUZZLE_EXPENSE(g_expenseFont, kPopUpLife, text, x, y);
}

JST::STE* PUZZLE_PIECES_SYSTEM::NewFlyingEffect(int x, int y) {
  return new PARTICLE_BULLET(g_trailEmitter, bonusSprite, x, y, GetGame()->GetCenterX(), 1);
}

void PUZZLE_PIECES_SYSTEM::AddEffect(JST::STE* effect) { effects.push_back(effect); }

void PUZZLE_PIECES_SYSTEM::UpdateEffects() {
  for (auto it = effects.begin(); it != effects.end();) {
    if ((*it)->Update() == JST::RESULT_CLOSED) {
      delete *it;
      it = effects.erase(it);
    } else {
      ++it;
    }
  }
}

void PUZZLE_PIECES_SYSTEM::DrawEffects() {
  for (JST::STE* effect : effects) effect->Draw();
}

void PUZZLE_PIECES_SYSTEM::DeleteEffects() {
  for (JST::STE* effect : effects) delete effect;
  effects.clear();
}

}  // namespace GAME
