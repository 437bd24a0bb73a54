#pragma once
// Sliders: a value between a minimum and a maximum, shown as a knob on a track. The image is one strip of
// four equal quarters side by side: left end cap, track, right end cap, knob. JIN::JSLIDER lies
// horizontally; JIN::JVSLIDER is its vertical twin, drawn turned a quarter (the left cap on top). The buttoned
// sliders JIN::JSLIDER_E and JVSLIDER_E are in engine/jslider_e.h.
//
//     JIN::JSLIDER s(GAME_CATALOGUE::gui.slider);   // range 0 to 100, percent 0, at (100, 100)
//     s.SetMin(3); s.SetMax(15);                     // SetMin also sets the value to the minimum
//     s.SetPos(x, y);                                // the track's left end (the left cap's centre), centre line
//     s.SetLength(300);                              // from the left end to the right end
//     s.SetPercent(volume * 100);                    // 0 to 100; anything else (NaN too) is clamped
//     if (s.Update(0, 0.0f) == 1) use(s.GetValue()); // 1 only in a pass whose percent changed
//     s.Draw(0);
//
// The knob is dragged with the left button (values between the whole numbers included); a press on an end cap
// steps the value by 1. Every value stays within [minimum, maximum], and the percent follows it. A range whose
// maximum is not above its minimum, or a track no longer than the knob, keeps the percent at 0.
#include <cstdint>

#include "engine/jsprite.h"

class JINPUT;

namespace JIN {

class JSLIDER : public JSPRITE {
 public:
  explicit JSLIDER(const char* image);

  int Update(int code, float step) override;  // 1 in a pass whose percent changed, else 0
  int Draw(int code) override;                // 0
  int Query(int) override { return 1; }

  virtual void SetPos(float x, float y);
  virtual void SetLength(float length);
  int SetMax(int maximum);                 // the value stays, clamped into the range; 1
  int SetMin(int minimum);                 // the value becomes the minimum; 1
  int SetRange(int minimum, int maximum);  // the value becomes the minimum; 1
  void SetPercent(float percent);          // clamped to 0 ... 100; the value follows
  void SetValue(float value);              // clamped into the range; the percent follows

  float GetValue() const { return m_value; }
  int GetValueInt() const { return static_cast<int>(m_value); }
  float GetPercent() const { return m_percent; }
  float GetMin() const { return m_min; }
  float GetMax() const { return m_max; }
  float GetX() const { return m_x; }  // the track's first end
  float GetY() const { return m_y; }
  float GetLength() const { return m_length; }
  float GetKnobX() const { return m_knobX; }
  float GetKnobY() const { return m_knobY; }
  float GetKnobRadius() const { return m_knobRadius; }
  bool IsDragging() const { return m_dragging != 0; }

 protected:
  JSLIDER(const char* image, bool vertical);

  // Starts, continues or ends a drag: -1 when not dragging (the drag ended), else 1 when the percent changed.
  int Drag();
  // Steps the value by delta when it is not yet at that end; 1 when the percent changed.
  int Step(int delta);
  bool IsVertical() const { return m_vertical; }
  void DrawTrack();  // both caps and the track between them
  void DrawKnob();

 private:
  float Along(float x, float y) const { return m_vertical ? y : x; }
  float TrackStart() const;  // the knob's first position
  float TrackSpan() const;   // the knob's way, never below 0
  float PercentOf(float value) const;
  void PlaceKnob();
  void DrawQuarter(int quarter, float along, float width, int hotAlong);

  float m_x = 100.0f, m_y = 100.0f;
  float m_length = 0.0f;
  float m_min = 0.0f, m_max = 100.0f;
  float m_percent = 0.0f;
  float m_value = 0.0f;
  float m_previous = 0.0f;
  uint8_t m_dragging = 0;
  float m_w = 0.0f, m_h = 0.0f;  // the strip's size; W / 4 is one quarter
  float m_knobX = 0.0f, m_knobY = 0.0f;
  float m_knobRadius = 0.0f;
  JINPUT* m_input = nullptr;
  bool m_vertical = false;
};

// The vertical twin: its axis runs along y, from the top cap at (x, y) down to (x, y + length); the value's
// minimum is at the top.
class JVSLIDER : public JSLIDER {
 public:
  explicit JVSLIDER(const char* image) : JSLIDER(image, true) {}
};

}  // namespace JIN
