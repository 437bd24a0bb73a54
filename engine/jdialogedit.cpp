/*
 * Runs a modal name-entry panel that owns its OK and Cancel buttons and its text box, lays them
 * out around its own centre, and reports each pass whether a name was confirmed, cancelled or
 * neither. Update feeds the box first, then tests OK or Enter before Cancel or Escape, so a pass
 * that sees both confirms.
 */
#include "engine/jdialogedit.h"

#include <pugixml.hpp>

#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/jsound.h"
#include "engine/st_game.h"

namespace JIN {

JDIALOGEDIT::JDIALOGEDIT(const JDIALOGEDIT_LOOK& look)
    : JSPRITE(look.panelImage, 0),
      m_look(look),
      m_ok(std::make_unique<JBUTTONMAP4>(look.okImage)),
      m_cancel(std::make_unique<JBUTTONMAP4>(look.cancelImage)),
      m_box(std::make_unique<JTEXTBOX>(look.boxImage, look.font)) {
  m_input = GetGame()->GetInput();
  m_box->SetWidth(400);
  SetPos(GetGame()->GetCenterX(), GetGame()->GetCenterY());
}

JDIALOGEDIT::~JDIALOGEDIT() = default;

void JDIALOGEDIT::SetPos(int x, int y) {
  SetPosInt(x, y);
  Layout();
}

// Places the children from pos, the panel's centre: a 300-high panel at y 400 puts both buttons at
// y 530 (20 above its bottom edge) and the box's centre at y 450.
void JDIALOGEDIT::Layout() {
  // An eighth of a strip is half a frame: the two buttons meet at the panel's centre line.
  const int buttonY = static_cast<int>(pos.y + GetHeight(1) / 2 - 20);
  m_ok->SetPosInt(static_cast<int>(pos.x - m_ok->GetWidth(1) / 8), buttonY);
  m_cancel->SetPosInt(static_cast<int>(pos.x + m_cancel->GetWidth(1) / 8), buttonY);
  m_box->SetPos(pos.x - m_box->GetWidth() / 2, pos.y - m_box->GetHeight() / 2 + 50);
}

std::string JDIALOGEDIT::GetText() {
  m_box->TrimTrailingBlanks();
  return pugi::as_utf8(m_box->GetText());
}

void JDIALOGEDIT::Click() {
  if (m_look.click) m_look.click->Play(0);
}

void JDIALOGEDIT::Refuse(const std::string& reason) {
  // The name just confirmed (m_result, UTF-8) goes back into the box as wide text, and m_refused
  // remembers it so Update can tell when the player changes it.
  m_refused = pugi::as_wide(m_result);
  m_box->SetText(m_refused);
  m_box->SetFocus(true);  // the press on OK took it away
  m_notice = reason;
}

int JDIALOGEDIT::Update(int, float) {
  m_box->Update(0, 0.0f);
  // A notice lasts only while the box still holds the text it was raised for, which m_refused
  // records for both the refusal and the undrawn-letter notice.
  if (!m_notice.empty() && m_box->GetText() != m_refused) m_notice.clear();
  if (m_box->RefusedUndrawn() && !m_look.undrawnNotice.empty()) {  // said until the text changes
    m_refused = m_box->GetText();
    m_notice = m_look.undrawnNotice;
  }
  if (m_ok->Update(0, 0.0f) == JST::RESULT_CLICKED || m_input->Key(JVK_RETURN) == JINPUT::kPressed) {
    Click();
    m_result = GetText();
    // GetText has already trimmed the box, so a name of blanks alone counts as empty.
    if (m_result.empty()) return -1;  // the box keeps what it holds
    m_box->Clear();
    return 1;
  }
  if (m_cancel->Update(0, 0.0f) == JST::RESULT_CLICKED || m_input->Key(JVK_ESCAPE) == JINPUT::kPressed) {
    Click();
    m_result.clear();
    m_notice.clear();
    m_box->Clear();
    return -1;
  }
  return 0;
}

int JDIALOGEDIT::Draw(int) {
  // The screen mode may have changed since the last frame.
  const int cx = GetGame()->GetCenterX(), cy = GetGame()->GetCenterY();
  // Re-centring goes through SetPos so the buttons and the box follow the panel.
  if (static_cast<int>(pos.x) != cx || static_cast<int>(pos.y) != cy) SetPos(cx, cy);
  JSPRITE::Draw(0);
  const float h = static_cast<float>(GetHeight(1));
  if (JFONT* f = m_look.headerFont) {
    f->align = 0;
    f->SetColor(m_look.textColor);
    // With a 300-high panel centred at y 400 the header prints at y 351 and, below, the prompt or
    // notice at y 414.
    f->Print(static_cast<int>(pos.x), static_cast<int>(pos.y - h * 0.33f + 50), m_look.header.c_str());
  }
  if (JFONT* f = m_look.font) {
    f->align = 0;
    f->SetColor(m_look.textColor);
    const std::string& line = m_notice.empty() ? m_look.prompt : m_notice;
    f->Print(static_cast<int>(pos.x), static_cast<int>(pos.y - h * 0.12f + 50), line.c_str());
  }
  m_ok->Draw(0);
  m_cancel->Draw(0);
  m_box->Draw(0);
  return 0;
}

}  // namespace JIN
