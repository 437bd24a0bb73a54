// The controller's record of a finished puzzle: the result appended to the player's results file, the raised
// totals written to set.bin and the puzzle's save file removed, counted only once the finish cannot be counted
// again (shell/finish_record.h).
#include <cstdio>
#include <string>

#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "shell/finish_record.h"
#include "shell/player_notice.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/results_file.h"

namespace GAME {

bool PUZZLE::SaveResult(bool tellPlayer) {
  if (!m_playField || m_playField->Play().resultSaved) return false;
  m_playField->MarkResultStored();
  if (m_playPanel) m_playPanel->Disable();
  const PUZZLE_PIECES_SYSTEM& field = *m_playField;
  const std::string folder = m_profile->GetProfileFolder();
  if (folder.empty()) {
    static_cast<void>(m_profile->SaveSettings());
    return false;
  }
  FINISH_NOTE note;
  note.entry = {field.Parts().smallPictureName, field.Counters().regSc, field.Cols() * field.Rows(),
                field.Options().rotation != 0, field.Counters().regTa};
  note.facts = field.FinishFacts();
  note.finishedAfter = m_profile->GetSettings()->finishedCount;  // the field has raised the totals in memory
  note.resultsBefore = static_cast<int>(ReadResults(folder + ResultsFileName()).size());
  note.savePath = field.Parts().savePath;
  const bool recorded = RecordFinish(folder, note, *m_profile->GetSettings(), field.RecordBeforeFinish(),
                                     [this] { return m_profile->SaveSettings(); });
  // The win dialog shows either way: the player hears that the puzzle was not recorded (without a player's
  // folder nothing ever is, as the start said).
  if (!recorded && tellPlayer) TellPlayer(TextNamingFolder(GAME_CATALOGUE::texts.system_txt_result_failed, folder));
  return recorded;
}

}  // namespace GAME
