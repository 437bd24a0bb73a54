// Whether the game shows anything in motion on its own, for the main loop's rest (no input for 2 s and
// nothing animating: nothing is drawn). A screen answers through its own IsAnimating, asked through the
// screen table; a new moving part of the menu adds its line here. The name dialog's caret and the screen-mode
// countdown are not here: they ask the loop for the pass of their next change.
#include "board/puzzle_pieces_system.h"
#include "engine/partic.h"
#include "shell/puzzle.h"

namespace GAME {

bool PUZZLE::IsAnimating() const {
  if (m_snow->IsAnimating() || m_blow->IsAnimating()) return true;
  // The cut preview's field stands still: it is not updated until the panel is accepted.
  if (m_playField && m_state != STATE_PREVIEW && m_playField->IsAnimating()) return true;
  if (m_playPanel && m_playPanel->IsAnimating()) return true;
  return AnyScreenAnimating();
}

}  // namespace GAME
