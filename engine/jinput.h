#pragma once
// Polled mouse and keyboard state. The window procedure records into it as messages arrive, objects read it
// during their update, and the main loop ages it after every update pass.
//
// Button counters: 0 up, 1 pressed this frame, 2 ... 128 held (then on from 3), -1 released this frame.
// Key counters: 0 up, 1 pressed this frame, 2 ... 127 held (then on from 2), 255 released this frame.
// Caps Lock is never counted. A press and release between two passes would leave only -1, not a click: the
// main loop's message pacer lets each button and key change only once between two passes.
#include <cstdint>

// Windows' virtual-key codes, which the whole game uses for keys.
enum JVK : int {
  JVK_BACK = 8,
  JVK_TAB = 9,
  JVK_RETURN = 13,
  JVK_SHIFT = 16,
  JVK_CONTROL = 17,
  JVK_CAPITAL = 20,
  JVK_ESCAPE = 27,
  JVK_SPACE = 32,
  JVK_END = 35,
  JVK_HOME = 36,
  JVK_LEFT = 37,
  JVK_UP = 38,
  JVK_RIGHT = 39,
  JVK_DOWN = 40,
  JVK_INSERT = 45,
  JVK_DELETE = 46,
  JVK_A = 65,  // letters are 65 ... 90, digits 48 ... 57
  JVK_Q = 81,
  JVK_OEM_PERIOD = 190,
  JVK_OEM_QUOTE = 222,
};

class JINPUT {
 public:
  static constexpr int kTypedMax = 6;  // UTF-16 units one key press can type

  // What a button or key counter reads as (see the top of this file).
  static constexpr int kUp = 0;
  static constexpr int kPressed = 1;        // went down in this frame
  static constexpr int kHeld = 2;           // down since an earlier frame: this and every count above it
  static constexpr int kReleased = -1;      // a button that went up in this frame
  static constexpr int kKeyReleased = 255;  // a key that went up in this frame

  // Recording (window procedure).
  void SetMouse(int x, int y);
  void SetLeftButton(uint8_t down);
  void SetRightButton(uint8_t down);
  void SetMiddleButton(uint8_t down);
  void SetDoubleClick() { m_doubleClick = 1; }
  // typed: what the keyboard layout typed for this press (the platform translates with Shift and AltGr
  // applied); 0 lets JINPUT translate letters, digits and a few signs itself from the Shift state.
  void KeyDown(int vk, wchar_t typed = 0);
  void KeyUp(int vk);

  // Reading (game objects).
  void GetMousePos(float& x, float& y) const;
  void GetMousePosInt(int& x, int& y) const;
  int GetMouseX() const { return m_mouseX; }
  int GetMouseY() const { return m_mouseY; }
  void GetMouseDelta(int& dx, int& dy) const;
  int GetLeftButton() const { return m_left; }
  int GetRightButton() const { return m_right; }
  int GetMiddleButton() const { return m_middle; }
  bool GetDoubleClick() const { return m_doubleClick != 0; }
  int Key(int vk) const;  // 0 ... 255; 0 for codes outside 0 ... 255
  int HasTypedText() const { return m_typed; }
  // The typed characters (zero-terminated) when the typed flag is set, else nullptr.
  const wchar_t* GetTypedText() const;
  bool MouseNear(float x, float y, float radius) const;
  bool MouseInRect(float x, float y, float w, float h) const;  // strict on all four sides
  void ResetButtons();

  // Keys whose press types nothing (Backspace, Tab, Enter, Shift, Ctrl, Caps Lock, Escape, End, Home, the
  // arrows, Insert, Delete); any other press replaces the typed text.
  static bool TypesNothing(int vk);

  // Ageing, after every update pass. The argument is unused; returns 1.
  int Update(int unused = 0);

 private:
  bool KeyHeld(int vk) const;

  int m_mouseX = 0, m_mouseY = 0;
  int m_prevX = 0, m_prevY = 0;
  int m_moveX = 0, m_moveY = 0;
  int32_t m_left = 0, m_right = 0, m_middle = 0;
  uint8_t m_doubleClick = 0;
  uint8_t m_keys[256] = {};
  wchar_t m_text[kTypedMax + 1] = {};
  int m_typed = 0;
};
