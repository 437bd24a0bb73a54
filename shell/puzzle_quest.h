#pragma once
// The two yes/no questions of the controller: whether to quit (in the menu it ends the game, during play it
// leaves the puzzle) and whether to save the puzzle being left. One design, a different picture and text.
//
// Update: 1 yes (its button or Enter), -1 no (its button or Escape), 0 nothing; each answer plays the click.
// Yes is looked at first: a pass with Enter and a click on no answers yes.
#include <memory>

#include "engine/jbuttonmap4.h"
#include "engine/jsprite.h"

class PUZZLE_QUEST : public JSPRITE {
 public:
  // The caller has made the gui pack current. `text` is shown as it stands.
  PUZZLE_QUEST(const char* iconImage, const char* text);
  ~PUZZLE_QUEST() override;

  int Update(int code, float step) override;
  int Draw(int code) override;  // 1
  int Query(int) override { return 1; }
  // Centres the window on the application's centre point (again after a change of game size).
  void Layout();

  const JBUTTONMAP4& YesButton() const { return *m_yes; }
  const JBUTTONMAP4& NoButton() const { return *m_no; }

 private:
  std::unique_ptr<JSPRITE> m_icon;
  std::unique_ptr<JBUTTONMAP4> m_yes;
  std::unique_ptr<JBUTTONMAP4> m_no;
  const char* m_text;
};

class PUZZLE_QUIT_QUEST : public PUZZLE_QUEST {
 public:
  PUZZLE_QUIT_QUEST();
};

class PUZZLE_SAVE_QUEST : public PUZZLE_QUEST {
 public:
  PUZZLE_SAVE_QUEST();
};
