#pragma once
// The floor every frame is measured against: the cheapest frame the renderer can make at the window's size,
// one full-screen textured quad and the swap, measured in the same run as the scene it is compared with.
// On a machine shared with other work the two are measured frame by frame in turn and compared by their
// medians, so that a busy spell weighs on both alike.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/jrender.h"
#include "tests/gl_test_window.h"

namespace bench {

class FLOOR {
 public:
  // The picture is small and stretched over the whole back buffer: the fill costs the same, and it leaves the
  // process's peak memory alone.
  explicit FLOOR(JRENDER* r) : m_render(r), m_texture(r->CreateTexture(256, 256)) {
    uint32_t* p = r->LockTexture(m_texture);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) p[y * 256 + x] = 0xFF000000u | static_cast<uint32_t>(x) << 16 | y << 8 | 0x40;
    r->UnlockTexture(m_texture);
    m_quad = gl_test::WholeTextureBlock(m_texture, 1);
    const float w = static_cast<float>(r->GetBackBufferWidth()), h = static_cast<float>(r->GetBackBufferHeight());
    m_quad.corner[1].y = m_quad.corner[2].y = h;
    m_quad.corner[2].x = m_quad.corner[3].x = w;
  }
  ~FLOOR() { m_render->ReleaseTexture(m_texture); }
  FLOOR(const FLOOR&) = delete;
  FLOOR& operator=(const FLOOR&) = delete;

  // One floor frame, straight into the back buffer.
  void Frame() {
    const bool kept = m_render->KeepsFrameTarget();
    m_render->KeepFrameTarget(false);
    if (m_render->BeginFrame() == 0) {
      m_render->DrawSprite(m_quad, 0, 0, 1, 1, 0, 0, 0);
      m_render->EndFrame();
      m_render->BeginScreenPass();
      m_render->Present();
    }
    m_render->KeepFrameTarget(kept);
  }

 private:
  JRENDER* m_render;
  JTEXTURE* m_texture;
  JSPRITE_BLOCK m_quad;
};

inline double MedianMs(std::vector<double> ms) {
  if (ms.empty()) return 0.0;
  std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
  return ms[ms.size() / 2];
}

struct RATIO {
  double floorMs = 0, sceneMs = 0;
  double Times() const { return floorMs > 0 ? sceneMs / floorMs : 0.0; }
};

// Medians of `frames` floor frames and as many scene frames, drawn in turn after a few of each to warm up.
inline RATIO MeasureAgainstFloor(JRENDER* r, int frames, const std::function<void()>& sceneFrame) {
  FLOOR floor(r);
  std::vector<double> floorMs, sceneMs;
  using CLOCK = std::chrono::steady_clock;
  auto timed = [](const std::function<void()>& f) {
    const CLOCK::time_point start = CLOCK::now();
    f();
    return std::chrono::duration<double, std::milli>(CLOCK::now() - start).count();
  };
  for (int i = 0; i < frames + 5; ++i) {
    const double f = timed([&] { floor.Frame(); });
    const double s = timed(sceneFrame);
    if (i < 5) continue;
    floorMs.push_back(f);
    sceneMs.push_back(s);
  }
  return RATIO{MedianMs(floorMs), MedianMs(sceneMs)};
}

}  // namespace bench
