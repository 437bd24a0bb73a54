#include "engine/jtextbox.h"

#include <algorithm>

#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/st_game.h"

namespace {
constexpr float kCaretShownFor = 0.5f;  // seconds shown, then as long hidden
}

JTEXTBOX::JTEXTBOX(const char* backImage, JFONT* font) : m_back(std::make_unique<JSPRITE>(backImage)), m_font(font) {
  m_input = GetGame()->GetInput();
  m_x = static_cast<float>(GetGame()->GetCenterX());
  m_y = static_cast<float>(GetGame()->GetCenterY());
  // A font that did not load has size 0: one pixel keeps the arithmetic finite.
  m_pitch = font ? std::max(1, static_cast<int>(font->size * font->GetScale())) : 1;
  m_maxChars = static_cast<int>(m_width / m_pitch - 1);
  m_height = m_pitch * 1.7f;
  m_back->SetHotSpot(1);
  SetPos(m_x, m_y);
  SizeBackground();
}

void JTEXTBOX::SizeBackground() {
  m_back->SetQuadSize(static_cast<float>(static_cast<int>(m_width)), static_cast<float>(static_cast<int>(m_height)));
}

void JTEXTBOX::SetPos(float x, float y) {
  m_x = x;
  m_y = y;
  m_back->SetPosInt(static_cast<int>(x), static_cast<int>(y));
}

void JTEXTBOX::SetWidth(int width) {
  m_width = static_cast<float>(width);
  m_maxChars = static_cast<int>(m_width / m_pitch - 1);
  SizeBackground();
}

void JTEXTBOX::SetHeight(int height) {
  m_height = static_cast<float>(height);
  SizeBackground();
}

int JTEXTBOX::Clear() {
  m_caret = 0;
  m_text.clear();
  return 0;
}

int JTEXTBOX::IsAllowedText(std::wstring_view typed) {
  for (wchar_t c : typed)
    if (g_forbiddenNameChars.find(c) != std::wstring_view::npos) return 0;
  return 1;
}

void JTEXTBOX::TrimTrailingBlanks() {
  const size_t end = m_text.find_last_not_of(L' ');
  m_text.erase(end == std::wstring::npos ? 0 : end + 1);
  m_caret = std::min(m_caret, static_cast<int>(m_text.size()));
}

void JTEXTBOX::PlaceCaretAtMouse() {
  const float left = static_cast<float>(static_cast<int>(m_x)), top = static_cast<float>(static_cast<int>(m_y));
  const float height = static_cast<float>(static_cast<int>(m_height));
  const int length = static_cast<int>(m_text.size());
  // Behind the character clicked on; before the first one in the margin and the first half cell; after the
  // last one anywhere right of it.
  for (int i = 0; i < length; ++i) {
    const float cell = static_cast<float>(static_cast<int>(m_x + m_margin + m_pitch * i));
    if (m_input->MouseInRect(cell, top, static_cast<float>(m_pitch), height)) m_caret = i + 1;
  }
  if (m_input->MouseInRect(left, top, static_cast<float>(m_margin + m_pitch / 2), height)) m_caret = 0;
  if (m_input->GetMouseX() > static_cast<int>(m_x + m_margin + m_pitch * length)) m_caret = length;
}

int JTEXTBOX::TakeTyped(const wchar_t* typed) {
  const int length = static_cast<int>(m_text.size());
  if (length >= m_maxChars) return 1;
  m_typed = typed;
  if (length + static_cast<int>(m_typed.size()) >= m_maxChars || !IsAllowedChar()) return 1;  // refused
  // A font that read no glyphs at all knows nothing: it refuses nothing, rather than every name.
  for (wchar_t c : m_typed)
    if (m_font && m_font->glyphCount > 0 && !m_font->FindGlyph(static_cast<uint32_t>(c))) {
      m_refusedUndrawn = true;
      return 1;
    }
  m_caret = std::clamp(m_caret, 0, length);
  m_text.insert(static_cast<size_t>(m_caret), m_typed);
  m_caret += static_cast<int>(m_typed.size());
  return 1;
}

void JTEXTBOX::SetText(const std::wstring& text) {
  m_text = text;
  m_caret = static_cast<int>(m_text.size());
}

int JTEXTBOX::Update(int, float) {
  m_refusedUndrawn = false;
  Blink();
  const int result = TakeInput();
  if (m_focus) AskForNextBlink();
  return result;
}

void JTEXTBOX::Blink() {
  m_caretTimer += GetGame()->GetClockStep();
  if (m_caretTimer < kCaretShownFor)
    m_caretShown = 1;
  else if (m_caretTimer < 2 * kCaretShownFor)
    m_caretShown = 0;
  else
    m_caretTimer = 0.0f;
}

// The loop draws nothing while the player is still: the pass that changes the caret is asked for. A timer
// that has just gone round shows the caret in the pass after, a frame later, as at the full frame rate.
void JTEXTBOX::AskForNextBlink() const {
  JIN::ST_GAME* game = GetGame();
  if (!m_caretShown && m_caretTimer < kCaretShownFor)
    game->RequestFrameAfter(1.0f / JIN::ST_GAME::kRenderStepsPerSecond);
  else if (m_caretTimer < kCaretShownFor)
    game->RequestFrameAfter(kCaretShownFor - m_caretTimer);
  else
    game->RequestFrameAfter(2 * kCaretShownFor - m_caretTimer);
}

int JTEXTBOX::TakeInput() {
  if (m_input->GetLeftButton() != JINPUT::kUp) {
    const bool inside = m_input->MouseInRect(
        static_cast<float>(static_cast<int>(m_x)), static_cast<float>(static_cast<int>(m_y)),
        static_cast<float>(static_cast<int>(m_width)), static_cast<float>(static_cast<int>(m_height)));
    m_focus = inside ? 1 : 0;
    if (inside) PlaceCaretAtMouse();
  }
  if (!m_focus) return 0;
  if (m_input->Key(JVK_TAB) == JINPUT::kPressed) return 1;
  const int length = static_cast<int>(m_text.size());
  if (m_input->Key(JVK_RIGHT) == JINPUT::kPressed && m_caret < length) ++m_caret;
  if (m_input->Key(JVK_LEFT) == JINPUT::kPressed && m_caret > 0) --m_caret;
  if (m_input->Key(JVK_BACK) == JINPUT::kPressed) {
    if (m_caret > 0) m_text.erase(static_cast<size_t>(--m_caret), 1);
    m_typed.clear();
    return 2;
  }
  if (m_input->Key(JVK_DELETE) == JINPUT::kPressed) {
    if (m_caret < length) m_text.erase(static_cast<size_t>(m_caret), 1);
    m_typed.clear();
    return 3;
  }
  const wchar_t* typed = m_input->GetTypedText();
  if (typed && *typed) return TakeTyped(typed);  // Enter, the arrows and the like type nothing
  return 0;
}

int JTEXTBOX::Draw(int) {
  m_back->Draw(0);
  if (!m_font) return 0;
  const int y = static_cast<int>(m_y + (m_height - m_pitch) / 2);
  for (size_t i = 0; i < m_text.size(); ++i)
    m_font->DrawChar(static_cast<uint32_t>(m_text[i]), static_cast<int>(m_x + m_margin + m_pitch * static_cast<int>(i)),
                     y);
  if (m_focus && m_caretShown) {
    // The bar stands on the boundary between two cells, not in the next cell.
    const float half = m_font->GetCharWidth('|') * m_font->GetScale() / 2;
    m_font->align = 1;
    m_font->Print(static_cast<int>(m_x + m_margin + m_pitch * m_caret - half), y, "|");
  }
  return 0;
}
