#pragma once
// The push button of nearly every screen: one image holding four equal frames side by side
// (0 normal, 1 hover, 2 pressed, 3 disabled), of which the button shows one.
//
// A click is a left press that began on the button followed by a release on it; leaving the button while
// the button is held loses the press. A disabled button only shows frame 3: it still clicks (the tool bar
// shows a switched-on tool as disabled, and a click switches it off).

#include <cstdint>

#include "engine/jsprite.h"

class JINPUT;

class JBUTTONMAP4 : public JSPRITE {
 public:
  explicit JBUTTONMAP4(const char* image);
  ~JBUTTONMAP4() override;

  int Update(int code, float step) override;  // 1 on a click, else 0
  void SetScale(float x, float y) override;   // (1, 1) draws one frame at its own size
  void SetUniformScale(float s);

  int GetFrameWidth() const;  // drawn width of the strip / 4
  void SetEnabled(uint8_t enabled);
  uint8_t IsEnabled() const { return m_enabled; }
  int GetFrame() const { return m_state; }
  void SetFrame(int ignored = 0);  // shows the cell of the current state
  // Back to the normal frame (the disabled one when disabled) with any press forgotten: for a button that is
  // no longer updated while a window lies over it, and must not stay lit or pressed under the window.
  virtual void Settle();

 protected:
  int m_frameWidth = 0;
  int m_frameHeight = 0;
  uint8_t m_enabled = 1;
  uint8_t m_latch = 0;
  int m_state = 0;
  JINPUT* m_input = nullptr;
};
