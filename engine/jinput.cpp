/*
 * Keeps per-frame counters for three mouse buttons and 256 keys, along with the mouse position,
 * its movement and the character a key press typed. The recording calls change these between
 * passes. Update then moves each counter one step and clears the one-frame values (movement, typed
 * text, double click). A reader therefore sees each press, release and move for one pass.
 */
#include "engine/jinput.h"

#include <cmath>

namespace {

void AgeButton(int32_t& counter) {
  // Each pass moves a counter one step: released -1 becomes 0 and pressed 1 becomes 2. A long hold
  // wraps from 128 to 3, so a held button stays at 2 or more and never reads as pressed again.
  if (counter > 127) counter = 2;
  if (counter != 0) ++counter;
}

}  // namespace

bool JINPUT::TypesNothing(int vk) {
  switch (vk) {
    case JVK_BACK:
    case JVK_TAB:
    case JVK_RETURN:
    case JVK_SHIFT:
    case JVK_CONTROL:
    case JVK_CAPITAL:
    case JVK_ESCAPE:
    case JVK_END:
    case JVK_HOME:
    case JVK_LEFT:
    case JVK_UP:
    case JVK_RIGHT:
    case JVK_DOWN:
    case JVK_INSERT:
    case JVK_DELETE:
      return true;
    default:
      return false;
  }
}

void JINPUT::SetMouse(int x, int y) {
  m_prevX = m_mouseX;
  m_prevY = m_mouseY;
  m_mouseX = x;
  m_mouseY = y;
  // Movement is measured from the last recorded position and zeroed by Update. With several
  // messages in one pass, only the last step counts.
  m_moveX = m_mouseX - m_prevX;
  m_moveY = m_mouseY - m_prevY;
}

namespace {
void SetButton(int32_t& counter, uint8_t down) {
  // A press counts up, so 0 becomes 1 (pressed). A release marks -1 only for a button that was
  // down, so releasing a button that is up changes nothing.
  if (down)
    ++counter;
  else if (counter > 0)
    counter = -1;
}
}  // namespace

void JINPUT::SetLeftButton(uint8_t down) { SetButton(m_left, down); }
void JINPUT::SetRightButton(uint8_t down) { SetButton(m_right, down); }
void JINPUT::SetMiddleButton(uint8_t down) { SetButton(m_middle, down); }

bool JINPUT::KeyHeld(int vk) const { return m_keys[vk] >= 1 && m_keys[vk] <= 127; }

void JINPUT::KeyDown(int vk, wchar_t typed) {
  if (vk < 0 || vk > 255) return;
  // Repeated key-down messages keep counting. Past 120 the counter restarts at 2, so it stays in
  // the held range and below the 255 release mark.
  if (vk != JVK_CAPITAL) m_keys[vk] = m_keys[vk] < 121 ? static_cast<uint8_t>(m_keys[vk] + 1) : 2;
  if (!TypesNothing(vk)) {
    m_text[0] = 0;
    // Shift counts only while it reads 1 to 127, not in the frame it was released.
    if (typed == 0) {
      // No translation from the platform: letters, digits and space on their own, Shift giving capitals.
      if (vk >= 'A' && vk <= 'Z')
        typed = KeyHeld(JVK_SHIFT) ? static_cast<wchar_t>(vk) : static_cast<wchar_t>(vk - 'A' + 'a');
      else if ((vk >= '0' && vk <= '9') || vk == JVK_SPACE)
        typed = static_cast<wchar_t>(vk);
    }
    // Control characters (Ctrl+letter) type nothing a text field could show.
    if (typed >= 32 && typed != 127) {
      m_text[0] = typed;
      m_text[1] = 0;
    }
  }
  // Raised for every press in range, including keys that type nothing, so GetTypedText is then
  // non-null but may hold an empty text.
  m_typed = 1;
}

void JINPUT::KeyUp(int vk) {
  if (vk < 0 || vk > 255 || vk == JVK_CAPITAL) return;
  // 255 + 1 wraps to 0 in 8 bits at the next Update, so a released key reads as up after one pass.
  m_keys[vk] = kKeyReleased;
}

void JINPUT::GetMousePos(float& x, float& y) const {
  x = static_cast<float>(m_mouseX);
  y = static_cast<float>(m_mouseY);
}

void JINPUT::GetMousePosInt(int& x, int& y) const {
  x = m_mouseX;
  y = m_mouseY;
}

void JINPUT::GetMouseDelta(int& dx, int& dy) const {
  dx = m_moveX;
  dy = m_moveY;
}

int JINPUT::Key(int vk) const { return vk >= 0 && vk <= 255 ? m_keys[vk] : 0; }

const wchar_t* JINPUT::GetTypedText() const { return m_typed ? m_text : nullptr; }

bool JINPUT::MouseNear(float x, float y, float radius) const {
  const float dx = x - static_cast<float>(m_mouseX);
  const float dy = y - static_cast<float>(m_mouseY);
  // Strict: a point exactly radius away is not near.
  return radius > std::sqrt(dx * dx + dy * dy);
}

bool JINPUT::MouseInRect(float x, float y, float w, float h) const {
  const float mx = static_cast<float>(m_mouseX), my = static_cast<float>(m_mouseY);
  return mx > x && my > y && mx < x + w && my < y + h;
}

void JINPUT::ResetButtons() { m_left = m_right = m_middle = 0; }

int JINPUT::Update(int) {
  AgeButton(m_left);
  AgeButton(m_middle);
  AgeButton(m_right);
  for (int k = 0; k < 256; ++k) {
    // Caps Lock is skipped here as in KeyDown and KeyUp, so its counter stays 0.
    if (k == JVK_CAPITAL || m_keys[k] == 0) continue;
    const uint8_t next = static_cast<uint8_t>(m_keys[k] + 1);
    // E.g. 127 becomes 2 rather than 128.
    m_keys[k] = next >= 128 ? 2 : next;
  }
  m_typed = 0;
  m_doubleClick = 0;
  m_moveX = m_moveY = 0;
  m_text[0] = 0;
  return 1;
}
