#pragma once
// The row of four table colours in the in-game options window: a swatch per colour of config.xml
// (color_background_0 to 3), the chosen one lifted on a shadow.
#include <cstdint>
#include <memory>

class JBUTTON;
class JSPRITE;

class COLOR_SWATCHES {
 public:
  static constexpr int kCount = 4;

  // The chip image comes from the current pack, the swatches and the shadow from the menu pack. The chosen swatch
  // is the first of the given colour, else the first.
  explicit COLOR_SWATCHES(uint32_t colour);
  ~COLOR_SWATCHES();

  int Update();  // the index of the swatch pressed (it becomes the chosen one), else -1
  void SetPos(int x, int y);
  void Draw();

  int Selected() const { return m_selected; }
  uint32_t Colour(int k) const { return m_colours[k]; }
  JBUTTON& Swatch(int k) { return *m_swatches[k]; }
  int GetY() const { return m_y; }

 private:
  std::unique_ptr<JBUTTON> m_swatches[kCount];
  std::unique_ptr<JSPRITE> m_chip;
  std::unique_ptr<JSPRITE> m_shadow;
  int m_selected = 0;
  int m_x = 0, m_y = 0;
  uint32_t m_colours[kCount] = {};
};
