/*
 * Runs two short-lived effects on the game's frame clock, each reading GetGame()'s delta time in
 * Update and returning -1 once done. PUZZLE_EXPENSE counts its life down while a phase drives its
 * text's scale along a sine. PARTICLE_BULLET steps a sprite along the start-to-target vector and
 * emits a spark burst roughly every hundredth of a second. The font, sprite and emitter are
 * borrowed and used only when non-null.
 */
#include "board/board_effects.h"

#include <cmath>

#include "engine/jfont.h"
#include "engine/jrender.h"
#include "engine/jsprite.h"
#include "engine/partic.h"
#include "engine/st_game.h"

namespace GAME {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTrailInterval = 0.01f;
constexpr int kTrailBurst = 5;
constexpr float kFlightsPerSecond = 2.0f;  // the flight takes half a second

}  // namespace

PUZZLE_EXPENSE::PUZZLE_EXPENSE(JFONT* font, float life, const char* text, int x, int y)
    : m_font(font), m_life(life), m_text(text ? text : "") {
  pos = JST::VEC2(static_cast<float>(x), static_cast<float>(y));
}

int64_t PUZZLE_EXPENSE::Update() {
  // Tested before the countdown, so the frame that takes m_life below zero still returns 0 and the
  // next one ends the effect.
  if (m_life <= 0.0f) return -1;
  const float dt = GetGame()->GetDeltaTime();
  m_life -= dt;
  // After one second the phase is pi/2, where Draw's 2 sin + 1 gives scale 3.
  m_phase += dt * kPi / 2.0f;
  return 0;
}

void PUZZLE_EXPENSE::Draw() {
  if (!m_font) return;
  JRENDER* render = GetGame()->GetRender();
  m_font->SetScale(2.0f * std::sin(m_phase) + 1.0f);
  m_font->align = 0;
  render->SetSmoothing(1);
  m_font->DrawText(static_cast<int>(pos.x), static_cast<int>(pos.y), m_text.c_str());
  render->SetSmoothing(0);
  m_font->SetScale(1.0f);
}

PARTICLE_BULLET::PARTICLE_BULLET(JIN::PARTIC* trail, JSPRITE* sprite, int startX, int startY, int targetX, int targetY)
    : m_trail(trail),
      m_sprite(sprite),
      m_startX(startX),
      m_startY(startY),
      m_targetX(targetX),
      m_targetY(targetY),
      m_doneLeft(-1000.0f),
      m_doneTop(-1000.0f),
      m_doneRight(static_cast<float>(GetGame()->GetWidth() + 1000)),
      m_doneBottom(static_cast<float>(targetY)) {
  pos = JST::VEC2(static_cast<float>(startX), static_cast<float>(startY));
}

int64_t PARTICLE_BULLET::Update() {
  const float dt = GetGame()->GetDeltaTime();
  m_emitTimer += dt;
  m_age += dt;
  // A flight that cannot reach its rectangle (a join at or above the target's height) ends when its time is up.
  if (m_age > 1.5f / kFlightsPerSecond) return -1;
  // Tested before the move: with a start at y 300 and targetY 40 the sprite climbs 520 px a
  // second, and the flight ends on the first Update after y falls below 40.
  if (pos.x > m_doneLeft && pos.x < m_doneRight && pos.y > m_doneTop && pos.y < m_doneBottom) return -1;
  pos.x += kFlightsPerSecond * dt * static_cast<float>(m_targetX - m_startX);
  pos.y += kFlightsPerSecond * dt * static_cast<float>(m_targetY - m_startY);
  if (m_emitTimer > kTrailInterval) {
    if (m_trail) m_trail->EmitAt(kTrailBurst, static_cast<int>(pos.x), static_cast<int>(pos.y));
    m_emitTimer = 0.0f;
  }
  return 0;
}

void PARTICLE_BULLET::Draw() {
  if (m_sprite) m_sprite->DrawAt(pos.x, pos.y);
}

}  // namespace GAME
