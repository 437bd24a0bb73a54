// The frame time of a busy scene: 500 textured 80 x 80 quads in blend mode 1 plus 1000 particles, drawn
// through both frame passes, at 1024 x 768 and at 1920 x 1080, beside the floor of each size (one full-screen
// textured quad and the swap). Scene and floor frames are drawn in turn in the same run and compared by their
// medians, so that a busy spell of the shared machine weighs on both alike. Run by hand and in the CI log:
//   bench_render [frames of each kind per size]
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/jrender.h"
#include "engine/st_game.h"
#include "platform/window.h"
#include "tests/bench/bench_floor.h"
#include "tests/gl_test_window.h"

namespace {

int g_quads = 500;  // BENCH_QUADS and BENCH_PARTICLES=0 take parts of the scene away, to see what costs
bool g_particles = true;
float g_scale = 1.0f;
int g_textureMask = 3;  // BENCH_ONE_TEXTURE=1 draws every quad from the same texture     // BENCH_SCALE shrinks the
                        // quads: fill rate against per-draw cost

struct PARTICLE {
  uint8_t alive = 1;
  float x = 0, y = 0, z = 0;
  uint32_t color = 0xFFFFFFFF;
  PARTICLE* next = nullptr;
};

// A round, soft-edged tile: translucent pixels make the blending do real work.
JTEXTURE* MakeTile(JRENDER* r, int size, uint32_t rgb) {
  JTEXTURE* t = r->CreateTexture(size, size);
  uint32_t* p = r->LockTexture(t);
  const float c = (size - 1) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / c;
      const float a = d >= 1.0f ? 0.0f : (d < 0.7f ? 1.0f : (1.0f - d) / 0.3f);
      p[y * size + x] = (uint32_t(a * 255.0f) << 24) | (rgb & 0xFFFFFF);
    }
  r->UnlockTexture(t);
  return t;
}

double CpuSeconds(int who = RUSAGE_SELF) {
  rusage u{};
  getrusage(who, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The busy scene at one window size: its quads and particles move a little with each frame drawn.
class SCENE {
 public:
  SCENE(JRENDER* r, int w, int h, const JSPRITE_BLOCK* tiles, JTEXTURE* dot)
      : m_render(r), m_w(w), m_h(h), m_tiles(tiles), m_dot(dot), m_particles(1000) {
    for (size_t i = 0; i < m_particles.size(); ++i)
      m_particles[i].next = i + 1 < m_particles.size() ? &m_particles[i + 1] : nullptr;
    uint32_t seed = 12345;
    auto rnd = [&seed](float lo, float hi) {
      seed = seed * 214013u + 2531011u;
      return lo + float((seed >> 16) & 0x7FFF) / 32767.0f * (hi - lo);
    };
    for (int i = 0; i < 500; ++i) {
      m_qx[i] = rnd(0, float(w - 80));
      m_qy[i] = rnd(0, float(h - 80));
      m_qa[i] = rnd(0, 6.28f);
    }
  }

  // One frame through both passes; the processor time it took (all threads, and the main thread alone, which
  // submits every draw) is added up for the figures per frame.
  void Frame() {
    const double cpu = CpuSeconds(), main = CpuSeconds(RUSAGE_THREAD);
    const float t = float(m_frames++) * 0.016f;
    for (size_t i = 0; i < m_particles.size(); ++i) {
      m_particles[i].x = float(m_w) * 0.5f + std::cos(t + float(i)) * float(i % 400);
      m_particles[i].y = float(m_h) * 0.5f + std::sin(t * 1.3f + float(i)) * float(i % 300);
      m_particles[i].color = 0xC0FFFFFFu - (uint32_t(i) & 0x7F) * 0x10101u;
    }
    if (m_render->BeginFrame() == 0) {
      for (int i = 0; i < g_quads; ++i)
        m_render->DrawSprite(m_tiles[i & g_textureMask], m_qx[i] + 40.0f, m_qy[i] + 40.0f, g_scale, g_scale,
                             (i % 5 == 0) ? m_qa[i] + t : 0.0f, 40, 40);
      if (g_particles) m_render->DrawPoints(1.0f, 24, m_dot, m_particles.data(), 5);
      m_render->EndFrame();
      m_render->BeginScreenPass();
      m_render->Present();
    }
    m_cpu += CpuSeconds() - cpu;
    m_main += CpuSeconds(RUSAGE_THREAD) - main;
  }

  // Milliseconds of processor time per frame drawn so far.
  double CpuMsPerFrame() const { return m_frames ? 1000.0 * m_cpu / m_frames : 0.0; }
  double MainMsPerFrame() const { return m_frames ? 1000.0 * m_main / m_frames : 0.0; }

 private:
  JRENDER* m_render;
  int m_w, m_h;
  const JSPRITE_BLOCK* m_tiles;
  JTEXTURE* m_dot;
  std::vector<PARTICLE> m_particles;
  float m_qx[500] = {}, m_qy[500] = {}, m_qa[500] = {};
  int m_frames = 0;
  double m_cpu = 0.0, m_main = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 150;
  if (const char* q = std::getenv("BENCH_QUADS")) g_quads = std::atoi(q) < 500 ? std::atoi(q) : 500;
  if (const char* p = std::getenv("BENCH_PARTICLES")) g_particles = std::atoi(p) != 0;
  if (const char* s = std::getenv("BENCH_SCALE")) g_scale = float(std::atof(s));
  if (const char* o = std::getenv("BENCH_ONE_TEXTURE")) g_textureMask = std::atoi(o) ? 0 : 3;
  setenv("vblank_mode", "0", 0);  // Mesa: do not wait for the display's refresh
  const int sizes[2][2] = {{1024, 768}, {1920, 1080}};
  JRENDER* r = gl_test::OpenWindow(sizes[0][0], sizes[0][1], "bench_render");
  if (!r) {
    std::printf("bench_render: no window or renderer, not measured\n");
    return 0;
  }
  std::printf(
      "bench_render: OpenGL renderer \"%s\"; %d scene frames and %d floor frames in turn at each size, "
      "compared by their medians\n",
      r->DeviceName(), frames, frames);
  const uint32_t colours[4] = {0xE04030, 0x30C060, 0x3070E0, 0xE0C030};
  JSPRITE_BLOCK tiles[4];
  for (int i = 0; i < 4; ++i) tiles[i] = gl_test::WholeTextureBlock(MakeTile(r, 80, colours[i]), 1);
  JTEXTURE* dot = MakeTile(r, 16, 0xFFFFFF);
  for (const auto& size : sizes) {
    r->ChangeMode(size[0], size[1], 0);
    platform::SetWindowMode(size[0], size[1], false, "bench_render");
    r->SetViewport(size[0], size[1]);
    r->SetClearColor(0xFF202830);
    SCENE scene(r, size[0], size[1], tiles, dot);
    const bench::RATIO ratio = bench::MeasureAgainstFloor(r, frames, [&scene] { scene.Frame(); });
    // The processor time per frame (all threads) tells a slow renderer from a machine busy with other work.
    std::printf(
        "bench_render: %dx%d  500 quads 80x80 (blend mode 1) + 1000 particles: %.2f ms = %.1f fps (median); floor "
        "(one full-screen textured quad + swap): %.2f ms = %.1f fps (median); the scene costs %.2fx the floor  "
        "(scene cpu per frame: %.1f ms, main thread %.1f ms)\n",
        size[0], size[1], ratio.sceneMs, 1000.0 / ratio.sceneMs, ratio.floorMs, 1000.0 / ratio.floorMs, ratio.Times(),
        scene.CpuMsPerFrame(), scene.MainMsPerFrame());
  }
  return 0;
}
