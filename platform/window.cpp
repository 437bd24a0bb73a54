#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/window_manager_state.h"

namespace platform {
namespace {

struct WindowState {
  bool videoStarted = false;
  DisplaySize desktop;
  SDL_Surface* surface = nullptr;
  int width = 0, height = 0;
  bool fullScreen = false;
  uint32_t generation = 0;
  bool verticalSync = false;
  std::string title;
  std::string startError;
  std::vector<uint32_t> icon;
  int iconWidth = 0, iconHeight = 0;
  void (*beforeContextChange)(void*) = nullptr;
  void* beforeContextChangeArg = nullptr;
};

WindowState& State() {
  static WindowState state;
  return state;
}

void ApplyIcon(WindowState& s) {
  if (s.icon.empty()) return;
  // An alpha mask makes SDL cut the icon's outline from its transparent pixels.
  SDL_Surface* icon = SDL_CreateRGBSurfaceFrom(s.icon.data(), s.iconWidth, s.iconHeight, 32, s.iconWidth * 4,
                                               0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
  if (!icon) return;
  SDL_WM_SetIcon(icon, nullptr);
  SDL_FreeSurface(icon);
}

std::string EnvText(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// An X server refuses connections for a moment while it resets after its last client left, and while it
// has as many clients as it takes; under load that moment grows. A display that stays unreachable for
// kVideoRetry is not there.
constexpr std::chrono::milliseconds kVideoRetry{3000};

bool StartVideoSubsystem() {
  const auto start = std::chrono::steady_clock::now();
  for (std::chrono::milliseconds wait{20};; wait = std::min(wait * 2, std::chrono::milliseconds{400})) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    if (std::chrono::steady_clock::now() - start >= kVideoRetry) return false;
    std::this_thread::sleep_for(wait);
  }
}

}  // namespace

bool InitVideo() {
  WindowState& s = State();
  if (s.videoStarted) return true;
  const std::string display = EnvText("DISPLAY");
  const bool driverChosen = !EnvText("SDL_VIDEODRIVER").empty();
  if (!driverChosen && display.empty()) {
    s.startError = "No display could be opened: DISPLAY is not set";
    return false;
  }
  // When the X connection fails, SDL 1.2 goes on to its other drivers, down to a text-mode one that takes
  // over the terminal and reports a screen of a few hundred pixels: with a DISPLAY it must be X11 or nothing.
  if (!driverChosen) setenv("SDL_VIDEODRIVER", "x11", 1);
  // SDL names the window's class when video starts: the game's own, not the program file's name.
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 1);
  const bool started = StartVideoSubsystem();
  if (!driverChosen) unsetenv("SDL_VIDEODRIVER");
  if (!started) {
    const std::string why = driverChosen ? "SDL_VIDEODRIVER=" + EnvText("SDL_VIDEODRIVER") + ": " + SDL_GetError()
                                         : std::string("no X server answers there (") + SDL_GetError() + ")";
    s.startError = "No display could be opened (DISPLAY=\"" + display + "\"): " + why;
    return false;
  }
  s.videoStarted = true;
  s.startError.clear();
  // SDL 1.2 reports the desktop's size only until the first video mode is set.
  if (const SDL_VideoInfo* info = SDL_GetVideoInfo()) {
    s.desktop.width = info->current_w;
    s.desktop.height = info->current_h;
  }
  if (s.desktop.width <= 0 || s.desktop.height <= 0) {
    s.desktop = DisplaySize();
    s.startError = "The display (DISPLAY=\"" + display + "\") did not tell its size";
  }
  return true;
}

const std::string& VideoStartError() { return State().startError; }

DisplaySize DesktopSize() { return State().desktop; }

std::vector<DisplaySize> DisplayModes() {
  std::vector<DisplaySize> modes;
  if (!InitVideo()) return modes;
  SDL_Rect** rects = SDL_ListModes(nullptr, SDL_OPENGL | SDL_FULLSCREEN);
  if (rects == nullptr) return modes;
  if (rects == reinterpret_cast<SDL_Rect**>(-1)) {  // any size goes: offer the desktop's
    modes.push_back(State().desktop);
    return modes;
  }
  for (int i = 0; rects[i]; ++i) modes.push_back({rects[i]->w, rects[i]->h});
  return modes;
}

bool SetWindowMode(int width, int height, bool fullScreen, const char* titleUtf8) {
  WindowState& s = State();
  if (!InitVideo()) return false;
  if (titleUtf8) SetWindowTitle(titleUtf8);
  if (fullScreen) {
    // A borderless window over the whole desktop, never an exclusive mode.
    unsetenv("SDL_VIDEO_CENTERED");
    setenv("SDL_VIDEO_WINDOW_POS", "0,0", 1);
  } else {
    unsetenv("SDL_VIDEO_WINDOW_POS");
    setenv("SDL_VIDEO_CENTERED", "1", 1);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Everything is drawn in order without depth or stencil tests: a depth and stencil buffer would only take
  // four bytes a pixel of the window (8 MiB at 1920 x 1080, in the process itself under a software driver).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 1);  // vertical sync where the driver offers it
  const bool opening = !s.surface;
  if (opening) ApplyIcon(s);
  // The window is not on screen yet: the window manager finds the full-screen state as it maps it.
  if (opening && fullScreen) TellWindowManagerFullScreen(true);
  Uint32 flags = SDL_OPENGL | (fullScreen ? SDL_NOFRAME : 0);
  if (s.surface && s.beforeContextChange) s.beforeContextChange(s.beforeContextChangeArg);
  SDL_Surface* surface = SDL_SetVideoMode(width, height, 0, flags);
  if (!surface) {
    std::fprintf(stderr, "Cannot open a %dx%d OpenGL window: %s\n", width, height, SDL_GetError());
    return false;
  }
  s.surface = surface;
  if (opening) TellWindowManagerIcon(s.icon.data(), s.iconWidth, s.iconHeight);
  TellWindowManagerFullScreen(fullScreen);
  s.width = surface->w;
  s.height = surface->h;
  s.fullScreen = fullScreen;
  int swapInterval = 0;
  s.verticalSync = SDL_GL_GetAttribute(SDL_GL_SWAP_CONTROL, &swapInterval) == 0 && swapInterval > 0;
  ++s.generation;
  return true;
}

bool WindowIsOpen() { return State().surface != nullptr; }
int WindowWidth() { return State().width; }
int WindowHeight() { return State().height; }
bool WindowIsFullScreen() { return State().fullScreen; }
uint32_t ContextGeneration() { return State().generation; }

void SetBeforeContextChange(void (*hook)(void*), void* arg) {
  State().beforeContextChange = hook;
  State().beforeContextChangeArg = hook ? arg : nullptr;
}
bool VerticalSyncActive() { return State().verticalSync; }

bool PointerInWindow(int& x, int& y) {
  if (!WindowIsOpen() || !(SDL_GetAppState() & SDL_APPMOUSEFOCUS)) return false;
  SDL_GetMouseState(&x, &y);
  return true;
}

void SetWindowTitle(const char* titleUtf8) {
  WindowState& s = State();
  s.title = titleUtf8 ? titleUtf8 : "";
  if (s.videoStarted) SDL_WM_SetCaption(s.title.c_str(), s.title.c_str());
}

void SetWindowIcon(const uint32_t* argb, int width, int height) {
  WindowState& s = State();
  if (!argb || width <= 0 || height <= 0) return;
  s.icon.assign(argb, argb + static_cast<size_t>(width) * static_cast<size_t>(height));
  s.iconWidth = width;
  s.iconHeight = height;
}

void ShowSystemCursor(bool show) {
  if (State().videoStarted) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void MinimizeWindow() {
  if (WindowIsOpen()) SDL_WM_IconifyWindow();
}

void SwapWindowBuffers() {
  if (WindowIsOpen()) SDL_GL_SwapBuffers();
}

}  // namespace platform
