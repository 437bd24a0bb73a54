#pragma once
// A corner decoration of the main menu, drawn at the layout's scale from a copy of its image shrunk once per
// layout by area (shell/image_shrink.h): drawn scaled by the renderer, the pencils' leads and the toy pieces'
// tabs came out jagged. Each layout that changes the drawn size makes a new copy; the frame only draws it, at
// one texel per pixel.
#include <memory>
#include <string>

#include "engine/jpaint.h"

class JSPRITE;

class CORNER_DECORATION {
 public:
  // The image's name in the current pack (the menu pack): its bytes are kept, its size read at once.
  explicit CORNER_DECORATION(const char* image);
  ~CORNER_DECORATION();
  CORNER_DECORATION(const CORNER_DECORATION&) = delete;
  CORNER_DECORATION& operator=(const CORNER_DECORATION&) = delete;

  int ImageWidth() const { return m_imageWidth; }
  int ImageHeight() const { return m_imageHeight; }
  // At scale (at most 1; 0 hides it) with its lower outer corner at (x, y): hotSpot 3 is the bottom-left
  // corner, 4 the bottom-right one.
  void Layout(float scale, int hotSpot, int x, int y);
  void Draw();
  // Where it is drawn; empty when hidden or when its image cannot be read.
  JPAINT::BOX Box() const;
  // The drawn sprite, null when hidden: its texture has the drawn size.
  const JSPRITE* Sprite() const { return m_sprite.get(); }

 private:
  void MakeCopy(int width, int height);

  std::string m_name, m_bytes;
  int m_imageWidth = 0, m_imageHeight = 0;
  std::unique_ptr<JSPRITE> m_sprite;
};
