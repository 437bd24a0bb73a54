#include "engine/jslider_e.h"

namespace JIN {

JSLIDER_E::JSLIDER_E(const char* strip, const char* minusImage, const char* plusImage)
    : JSLIDER_E(strip, minusImage, plusImage, false) {}

JSLIDER_E::JSLIDER_E(const char* strip, const char* lessImage, const char* moreImage, bool vertical)
    : JSLIDER(strip, vertical),
      m_less(std::make_unique<JBUTTONMAP4>(lessImage)),
      m_more(std::make_unique<JBUTTONMAP4>(moreImage)) {
  PlaceButtons();
}

JSLIDER_E::~JSLIDER_E() = default;

void JSLIDER_E::PlaceButtons() {
  // The minus button sits a little before the first cap's centre, the plus button a little past the last.
  const int lessShift = m_less->GetFrameWidth() / 8, moreShift = m_more->GetFrameWidth() / 4;
  const float x = GetX(), y = GetY(), length = GetLength();
  if (IsVertical()) {
    m_less->SetPosInt(static_cast<int>(x), static_cast<int>(y - lessShift));
    m_more->SetPosInt(static_cast<int>(x), static_cast<int>(y + length + moreShift));
  } else {
    m_less->SetPosInt(static_cast<int>(x - lessShift), static_cast<int>(y));
    m_more->SetPosInt(static_cast<int>(x + length + moreShift), static_cast<int>(y));
  }
}

void JSLIDER_E::SetPos(float x, float y) {
  JSLIDER::SetPos(x, y);
  PlaceButtons();
}

void JSLIDER_E::SetLength(float length) {
  JSLIDER::SetLength(length);
  PlaceButtons();
}

int JSLIDER_E::Update(int, float) {
  const int drag = Drag();
  if (drag >= 0) {
    // The buttons are not looked at while the knob moves: show them at rest.
    m_less->SetEnabled(m_less->IsEnabled());
    m_more->SetEnabled(m_more->IsEnabled());
    return drag;
  }
  if (m_less->Update(0, 0.0f) == JST::RESULT_CLICKED) return Step(-1);
  if (m_more->Update(0, 0.0f) == JST::RESULT_CLICKED) return Step(1);
  return 0;
}

int JSLIDER_E::Draw(int) {
  DrawTrack();
  m_less->Draw(0);
  m_more->Draw(0);
  DrawKnob();  // the knob at either end reaches under a button: it stays in sight
  return 1;
}

}  // namespace JIN

JVSLIDER_E::JVSLIDER_E(const char* strip, const char* upImage, const char* downImage)
    : JIN::JSLIDER_E(strip, upImage, downImage, true) {}

int JVSLIDER_E::Draw(int code) {
  if (!(GetMax() > GetMin())) return 0;
  return JIN::JSLIDER_E::Draw(code);
}
