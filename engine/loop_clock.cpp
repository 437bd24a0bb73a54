#include "engine/loop_clock.h"

void LOOP_CLOCK::Reset(uint32_t now) {
  m_state = PLAYING;
  m_passEndsRest = false;
  m_playedSinceRest = true;
  m_lastPassMs = now;
  m_step = 0.0f;
  m_restBeforePause = m_owedInPause = 0.0f;
}

void LOOP_CLOCK::BeginPass(uint32_t now) {
  const float since = Seconds(now - m_lastPassMs);  // unsigned: a wrap of the counter still gives the time
  m_passEndsRest = m_state == RESTING;
  m_step = m_passEndsRest ? since : m_restBeforePause + Capped(since);
  m_restBeforePause = 0.0f;
  m_played += m_step;
  m_lastPassMs = now;
  ++m_pass;
}

void LOOP_CLOCK::AfterUpdate(bool idle) {
  if (idle) return;
  m_playedSinceRest = true;
  if (m_state == RESTING) m_state = PLAYING;
}

void LOOP_CLOCK::FrameDrawn(bool idle) {
  if (idle && m_state == PLAYING) m_state = RESTING;
}

void LOOP_CLOCK::Pause(uint32_t now) {
  if (m_state == PAUSED) return;
  const float since = Seconds(now - m_lastPassMs);
  m_pausedAtRest = m_state == RESTING;
  if (m_pausedAtRest) m_restBeforePause = since;
  // In play the pass after the pause gets one capped step of all the time since the last pass; it has that much
  // of the time before the pause at least.
  m_owedInPause = m_state == RESTING ? since : m_restBeforePause + Capped(since);
  m_state = PAUSED;
}

void LOOP_CLOCK::Resume() {
  if (m_state == PAUSED) m_state = PLAYING;
}

bool LOOP_CLOCK::TakePlayedSinceRest() {
  const bool played = m_playedSinceRest;
  m_playedSinceRest = false;
  return played;
}

double LOOP_CLOCK::OwedAt(uint32_t now) const {
  if (!m_running) return 0.0;
  const float since = Seconds(now - m_lastPassMs);
  switch (m_state) {
    case RESTING:
      return since;
    case PAUSED:
      return m_owedInPause;
    default:
      return m_restBeforePause + Capped(since);
  }
}
