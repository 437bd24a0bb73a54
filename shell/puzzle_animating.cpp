// Whether the game shows anything in motion on its own, for the main loop's idle pacing (no input for 2 s and
// nothing animating: a few frames a second). A new screen answers through its own IsAnimating; a new slot or
// a new moving part of the menu adds its line here.
#include "board/puzzle_pieces_system.h"
#include "engine/partic.h"
#include "shell/profile.h"
#include "shell/puzzle.h"

namespace GAME {

bool PUZZLE::IsAnimating() const {
  if (m_snow->IsAnimating() || m_blow->IsAnimating()) return true;
  if (m_profile && m_profile->IsAnimating()) return true;
  // The cut preview's field stands still: it is not updated until the panel is accepted.
  if (m_playField && m_state != STATE_PREVIEW && m_playField->IsAnimating()) return true;
  if (m_playPanel && m_playPanel->IsAnimating()) return true;
  const JST::ST* screens[] = {settingsSlot.get(), helpScreen.get(), quitQuestion.get(), saveQuestion.get(),
                              leaderBoard.get(),  scoreBoard.get(), trophies.get(),     optionsWindow.get()};
  for (const JST::ST* screen : screens)
    if (screen && screen->IsAnimating()) return true;
  return false;
}

}  // namespace GAME
