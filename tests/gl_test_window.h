#pragma once
// The window the OpenGL tests and benchmarks draw in: SDL video (waiting a little for a display server that was
// started just before the program), a window of the given size, and the game's renderer started on it on the
// calling thread, which becomes the rendering thread.
#include <chrono>
#include <thread>

#include "engine/jrender.h"
#include "engine/st_game.h"
#include "platform/window.h"

namespace gl_test {

// SDL video, tried again for up to three seconds while the display server comes up.
inline bool OpenVideo() {
  bool video = platform::InitVideo();
  for (int tries = 0; !video && tries < 30; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    video = platform::InitVideo();
  }
  return video;
}

// A window of width x height with the game's renderer started on it; nullptr when either cannot be had.
inline JRENDER* OpenWindow(int width, int height, const char* title) {
  if (!OpenVideo() || !platform::SetWindowMode(width, height, false, title)) return nullptr;
  JRENDER* render = GetGame()->GetRender();
  return render->Init(nullptr) == 0 ? render : nullptr;
}

}  // namespace gl_test
