#pragma once
// The small badge at a thumbnail's lower right: the piece count and a rotation icon, and optionally (saved
// puzzles) the completion percent at the upper right. A saved puzzle the game cannot resume says so, and why,
// over its photo instead.
#include <cstdint>
#include <string>

class FRAME;

class FRAME_BADGE {
 public:
  // The shared badge backing is opaque white, tinted per badge: the count badge is a light grey shade over
  // the page, light enough that the main text colour reads on it at better than 5:1 (a darker shade, 39 %,
  // left it at 3:1); the percent badge lies over the photo, whatever it shows, so it is a near-opaque light
  // plate that keeps the main text colour readable on the darkest and the brightest picture alike.
  static constexpr uint32_t kCountBacking = 0x30000000;
  static constexpr uint32_t kPercentBacking = 0xF2FFF8E6;

  FRAME_BADGE(int count, int percent, uint8_t rotation);
  void SetPercent(int percent);
  void SetRefusal(const std::string& why);  // the save cannot be resumed: no percent, no count
  void Draw(const FRAME& frame) const;
  void DrawRefusal(const FRAME& frame) const;

  int percent;  // -1: none
  int count;
  uint8_t rotation;
  int height = 0;        // text height of "9990" + 8
  int countWidth = 0;    // text width of "9990" + 25
  int percentWidth = 0;  // 0 without a percent
  std::string refusal;   // why the save cannot be resumed; empty for one that can
};
