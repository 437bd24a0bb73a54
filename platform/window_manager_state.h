#pragma once
// What the game tells an X window manager about its window beyond what SDL 1.2 can say: that the full-screen
// window stays above every other window and is the desktop's full-screen window (the _NET_WM_STATE of the
// window-manager conventions), and the icon in the form current task bars and window switchers read
// (_NET_WM_ICON). Each is a no-op without an X11 window.
#include <cstdint>

namespace platform {

// Adds the above and full-screen states to the window (fullScreen) or takes them away (windowed). A window
// that is not on screen yet carries them as its property, which the window manager reads when it maps the
// window; one on screen asks the window manager with a message to the root window, as the conventions want.
// With no window manager running the property is kept true as well, so that one started later reads it.
void TellWindowManagerFullScreen(bool fullScreen);

// Adds or takes away the above state alone: a full-screen window steps down from above the others while a window
// of another program that the game waits for (a message box) is open, and goes back up after it.
void TellWindowManagerAbove(bool above);

// Sets the window's _NET_WM_ICON: width x height ARGB words (straight alpha), top row first.
void TellWindowManagerIcon(const uint32_t* argb, int width, int height);

}  // namespace platform
