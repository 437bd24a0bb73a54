/*
 * Keeps a slider's value and percent in step and places its knob: each setter clamps, derives the
 * other of the pair and ends in PlaceKnob, so the knob follows the percent. Along reduces a point
 * to its coordinate on the axis, x or, when vertical, y. Update lets Drag handle the knob first,
 * then tests the end caps. Drawing cuts quarters out of the one strip and lays them along the
 * axis.
 */
#include "engine/jslider.h"

#include <algorithm>

#include "engine/jinput.h"
#include "engine/st_game.h"

namespace JIN {

namespace {
constexpr float kQuarterTurn = 1.5707964f;
}

JSLIDER::JSLIDER(const char* image) : JSLIDER(image, false) {}

JSLIDER::JSLIDER(const char* image, bool vertical) : JSPRITE(image, 0), m_vertical(vertical) {
  m_input = GetGame()->GetInput();
  m_w = static_cast<float>(GetWidth(1));
  m_h = static_cast<float>(GetHeight(1));
  // One quarter plus 100, so TrackSpan starts out at a way of 100.
  m_length = m_w / 4 + 100;
  m_knobRadius = m_h / 2;
  PlaceKnob();
}

// Half a quarter past the first end: a 64-wide strip at x 100 starts the knob at 108.
float JSLIDER::TrackStart() const { return Along(m_x, m_y) + m_w / 8; }

// The length less one quarter, which stops the knob half a quarter before the far end.
float JSLIDER::TrackSpan() const { return std::max(0.0f, m_length - m_w / 4); }

float JSLIDER::PercentOf(float value) const {
  // An empty, reversed or NaN range gives 0 rather than dividing by zero or less.
  if (!(m_max > m_min)) return 0.0f;
  return std::clamp(100.0f * (value - m_min) / (m_max - m_min), 0.0f, 100.0f);
}

void JSLIDER::PlaceKnob() {
  const float along = TrackStart() + m_percent * TrackSpan() / 100;
  m_knobX = m_vertical ? m_x : along;
  m_knobY = m_vertical ? along : m_y;
}

void JSLIDER::SetPos(float x, float y) {
  m_x = x;
  m_y = y;
  PlaceKnob();
}

void JSLIDER::SetLength(float length) {
  m_length = length;
  PlaceKnob();
}

int JSLIDER::SetMax(int maximum) {
  m_max = static_cast<float>(maximum);
  SetValue(m_value);
  return 1;
}

int JSLIDER::SetMin(int minimum) {
  m_min = static_cast<float>(minimum);
  SetValue(m_min);
  return 1;
}

int JSLIDER::SetRange(int minimum, int maximum) {
  m_min = static_cast<float>(minimum);
  m_max = static_cast<float>(maximum);
  SetValue(m_min);
  return 1;
}

void JSLIDER::SetPercent(float percent) {
  m_percent = percent >= 0.0f ? std::min(percent, 100.0f) : 0.0f;  // NaN fails the test: 0
  if (!(m_max > m_min)) {
    m_percent = 0.0f;
    m_value = m_min;
  } else {
    // At 100 the value is exactly the maximum, and the min keeps rounding from passing it; range 3
    // to 15 at 50 gives 3 + 0.12 * 50 = 9.
    m_value = m_percent >= 100.0f ? m_max : std::min(m_max, m_min + (m_max - m_min) / 100 * m_percent);
  }
  PlaceKnob();
}

void JSLIDER::SetValue(float value) {
  if (!(value > m_min) || !(m_max > m_min))
    value = m_min;
  else if (value > m_max)
    value = m_max;
  m_value = value;
  m_percent = PercentOf(value);
  PlaceKnob();
}

int JSLIDER::Drag() {
  const int left = m_input->GetLeftButton();
  // kPressed near the knob starts a drag; after that any state but kUp continues it, wherever the
  // mouse is.
  if (left == JINPUT::kPressed && m_input->MouseNear(m_knobX, m_knobY, m_knobRadius)) m_dragging = 1;
  if (!m_dragging || left == JINPUT::kUp) {
    m_dragging = 0;
    return -1;
  }
  m_previous = m_percent;
  float mx = 0.0f, my = 0.0f;
  m_input->GetMousePos(mx, my);
  const float start = TrackStart(), span = TrackSpan();
  // Start 108, span 100 and the mouse at 133 give percent 25.
  const float along = std::clamp(Along(mx, my), start, start + span);
  // The knob's way over the range; the very end is exactly 100 whatever the rounding.
  SetPercent(span > 0.0f && along < start + span ? (along - start) * 100.0f / span : (span > 0.0f ? 100.0f : 0.0f));
  // The release's pass still moves the knob and ends the drag, so a press in the very next pass is a new one.
  if (left == JINPUT::kReleased) m_dragging = 0;
  return m_percent != m_previous ? 1 : 0;
}

int JSLIDER::Step(int delta) {
  // The value is already at the end delta heads for; an empty range sits at its minimum, so it
  // stops both ways.
  if (delta < 0 ? !(m_value > m_min) : !(m_value < m_max)) return 0;
  const float before = m_percent;
  SetValue(m_value + static_cast<float>(delta));
  return m_percent != before ? 1 : 0;
}

int JSLIDER::Update(int, float) {
  const int drag = Drag();
  if (drag >= 0) return drag;
  if (m_input->GetLeftButton() != JINPUT::kPressed) return 0;
  const float capRadius = m_h / 2;
  // The first cap is tested first, so where the caps overlap a press steps down.
  if (m_input->MouseNear(m_x, m_y, capRadius)) return Step(-1);
  const float endX = m_vertical ? m_x : m_x + m_length, endY = m_vertical ? m_y + m_length : m_y;
  if (m_input->MouseNear(endX, endY, capRadius)) return Step(1);
  return 0;
}

void JSLIDER::DrawQuarter(int quarter, float along, float width, int hotAlong) {
  const float u = quarter * 0.25f;
  SetRect(u, 0.0f, u + 0.25f, 1.0f);
  SetQuadSize(width, m_h);
  const float cross = m_vertical ? m_knobX : m_knobY;
  const int hotCross = static_cast<int>(m_h) / 2;
  if (m_vertical)
    DrawEx(cross, along, 1.0f, 1.0f, kQuarterTurn, hotAlong, hotCross);
  else
    DrawEx(along, cross, 1.0f, 1.0f, 0.0f, hotAlong, hotCross);
}

void JSLIDER::DrawTrack() {
  const float first = Along(m_x, m_y);
  DrawQuarter(0, first, m_w / 4, static_cast<int>(m_w) / 8);
  if (TrackSpan() > 0.0f) DrawQuarter(1, TrackStart(), TrackSpan(), 0);
  // Caps are centred on both ends: x 100, quarter 16 and length 116 give 92 to 108 and 208 to 224,
  // around the track's 108 to 208.
  DrawQuarter(2, first + m_length, m_w / 4, static_cast<int>(m_w) / 8);
}

void JSLIDER::DrawKnob() { DrawQuarter(3, Along(m_knobX, m_knobY), m_w / 4, static_cast<int>(m_w) / 8); }

int JSLIDER::Draw(int) {
  DrawTrack();
  DrawKnob();
  return 0;
}

}  // namespace JIN
