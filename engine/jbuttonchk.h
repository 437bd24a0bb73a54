#pragma once
// A check box: the left half of its image is the empty box, the right half the tick, drawn centred on the
// position at half the image's width.
//
//     JBUTTONCHK box(GAME_CATALOGUE::gui.check_box);   // unchecked
//     box.pos = JST::VEC2(x, y);                          // the centre
//     box.boxAlwaysDrawn = 0;                             // optional: a checked box shows the tick alone
//     box.SetChecked(record.gameCursor != 0);             // optional: start or force a state
//     if (box.Update(0, 0.0f) == 1) ...                   // a press toggled it; read IsChecked()
//     box.Draw(0);
//
// Update toggles once per press of the left button (the pass it went down) within half the image's height of
// the centre; holding or releasing the button does nothing.
#include <cstdint>

#include "engine/jsprite.h"

class JINPUT;

class JBUTTONCHK : public JSPRITE {
 public:
  explicit JBUTTONCHK(const char* image);

  int Update(int code, float step) override;  // 1 when a press toggled the box, else 0
  int Draw(int code) override;                // 0

  uint8_t IsChecked() const { return m_checked; }
  void SetChecked(bool checked) { m_checked = checked ? 1 : 0; }
  int GetRadius() const { return m_radius; }

  uint8_t boxAlwaysDrawn = 1;  // 0: the box is drawn only while unchecked

 private:
  uint8_t m_checked = 0;
  int m_radius = 0;
  JINPUT* m_input = nullptr;
};
