#pragma once
// The frame timer: gives every update its step in seconds, from the platform's millisecond clock.
#include <cstdint>

class JTIMER {
 public:
  // maxStep caps every step (0: no cap). The application's timer uses 0.18 s.
  explicit JTIMER(float maxStep = 0.0f);
  ~JTIMER();

  int Reset();   // the last update = now, step 0; returns 0
  int Update();  // step = time since the last update; returns 0

  float GetDelta() const { return m_step; }
  // The main loop hands the draw code the time since the previous rendered frame this way.
  void SetDelta(float step) { m_step = step; }
  uint32_t GetTime() const { return m_lastUpdate; }

 private:
  float m_step = 0.0f;
  uint32_t m_lastUpdate;
  float m_maxStep;
};
