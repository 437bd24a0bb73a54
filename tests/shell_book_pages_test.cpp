// Pages of the puzzle book: sheets of eight pictures, the sheet buttons, and what pzls.xml gives.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "engine/jinput.h"
#include "engine/st_game.h"
#include "shell/frames_list.h"
#include "tests/shell_fixture.h"

namespace {

pugi::xml_document PageWith(int pictures) {
  pugi::xml_document doc;
  pugi::xml_node page = doc.append_child("book").append_child("page");
  for (int i = 0; i < pictures; ++i) {
    pugi::xml_node p = page.append_child("pzl");
    p.append_attribute("adrFm") = ("full" + std::to_string(i) + ".jpg").c_str();
    p.append_attribute("adrSm") = ("small" + std::to_string(i) + ".jpg").c_str();
    p.append_attribute("amount") = 48;
    p.append_attribute("rot") = i % 2 ? "true" : "0";
  }
  return doc;
}

// A click on a four-state button: press on it in one pass, release on it in the next.
int ClickAt(FRAMES_LIST& list, const JST::VEC2I& at) {
  JINPUT* input = GetGame()->GetInput();
  input->SetMouse(at.x, at.y);
  input->SetLeftButton(1);
  list.Update();
  input->Update();
  input->SetLeftButton(0);
  const int r = list.Update();
  input->Update();
  input->Update();
  return r;
}

}  // namespace

TEST(BookPages, SheetsAndSheetButtons) {
  UseGameData();
  const struct {
    int pictures, sheets;
    bool nextAtStart;
  } cases[] = {{7, 1, false}, {8, 1, false}, {9, 2, true}, {16, 2, true}, {17, 3, true}, {1, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pictures) + " pictures");
    pugi::xml_document doc = PageWith(c.pictures);
    FRAMES_LIST list(doc.first_child().first_child());
    ASSERT_EQ(list.Size(), c.pictures);
    EXPECT_EQ(list.sheetCount, c.sheets);
    EXPECT_EQ(list.sheet, 0);
    ASSERT_NE(list.GetSelectedFrame(), nullptr);  // also on a page of one picture
    EXPECT_EQ(list.selected, c.pictures > 1 ? 1 : 0);
    EXPECT_EQ(list.At(0)->rotation, 0);
    if (c.pictures > 1) {
      EXPECT_EQ(list.At(1)->rotation, 1);
    }
    EXPECT_EQ(list.At(0)->count, list.At(0)->columns * list.At(0)->rows);
    list.Relayout(1024, 768);
    const BOOK_GEOMETRY::RECT rect = BOOK_GEOMETRY::ListRect(1024, 768);
    // Walk forward through every sheet with the next button, then back once.
    int expectedSheet = 0;
    for (int s = 1; s < c.sheets + 1; ++s) {
      ClickAt(list, BOOK_GEOMETRY::NextSheetButton(rect));
      if (s < c.sheets) ++expectedSheet;
      EXPECT_EQ(list.sheet, expectedSheet);
      EXPECT_EQ(list.selected, expectedSheet == 0 ? (c.pictures > 1 ? 1 : 0) : expectedSheet * 8);
    }
    ClickAt(list, BOOK_GEOMETRY::PrevSheetButton(rect));
    EXPECT_EQ(list.sheet, c.sheets > 1 ? expectedSheet - 1 : 0);
  }
}

TEST(BookPages, EmptyPageAnswersMinusOne) {
  UseGameData();
  pugi::xml_document doc = PageWith(0);
  FRAMES_LIST list(doc.first_child().first_child());
  EXPECT_EQ(list.Update(), -1);
  EXPECT_EQ(list.GetSelectedFrame(), nullptr);
  EXPECT_EQ(list.sheetCount, 0);
  list.Relayout(1024, 768);  // nothing to lay out, nothing to fail
  list.Draw();
}
