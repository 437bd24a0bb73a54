// Frames per second of a busy scene: 500 textured 80 x 80 quads in blend mode 1 plus 1000 particles, drawn
// through both frame passes, at 1024 x 768 and at 1920 x 1080, and the floor of each size (one full-screen
// textured quad and the swap) measured in the same run. Run by hand and in the CI log:
//   bench_render [seconds per size]
#include <sys/resource.h>

#include <chrono>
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

double g_cpuPerFrame = 0.0;   // seconds of processor time, all threads, per measured frame
double g_mainPerFrame = 0.0;  // the same for the main thread alone, which submits every draw

double Run(JRENDER* r, int w, int h, double seconds, const JSPRITE_BLOCK tiles[4], JTEXTURE* dot) {
  std::vector<PARTICLE> particles(1000);
  for (size_t i = 0; i < particles.size(); ++i)
    particles[i].next = i + 1 < particles.size() ? &particles[i + 1] : nullptr;
  uint32_t seed = 12345;
  auto rnd = [&seed](float lo, float hi) {
    seed = seed * 214013u + 2531011u;
    return lo + float((seed >> 16) & 0x7FFF) / 32767.0f * (hi - lo);
  };
  std::vector<float> qx(500), qy(500), qa(500);
  for (int i = 0; i < 500; ++i) {
    qx[i] = rnd(0, float(w - 80));
    qy[i] = rnd(0, float(h - 80));
    qa[i] = rnd(0, 6.28f);
  }
  int frames = 0;
  double measured = 0.0;
  const auto start = std::chrono::steady_clock::now();
  auto from = start;
  double cpuFrom = 0.0, mainFrom = 0.0;
  for (;;) {
    const float t = float(frames) * 0.016f;
    for (size_t i = 0; i < particles.size(); ++i) {
      particles[i].x = float(w) * 0.5f + std::cos(t + float(i)) * float(i % 400);
      particles[i].y = float(h) * 0.5f + std::sin(t * 1.3f + float(i)) * float(i % 300);
      particles[i].color = 0xC0FFFFFFu - (uint32_t(i) & 0x7F) * 0x10101u;
    }
    if (r->BeginFrame() == 0) {
      for (int i = 0; i < g_quads; ++i)
        r->DrawSprite(tiles[i & g_textureMask], qx[i] + 40.0f, qy[i] + 40.0f, g_scale, g_scale,
                      (i % 5 == 0) ? qa[i] + t : 0.0f, 40, 40);
      if (g_particles) r->DrawPoints(1.0f, 24, dot, particles.data(), 5);
      r->EndFrame();
      r->BeginScreenPass();
      r->Present();
    }
    ++frames;
    if (frames == 20) {  // the first frames warm the caches up
      from = std::chrono::steady_clock::now();
      cpuFrom = CpuSeconds();
      mainFrom = CpuSeconds(RUSAGE_THREAD);
    }
    measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    if (frames > 20 && measured >= seconds) break;
  }
  g_cpuPerFrame = (CpuSeconds() - cpuFrom) / double(frames - 20);
  g_mainPerFrame = (CpuSeconds(RUSAGE_THREAD) - mainFrom) / double(frames - 20);
  return double(frames - 20) / measured;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  if (const char* q = std::getenv("BENCH_QUADS")) g_quads = std::atoi(q) < 500 ? std::atoi(q) : 500;
  if (const char* p = std::getenv("BENCH_PARTICLES")) g_particles = std::atoi(p) != 0;
  if (const char* s = std::getenv("BENCH_SCALE")) g_scale = float(std::atof(s));
  if (const char* o = std::getenv("BENCH_ONE_TEXTURE")) g_textureMask = std::atoi(o) ? 0 : 3;
  setenv("vblank_mode", "0", 0);  // Mesa: do not wait for the display's refresh
  const int sizes[2][2] = {{1024, 768}, {1920, 1080}};
  JRENDER* r = gl_test::OpenWindow(sizes[0][0], sizes[0][1], "bench_render");
  if (!r) {
    std::fprintf(stderr, "bench_render: no window or renderer\n");
    return 1;
  }
  std::printf("bench_render: OpenGL renderer \"%s\"\n", r->DeviceName());
  const uint32_t colours[4] = {0xE04030, 0x30C060, 0x3070E0, 0xE0C030};
  JSPRITE_BLOCK tiles[4];
  for (int i = 0; i < 4; ++i) tiles[i] = gl_test::WholeTextureBlock(MakeTile(r, 80, colours[i]), 1);
  JTEXTURE* dot = MakeTile(r, 16, 0xFFFFFF);
  for (const auto& size : sizes) {
    r->ChangeMode(size[0], size[1], 0);
    platform::SetWindowMode(size[0], size[1], false, "bench_render");
    r->SetViewport(size[0], size[1]);
    r->SetClearColor(0xFF202830);
    double floorMs = 0.0;
    {
      bench::FLOOR floor(r);
      std::vector<double> ms;
      for (int i = 0; i < 65; ++i) {
        const auto start = std::chrono::steady_clock::now();
        floor.Frame();
        if (i >= 5)
          ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
      floorMs = bench::MedianMs(ms);
    }
    const double fps = Run(r, size[0], size[1], seconds, tiles, dot);
    // The processor time per frame (all threads) tells a slow renderer from a machine busy with other work.
    std::printf(
        "bench_render: %dx%d  500 quads 80x80 (blend mode 1) + 1000 particles: %.1f fps  (cpu per frame: %.1f ms, main "
        "thread %.1f ms)\n",
        size[0], size[1], fps, g_cpuPerFrame * 1000.0, g_mainPerFrame * 1000.0);
    std::printf(
        "bench_render: %dx%d  floor (one full-screen textured quad + swap, median): %.2f ms = %.1f fps; the scene "
        "above "
        "costs %.1fx the floor\n",
        size[0], size[1], floorMs, 1000.0 / floorMs, 1000.0 / fps / floorMs);
  }
  return 0;
}
