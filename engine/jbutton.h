#pragma once
// A plain push button: a sprite whose Update reports a press of the left (1) or right (2) mouse button over
// its frame, scaled and centred on the position, in the frame the button went down.
#include "engine/jsprite.h"

class JINPUT;

class JBUTTON : public JSPRITE {
 public:
  explicit JBUTTON(const char* file);                            // frame = the image's size
  explicit JBUTTON(JTEXTURE* texture, bool ownsTexture = true);  // frame = the texture's own size

  // Update's results (0 for none).
  static constexpr int kLeftPress = 1;
  static constexpr int kRightPress = 2;
  static constexpr int kDoubleClick = 3;

  int Update(int code, float step) override;  // kLeftPress, kRightPress, kDoubleClick or 0
  using JST::STO::SetScale;
  void SetScale(float s) { SetScale(s, s); }
  void SetSize(int w, int h);  // frame and quad
  bool IsOver() const;         // the mouse strictly inside the scaled frame
  int GetFrameWidth() const { return m_frameWidth; }
  int GetFrameHeight() const { return m_frameHeight; }

  // The hit box of a frame centred on (x, y): left, top, width, height.
  static void HitBox(float x, float y, int frameWidth, int frameHeight, float scaleX, float scaleY, int box[4]);

 protected:
  JINPUT* m_input = nullptr;
  int m_frameWidth = 0, m_frameHeight = 0;
};
