#pragma once
// The question after a new screen mode was applied: keep it, or go back to the old one. Unanswered, it goes
// back by itself when its countdown runs out, so a mode that shows nothing usable never stays.
#include <memory>

#include "engine/jsprite.h"

class JBUTTONMAP4;

class APPLY_RESOLUTION : public JSPRITE {
 public:
  static constexpr int kKeep = 1;
  static constexpr int kRevert = -15;

  APPLY_RESOLUTION();  // from the gui pack; the countdown from config.xml's time_for_reset_video_mode
  ~APPLY_RESOLUTION() override;

  // Counts down by the frame time, and asks the loop for the pass in which the number shown changes next (a game
  // at rest draws nothing in between). kKeep (OK), kRevert (Cancel, or the time ran out), or 0. Enter and Escape
  // are not read: the player may not see what they confirm.
  int Update(int code, float step) override;
  int Draw(int code) override;  // 1
  int Query(int) override { return 1; }
  void Layout();

  float TimeLeft() const { return m_timeLeft; }
  int SecondsShown() const;  // the whole seconds the countdown shows
  JBUTTONMAP4& OkButton() { return *m_ok; }
  JBUTTONMAP4& CancelButton() { return *m_cancel; }

 private:
  std::unique_ptr<JBUTTONMAP4> m_ok;
  std::unique_ptr<JBUTTONMAP4> m_cancel;
  void AskForNextSecond() const;

  float m_timeLeft = 0.0f;
};
