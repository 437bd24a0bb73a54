// The cut of the largest grid the difficulty panel offers (15 pieces on the short side) on an 800 × 600 and
// a 1920 × 1080 picture, and the update-plus-draw time of a frame with all 1920 × 1080 pieces on the table.
// Goals: a cut under 0.5 s on one core, a frame under 11 ms (90 frames per second). Also the peak memory
// of the process (its high-water mark) with all those pieces on the table.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "engine/jrender.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"
#include "platform/window.h"
#include "tests/gl_test_window.h"

namespace {

using CLOCK = std::chrono::steady_clock;

double Seconds(CLOCK::time_point from) { return std::chrono::duration<double>(CLOCK::now() - from).count(); }

JTEXTURE* Picture(int w, int h) {
  JRENDER* r = GetGame()->GetRender();
  JTEXTURE* t = r->CreateTexture(w, h);
  uint32_t* p = r->LockTexture(t);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p[y * w + x] = 0xff000000u | static_cast<uint32_t>((x * 7) ^ (y * 13)) * 2654435761u >> 8;
  r->UnlockTexture(t);
  return t;
}

// The best of three cuts (the machine may be busy): the last field stays.
std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> Cut(int w, int h, double& seconds) {
  std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> field;
  for (int run = 0; run < 3; ++run) {
    field.reset();
    field = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
    field->AdoptPicture(new JSPRITE(Picture(w, h)));
    field->SetOptions(15, 1.0f, 1, 0);
    field->aspect = static_cast<float>(h) / static_cast<float>(w);
    field->state = GAME::PUZZLE_PIECES_SYSTEM::STATE_CUT;
    const CLOCK::time_point start = CLOCK::now();
    field->Update(0, 0.0f);
    const double s = Seconds(start);
    seconds = run == 0 || s < seconds ? s : seconds;
  }
  return field;
}

// The high-water mark of the resident set in MB, from the kernel's status file, else from getrusage.
double PeakMegabytes() {
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    if (kb >= 0) return static_cast<double>(kb) / 1024.0;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main() {
  const bool window = gl_test::OpenVideo() && platform::SetWindowMode(1920, 1080, false, "board bench");
  if (window && GetGame()->GetRender()->Init(nullptr) != 0) {
    std::printf("renderer: no OpenGL context\n");
    return 1;
  }
  GetGame()->SetResolution(1920, 1080, 0);
  GetGame()->GetTimer()->SetDelta(1.0f / 90.0f);

  double small = 0, large = 0;
  auto a = Cut(800, 600, small);
  std::printf("cut 800x600, Min 15: %d x %d pieces in %.3f s (best of 3)\n", a->cols, a->rows, small);
  a.reset();
  auto field = Cut(1920, 1080, large);
  std::printf("cut 1920x1080, Min 15: %d x %d pieces in %.3f s (best of 3)\n", field->cols, field->rows, large);
  std::printf("peak memory after the cuts: %.1f MB\n", PeakMegabytes());
  if (!window) {
    std::printf("frame: no display, not measured\n");
    return 0;
  }
  for (PUZZLE_PIECE* p : field->order) p->MoveTo(p->targetX, p->targetY);
  JRENDER* r = GetGame()->GetRender();
  auto frame = [&] {
    field->Update(0, 0.0f);
    if (r->BeginFrame() == 0) {
      field->Draw(0);
      r->EndFrame();
      if (r->BeginScreenPass() == 0) {
        field->DrawOverlay();
        r->Present();
      }
    }
  };
  for (int i = 0; i < 5; ++i) frame();
  const int frames = 60;
  const CLOCK::time_point start = CLOCK::now();
  for (int i = 0; i < frames; ++i) frame();
  std::printf("frame 1920x1080 with %zu pieces: %.2f ms (update + draw + present)\n", field->order.size(),
              1000.0 * Seconds(start) / frames);
  const CLOCK::time_point update = CLOCK::now();
  for (int i = 0; i < frames; ++i) field->Update(0, 0.0f);
  std::printf("  of which the update: %.2f ms\n", 1000.0 * Seconds(update) / frames);
  std::printf("peak memory with %zu pieces on the table: %.1f MB\n", field->order.size(), PeakMegabytes());
  return 0;
}
