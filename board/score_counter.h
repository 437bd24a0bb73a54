#pragma once
// The score in the sign at the top of the table: it counts up to each new score over two seconds, and drops to
// a lower one at once.

#include <cstdint>
#include <string>

class JFONT;

class SCORE_COUNTER {
 public:
  static constexpr uint32_t kColor = 0xffd53e07;
  static constexpr float kClimbSeconds = 2.0f;

  explicit SCORE_COUNTER(JFONT* font) : m_font(font) {}

  void Update();  // one play frame
  // "Score: %i" (strings.xml's game_txt_score) with the shown value, centred on (x, y).
  void Draw(int x, int y);
  std::string Text() const;  // what Draw prints
  // A new score to count to; nothing for 0 or less.
  void SetTarget(int value);

  int GetShown() const { return static_cast<int>(m_shown); }
  int GetTarget() const { return m_target; }
  bool IsCounting() const { return m_shown != static_cast<float>(m_target); }

  float scale = 1.0f;
  uint32_t color = kColor;

 private:
  float m_shown = 0.0f;
  int m_target = 0;
  JFONT* m_font;         // not owned
  float m_speed = 0.0f;  // points per second
};
