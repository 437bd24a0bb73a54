// The cut of the largest grid the game cuts an 800 × 600 and a 1920 × 1080 picture into (CUT_GRID::Largest: 15
// pieces on the short side at the narrowest aspect a book grid hands the cut preview), and the update-plus-draw time of
// frames with all 1920 × 1080 pieces on the table: every piece at rest, and one group of 20 dragged over them. Frames
// are given as multiples of the floor, the cheapest frame the renderer makes (one full-screen textured quad and the
// swap), measured in the same run; each also the old way, without the table cache and through the offscreen copy, for
// comparison. Goals: a cut under 0.5 s on one core; a frame at rest within 1.5 times the floor, a frame with a group
// dragged within 2.5 times. The update alone, after a drop and with the mouse standing still over the bare
// table. Also the peak memory of the process (its high-water mark) with all those pieces on the table.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "board/cut_grid.h"
#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_steps.h"
#include "board/puzzle_pieces_system.h"
#include "engine/jrender.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"
#include "platform/window.h"
#include "tests/bench/bench_floor.h"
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
    const GAME::CUT_GRID most = GAME::CUT_GRID::Largest(w, h);
    field->SetOptions(most.ShortSide(), 1.0f, 1, 0);
    field->SetAspect(most.aspect);
    field->RequestCut();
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

// Lays a block of cols x rows pieces from the grid's top-left corner out on their solved places, unturned,
// and joins them by the game's own snapping; returns their group.
int MakeGroup(GAME::PUZZLE_PIECES_SYSTEM& field, int cols, int rows) {
  const int left = 300, top = 200;
  for (PUZZLE_PIECE* p : field.Pieces().grid)
    if (p->col < cols && p->row < rows) {
      p->SetQuarterTurns(0);
      p->MoveTo(left + p->cellW / 2 + p->col * p->cellW, top + p->cellH / 2 + p->row * p->cellH);
    }
  for (PUZZLE_PIECE* p : field.Pieces().grid)
    if (p->col < cols && p->row < rows) field.Steps().TrySnap(field.Steps().IndexOf(p));
  return field.Pieces().grid[0]->group;
}

}  // namespace

int main() {
  setenv("vblank_mode", "0", 0);  // Mesa: do not wait for the display's refresh
  // The play field's font and images are found from the data folder, as the game runs.
  if (chdir(JIGSAW_TEST_DATA_DIR) != 0)
    std::printf("no generated data in %s: drawn without it\n", JIGSAW_TEST_DATA_DIR);
  const bool window = gl_test::OpenVideo() && platform::SetWindowMode(1920, 1080, false, "board bench");
  if (window && GetGame()->GetRender()->Init(nullptr) != 0) {
    std::printf("renderer: no OpenGL context\n");
    return 1;
  }
  GetGame()->SetResolution(1920, 1080, 0);
  GetGame()->GetTimer()->SetDelta(1.0f / 90.0f);

  double small = 0, large = 0;
  auto a = Cut(800, 600, small);
  std::printf("cut 800x600, the largest grid: %d x %d pieces in %.3f s (best of 3)\n", a->Cols(), a->Rows(), small);
  a.reset();
  auto field = Cut(1920, 1080, large);
  std::printf("cut 1920x1080, the largest grid: %d x %d pieces in %.3f s (best of 3)\n", field->Cols(), field->Rows(),
              large);
  std::printf("peak memory after the cuts: %.1f MB\n", PeakMegabytes());
  if (!window) {
    std::printf("frame: no display, not measured\n");
    return 0;
  }
  for (PUZZLE_PIECE* p : field->Pieces().order) p->MoveTo(p->targetX, p->targetY);
  JRENDER* r = GetGame()->GetRender();
  JINPUT* in = GetGame()->GetInput();
  in->SetMouse(2, 2);  // over no piece
  auto frame = [&] {
    field->Update(0, 0.0f);
    in->Update();
    if (r->BeginFrame() == 0) {
      field->Draw(0);
      r->EndFrame();
      if (r->BeginScreenPass() == 0) {
        field->DrawOverlay();
        r->Present();
      }
    }
  };
  const int frames = 60;
  bool oldWayMeasured = false;
  // A scene's frame, with the cache and straight to the screen as the game draws it, then the old way.
  auto measure = [&](const char* scene, const std::function<void(int)>& step) {
    for (bool cached : {true, false}) {
      const int rebuilds = field->Parts().tableCache.Rebuilds();
      field->Steps().Parts().tableCache.SetEnabled(cached);
      r->KeepFrameTarget(!cached);
      int i = 0;
      const bench::RATIO ratio = bench::MeasureAgainstFloor(r, frames, [&] {
        step(i++);
        frame();
      });
      std::printf("frame 1920x1080, %zu pieces, %s%s: %.2f ms = %.2fx the floor (%.2f ms; medians)\n",
                  field->Pieces().order.size(), scene, cached ? "" : " (old way: no table cache, offscreen copy)",
                  ratio.sceneMs, ratio.Times(), ratio.floorMs);
      if (cached) std::printf("  the table was drawn anew %d times\n", field->Parts().tableCache.Rebuilds() - rebuilds);
      // The high-water mark before the old way first allocates the offscreen target: the game's own peak.
      if (cached && !oldWayMeasured)
        std::printf("peak memory with %zu pieces on the table, drawn as the game draws them: %.1f MB\n",
                    field->Pieces().order.size(), PeakMegabytes());
      oldWayMeasured = oldWayMeasured || !cached;
    }
    field->Steps().Parts().tableCache.SetEnabled(true);
    r->KeepFrameTarget(false);
  };
  measure("all at rest", [](int) {});
  const int group = MakeGroup(*field, 5, 4);
  // Picked up by its first piece and moved a little every frame.
  const PUZZLE_PIECE* first = field->Pieces().grid[0];
  int x = first->GetX(), y = first->GetY();
  in->SetMouse(x, y);
  in->SetLeftButton(1);
  for (int i = 0; i < 30; ++i) frame();  // lifted
  int dragged = 0;
  for (const PUZZLE_PIECE* p : field->Pieces().order) dragged += p->group == group && p->lift > 0.0f;
  std::printf("dragged group: %d pieces lifted\n", dragged);
  measure("one group dragged", [&](int i) { in->SetMouse(x += (i & 1) ? 3 : -2, y += (i & 2) ? 2 : -2); });
  in->SetLeftButton(0);
  frame();
  const CLOCK::time_point update = CLOCK::now();
  for (int i = 0; i < frames; ++i) field->Update(0, 0.0f);
  std::printf("the update of a frame: %.2f ms\n", 1000.0 * Seconds(update) / frames);
  // The passes before the game rests: every piece landed, the mouse standing still over the bare table.
  in->SetMouse(2, 2);
  field->Update(0, 0.0f);
  const CLOCK::time_point still = CLOCK::now();
  for (int i = 0; i < frames; ++i) field->Update(0, 0.0f);
  std::printf("the update of a frame, all at rest and the mouse still over no piece: %.3f ms\n",
              1000.0 * Seconds(still) / frames);
  std::printf("peak memory with %zu pieces on the table, after the old way too: %.1f MB\n",
              field->Pieces().order.size(), PeakMegabytes());
  return 0;
}
