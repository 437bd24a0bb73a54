#pragma once
// Driving the real game from a test: input events pushed into the window's queue (they reach the game in the
// next pass), game pixels mapped to window pixels through the letterbox, and screenshots of the back buffer.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/jrender.h"
#include "engine/st_game.h"

namespace game_events {

inline void PushMouse(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Uint16>(x);
  e.motion.y = static_cast<Uint16>(y);
  SDL_PushEvent(&e);
}

inline void PushButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<Uint16>(x);
  e.button.y = static_cast<Uint16>(y);
  SDL_PushEvent(&e);
}

inline void PushKey(bool down, SDLKey key, Uint16 unicode = 0) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.unicode = unicode;
  SDL_PushEvent(&e);
}

// Game pixels to window pixels (the letterbox).
inline void ToWindow(float gx, float gy, int& wx, int& wy) {
  JRENDER* r = GetGame()->GetRender();
  wx = static_cast<int>(gx * r->GetViewportScaleX()) + r->GetViewportOffsetX();
  wy = static_cast<int>(gy * r->GetViewportScaleY()) + r->GetViewportOffsetY();
}

// The back buffer as RGB bytes, w × h; empty when it cannot be read.
inline std::vector<unsigned char> BackBufferRgb(int& w, int& h) {
  JRENDER* r = GetGame()->GetRender();
  w = r->GetBackBufferWidth();
  h = r->GetBackBufferHeight();
  std::vector<uint32_t> argb = r->ReadPixels(0, 0, w, h);
  if (argb.size() != static_cast<size_t>(w) * h) return {};
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < argb.size(); ++i) {
    rgb[i * 3] = (argb[i] >> 16) & 0xFF;
    rgb[i * 3 + 1] = (argb[i] >> 8) & 0xFF;
    rgb[i * 3 + 2] = argb[i] & 0xFF;
  }
  return rgb;
}

}  // namespace game_events
