// Layout checks of the generated interface images, drawn once into a folder of their own and read back
// through the game's image decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/image_decode.h"
#include "files_temp_dir.h"
#include "tools/art_packs.h"

namespace {

// Each pack is drawn on first use, once per test program, so a check pays only for the packs it reads.
class ArtInterface : public ::testing::Test {
 protected:
  static std::string PackDir(const std::string& pack) {
    static TEMP_DIR dir;
    static std::map<std::string, int> made;
    static const std::map<std::string, int (*)(const std::string&)> makers = {
        {"menu", art::MakeMenuArt},       {"book", art::MakeBookArt},      {"level", art::MakeLevelArt},
        {"pocket", art::MakePocketArt},   {"gui", art::MakeGuiArt},        {"trofei", art::MakeTrophyArt},
        {"effects", art::MakeEffectsArt}, {"loading", art::MakeLoadingArt}};
    std::string path = dir / ("DATA/" + pack);
    if (!made.count(pack)) {
      made[pack] = makers.at(pack)(path);
      EXPECT_EQ(0, made[pack]) << pack;
    }
    return path;
  }

  static std::string Bytes(const std::string& pack, const std::string& name) {
    std::ifstream f(PackDir(pack) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  static DECODED_IMAGE Load(const std::string& pack, const std::string& name) {
    DECODED_IMAGE img;
    std::string bytes = Bytes(pack, name);
    EXPECT_TRUE(DecodeImage(bytes.data(), bytes.size(), img)) << pack << "/" << name;
    return img;
  }
};

struct Named {
  const char* pack;
  const char* name;
};

int Alpha(const DECODED_IMAGE& img, int x, int y) { return int(img.pixels[size_t(y) * img.width + x] >> 24); }
int Channel(const DECODED_IMAGE& img, int x, int y, int c) {
  return int((img.pixels[size_t(y) * img.width + x] >> (8 * c)) & 0xFF);
}

// Mean colour difference between column a and column b (or rows, when rows is set).
double LineDiff(const DECODED_IMAGE& img, int a, int b, bool rows) {
  int n = rows ? img.width : img.height;
  double sum = 0;
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < 4; ++c) {
      int va = rows ? Channel(img, i, a, c) : Channel(img, a, i, c);
      int vb = rows ? Channel(img, i, b, c) : Channel(img, b, i, c);
      sum += std::abs(va - vb);
    }
  return sum / (n * 4.0);
}

// The wrap from the last line to the first must look like any step between neighbouring lines.
void ExpectSeamless(const DECODED_IMAGE& img, bool rows, const std::string& what) {
  int n = rows ? img.height : img.width;
  double worst = 0;
  for (int i = 0; i + 1 < n; ++i) worst = std::max(worst, LineDiff(img, i, i + 1, rows));
  EXPECT_LE(LineDiff(img, n - 1, 0, rows), worst + 1.0) << what << (rows ? " top/bottom" : " left/right");
}

TEST_F(ArtInterface, FourFrameStripsSplitIntoEqualFramesAndEveryFrameIsDrawn) {
  const Named strips[] = {
      {"menu", "top_button.png"},      {"menu", "trophy_button.png"},     {"menu", "compleate_button.png"},
      {"menu", "play_button.png"},     {"menu", "cut_button.png"},        {"menu", "exit_button.png"},
      {"menu", "settings_button.png"}, {"menu", "button_trash.png"},      {"menu", "button_right.png"},
      {"menu", "button_left.png"},     {"menu", "gallery_button.png"},    {"level", "button_image.png"},
      {"level", "button_ghost.png"},   {"level", "button_magnifier.png"}, {"level", "button_border.png"},
      {"level", "button_hint.png"},    {"level", "button_sort.png"},      {"level", "settings_button.png"},
      {"level", "exit_button.png"},    {"level", "x1_button.png"},        {"level", "x2_button.png"},
      {"level", "x3_button.png"},      {"level", "close_button.png"},     {"pocket", "button_pocket.png"},
      {"gui", "button_ok.png"},        {"gui", "button_cancel.png"},      {"gui", "button_flat.png"},
      {"gui", "slider_left.png"},      {"gui", "slider_right.png"},       {"gui", "button_replay.png"}};
  for (const Named& s : strips) {
    DECODED_IMAGE img = Load(s.pack, s.name);
    ASSERT_GT(img.width, 0) << s.name;
    EXPECT_EQ(0, img.width % 4) << s.pack << "/" << s.name;
    int fw = img.width / 4;
    for (int f = 0; f < 4; ++f) {
      int ink = 0;
      for (int y = 0; y < img.height; ++y)
        for (int x = f * fw; x < (f + 1) * fw; ++x) ink += Alpha(img, x, y) > 128;
      EXPECT_GT(ink, fw * img.height / 5) << s.name << " frame " << f << " is nearly empty";
    }
  }
  // The tool bar buttons must stay within their 85-px spacing, unscaled.
  EXPECT_LE(Load("level", "button_image.png").width / 4, 85);
}

// The menu layout keeps each corner triangle clear of the book and the menu panel, so the decoration must
// stay inside it; and off the image's edges, where it would be cut off.
TEST_F(ArtInterface, CornerDecorationsLieInTheirCornerTriangle) {
  for (const char* name : {"left_corner.png", "right_corner.png"}) {
    SCOPED_TRACE(name);
    const bool left = std::string(name) == "left_corner.png";
    DECODED_IMAGE img = Load("menu", name);
    ASSERT_GT(img.width, 0);
    int outside = 0, onEdge = 0, ink = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        if (Alpha(img, x, y) < 8) continue;
        ++ink;
        const float along = (left ? x + 0.5f : img.width - x - 0.5f) / img.width;  // 0 at the screen's side
        const float up = (img.height - y - 0.5f) / img.height;                     // 0 at the screen's bottom
        outside += along + up > 1.0f + 2.0f / img.width;
        onEdge += x == 0 || y == 0 || x == img.width - 1 || y == img.height - 1;
      }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(onEdge, 0);
    EXPECT_GT(ink, img.width * img.height / 8);  // still a decoration worth its corner
  }
}

// Page tabs: the label prints at the frame's centre, a few pixels above its middle, and the frame's right
// edge meets the first thumbnail column at the smallest screen.
TEST_F(ArtInterface, PageTabsEndBeforeTheirFrameAndCentreTheirLabel) {
  DECODED_IMAGE img = Load("menu", "gallery_button.png");
  const int fw = img.width / 4;
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    int left = fw, right = -1, top = img.height, bottom = -1;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < fw; ++x)
        if (Alpha(img, f * fw + x, y) > 200) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    EXPECT_LE(right, fw - 12);
    EXPECT_LE(std::abs((left + right) - fw), 12);  // the open tab reaches further out
    EXPECT_NEAR((top + bottom) / 2.0, img.height / 2.0 - 4, 1.5);
  }
}

// The selected thumbnail's glow shows as a band beside its slot: strong and warm from the slot's edge out.
TEST_F(ArtInterface, SelectionGlowIsStrongAndWarmInTheBandThatShows) {
  DECODED_IMAGE img = Load("menu", "QSadow.png");
  ASSERT_GT(img.width, 0);
  for (int at : {img.width - 8, img.width - 6}) {
    uint32_t px = img.pixels[size_t(img.height / 2) * img.width + at];
    EXPECT_GT(int(px >> 24), 200) << at;
    EXPECT_GT(int(px >> 16 & 0xFF), int(px & 0xFF) + 100) << at;  // orange, not grey
  }
  EXPECT_LT(Alpha(img, img.width - 1, img.height / 2), 128);  // a soft outer edge
}

TEST_F(ArtInterface, TwoHalfCheckBoxesAndFourQuarterSlider) {
  for (const char* name : {"checkbox_button.png", "check_rotate.png"}) {
    DECODED_IMAGE img = Load("gui", name);
    EXPECT_EQ(img.width, 2 * img.height) << name;
  }
  // The rotation box is drawn without its box: the checked half must be a whole box on its own.
  DECODED_IMAGE rot = Load("gui", "check_rotate.png");
  int h = rot.height;
  EXPECT_GT(Alpha(rot, h + 8, h / 2), 200) << "left rim of the box in the checked half";
  EXPECT_GT(Alpha(rot, 2 * h - 8, h / 2), 200) << "right rim of the box in the checked half";
  DECODED_IMAGE slider = Load("gui", "slider_3.png");
  EXPECT_EQ(slider.width, 4 * slider.height);
}

// The trophies screen's magnifier is an ornament lying on the panel beside OK, not a button: the game's round
// buttons fill most of their square with opaque paint, the ornament a third at most, and the paper shows
// through its lens (its clearest pixel inside the drawing is nearly transparent).
TEST_F(ArtInterface, TheTrophiesMagnifierIsNoRoundButton) {
  DECODED_IMAGE img = Load("gui", "zoom.png");
  ASSERT_GT(img.width * img.height, 0);
  int opaque = 0, clearest = 255;
  const int w = img.width, h = img.height;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) opaque += Alpha(img, x, y) >= 200 ? 1 : 0;
  // The lens: a transparent spot enclosed by paint on its left, right, top and bottom.
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) {
      const auto painted = [&](int dx, int dy) {
        for (int k = 1;; ++k) {
          const int px = x + dx * k, py = y + dy * k;
          if (px < 0 || py < 0 || px >= w || py >= h) return false;
          if (Alpha(img, px, py) >= 200) return true;
        }
      };
      if (painted(-1, 0) && painted(1, 0) && painted(0, -1) && painted(0, 1))
        clearest = std::min(clearest, Alpha(img, x, y));
    }
  EXPECT_LE(opaque * 3, w * h) << "opaque over " << 100 * opaque / (w * h) << " % of its square, like a button";
  EXPECT_LT(clearest, 100) << "nothing of the paper shows through it";
}

// A help page puts its picture a quarter of the window's width left of the centre, its text an eighth left of
// it and its header a quarter of the height above it: a picture must leave the text and the header free.
TEST_F(ArtInterface, HelpPicturesLeaveRoomForTheTextAndTheHeader) {
  DECODED_IMAGE small = Load("gui", "window_mini.png");
  for (const char* name : {"windows_FAQ_fon1.png", "windows_FAQ_fon2.png", "windows_FAQ_fon3.png"}) {
    DECODED_IMAGE img = Load("gui", name);
    EXPECT_LE(img.width / 2 + 4, small.width / 8) << name << " reaches the text";
    EXPECT_LE(img.height / 2, small.height / 4 - 16) << name << " reaches the header";
  }
}

TEST_F(ArtInterface, ParticleTexturesAreSquareWhiteAndFadeOutBeforeTheirEdges) {
  for (const char* name : {"1trackbar_but.png", "cursor_stars1.png", "ice_piece.png", "bonus.png"}) {
    DECODED_IMAGE img = Load("effects", name);
    ASSERT_GT(img.width, 0);
    EXPECT_EQ(img.width, img.height) << name;
    for (int i = 0; i < img.width; ++i) {
      EXPECT_EQ(0, Alpha(img, i, 0)) << name;
      EXPECT_EQ(0, Alpha(img, 0, i)) << name;
    }
  }
  // The three emitter textures are tinted by the code, so they carry no colour of their own.
  for (const char* name : {"1trackbar_but.png", "cursor_stars1.png", "ice_piece.png"}) {
    DECODED_IMAGE img = Load("effects", name);
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (Alpha(img, x, y) > 0) {
          ASSERT_EQ(0xFFFFFFu, img.pixels[size_t(y) * img.width + x] & 0xFFFFFF) << name;
        }
  }
}

TEST_F(ArtInterface, RepeatedTexturesAreSeamless) {
  struct Tile {
    const char* pack;
    const char* name;
    bool acrossX, acrossY;
  };
  const Tile tiles[] = {{"menu", "lenolium.jpg", true, true},     {"gui", "window_standart_2_2.png", true, true},
                        {"book", "2-2.png", true, true},          {"book", "4-2.png", true, true},
                        {"book", "2-1.png", true, false},         {"book", "4-1.png", true, false},
                        {"book", "2-3.png", true, false},         {"book", "4-3.png", true, false},
                        {"book", "1-2.png", false, true},         {"book", "3-2.png", false, true},
                        {"book", "5-2.png", false, true},         {"pocket", "pocket1-1.png", true, true},
                        {"pocket", "pocket1-2.png", true, false}, {"pocket", "pocket2-1.png", false, true},
                        {"menu", "Border.png", false, true}};
  for (const Tile& t : tiles) {
    DECODED_IMAGE img = Load(t.pack, t.name);
    ASSERT_GT(img.width, 0) << t.name;
    if (t.acrossX) ExpectSeamless(img, false, t.name);
    if (t.acrossY) ExpectSeamless(img, true, t.name);
  }
}

TEST_F(ArtInterface, NinePiecePartsLineUpWithTheirCorners) {
  // Rows share the corner's height and columns its width, so the parts meet without gaps.
  for (int col = 1; col <= 5; ++col) {
    for (int row = 1; row <= 3; ++row) {
      DECODED_IMAGE img = Load("book", std::to_string(col) + "-" + std::to_string(row) + ".png");
      DECODED_IMAGE rowCorner = Load("book", "1-" + std::to_string(row) + ".png");
      DECODED_IMAGE colCorner = Load("book", std::to_string(col) + "-1.png");
      if (row != 2) {
        EXPECT_EQ(rowCorner.height, img.height) << col << "-" << row;
      }
      if (col == 1 || col == 3 || col == 5) {
        EXPECT_EQ(colCorner.width, img.width) << col << "-" << row;
      }
    }
  }
  DECODED_IMAGE corner = Load("pocket", "pocket2-2.png");
  EXPECT_EQ(corner.height, Load("pocket", "pocket1-2.png").height);
  EXPECT_EQ(corner.width, Load("pocket", "pocket2-1.png").width);
}

TEST_F(ArtInterface, CursorTipIsTheTopLeftTexel) {
  DECODED_IMAGE img = Load("menu", "Cursor.png");
  EXPECT_GT(Alpha(img, 0, 0), 100);
  // Nothing of the arrow lies left of or above its tip: the first column and row begin at the tip.
  EXPECT_GT(Alpha(img, 0, 4), 100);
  EXPECT_GT(Alpha(img, 4, 4), 100);
  EXPECT_LT(Alpha(img, 20, 2), 10);
}

TEST_F(ArtInterface, SameSourcesGiveTheSameBytes) {
  TEMP_DIR again;
  ASSERT_EQ(0, art::MakeMenuArt(again.path()));
  for (const char* name : {"lenolium.jpg", "change_player.png", "play_button.png", "left_corner.png"}) {
    std::ifstream f(again / name, std::ios::binary);
    std::string other((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(other == Bytes("menu", name)) << name;
  }
}

}  // namespace
