#pragma once
// The game's one window (over the platform layer) and the window procedure that turns its messages into
// input state, pausing and the end of the main loop.
#include <cstdint>
#include <string>

// The game's window icon: a loose file of the data folder, drawn by the data generator.
constexpr char kWindowIconFile[] = "icon.png";
constexpr int kWindowIconSize = 32;

class JWINDOW;
using WINDOW_PROC = intptr_t (*)(JWINDOW* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

class JWINDOW {
 public:
  JWINDOW();

  // Opens the window (UTF-8 title, the game's icon) at the current client size and mode; messages go to proc.
  // Returns 1, or 0 when no window could be opened.
  int Create(const char* titleUtf8, WINDOW_PROC proc);
  // Places the window: windowed (fixed size, centred on the desktop) or full screen (the desktop's size).
  void SetMode(int width, int height, uint8_t fullScreen, uint8_t scaling);
  void ShowCursor(bool show);
  void Minimize();
  void SetTitle(const char* titleUtf8);

  // This window once created, else nullptr (the renderer takes it as its target).
  JWINDOW* GetHandle() { return m_created ? this : nullptr; }
  WINDOW_PROC GetProc() const { return m_proc; }
  int GetClientWidth() const { return m_width; }
  int GetClientHeight() const { return m_height; }
  bool IsFullScreen() const { return m_fullScreen != 0; }
  int GetDesktopWidth() const { return m_desktopWidth; }
  int GetDesktopHeight() const { return m_desktopHeight; }

 private:
  bool m_created = false;
  WINDOW_PROC m_proc = nullptr;
  int m_width = 1024, m_height = 768;
  uint8_t m_fullScreen = 0;
  int m_desktopWidth = 0, m_desktopHeight = 0;
  uint8_t m_scaling = 0;
  std::string m_title;
};

// The window procedure: records mouse and keys in the application's JINPUT, pauses on deactivation and loss
// of focus (minimising the window on deactivation), resumes on activation, and stops the loop on close.
intptr_t WindowProc(JWINDOW* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Window pixels to game pixels: the inverse of the renderer's letterbox (game gw x gh shown at vw x vh,
// offset ox, oy). Positions outside the viewport map outside the game area.
void MapMouseToGame(int x, int y, int gw, int gh, int vw, int vh, int ox, int oy, int& gameX, int& gameY);
