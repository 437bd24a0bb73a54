/*
 * A two-state check box: Update flips m_checked on a left press within m_radius (half of
 * GetHeight(1)) of the centre, and Draw picks the left or right half of the image by that state.
 */
#include "engine/jbuttonchk.h"

#include "engine/jinput.h"
#include "engine/st_game.h"

JBUTTONCHK::JBUTTONCHK(const char* image) : JSPRITE(image, 0) {
  m_input = GetGame()->GetInput();
  m_radius = GetHeight(1) / 2;
  JST::STO::SetScale(0.5f, 1.0f);  // one half of the image at its own size
}

int JBUTTONCHK::Update(int, float) {
  if (m_input->GetLeftButton() != JINPUT::kPressed || !m_input->MouseNear(pos.x, pos.y, static_cast<float>(m_radius)))
    return 0;
  m_checked = m_checked ? 0 : 1;
  return 1;
}

int JBUTTONCHK::Draw(int) {
  if (boxAlwaysDrawn || !m_checked) {
    SetRect(0.0f, 0.0f, 0.5f, 1.0f);
    JSPRITE::Draw(0);
  }
  if (m_checked) {
    SetRect(0.5f, 0.0f, 1.0f, 1.0f);
    JSPRITE::Draw(0);
  }
  return 0;
}
