/*
 * Animates the score sign: SetTarget sets a rate from the shown value, Update moves the shown
 * value one frame at a time, and Draw prints it with the counter's own colour and scale.
 */
#include "board/score_counter.h"

#include "data/game_catalogue.h"
#include "engine/jfont.h"
#include "engine/st_game.h"

void SCORE_COUNTER::SetTarget(int value) {
  if (value <= 0) return;
  // The rate runs from the value shown now. Going from 100 to 300 gives 100 points per second, so
  // every climb takes kClimbSeconds.
  m_speed = (static_cast<float>(value) - m_shown) / kClimbSeconds;
  m_target = value;
}

// The climb stops on the target itself: the sign never shows a score the player has not made.
void SCORE_COUNTER::Update() {
  const float target = static_cast<float>(m_target);
  if (m_shown >= target) {
    m_shown = target;
    return;
  }
  m_shown += m_speed * GetGame()->GetDeltaTime();
  // With a rate of zero or less the target would never be reached, so the value is set to it
  // directly.
  if (m_shown > target || m_speed <= 0.0f) m_shown = target;
}

std::string SCORE_COUNTER::Text() const {
  return JFONT::Format(GAME_CATALOGUE::texts.game_txt_score, "%i", GetShown());
}

void SCORE_COUNTER::Draw(int x, int y) {
  if (!m_font) return;
  const uint32_t fontColor = m_font->GetColor();
  m_font->SetColor(color);
  m_font->SetScale(scale);
  m_font->align = 0;
  m_font->DrawText(x, y, Text().c_str());
  m_font->SetScale(1.0f);
  m_font->SetColor(fontColor);
}
