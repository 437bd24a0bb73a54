#include "engine/jbuttonmap4.h"

#include "engine/jinput.h"
#include "engine/st_game.h"

JBUTTONMAP4::JBUTTONMAP4(const char* image) : JSPRITE(image, 0) {
  m_input = GetGame()->GetInput();
  m_frameWidth = GetWidth(1) / 4;
  m_frameHeight = GetHeight(1);
  JST::STO::SetScale(0.25f, 1.0f);  // a scale of 1 draws one frame at its own size
  m_enabled = 1;
  m_latch = 0;
  m_state = 0;
  SetFrame();
}

JBUTTONMAP4::~JBUTTONMAP4() = default;

void JBUTTONMAP4::SetScale(float x, float y) { JST::STO::SetScale(x * 0.25f, y); }

void JBUTTONMAP4::SetUniformScale(float s) { SetScale(s, s); }

int JBUTTONMAP4::GetFrameWidth() const { return static_cast<int>(GetWidth(1) * scale.x); }

void JBUTTONMAP4::SetEnabled(uint8_t enabled) {
  m_enabled = enabled;
  m_state = enabled == 1 ? 0 : 3;
  SetFrame();
}

void JBUTTONMAP4::Settle() {
  m_latch = 0;
  SetEnabled(m_enabled);
}

void JBUTTONMAP4::SetFrame(int) {
  const float u = m_state * 0.25f;
  SetRect(u, 0.0f, u + 0.25f, 1.0f);
}

int JBUTTONMAP4::Update(int, float) {
  m_state = 0;
  // Clicks are taken on the unscaled frame, whatever the drawn size.
  const int left = static_cast<int>(pos.x - m_frameWidth / 2);
  const int top = static_cast<int>(pos.y - m_frameHeight / 2);
  const int button = m_input->GetLeftButton();
  if (m_input->MouseInRect(left, top, m_frameWidth, m_frameHeight)) {
    if (m_latch && button == JINPUT::kReleased) return 1;  // the pressed frame stays for this pass
    m_state = 1;
    if (button == JINPUT::kPressed) {
      m_state = 2;
      m_latch = 1;
    } else if (m_latch && button != JINPUT::kUp) {
      m_state = 2;
    } else {
      m_latch = 0;
    }
  } else {
    m_latch = 0;  // a press that leaves the button is lost
  }
  if (!m_enabled) m_state = 3;
  SetFrame();
  return 0;
}
