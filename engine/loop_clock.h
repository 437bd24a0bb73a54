#pragma once
// The main loop's clock of play. The loop plays (a pass at each frame), rests (the last frame shows the scene
// at rest and no pass runs until something wakes it) or is paused (the window in the background). The clock
// answers the game's two questions about time:
// - the step of this pass, for the clocks that keep real time (a caret's blink, a countdown, the time played):
//   the frame step, capped for the animations, except in the pass that ends a rest, which gets the whole rest;
//   a pause is not played, so the pass after it gets one capped step, plus any rest the pause broke off;
// - the time played up to now, for what must take those clocks up to the moment it happens (a save, a finish
//   record), between passes or before the pass's own update: every step handed out so far, plus what the next
//   pass will count of the time since the last one.
// Times are the platform clock's milliseconds, given by the caller, so that the clock can be driven alone.
#include <cstdint>

class LOOP_CLOCK {
 public:
  enum STATE { PLAYING, RESTING, PAUSED };

  explicit LOOP_CLOCK(float maxStep) : m_maxStep(maxStep) {}

  // Counting starts at `now`: the first pass steps from there.
  void Reset(uint32_t now);
  // The loop runs, or has ended: only a running loop owes the time since its last pass.
  void Start() { m_running = true; }
  void Stop() { m_running = false; }
  bool Running() const { return m_running; }

  // A pass begins at `now`: its step is fixed and the time played moves on by it. A pass that begins at rest
  // ends the rest (or, when the game is still idle after it, goes on resting: a requested frame).
  void BeginPass(uint32_t now);
  // After the pass's update: a game that is not idle plays again.
  void AfterUpdate(bool idle);
  // A frame was drawn; one that shows the idle game begins a rest.
  void FrameDrawn(bool idle);
  // The window went to the background at `now` / came back. A rest that the pause breaks off was played.
  void Pause(uint32_t now);
  void Resume();

  STATE State() const { return m_state; }
  // The last frame shows the game at rest: resting, or paused during a rest.
  bool ShowsRest() const { return m_state == RESTING || (m_state == PAUSED && m_pausedAtRest); }
  // The pass under way (or the last one) began at rest.
  bool PassEndsRest() const { return m_passEndsRest; }
  // Set while the game played (was not idle after a pass) since the last call; the first call says true.
  bool TakePlayedSinceRest();

  float Step() const { return m_step; }
  uint32_t Pass() const { return m_pass; }
  uint32_t LastPassMs() const { return m_lastPassMs; }
  // Seconds played up to the pass under way (or the last one), its step included.
  double PlayedThroughPass() const { return m_played; }
  // Seconds played up to `now`: what was played through the last pass and what the next pass will count of the
  // time since (the rest so far; at a pause, what it was when the pause began).
  double PlayedUpToNow(uint32_t now) const { return m_played + OwedAt(now); }

 private:
  float Seconds(uint32_t ms) const { return static_cast<float>(ms / 1000.0); }
  float Capped(float seconds) const { return seconds > m_maxStep ? m_maxStep : seconds; }
  // What the next pass will count of the time between the last pass and `now`.
  double OwedAt(uint32_t now) const;

  float m_maxStep;
  STATE m_state = PLAYING;
  bool m_running = false;
  bool m_passEndsRest = false;
  bool m_pausedAtRest = false;
  bool m_playedSinceRest = true;
  uint32_t m_lastPassMs = 0;
  uint32_t m_pass = 0;
  float m_step = 0.0f;
  double m_played = 0.0;
  float m_restBeforePause = 0.0f;  // a rest that a pause broke off, for the first pass after the pause
  float m_owedInPause = 0.0f;      // what the next pass counts of the time before the pause
};
