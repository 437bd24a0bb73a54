#pragma once
// The game's one window with its OpenGL context, on SDL 1.2.
//
// SDL 1.2 has a single video surface, so this is a set of free functions over it. Full screen is never an
// exclusive video mode: it is a borderless window of the desktop's size, which the window manager is asked to
// keep above every other window.
//
// SDL 1.2 on X11 recreates the OpenGL context whenever the video mode is set again: every texture and buffer
// is gone afterwards. ContextGeneration() grows by one on each successful SetWindowMode so the renderer can
// tell that its objects must be rebuilt.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The window's class (WM_CLASS), by which task bars group the game's window and window rules find it.
constexpr char kWindowClass[] = "VERAVID";

struct DisplaySize {
  int width = 0;
  int height = 0;
};

// Starts SDL's video subsystem once (idempotent) and reads the desktop size, which SDL 1.2 reports only
// before the first mode is set. With DISPLAY set and no SDL_VIDEODRIVER chosen only X11 is tried, again for
// a few seconds while the server refuses connections. False when no display can be opened: DISPLAY unset,
// or its server unreachable.
bool InitVideo();

// The desktop size read by InitVideo (0 x 0 when video could not start or the display told no size).
DisplaySize DesktopSize();

// Why the desktop size is unknown, naming the DISPLAY that was tried ("No display could be opened
// (DISPLAY=":7"): ..."); empty once a display was opened and measured.
const std::string& VideoStartError();

// Every full-screen mode the display offers, largest first (empty when unknown).
std::vector<DisplaySize> DisplayModes();

// Opens (first call) or re-places the window: an OpenGL, double-buffered SDL_SetVideoMode.
// Windowed: fixed size, centred on the desktop. Full screen: borderless window of width x height at (0, 0).
// The title (UTF-8) is set before the first mode. False when SDL could not set the mode.
bool SetWindowMode(int width, int height, bool fullScreen, const char* titleUtf8);

bool WindowIsOpen();
int WindowWidth();  // client size of the current mode
int WindowHeight();
bool WindowIsFullScreen();
uint32_t ContextGeneration();  // 0 before the first mode
// Runs hook(arg) in SetWindowMode while the window is open, just before the mode is set again and the OpenGL
// context may be replaced: the owner of OpenGL objects keeps what it cannot make again. A null hook clears it.
void SetBeforeContextChange(void (*hook)(void*), void* arg);
// Whether the driver took the request for vertical sync made with every mode (the swap then waits for the
// display's refresh); without it the main loop's own timed wait paces the frames alone.
bool VerticalSyncActive();

// Where the pointer is now, in window pixels; false while it is outside the window (or there is none).
bool PointerInWindow(int& x, int& y);

void SetWindowTitle(const char* titleUtf8);
// The icon the window manager shows for the window in the task bar and the window switcher: width x height
// ARGB words (straight alpha), top row first; copied. SDL takes an icon only before the window first opens, so
// it is set then.
void SetWindowIcon(const uint32_t* argb, int width, int height);
void ShowSystemCursor(bool show);
void MinimizeWindow();
void SwapWindowBuffers();  // presents the back buffer (SDL_GL_SwapBuffers)

}  // namespace platform
