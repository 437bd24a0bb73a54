#include "platform/window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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
};

WindowState& State() {
  static WindowState state;
  return state;
}

}  // namespace

bool InitVideo() {
  WindowState& s = State();
  if (s.videoStarted) return true;
  // Without an X display SDL 1.2 would fall back to drivers that take over the terminal: use the silent one.
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "Cannot start the display: %s\n", SDL_GetError());
    return false;
  }
  s.videoStarted = true;
  // SDL 1.2 reports the desktop's size only until the first video mode is set.
  if (const SDL_VideoInfo* info = SDL_GetVideoInfo()) {
    s.desktop.width = info->current_w;
    s.desktop.height = info->current_h;
  }
  return true;
}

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
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 1);  // vertical sync where the driver offers it
  Uint32 flags = SDL_OPENGL | (fullScreen ? SDL_NOFRAME : 0);
  SDL_Surface* surface = SDL_SetVideoMode(width, height, 0, flags);
  if (!surface) {
    std::fprintf(stderr, "Cannot open a %dx%d OpenGL window: %s\n", width, height, SDL_GetError());
    return false;
  }
  s.surface = surface;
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
