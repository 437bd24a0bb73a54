// The game's window icon: one jigsaw piece, for the task bar and the window switcher.
#include "engine/jwindow.h"
#include "tools/art_icons.h"
#include "tools/art_packs.h"

namespace art {
namespace {

Canvas WindowIcon() {
  Canvas c(kWindowIconSize, kWindowIconSize);
  // The piece's outline spans 0.8 of its size both ways, off centre by its knobs: it fills the square.
  const float size = kWindowIconSize * 1.12f, mid = kWindowIconSize / 2.0f;
  Mask piece = c.Shape(PuzzlePieceIcon(mid - 0.1f * size, mid + 0.06f * size, size));
  c.Shadow(piece, 0.0f, 0.5f, 0.8f, 0.5f);
  c.Fill(piece, Linear(0, 0, kWindowIconSize, kWindowIconSize, {{0, Hex(0xFFC266)}, {1, Hex(0xD9661A)}}));
  c.Bevel(piece, 1.5f, 0.6f);
  return c;
}

}  // namespace

int MakeWindowIcon(const std::string& stageDir) { return SaveArt(WindowIcon(), stageDir, kWindowIconFile); }

}  // namespace art
