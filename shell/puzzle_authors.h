#pragma once
// The credits screen of the settings window: a header, the publisher and developer lines and the credit
// sections of strings.xml in fixed columns, over a backdrop picture; then a second page that credits the book's
// photographers with their pictures' licences. OK or Enter turns to the second page, and there closes the
// screen; Escape does not.
#include <memory>
#include <vector>

#include "engine/jsprite.h"

class JBUTTONMAP4;

namespace GAME {

class PUZZLE_AUTHORS : public JSPRITE {
 public:
  static constexpr int kLineStep = 25;
  static constexpr int kPhotoLineStep = 20;  // the photographs page is a longer list
  static constexpr int kHeaderAbove = 250;   // the header's middle above the window's, clear of its frame
  static constexpr int kPhotoListBelowHeader = 40;

  PUZZLE_AUTHORS();  // from the gui pack, at the centre point
  ~PUZZLE_AUTHORS() override;

  // 1 (with a click) on OK or Enter on the last page; OK or Enter on the first turns the page (a click, 0).
  int Update(int code, float step) override;
  int Draw(int code) override;  // 0

  // Where the lines of one column's sections go (sizes in lines), each a step below the last, starting a step
  // below top: a section after the first is set off by an empty line when it has more than one line, and an
  // empty section takes no room.
  static std::vector<int> ColumnLines(const std::vector<size_t>& sectionSizes, int top);

  JBUTTONMAP4& OkButton() { return *m_ok; }
  bool OnPhotographsPage() const { return m_photographsPage; }

 private:
  void DrawColumn(int x, int top, const std::vector<int>& sections);
  void DrawRoles(int x, int y);
  void DrawPhotographs(int x, int y);

  std::unique_ptr<JSPRITE> m_backdrop;
  std::unique_ptr<JBUTTONMAP4> m_ok;
  bool m_photographsPage = false;
};

}  // namespace GAME
