// Where a fresh cut deals its pieces: never under the tool bar, and where nothing covers the table, exactly
// where they always went.

#include <gtest/gtest.h>

#include <vector>

#include "engine/jpaint.h"
#include "tests/board_fixture.h"

using namespace board_test;

namespace {

// The opaque pixels of a piece, where they lie on the table once it reaches its target (unturned pieces).
JPAINT::BOX VisibleBox(const PUZZLE_PIECE& p) {
  const std::vector<uint32_t> whole = WholeBitmap(p);
  const int w = p.bitmapWidth ? p.bitmapWidth : p.sprite->GetTexture()->Width();
  const int h = static_cast<int>(whole.size()) / w;
  JPAINT::BOX box{w, h, 0, 0};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (whole[static_cast<size_t>(y * w + x)] >> 24) {
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
      }
  const int left = p.targetX - w / 2, top = p.targetY - h / 2;
  return {box.left + left, box.top + top, box.right + left, box.bottom + top};
}

bool Overlap(const JPAINT::BOX& a, const JPAINT::BOX& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> Deal(const CUT_SPEC& s, const JPAINT::BOX& cover) {
  auto field = MakeField(s);
  field->KeepClear(cover);
  field->state = GAME::PUZZLE_PIECES_SYSTEM::STATE_CUT;
  field->Update(0, 0.0f);
  return field;
}

}  // namespace

// The tool bar of a 1024x768 game (its Bounds there), and a narrower cover at one side.
TEST(BoardDeal, NoPieceLandsUnderTheCoverAndTheOthersKeepTheirPlaces) {
  SetUpGame();
  const CUT_SPEC cuts[] = {{700, 525, 3, 0.75f, 1.0f, 0}, {700, 525, 8, 0.75f, 0.6f, 0}, {400, 600, 5, 0.6f, 1.0f, 0}};
  const JPAINT::BOX covers[] = {{112, 695, 912, 795}, {0, 600, 300, 768}};
  int moved = 0;
  for (const CUT_SPEC& s : cuts)
    for (const JPAINT::BOX& cover : covers) {
      const auto open = Deal(s, JPAINT::BOX{});
      const auto kept = Deal(s, cover);
      ASSERT_EQ(open->grid.size(), kept->grid.size());
      for (size_t k = 0; k < kept->grid.size(); ++k) {
        const PUZZLE_PIECE& a = *open->grid[k];
        const PUZZLE_PIECE& b = *kept->grid[k];
        EXPECT_FALSE(Overlap(VisibleBox(b), cover)) << s.w << "x" << s.h << " min " << s.min << " piece " << k;
        EXPECT_EQ(a.targetX, b.targetX);
        EXPECT_GE(b.targetY, kept->fieldTop);
        const JPAINT::BOX near{cover.left - 3, cover.top - 3, cover.right + 3, cover.bottom + 3};
        if (!Overlap(VisibleBox(a), near)) {
          EXPECT_EQ(a.targetY, b.targetY) << "piece " << k << " was clear and moved";
        } else {
          ++moved;
        }
      }
    }
  EXPECT_GT(moved, 0);  // the cases do put pieces under the covers
}
