#include "engine/message_pacer.h"

#include <algorithm>
#include <iterator>

#include "engine/jinput.h"

void MESSAGE_PACER::BeginPump() {
  m_blocked = false;
  m_typed = false;
  std::fill(std::begin(m_buttons), std::end(m_buttons), UNCHANGED);
  std::fill(std::begin(m_keys), std::end(m_keys), UNCHANGED);
}

bool MESSAGE_PACER::TakeWaiting(platform::Message& out) {
  if (m_blocked || m_waiting.empty()) return false;
  out = m_waiting.front();
  m_waiting.pop_front();
  return true;
}

bool MESSAGE_PACER::Admit(const platform::Message& m) {
  if (!m_blocked && Allows(m)) return true;
  // Taken from the front of the held-back ones or, when none was held, the platform's next: either way it
  // goes back in front, and the rest of the platform's queue stays where it is.
  m_waiting.push_front(m);
  m_blocked = true;
  return false;
}

bool MESSAGE_PACER::AllowChange(CHANGE& slot, CHANGE change) {
  if (slot == -change) return false;  // the opposite change already happened in this pump
  slot = change;
  return true;
}

bool MESSAGE_PACER::Allows(const platform::Message& m) {
  switch (m.message) {
    case platform::MSG_LBUTTONDOWN:
    case platform::MSG_RBUTTONDOWN:
    case platform::MSG_MBUTTONDOWN:
    case platform::MSG_LBUTTONUP:
    case platform::MSG_RBUTTONUP:
    case platform::MSG_MBUTTONUP: {
      const bool down = m.message == platform::MSG_LBUTTONDOWN || m.message == platform::MSG_RBUTTONDOWN ||
                        m.message == platform::MSG_MBUTTONDOWN;
      const int button = m.message <= platform::MSG_LBUTTONDBLCLK ? 0 : m.message <= platform::MSG_RBUTTONUP ? 1 : 2;
      return AllowChange(m_buttons[button], down ? WENT_DOWN : WENT_UP);
    }
    case platform::MSG_KEYDOWN:
    case platform::MSG_KEYUP: {
      if (m.wParam > 255) return true;  // JINPUT ignores it
      const bool down = m.message == platform::MSG_KEYDOWN;
      // A second key press that types would overwrite the first one's characters before anyone read them.
      const bool types = down && !JINPUT::TypesNothing(static_cast<int>(m.wParam));
      if (types && m_typed) return false;
      if (!AllowChange(m_keys[m.wParam], down ? WENT_DOWN : WENT_UP)) return false;
      m_typed = m_typed || types;
      return true;
    }
    default:
      return true;
  }
}
