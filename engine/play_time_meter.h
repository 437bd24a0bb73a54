#pragma once
// One owner's share of the loop's time played, for a play clock that its owner counts in its update (the clock
// step, once a pass) and must also take up to the moment of a save or a finish record, which may come before
// that update in a pass or between passes (a close, a quit signal). No time is counted twice when play goes on
// after such a take, and none is counted for passes the owner was not updated in (another screen took them: its
// clocks stood still).
#include <cstdint>

// What the loop's clock says at one moment (ST_GAME::GetLoopTime).
struct LOOP_TIME {
  uint32_t pass = 0;               // the pass under way, or the last one
  float step = 0.0f;               // that pass's clock step
  double playedThroughPass = 0.0;  // seconds played up to that pass, its step included
  double playedUpToNow = 0.0;      // seconds played up to now
  // No loop runs: a test steps the game by hand, and each update is a pass of its own with the step it was given.
  bool byHand = false;
};

class PLAY_TIME_METER {
 public:
  // Once a pass, where the owner's clocks take the pass: the seconds to add to them, this pass's step less what a
  // take counted of it. A second call in the same pass of the loop adds nothing.
  double TakePass(const LOOP_TIME& t);
  // Up to now: the seconds played since the owner's clocks were last counted. Nothing when the owner was not
  // updated in this pass or the one before (it stood still), nor before its first update.
  double TakeUpToNow(const LOOP_TIME& t);
  // The owner's clocks start again (a new puzzle, or one read from a file).
  void Reset() { m_counted = false; }

 private:
  bool m_counted = false;  // the owner was updated since the last reset
  uint32_t m_pass = 0;     // the pass of its last update
  double m_takenTo = 0.0;  // the loop's time played up to which its clocks are counted
};
