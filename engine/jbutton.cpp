/*
 * Turns mouse input into button results for a sprite: each constructor fixes a frame size, HitBox
 * centres that frame on the position and scales it, IsOver asks the input whether the mouse lies
 * in that box, and Update ranks a double click above a left press above a right press.
 */
#include "engine/jbutton.h"

#include "engine/jinput.h"
#include "engine/st_game.h"

JBUTTON::JBUTTON(const char* file) : JSPRITE(file, 0) {
  m_input = GetGame()->GetInput();
  // The frame size is read from corner 2 of m_block as JSPRITE set it up for the file.
  m_frameWidth = static_cast<int>(m_block.corner[2].x);
  m_frameHeight = static_cast<int>(m_block.corner[2].y);
}

JBUTTON::JBUTTON(JTEXTURE* texture, bool ownsTexture) : JSPRITE(texture, ownsTexture) {
  m_input = GetGame()->GetInput();
  m_frameWidth = m_render->TextureWidth(texture);
  m_frameHeight = m_render->TextureHeight(texture);
}

// Example: x=100, fw=31, sx=2 gives fw/2=15, left 70 and width 62, so the box reaches 132 and its
// centre falls at 101.
void JBUTTON::HitBox(float x, float y, int fw, int fh, float sx, float sy, int box[4]) {
  // Halving the frame is an integer division, before the scale.
  box[0] = static_cast<int>(x - static_cast<float>(fw / 2) * sx);
  box[1] = static_cast<int>(y - static_cast<float>(fh / 2) * sy);
  box[2] = static_cast<int>(static_cast<float>(fw) * sx);
  box[3] = static_cast<int>(static_cast<float>(fh) * sy);
}

bool JBUTTON::IsOver() const {
  int box[4];
  HitBox(pos.x, pos.y, m_frameWidth, m_frameHeight, scale.x, scale.y, box);
  return m_input->MouseInRect(static_cast<float>(box[0]), static_cast<float>(box[1]), static_cast<float>(box[2]),
                              static_cast<float>(box[3]));
}

int JBUTTON::Update(int, float) {
  if (!IsOver()) return 0;
  if (m_input->GetDoubleClick()) return kDoubleClick;
  if (m_input->GetLeftButton() == JINPUT::kPressed) return kLeftPress;
  if (m_input->GetRightButton() == JINPUT::kPressed) return kRightPress;
  return 0;
}

// The hit frame and the drawn quad are kept the same size, so a later SetScale acts on both alike.
void JBUTTON::SetSize(int w, int h) {
  m_frameWidth = w;
  m_frameHeight = h;
  SetQuadSize(static_cast<float>(w), static_cast<float>(h));
}
