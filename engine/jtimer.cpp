#include "engine/jtimer.h"

#include "platform/clock.h"

JTIMER::JTIMER(float maxStep) : m_lastUpdate(platform::Milliseconds()), m_maxStep(maxStep) {}

JTIMER::~JTIMER() = default;

int JTIMER::Reset() {
  m_lastUpdate = platform::Milliseconds();
  m_step = 0.0f;
  return 0;
}

int JTIMER::Update() {
  const uint32_t now = platform::Milliseconds();
  // Unsigned difference: a wrap of the millisecond counter still gives the right step.
  const uint32_t elapsed = now - m_lastUpdate;
  m_step = static_cast<float>(elapsed / 1000.0);
  m_lastUpdate = now;
  if (m_maxStep != 0.0f && m_step > m_maxStep) m_step = m_maxStep;
  if (m_step < 0.0f) m_step = 0.0f;
  return 0;
}
