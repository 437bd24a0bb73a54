#pragma once
// The credits screen of the settings window: a header, the publisher and developer lines and the credit
// sections of strings.xml in fixed columns, over a backdrop picture. OK or Enter closes it; Escape does not.
#include <memory>
#include <vector>

#include "engine/jsprite.h"

class JBUTTONMAP4;

namespace GAME {

class PUZZLE_AUTHORS : public JSPRITE {
 public:
  static constexpr int kLineStep = 25;

  PUZZLE_AUTHORS();  // from the gui pack, at the centre point
  ~PUZZLE_AUTHORS() override;

  int Update(int code, float step) override;  // 1 (with a click) on OK or Enter, else 0
  int Draw(int code) override;                // 0

  // Where the lines of one column's sections go, each a step below the last, starting a step below top: a
  // section after the first is set off by an empty line when it has more than one entry, and an empty section
  // takes no room.
  static std::vector<int> ColumnLines(const std::vector<size_t>& sectionSizes, int top);

  JBUTTONMAP4& OkButton() { return *m_ok; }

 private:
  void DrawColumn(int x, int top, const std::vector<int>& sections);

  std::unique_ptr<JSPRITE> m_backdrop;
  std::unique_ptr<JBUTTONMAP4> m_ok;
};

}  // namespace GAME
