#pragma once
// The floating preview of the picture: a small copy of the whole picture that the player can drag about the
// table and show at three sizes, with a close button. The play field draws the picture into it and feeds its
// answers to the board input: 1..3 a size button was clicked, 4 the frame is dragged, 5 close, -3 the mouse
// rests on the frame (pieces under it are not picked), 0 the mouse is elsewhere.
#include <array>
#include <memory>

#include "engine/jpaint.h"
#include "engine/st.h"

class JBUTTONMAP4;
class JINPUT;

namespace GAME {

class FLUING_FRAME final : public JST::STO {
 public:
  enum ANSWER : int { kNothing = 0, kSize1 = 1, kSize2 = 2, kSize3 = 3, kDrag = 4, kClose = 5, kHover = -3 };

  // The button images come from the current pack (the play field selects the level pack).
  FLUING_FRAME(int pictureWidth, int pictureHeight);
  ~FLUING_FRAME() override;

  int Update(int code, float step) override;  // an ANSWER
  int Draw(int code) override;                // the four buttons; 0
  int Query(int) override { return 1; }

  void SetPosition(float x, float y);
  void MoveBy(float dx, float dy);
  void Layout();           // keeps the frame on the screen and places the buttons
  void SetSize(int mode);  // 1..3: 0.3, 0.6 or 0.9 of the picture
  // Puts the laid-out frame near the top-right corner of the screen, wholly on it, and below keepClear (the
  // score panel) when it would lie over it.
  void Open(const JPAINT::BOX& keepClear);

  // The white border drawn round the picture, and everything the preview covers: picture, border and the
  // button row above it.
  int Border() const;
  JPAINT::BOX Box() const;

  float Scale() const { return m_scale; }
  int FrameWidth() const { return m_frameW; }
  int FrameHeight() const { return m_frameH; }
  bool IsDragging() const { return m_dragging; }
  JBUTTONMAP4* Button(int k) const { return m_buttons[static_cast<size_t>(k)].get(); }  // 0..2 sizes, 3 close

 private:
  static constexpr int kCloseButton = 3;

  JINPUT* m_input = nullptr;
  std::array<std::unique_ptr<JBUTTONMAP4>, 4> m_buttons;
  int m_pictureW = 0, m_pictureH = 0;
  int m_frameW = 0, m_frameH = 0;
  float m_scale = 0.6f;
  bool m_dragging = false;
};

}  // namespace GAME
