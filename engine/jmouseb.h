#pragma once
// The game's own mouse cursor: a sprite that follows the mouse in game pixels and is drawn last, in the
// post-draw pass. Before drawing itself it paints the four letterbox margins of the back buffer black, so
// nothing the screen pass drew outside the game area stays visible. The margins are painted also when the
// cursor is switched off (colour 0).

#include <memory>

#include "engine/jsprite.h"

class JINPUT;

// One black bar in back-buffer pixels; an empty bar (w or h 0) is not drawn.
struct JMARGIN_RECT {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};

class JMOUSEB : public JSPRITE {
 public:
  explicit JMOUSEB(const char* image);
  ~JMOUSEB() override;

  int Update(int code, float step) override;  // follows the mouse; 0
  int Draw(int code) override;                // margins, then the cursor; 1

  // The four margins (left, right, top, bottom) around a game area of vw × vh at (ox, oy) in a back
  // buffer of bw × bh: each bar exactly covers the pixels outside the area on its side.
  static void MarginRects(int bw, int bh, int ox, int oy, int vw, int vh, JMARGIN_RECT out[4]);

 private:
  std::unique_ptr<JSPRITE> m_black;
  JINPUT* m_input = nullptr;
};
