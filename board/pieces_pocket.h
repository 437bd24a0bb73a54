#pragma once
// The pocket: a panel that slides out of the top-left corner of the table and holds pieces set aside. Its
// toggle button sits in the corner. A piece in the pocket keeps its position in the coordinates of the fully
// open panel and is drawn and hit-tested shifted by SlideOffset(), so it slides in and out with the panel.

#include <memory>

#include "engine/jbuttonmap4.h"
#include "engine/st.h"

class JSPRITE;

class PIECES_POCKET {
 public:
  // Results of Update.
  static constexpr int kToggled = 1;
  static constexpr int kButtonHeld = -2;

  PIECES_POCKET();
  ~PIECES_POCKET();
  PIECES_POCKET(const PIECES_POCKET&) = delete;
  PIECES_POCKET& operator=(const PIECES_POCKET&) = delete;

  void Init();  // sprites and button from the pocket pack; closed
  void Release();
  void Relayout();  // after a screen-mode change: sizes again, closed and still
  int Update();     // kToggled, kButtonHeld or 0
  void Draw();      // the panel (the play field draws the pieces in it, then the button)
  void DrawButton();
  bool IsMouseOver() const;

  void Close();  // starts closing (the finish)
  bool IsOpen() const { return m_open != 0; }
  bool IsSliding() const { return m_direction != 0; }
  int GetOpenWidth() const { return m_openW; }
  int GetOpenHeight() const { return m_openH; }
  JST::VEC2 GetPosition() const { return m_pos; }
  // Where a pocketed piece is drawn relative to where it lies: the panel's position minus its open position.
  JST::VEC2 SlideOffset() const;

 private:
  // The button reports whether a press on it is still held.
  class BUTTON final : public JBUTTONMAP4 {
   public:
    using JBUTTONMAP4::JBUTTONMAP4;
    bool IsHeld() const { return m_latch != 0; }
    int FrameHeight() const { return m_frameHeight; }
  };

  void Layout();
  void Toggle();
  void DrawShadow(float left, float top, float right, float bottom);

  std::unique_ptr<JSPRITE> m_corner;  // below and right of the position
  std::unique_ptr<JSPRITE> m_bottom;  // the strip under the body
  std::unique_ptr<JSPRITE> m_right;   // the strip right of the body
  std::unique_ptr<JSPRITE> m_body;
  std::unique_ptr<BUTTON> m_button;
  std::unique_ptr<JSPRITE> m_shadow;  // made here: a soft disc drawn in nine parts
  JST::VEC2 m_pos{20.0f, 20.0f};      // the panel's inner bottom-right corner
  int m_openW = 0, m_openH = 0;
  int m_innerX = 0, m_innerY = 0;  // the position when fully open
  uint8_t m_open = 0;
  int m_direction = 0;  // 1 opening, -1 closing, 0 still
};
