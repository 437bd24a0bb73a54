#include "engine/play_time_meter.h"

#include <algorithm>

double PLAY_TIME_METER::TakePass(const LOOP_TIME& t) {
  double played = t.step;
  // The pass was counted already. Without a running loop (a test stepping the owner by hand) the loop's time
  // stands still, and each update counts the step it was given.
  if (m_counted && t.pass == m_pass) return t.byHand ? played : 0.0;
  if (m_counted) played -= std::clamp(m_takenTo - (t.playedThroughPass - t.step), 0.0, played);
  m_takenTo = m_counted ? std::max(m_takenTo, t.playedThroughPass) : t.playedThroughPass;
  m_counted = true;
  m_pass = t.pass;
  return played;
}

double PLAY_TIME_METER::TakeUpToNow(const LOOP_TIME& t) {
  if (!m_counted || (t.pass != m_pass && t.pass != m_pass + 1)) return 0.0;
  const double played = std::max(0.0, t.playedUpToNow - m_takenTo);
  m_takenTo = std::max(m_takenTo, t.playedUpToNow);
  return played;
}
