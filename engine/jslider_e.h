#pragma once
// Sliders with a button at each end: JIN::JSLIDER_E (minus on the left, plus on the right; the volume, piece
// count and deformation sliders) and JVSLIDER_E (up on top, down below; the scroll bars of lists). The
// buttons are four-frame button images (engine/jbuttonmap4.h); a click steps the value by 1, as a press on
// an end cap does on the plain slider (engine/jslider.h), whose setters and getters they share.
//
//     JIN::JSLIDER_E s(GAME_CATALOGUE::gui.slider, GAME_CATALOGUE::gui.slider_minus, GAME_CATALOGUE::gui.slider_plus);
//     s.SetMin(3); s.SetMax(15);
//     s.SetLength(300); s.SetPos(x, y);           // both place the buttons again
//     if (s.Update(0, 0.0f) == 1) ...             // 1 only in a pass whose percent changed
//     s.Draw(0);
//
//     JVSLIDER_E bar(GAME_CATALOGUE::gui.slider, GAME_CATALOGUE::gui.slider_minus, GAME_CATALOGUE::gui.slider_plus);
//     bar.SetRange(0, rows - visible);            // first row offset; 0 to 0 while everything fits
//     if (bar.Update(0, 0.0f) == 1) firstRow = bar.GetValueInt();
//     bar.Draw(0);                                // draws nothing while the range is empty
#include <memory>

#include "engine/jbuttonmap4.h"
#include "engine/jslider.h"

namespace JIN {

class JSLIDER_E : public JSLIDER {
 public:
  JSLIDER_E(const char* strip, const char* minusImage, const char* plusImage);
  ~JSLIDER_E() override;

  // Drag first; otherwise the minus button, and only when it did not click, the plus button. 1 in a pass
  // whose percent changed, else 0.
  int Update(int code, float step) override;
  int Draw(int code) override;  // the track, both buttons, then the knob; 1

  void SetPos(float x, float y) override;
  void SetLength(float length) override;

  JBUTTONMAP4& LessButton() { return *m_less; }
  JBUTTONMAP4& MoreButton() { return *m_more; }
  const JBUTTONMAP4& LessButton() const { return *m_less; }
  const JBUTTONMAP4& MoreButton() const { return *m_more; }

 protected:
  JSLIDER_E(const char* strip, const char* lessImage, const char* moreImage, bool vertical);

 private:
  void PlaceButtons();

  std::unique_ptr<JBUTTONMAP4> m_less, m_more;
};

}  // namespace JIN

class JVSLIDER_E : public JIN::JSLIDER_E {
 public:
  JVSLIDER_E(const char* strip, const char* upImage, const char* downImage);

  int Draw(int code) override;  // nothing while the range is empty (a list that fits); else as above
};
