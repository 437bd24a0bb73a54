#pragma once
// A one-line text input with a caret, keyboard focus and a set of refused characters (the field in which a
// new player types a name). Characters are drawn in fixed cells one pitch wide (the font's size times its
// scale), after a left margin of 20 pixels.
//
//     JTEXTBOX box(GAME_CATALOGUE::window_change_player.edit_box, g_font);  // focused, at the centre point
//     box.SetWidth(400); box.SetPos(x, y);      // the top-left corner
//     switch (box.Update(0, 0.0f)) { ... }      // 1 Tab or typed characters (also refused ones), 2 Backspace,
//                                               // 3 Delete, else 0
//     box.Draw(0);                              // in the font's current colour
//     std::wstring name = box.GetText();
//
// It holds at most GetMaxChars() - 1 characters: the width divided by the pitch, less one. Typed characters in
// g_forbiddenNameChars are refused (nothing of that pass's typing goes in), and so are letters the box's font
// has no glyph for (they would show as blanks in every list and greeting the name goes to). While it has the focus its
// caret blinks, and each update asks the main loop for the pass of the caret's next change, so that a game at rest
// sleeps between blinks instead of drawing at the full frame rate.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/jsprite.h"
#include "engine/st.h"

class JFONT;
class JINPUT;

// The characters a player name may not hold: they would change what a name means as a folder name or as
// printed text.
inline constexpr std::wstring_view g_forbiddenNameChars = L" \\*/.-+=_?&^!@#$%(){}[]|><,`~;:";

class JTEXTBOX : public JST::ST {
 public:
  JTEXTBOX(const char* backImage, JFONT* font);
  JTEXTBOX(const JTEXTBOX&) = delete;
  JTEXTBOX& operator=(const JTEXTBOX&) = delete;

  int Update(int code, float step) override;  // see above
  int Draw(int code) override;                // 0

  void SetPos(float x, float y);
  void SetWidth(int width);  // the maximum number of characters follows
  void SetHeight(int height);
  int Clear();                             // empty text, caret at 0; 0
  void SetText(const std::wstring& text);  // the caret at its end

  // 1 when no character of the typed text is refused.
  static int IsAllowedText(std::wstring_view typed);
  int IsAllowedChar() const { return IsAllowedText(m_typed); }
  // The last update refused typing because the font cannot draw one of its letters.
  bool RefusedUndrawn() const { return m_refusedUndrawn; }

  const std::wstring& GetText() const { return m_text; }
  void TrimTrailingBlanks();  // the caret stays within the text
  int GetCaret() const { return m_caret; }
  int GetMaxChars() const { return m_maxChars; }
  int GetPitch() const { return m_pitch; }
  bool HasFocus() const { return m_focus != 0; }
  void SetFocus(bool focus) { m_focus = focus ? 1 : 0; }
  bool IsCaretShown() const { return m_caretShown != 0; }
  float GetX() const { return m_x; }
  float GetY() const { return m_y; }
  float GetWidth() const { return m_width; }
  float GetHeight() const { return m_height; }

 private:
  void Blink();  // the caret's timer moves on; shown for 0.5 s, then as long hidden
  // While the box has the focus, after each update: the pass of the caret's next change (the caret blinks
  // without the loop animating).
  void AskForNextBlink() const;
  int TakeInput();  // the focus and the editing keys; Update's result
  void PlaceCaretAtMouse();
  int TakeTyped(const wchar_t* typed);
  void SizeBackground();

  float m_x = 0.0f, m_y = 0.0f;
  float m_width = 200.0f, m_height = 0.0f;
  int m_maxChars = 0;
  uint8_t m_focus = 1;
  int m_pitch = 1;
  int m_margin = 20;
  std::wstring m_typed;
  bool m_refusedUndrawn = false;
  std::wstring m_text;
  JINPUT* m_input = nullptr;
  std::unique_ptr<JSPRITE> m_back;
  JFONT* m_font = nullptr;
  uint8_t m_caretShown = 1;
  int m_caret = 0;
  float m_caretTimer = 0.0f;
};
