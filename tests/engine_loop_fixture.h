#pragma once
// The application object's loop on the fake clock (tests/fake_time.h), for the engine's tests of what the loop
// does over time: nothing is drawn (each frame the loop would draw is recorded), each wait moves the clock on
// by its whole length unless a scripted message arrives before it ends, and the platform's messages come from
// a timed script. `script` runs at every pump, `atWait` after each wait that no message ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "engine/st_game.h"
#include "platform/events.h"
#include "tests/fake_time.h"

namespace loop_test {

inline uint32_t Now() { return FAKE_TIME::Now(); }
inline void MoveOn(uint32_t ms) { FAKE_TIME::MoveOn(ms); }

class LoopGame : public JIN::ST_GAME {
 public:
  std::vector<float> drawSteps;      // GetDeltaTime as the draw code would see it, one per drawn frame
  std::vector<uint32_t> drawnAt;     // the clock at each drawn frame
  std::vector<uint32_t> gaveBackAt;  // the clock at each hand-back of free memory to the system
  std::function<void(LoopGame&, int pass)> script;
  std::function<void(LoopGame&)> atWait;
  std::deque<std::pair<uint32_t, platform::Message>> incoming;  // each message arrives at its clock time
  int pass = 0;
  int waits = 0;

  void Frame() override {
    if (!AdvanceRenderClock()) return;
    drawSteps.push_back(GetDeltaTime());
    drawnAt.push_back(Now());
  }
  void Arrive(uint32_t at, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    platform::Message m;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    incoming.emplace_back(at, m);
  }
  // The window goes to the background or comes back at `at`, as the window procedure reports it.
  void Activate(uint32_t at, bool active) { Arrive(at, platform::MSG_ACTIVATE, active ? 1u : 0u); }

 protected:
  void PumpMessages() override {
    ++pass;
    if (script) script(*this, pass);
    JIN::ST_GAME::PumpMessages();
  }
  bool TakeMessage(platform::Message& out) override {
    if (incoming.empty() || incoming.front().first > Now()) return false;
    out = incoming.front().second;
    incoming.pop_front();
    if (out.message == platform::MSG_ACTIVATE) OnActivate(out.wParam != 0 ? 0 : 1);
    return true;
  }
  void ReturnFreeMemory() override { gaveBackAt.push_back(Now()); }
  bool WaitForMessage(uint32_t ms) override {
    ++waits;
    if (!incoming.empty() && incoming.front().first < Now() + ms) {
      if (incoming.front().first > Now()) MoveOn(incoming.front().first - Now());
      return true;
    }
    MoveOn(ms);
    if (atWait) atWait(*this);
    return false;
  }
};

// Each test on a fresh fake clock.
class LoopTest : public ::testing::Test {
 protected:
  FAKE_TIME time_;
};

// How many of the times lie in [from, to).
inline size_t CountIn(const std::vector<uint32_t>& times, uint32_t from, uint32_t to) {
  return static_cast<size_t>(
      std::count_if(times.begin(), times.end(), [&](uint32_t t) { return t >= from && t < to; }));
}

}  // namespace loop_test
