// The loading screen's plate (the percentage is printed over its lower half) and the unused gear image.
#include "tools/art_icons.h"
#include "tools/art_packs.h"
#include "tools/art_style.h"

namespace art {

namespace {

Canvas LoadingPlate() {
  Canvas c(480, 200);
  Sdf outer = RoundRect(8, 6, 472, 190, 28);
  Mask om = c.Shape(outer);
  c.Shadow(om, 0, 5, 12, 0.55f);
  c.Fill(om, WoodPaint(1.0f, 51, palette::kWoodDark));
  c.Bevel(om, 7, 0.6f);
  Sdf felt = RoundRect(24, 22, 456, 174, 18);
  Mask fm = c.Shape(felt);
  c.Fill(fm, Vertical(22, 174, Hex(0x2F5A52), Hex(0x1F3F3A)));
  c.InnerShadow(fm, 0, 3, 10, 0.7f);
  c.Fill(Subtract(Grow(felt, 2), felt), Solid(Hex(0xE8C27A)), 0.6f);
  Mask title = c.Text("Loading", SerifBold(34), 240, 66);
  c.Shadow(title, 0, 2, 3, 0.6f);
  c.Fill(title, Vertical(48, 84, Hex(0xFFF4D6), Hex(0xF2C75C)));
  // A row of small pieces under the title, as an ornament.
  for (int i = 0; i < 5; ++i) {
    float x = 240 + (i - 2) * 26.0f;
    Mask p = c.Shape(PuzzlePieceIcon(x, 104, 16));
    c.Fill(p, Solid(Hex(0xE8C27A)), 0.7f);
  }
  return c;
}

Canvas Gear() {
  Canvas c(64, 64);
  Mask g = c.Shape(GearIcon(32, 32, 58));
  c.Shadow(g, 0, 2, 3, 0.45f);
  c.Fill(g, Vertical(0, 64, Hex(0xF2D49A), Hex(0xB07A3C)));
  c.Bevel(g, 3, 0.6f);
  return c;
}

}  // namespace

int MakeLoadingArt(const std::string& dir) {
  int failed = 0;
  failed += SaveArt(LoadingPlate(), dir, "loadwin.png");
  failed += SaveArt(Gear(), dir, "Loading.png");
  return failed;
}

}  // namespace art
