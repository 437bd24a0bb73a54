// Where the main menu and the book put things for each screen mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "data/game_catalogue.h"
#include "engine/bounded_number.h"
#include "shell/book_geometry.h"

using namespace BOOK_GEOMETRY;

namespace {

void UseDefaultBookLayout() {
  auto& b = GAME_CATALOGUE::book_layout;
  b.max_frame_rotation = 0.0f;
  b.offset_from_page = 65;
  b.size_of_frames_in_percent = 0.6f;
  b.count_pixel_for_frame = 20;
  b.count_pixel_for_frames_offset = -20;
  b.frames_extra_boundbox = 1.3f;
  b.opt_size_ULX = 0.1f;
  b.opt_size_ULY = 0.15f;
  b.opt_size_DRX = 0.9f;
  b.opt_size_DRY = 0.85f;
}

}  // namespace

TEST(BookLayout, ExactPlacesAt1024x768) {
  UseDefaultBookLayout();
  const RECT list = ListRect(1024, 768);
  EXPECT_EQ(list.left, 167);
  EXPECT_EQ(list.top, 155);
  EXPECT_EQ(list.right, 856);
  EXPECT_EQ(list.bottom, 612);
  EXPECT_FLOAT_EQ(SlotPosition(1, list).x, 270.2f);
  EXPECT_FLOAT_EQ(SlotPosition(1, list).y, 271.8f);
  EXPECT_FLOAT_EQ(SlotPosition(6, list).x, 407.8f);
  EXPECT_FLOAT_EQ(SlotPosition(6, list).y, 454.2f);
  EXPECT_EQ(SlotSize(400, 300, list), JST::VEC2I(103, 77));
  EXPECT_EQ(SlotSize(300, 400, list), JST::VEC2I(77, 103));
  // Below the lowest badge (a portrait's, 553) rather than at 0.93 of the list's bottom (569).
  EXPECT_EQ(LowestBadgeBottom(list), 553);
  EXPECT_EQ(NextSheetButton(list), JST::VEC2I(667, 577));
  EXPECT_EQ(PrevSheetButton(list), JST::VEC2I(325, 577));
  EXPECT_EQ(SheetText(list, 64, 30, 20), JST::VEC2I(593, 567));

  EXPECT_EQ(HalfSize(1024, 768, 40), JST::VEC2I(430, 537));
  EXPECT_EQ(LeftHalfCentre(1024, 768, 40, 384), JST::VEC2I(318, 384));
  EXPECT_EQ(RightHalfCentre(1024, 768, 40, 512, 384), JST::VEC2I(705, 384));
  const auto pages = PageButtons(1024, 768, 3, 200, 50);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0], JST::VEC2I(189, 215));
  EXPECT_EQ(pages[2], JST::VEC2I(189, 315));
  EXPECT_EQ(SavedPageButton(1024, 768, 200), JST::VEC2I(189, 552));

  EXPECT_EQ(MenuButton(1024, 768, -3.2f, 100, 120), JST::VEC2I(204, 718));
  EXPECT_EQ(MenuButton(1024, 768, 2.2f, 100, 120), JST::VEC2I(723, 718));
  EXPECT_FLOAT_EQ(CornerScale(768, 500), 0.76f);
  EXPECT_FLOAT_EQ(CornerScale(768, 300), 1.0f);
  // 132 px beside a 760-px panel, less a 16-px frame, for a 320-px decoration: 0.3625, down to the hundredth.
  EXPECT_FLOAT_EQ(CornerFitScale(1024, 768, 320, 320, 760, 16), 0.36f);
  EXPECT_FLOAT_EQ(CornerFitScale(1024, 768, 320, 320, 760, 0), 0.41f);
  EXPECT_FLOAT_EQ(CornerFitScale(1920, 1080, 320, 320, 760, 0), 1.0f);    // room to spare: the image's own size
  EXPECT_FLOAT_EQ(CornerFitScale(1920, 1080, 320, 320, 760, 16), 0.96f);  // inside the frame the book comes first
}

TEST(BookLayout, EveryModeKeepsThingsOnScreenAndApart) {
  UseDefaultBookLayout();
  const JST::VEC2I sizes[] = {{1024, 768}, {1440, 900}, {1920, 1080}, {1366, 767}, {1601, 1023}};
  for (const JST::VEC2I& s : sizes) {
    SCOPED_TRACE(std::to_string(s.x) + "x" + std::to_string(s.y));
    const RECT list = ListRect(s.x, s.y);
    const JST::VEC2I thumb = SlotSize(640, 480, list);
    // No badge of the bottom row, a portrait picture's included, touches the sheet buttons.
    EXPECT_LT(LowestBadgeBottom(list), NextSheetButton(list).y - kSheetButtonHalfHeight);
    EXPECT_EQ(NextSheetButton(list).y, PrevSheetButton(list).y);
    for (int k = 1; k <= 8; ++k) {
      const JST::VEC2 p = SlotPosition(k, list);
      EXPECT_GT(p.x - thumb.x / 2, list.left - 1);
      EXPECT_LT(p.x + thumb.x / 2, list.right + 1);
      EXPECT_GT(p.y - thumb.y / 2, 0);
      EXPECT_LT(p.y + thumb.y / 2, s.y);
      if (k % 4 != 0) {  // no overlap with the next in the row, nor with the one below
        EXPECT_LT(p.x + thumb.x / 2, SlotPosition(k + 1, list).x - thumb.x / 2);
      }
      if (k <= 4) {
        EXPECT_LT(p.y + thumb.y / 2, SlotPosition(k + 4, list).y - thumb.y / 2);
      }
    }
    const RECT book = BookRect(s.x, s.y);
    for (int n : {1, 2, 6, 20}) {
      const auto pages = PageButtons(s.x, s.y, n, 160, 48);
      ASSERT_EQ(static_cast<int>(pages.size()), n);
      for (int i = 1; i < n; ++i) EXPECT_GE(pages[i].y - pages[i - 1].y, 0);
      EXPECT_GT(pages.front().y, book.top);
    }
    EXPECT_LT(SavedPageButton(s.x, s.y, 160).y, book.bottom);
    const JST::VEC2I left = MenuButton(s.x, s.y, -3.2f, 120, 128);
    const JST::VEC2I right = MenuButton(s.x, s.y, 3.2f, 120, 128);
    EXPECT_GT(left.x, 0);
    EXPECT_LT(right.x, s.x);
    EXPECT_LE(std::abs((s.x / 2 - left.x) - (right.x - s.x / 2)), 1);
    EXPECT_LE(CornerScale(s.y, 600) * 600, s.y / 2 + 0.001f);

    // The saved page's delete button (56 px high) lies clear below the last thumbnail's badge, a portrait
    // picture's included, and on the page.
    const JST::VEC2I bin = DeleteButton(list, 28);
    EXPECT_LT(LowestBadgeBottom(list), bin.y - 28);
    EXPECT_LT(bin.y + 28, book.bottom);
    EXPECT_LT(bin.x + 28, book.right);

    // The sheet counter stands on the right-hand page, clear of the spine's shadow and of the next button.
    const JST::VEC2I next = NextSheetButton(list);
    const JST::VEC2I counter = SheetText(list, 64, 40, 22);
    EXPECT_GT(counter.x, s.x / 2 + 24);
    EXPECT_LT(counter.x + 40, next.x - 32);
    EXPECT_NEAR(counter.y + 11, next.y, 1);

    // A corner decoration's triangle (legs along the inner edges of the frame at the bottom and the side) misses
    // the menu panel and the book, and still fills the corner of a large screen.
    constexpr int kImage = 320, kPanel = 760, kFrame = 16;
    const float scale = CornerFitScale(s.x, s.y, kImage, kImage, kPanel, kFrame);
    const float leg = scale * kImage;
    EXPECT_LE(kFrame + leg, s.x / 2 - kPanel / 2);
    EXPECT_LE(leg, s.y / 2.0f);
    const float besideBook = static_cast<float>(book.left - kFrame);
    const float belowBook = static_cast<float>(s.y - kFrame - book.bottom);
    EXPECT_GE(besideBook / leg + belowBook / leg, 1.0f);
    if (s.x >= 1920) {
      EXPECT_GE(scale, 0.95f);
    }
  }
}

// A saved puzzle's percent plate lies wholly on its photo at any tilt the book gives, in the photo's upper
// right corner: upright it is the corner itself, tilted it moves in no further than it must.
TEST(BookLayout, PercentPlateStaysOnATiltedPhoto) {
  struct CASE {
    float w, h, angle;
  };
  const CASE cases[] = {{103, 77, 0.0f},  {103, 77, 0.08f},  {103, 77, -0.08f},
                        {77, 103, 0.08f}, {77, 103, -0.08f}, {180, 135, 0.05f}};
  constexpr float pw = 62, ph = 26;
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.angle));
    const JST::VEC2 corner = PercentPlateCorner(c.w, c.h, pw, ph, c.angle);
    const float cs = std::cos(c.angle), sn = std::sin(c.angle);
    for (float x : {corner.x - pw, corner.x})
      for (float y : {corner.y, corner.y + ph}) {
        EXPECT_LE(std::fabs(x * cs + y * sn), c.w / 2 + 0.02f) << "plate corner " << x << "," << y;
        EXPECT_LE(std::fabs(y * cs - x * sn), c.h / 2 + 0.02f) << "plate corner " << x << "," << y;
      }
    const float in = c.w / 2 - corner.x;
    EXPECT_FLOAT_EQ(corner.y, -c.h / 2 + in);
    if (c.angle == 0.0f) {
      EXPECT_EQ(in, 0.0f);
    }
    EXPECT_LE(in, std::ceil(std::max(c.w, c.h) * std::fabs(std::sin(c.angle)))) << "moved in too far";
  }
}

TEST(BookLayout, EmptyColumnHasNoButtons) {
  UseDefaultBookLayout();
  EXPECT_TRUE(PageButtons(1024, 768, 0, 160, 48).empty());
  EXPECT_EQ(SlotSize(0, 0, ListRect(1024, 768)).x, SlotSize(0, 0, ListRect(1024, 768)).y);
}

// The largest numbers config.xml can give (each bounded where it is read) keep every place inside int.
TEST(BookLayout, TheLargestReadableNumbersCannotOverflow) {
  auto& b = GAME_CATALOGUE::book_layout;
  const float big = kShareLimit;
  for (float sign : {1.0f, -1.0f}) {
    b.offset_from_page = static_cast<int>(sign) * kCoordinateLimit;
    b.count_pixel_for_frames_offset = -b.offset_from_page;
    b.size_of_frames_in_percent = sign * big;
    b.opt_size_ULX = b.opt_size_ULY = -sign * big;
    b.opt_size_DRX = b.opt_size_DRY = sign * big;
    const RECT list = ListRect(7680, 4320);
    for (int k = 1; k <= 8; ++k) SlotPosition(k, list);
    SlotSize(4096, 16, list);
    NextSheetButton(list);
    SheetText(list, 64, 40, 22);
    EXPECT_EQ(PageButtons(7680, 4320, 20, 160, 48).size(), 20u);
    SavedPageButton(7680, 4320, 160);
    HalfSize(7680, 4320, 40);
    RightHalfCentre(7680, 4320, 40, 3840, 2160);
  }
  UseDefaultBookLayout();
}
