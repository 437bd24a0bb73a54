#pragma once
// Spreads the window messages of one pump over the update passes, so that polled input sees every change.
//
// JINPUT counts per pass: a press and its release recorded between the same two passes leave only -1 ("released
// this frame"), and code waiting for 1 ("pressed this frame") never sees the click; a press right after a
// release in one pump is lost, and a second key press overwrites the first one's typed characters. That is
// every tap of a touchpad and many quick clicks and keys when passes are slow. The pacer lets each button and
// key change at most once per pump and lets only one typing key press through: the first message that would
// break this waits, with everything after it in order, for the next pump, which the loop runs after the very
// next pass. So a tap reads 1 in one update and -1 in the next, as at any frame rate.
#include <cstdint>
#include <deque>

#include "platform/events.h"

class MESSAGE_PACER {
 public:
  // Starts a new stretch between two passes: every button and key may change again.
  void BeginPump();
  // True when the rest of this stretch's messages wait for the next one.
  bool IsBlocked() const { return m_blocked; }
  // The oldest held-back message, taken; false when there is none (or the pump is blocked).
  bool TakeWaiting(platform::Message& out);
  // True when the message may be dispatched now (its change is recorded). Otherwise the pacer keeps it, in
  // front of any others, and blocks until the next stretch; the caller then stops taking new messages.
  bool Admit(const platform::Message& m);
  // Messages are waiting for the next stretch: the loop must not sleep before it.
  bool HasWaiting() const { return !m_waiting.empty(); }

 private:
  enum CHANGE : int8_t { UNCHANGED = 0, WENT_DOWN = 1, WENT_UP = -1 };
  bool Allows(const platform::Message& m);
  bool AllowChange(CHANGE& slot, CHANGE change);

  std::deque<platform::Message> m_waiting;
  bool m_blocked = false;
  bool m_typed = false;  // a key press that replaces the typed text went through in this stretch
  CHANGE m_buttons[3] = {};
  CHANGE m_keys[256] = {};
};
