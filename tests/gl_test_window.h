#pragma once
// The window the OpenGL tests and benchmarks draw in: SDL video, a window of the given size, and the game's
// renderer started on it on the calling thread, which becomes the rendering thread. Also the sprite block they
// draw most.
#include <cstdint>

#include "engine/jrender.h"
#include "engine/st_game.h"
#include "platform/window.h"

namespace gl_test {

// SDL video; InitVideo itself waits a little for a display server that refuses connections for a moment.
inline bool OpenVideo() { return platform::InitVideo(); }

// A window of width x height with the game's renderer started on it; nullptr when either cannot be had.
inline JRENDER* OpenWindow(int width, int height, const char* title) {
  if (!OpenVideo() || !platform::SetWindowMode(width, height, false, title)) return nullptr;
  JRENDER* render = GetGame()->GetRender();
  return render->Init(nullptr) == 0 ? render : nullptr;
}

// A sprite block of the texture's own size showing the whole texture.
inline JSPRITE_BLOCK WholeTextureBlock(JTEXTURE* texture, int blendMode, uint32_t color = 0xFFFFFFFF) {
  JSPRITE_BLOCK b;
  const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  b.corner[0] = {0, 0, 0, 0};
  b.corner[1] = {0, h, 0, 1};
  b.corner[2] = {w, h, 1, 1};
  b.corner[3] = {w, 0, 1, 0};
  b.texture = texture;
  b.blendMode = blendMode;
  b.color = color;
  return b;
}

}  // namespace gl_test
