// The controller's record of a finished puzzle: the result appended to the player's results file, the raised
// totals written to set.bin, and only then the puzzle's save file removed.
#include <cstdio>
#include <string>

#include "board/puzzle_pieces_system.h"
#include "engine/jfilesys.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/results_file.h"

namespace GAME {

bool PUZZLE::SaveResult() {
  if (!m_playField || m_playField->Play().resultSaved) return false;
  m_playField->MarkResultStored();
  const PUZZLE_PIECES_SYSTEM& field = *m_playField;
  const std::string folder = m_profile->GetProfileFolder();
  const RESULT_ENTRY entry{field.Parts().smallPictureName, field.Counters().regSc, field.Cols() * field.Rows(),
                           field.Options().rotation != 0, field.Counters().regTa};
  const bool stored = !folder.empty() && AppendResult(folder + ResultsFileName(), entry);
  if (m_playPanel) m_playPanel->Disable();
  const bool totalsKept = m_profile->SaveSettings();
  // A puzzle resumed from a save ends with it; a failed write keeps the save, so the player loses nothing.
  if (!field.Parts().savePath.empty()) {
    if (stored && totalsKept) {
      if (g_fileSys.Delete(field.Parts().savePath.c_str()) == 2)
        std::fprintf(stderr, "results: cannot remove the finished puzzle's save %s\n", field.Parts().savePath.c_str());
    } else {
      std::fprintf(stderr, "results: the finished puzzle is not fully recorded; its save %s is kept\n",
                   field.Parts().savePath.c_str());
    }
  }
  return stored && totalsKept;
}

}  // namespace GAME
