/*
 * Wraps JBUTTONMAP4 with a click callback, a hover sound and a tool-tip. Each constructor stores
 * one callback and enables the button. Update runs the base update, then uses the m_state it
 * leaves to track hover and the tip, and calls the callback on a click. DrawToolTip draws from the
 * flags Update set.
 */
#include "engine/buttonact.h"

#include "engine/jfont.h"
#include "engine/jrender.h"
#include "engine/jsound.h"
#include "engine/st_game.h"

BUTTONACT::BUTTONACT(const char* image, PlainCallback onClick) : JBUTTONMAP4(image), m_plain(std::move(onClick)) {
  SetEnabled(1);
}

BUTTONACT::BUTTONACT(const char* image, ArgCallback onClick, int buttonId)
    : JBUTTONMAP4(image), id(buttonId), m_withArg(std::move(onClick)), m_argument(this) {
  SetEnabled(1);
}

BUTTONACT::BUTTONACT(const char* image, ArgCallback onClick, void* argument)
    : JBUTTONMAP4(image), m_withArg(std::move(onClick)), m_argument(argument) {
  SetEnabled(1);
}

BUTTONACT::~BUTTONACT() = default;

void BUTTONACT::OnHover() {
  // m_hovered stays 1 until OnLeave, so the sound plays once each time the mouse enters.
  if (hoverSound) hoverSound->Play(0);
  m_hovered = 1;
}

void BUTTONACT::OnLeave() { m_hovered = 0; }

void BUTTONACT::Settle() {
  JBUTTONMAP4::Settle();
  m_tipShown = 0;
  m_hoverTimer = 0;
  // Clearing hover here lets the next hover play the sound again.
  OnLeave();
}

int BUTTONACT::Update(int code, float step) {
  // The tip shows from the pass after the mouse came to rest on the button, and goes as soon as the
  // button is pressed, left or disabled.
  if (!toolTipText.empty() && toolTipFont) {
    if (m_state == 1) {
      // The threshold is 0, so the first pass in state 1 with a positive clock step shows the tip.
      m_hoverTimer += GetGame()->GetClockStep();
      if (m_hoverTimer > 0) {
        m_tipShown = 1;
        m_hoverTimer = 0;
      }
    } else {
      m_tipShown = 0;
    }
  }
  // The base update runs first; the state it leaves decides hover and the tip in this same pass.
  const int r = JBUTTONMAP4::Update(code, step);
  if (m_state != 1) {
    m_tipShown = 0;  // a press, leaving or disabling hides a shown tip in the same pass
    OnLeave();
  } else if (!m_hovered)
    OnHover();
  // Each constructor sets only one of the two callbacks, so a click runs one of them.
  if (r == 0) return 0;
  if (m_plain) m_plain();
  if (m_withArg) m_withArg(m_argument);
  return 1;
}

int BUTTONACT::Draw(int) {
  // JSPRITE::Draw is called directly, bypassing JBUTTONMAP4's Draw.
  JSPRITE::Draw(0);
  return 0;
}

void BUTTONACT::DrawToolTip(float lift) {
  if (!m_tipShown || !toolTipFont || toolTipText.empty()) return;
  const float x = pos.x, y = pos.y - lift;
  // The box straddles the button's top edge: with y 100, hb 30 and s 20, it spans 56 to 88 and the
  // text sits at 70.
  const float hb = m_frameHeight * scale.y / 2;
  const float s = static_cast<float>(toolTipFont->size);
  const int half = toolTipFont->GetTextWidth(toolTipText.c_str()) / 2;

  const float left = static_cast<int>(x - half) - 5;
  const float top = static_cast<int>(y - hb - s * 1.4f / 2);
  const float right = static_cast<int>(x + half + 8) + 5;
  const float bottom = static_cast<int>(y - hb + s * 1.8f / 2);
  GetGame()->GetRender()->DrawRect(left, top, right, bottom, toolTipBorderColor, toolTipBackColor);

  toolTipFont->align = 0;
  toolTipFont->Print(static_cast<int>(x), static_cast<int>(y - hb), toolTipText.c_str());
}
