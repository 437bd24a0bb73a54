// The list box driven through the polled input: what each screen row shows, the selection and the scroll
// bar after scripts of adding, deleting, pressing and dragging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/jfilesys.h"
#include "engine/jfont.h"
#include "engine/jlistbox.h"
#include "tests/widgets_fixtures.h"

namespace {

using widgets_test::KEEP;
using widgets_test::PRESS;
using widgets_test::RELEASE;

class ListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const uint32_t colors[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF808080};
    ASSERT_TRUE(widgets_test::WritePng(dir / "back.png", 420, 420, 0xFFFFFFFF));
    ASSERT_TRUE(widgets_test::WritePng(dir / "row.png", 420, 70, 0xFFFF8000));
    ASSERT_TRUE(widgets_test::WriteStripPng(dir / "strip.png", 36, 36, colors));
    ASSERT_TRUE(widgets_test::WriteStripPng(dir / "arrow.png", 36, 36, colors));
    g_fileSys.SetPack(nullptr);
    g_fileSys.SetDataFolder(dir.path().c_str());
    Fresh();
  }

  void Fresh() {
    list = std::make_unique<JLISTBOX>("back.png", "row.png", "strip.png", "arrow.png", "arrow.png");
    list->SetSize(420, 350);  // five rows of 70 fit
    list->SetPos(100, 100);
  }

  void Add(const std::string& names) {
    for (char c : names) list->AddItem(&font, std::string(1, c).c_str());
    Update();
  }
  int Update() { return list->Update(0, 0.0f); }

  // The screen rows as "number text", the selected one marked with '*'.
  std::string Shown() {
    std::string s;
    for (int i = 0; i < list->GetVisibleRows(); ++i) {
      const JLISTBOX_ITEM* row = list->ScreenItem(i);
      if (!row) break;
      if (!s.empty()) s += ", ";
      s += std::to_string(i + list->GetFirstRow() + 1) + " " + row->text + (row->selected ? "*" : "");
    }
    return s;
  }

  // A mouse pass over screen row i (rows are 70 high from y = 100).
  int OverRow(int i, widgets_test::Button button) {
    return mouse.Pass(200, 135 + 70 * i, button, [&] { return Update(); });
  }

  widgets_test::ScratchDir dir;
  widgets_test::MouseScript mouse;
  JFONT font;
  std::unique_ptr<JLISTBOX> list;
};

TEST_F(ListTest, ScriptsOfAddingDeletingAndPressing) {
  struct Case {
    const char* name;
    std::string add;
    std::vector<int> pressRows;  // screen rows pressed and released, one after the other
    int deletes;
    std::string shown;
    std::string selected;
  } cases[] = {
      {"newest first, selected", "ABC", {}, 0, "1 C*, 2 B, 3 A", "C"},
      {"delete the newest selects the one before", "ABC", {}, 1, "1 B*, 2 A", "B"},
      {"press selects", "ABC", {1}, 0, "1 C, 2 B*, 3 A", "B"},
      {"delete the oldest selects the next oldest", "ABC", {2}, 1, "1 C, 2 B*", "B"},
      {"press below the rows selects nothing", "AB", {3}, 0, "1 B*, 2 A", "B"},
      {"delete the only row", "A", {}, 1, "", ""},
      {"delete on an empty list", "", {}, 2, "", ""},
  };
  for (const Case& c : cases) {
    Fresh();
    Add(c.add);
    for (int row : c.pressRows) {
      EXPECT_EQ(OverRow(row, PRESS), 0) << c.name;
      OverRow(row, RELEASE);
    }
    for (int i = 0; i < c.deletes; ++i) list->DeleteSelected();
    Update();
    EXPECT_EQ(Shown(), c.shown) << c.name;
    EXPECT_EQ(list->GetSelectedText(), c.selected) << c.name;
    EXPECT_EQ(list->Draw(0), 0) << c.name;  // an empty list draws without reading a row
  }
  EXPECT_EQ(list->DeleteSelected(), 1);
  EXPECT_EQ(list->Contains("A"), 0);
  Add("A");
  EXPECT_EQ(list->Contains("A"), 1);
  EXPECT_EQ(list->Contains("a"), 0);
}

TEST_F(ListTest, HoldingTheButtonSelectsEachRowPassed) {
  Add("ABCD");
  EXPECT_EQ(Shown(), "1 D*, 2 C, 3 B, 4 A");
  const char* expected[] = {"D", "C", "B", "A"};
  OverRow(0, PRESS);
  for (int i = 0; i < 4; ++i) {
    OverRow(i, KEEP);
    EXPECT_EQ(list->GetSelectedText(), expected[i]) << "row " << i;
  }
  OverRow(3, RELEASE);
  OverRow(0, KEEP);  // released: moving back selects nothing
  EXPECT_EQ(list->GetSelectedText(), "A");
}

TEST_F(ListTest, ScrollBarOnlyWhileTheRowsDoNotFit) {
  Add("ABCDE");  // exactly as many as fit
  EXPECT_EQ(list->ScrollBar().GetMax(), 0.0f);
  Add("F");
  EXPECT_EQ(list->ScrollBar().GetMax(), 1.0f);
  list->ScrollBar().SetValue(1);
  Update();
  EXPECT_EQ(Shown(), "2 E, 3 D, 4 C, 5 B, 6 A");
  list->DeleteSelected();  // F, the newest: the list fits again
  Update();
  EXPECT_EQ(list->ScrollBar().GetMax(), 0.0f);
  EXPECT_EQ(list->GetFirstRow(), 0);
  EXPECT_EQ(Shown(), "1 E*, 2 D, 3 C, 4 B, 5 A");
}

// Twelve rows, five visible, scrolled to the end; then every visible row pressed and the selection deleted,
// again and again: the selection always names a row that exists and the offset stays in its range.
TEST_F(ListTest, DeletingWhileScrolledKeepsEverythingInRange) {
  Add("ABCDEFGHIJKL");
  list->ScrollBar().SetValue(7);
  Update();
  EXPECT_EQ(Shown(), "8 E, 9 D, 10 C, 11 B, 12 A");
  while (list->GetCount() > 0) {
    for (int i = 0; i < list->GetVisibleRows(); ++i) {
      OverRow(i, PRESS);
      OverRow(i, RELEASE);
      const int count = list->GetCount();
      ASSERT_GE(list->GetSelectedIndex(), 0);
      ASSERT_LT(list->GetSelectedIndex(), count);
      EXPECT_TRUE(list->Contains(list->GetSelectedText().c_str()));
      EXPECT_GE(list->GetFirstRow(), 0);
      EXPECT_LE(list->GetFirstRow(), std::max(0, count - list->GetVisibleRows()));
    }
    list->DeleteSelected();
    list->Draw(0);  // before the next update: the offset may still be the old one
    Update();
    int selected = 0;
    for (int i = 0; i < std::min(list->GetCount(), list->GetVisibleRows()); ++i) {
      ASSERT_NE(list->ScreenItem(i), nullptr) << "screen row " << i << " of " << list->GetCount();
      selected += list->ScreenItem(i)->selected;
    }
    EXPECT_LE(selected, 1);
  }
  EXPECT_EQ(list->GetSelectedText(), "");
}

}  // namespace
