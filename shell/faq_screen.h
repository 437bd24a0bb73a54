#pragma once
// The tutorial help pages. Mode 0 (rotation on: dragging and turning) and mode 1 (rotation off: dragging) are
// shown when a new player's puzzle starts; they stay invisible for their first 3 seconds while the play field
// runs on below them. Mode 2 (the pocket) follows the player's first press on a piece and shows at once.
//
// Update: 1 when the page is closed by its OK button or Enter (with the click), else 0. Enter also closes a
// page that is still invisible; the OK button takes no click before the page was drawn, so a click meant for
// a piece under the unseen button does not close it.
#include <memory>

#include "engine/jbuttonmap4.h"
#include "engine/jsprite.h"
#include "shell/screen_slots.h"

class FAQ_SCREEN : public GAME::HELP_PAGE {
 public:
  enum MODE : int { MODE_ROTATION = 0, MODE_PLAIN = 1, MODE_POCKET = 2 };
  static constexpr float kHiddenSeconds = 3.0f;

  // The caller has made the gui pack current.
  explicit FAQ_SCREEN(int mode);
  ~FAQ_SCREEN() override;

  int Update(int code, float step) override;
  int Draw(int code) override;  // 0
  bool IsShown() const override { return m_shown; }
  // Counting down to its first drawing: the frame that shows it must come in time.
  bool IsAnimating() const override { return !m_shown; }

  int GetMode() const { return m_mode; }
  const JBUTTONMAP4& OkButton() const { return *m_ok; }

 private:
  void DrawTexts();

  bool m_shown;
  float m_age;
  int m_mode;
  std::unique_ptr<JSPRITE> m_window;
  std::unique_ptr<JSPRITE> m_first;
  std::unique_ptr<JSPRITE> m_second;  // mode 0 only
  std::unique_ptr<JBUTTONMAP4> m_ok;
};
