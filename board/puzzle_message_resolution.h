#pragma once
// The message the play field shows when a saved puzzle was made in another screen mode: go on, or leave.
#include <memory>

#include "engine/jsprite.h"

class BUTTONACT;

class PUZZLE_MESSAGE_RESOLUTION : public JSPRITE {
 public:
  // The caller has made the gui pack current.
  PUZZLE_MESSAGE_RESOLUTION();
  ~PUZZLE_MESSAGE_RESOLUTION() override;

  int Process();  // 1 go on, -1 leave, 0 nothing
  void Render();
  void Layout();

  const BUTTONACT& OkButton() const { return *m_ok; }
  const BUTTONACT& CancelButton() const { return *m_cancel; }

 private:
  std::unique_ptr<BUTTONACT> m_ok;
  std::unique_ptr<BUTTONACT> m_cancel;
};
