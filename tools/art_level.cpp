// The play field's images: the tool bar and its eight tools (lit while switched on), the score plaque and
// the floating preview's size and close buttons.
#include <cmath>

#include "tools/art_icons.h"
#include "tools/art_packs.h"
#include "tools/art_style.h"

namespace art {

namespace {

using namespace palette;

Canvas ToolBar() {
  // Only the upper part shows on screen; the top rows are cut off by the game, so they stay clear.
  Canvas c(800, 100);
  DrawFeltTray(c, 4, 8, 796, 150, 36, 31, 26, 24, 774, 150, 28);
  return c;
}

Canvas Tool(const Glyph& g, Rgba base = kTeal) {
  ButtonStyle st;
  st.base = base;
  st.third = Third::On;
  st.onColor = kOrange;
  st.glyphSize = 0.58f;  // drawn at 0.7 scale while resting, so the sign must be bold
  return Button4(80, 80, st, g);
}

Canvas ScorePlaque() {
  Canvas c(360, 72);
  DrawWoodPanel(c, 10, -40, 350, 62, 22, 9, 41);
  return c;
}

Canvas SizeButton(const char* label) {
  ButtonStyle st;
  st.round = false;
  st.radius = 0.3f;
  st.third = Third::On;
  st.onColor = kOrange;
  st.glyphSize = 0.62f;
  std::string text = label;
  return Button4(32, 32, st, [text](const Canvas& c, float cx, float cy, float size) {
    return c.TextFit(text, CondensedBold(size), cx, cy, size * 1.1f);
  });
}

}  // namespace

int MakeLevelArt(const std::string& dir) {
  int failed = 0;
  failed += SaveArt(ToolBar(), dir, "PlayPanel.png");
  failed += SaveArt(Tool(ShapeGlyph(PictureIcon)), dir, "button_image.png");
  failed += SaveArt(Tool(ShapeGlyph(GhostIcon)), dir, "button_ghost.png");
  failed += SaveArt(Tool(ShapeGlyph(MagnifierIcon)), dir, "button_magnifier.png");
  failed += SaveArt(Tool(ShapeGlyph(DashedSquareIcon)), dir, "button_border.png");
  failed += SaveArt(Tool(ShapeGlyph(BulbIcon)), dir, "button_hint.png");
  failed += SaveArt(Tool(CharGlyph("\u21C4")), dir, "button_sort.png");
  failed += SaveArt(Tool(ShapeGlyph([](float x, float y, float s) { return GearIcon(x, y, s); })), dir,
                    "settings_button.png");
  failed += SaveArt(Tool(ShapeGlyph(ExitDoorIcon), kRed), dir, "exit_button.png");
  failed += SaveArt(ScorePlaque(), dir, "score_panel.png");
  failed += SaveArt(SizeButton("x1"), dir, "x1_button.png");
  failed += SaveArt(SizeButton("x2"), dir, "x2_button.png");
  failed += SaveArt(SizeButton("x3"), dir, "x3_button.png");
  ButtonStyle close;
  close.base = kRed;
  close.glyphSize = 0.42f;
  failed += SaveArt(Button4(32, 32, close, CharGlyph("\u2716")), dir, "close_button.png");
  return failed;
}

}  // namespace art
