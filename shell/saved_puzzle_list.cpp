/*
 * Builds the book's saved-puzzle page. LoadSavedList lists a folder's .pzl files in
 * number-then-name order, reads each one through ReadSaveSummary, and appends one FRAME per file
 * to the FRAMES_LIST, badged with either a percent done or a refusal reason. The selection index
 * and the sheet live in the FRAMES_LIST. KeepSelectionInside clamps the index and derives the
 * sheet from it, and each path that changes the list or the selection calls it before
 * UpdatePageButtons. DeleteEntry removes the file first and drops its frame only when the file is
 * gone.
 */
#include "shell/saved_puzzle_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "board/pzl_file.h"
#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/buttonact.h"
#include "engine/jfilesys.h"
#include "engine/st_game.h"
#include "shell/finish_record.h"
#include "shell/frame.h"
#include "shell/frames_list.h"

namespace fs = std::filesystem;

namespace {

// "12.pzl" before "100.pzl": by the leading number, then by the whole name.
bool SaveOrder(const std::string& a, const std::string& b) {
  // strtoull reads only the leading digits, and gives 0 when there are none. So "a.pzl" and
  // "b.pzl" both give 0 and fall through to the name comparison, while "12.pzl" (12) sorts before
  // "100.pzl" (100) although the strings compare the other way.
  const unsigned long long na = std::strtoull(a.c_str(), nullptr, 10);
  const unsigned long long nb = std::strtoull(b.c_str(), nullptr, 10);
  return na != nb ? na < nb : a < b;
}

}  // namespace

bool ReadSaveSummary(const std::string& path, SAVED_PUZZLE_SUMMARY& out) {
  // The play field's own reader: a save it would refuse to resume is never offered.
  GAME::PZL_FILE file;
  // Reset first, so the summary carries no refusal left over from an earlier use.
  out.refused = GAME::PZL_REFUSAL::NONE;
  const bool resumable = GAME::ReadResumablePzl(path.c_str(), file, nullptr, &out.refused);
  // A refused save's header is still shown when it was read: its picture and cut.
  const bool headerRead =
      resumable || out.refused == GAME::PZL_REFUSAL::PICTURE || out.refused == GAME::PZL_REFUSAL::TOO_MANY_PIECES;
  if (headerRead) {
    const GAME::PZL_HEADER& header = file.header;
    out.picture = header.imgAdr;
    out.thumbnail = header.imgSmAdr;
    out.pieceAmount = header.pieceAmount;
    out.shortSide = header.Min;
    out.rotation = header.rt;
    out.joins = header.regCg;
  }
  // The header fields above are filled before this return, so a refused save's frame can still
  // show its picture and cut.
  if (!resumable) return false;
  // A cut that cannot be made again: no columns, no pieces, or more along a side than in all.
  if (out.shortSide >= 1 && out.pieceAmount >= 1 && out.shortSide <= out.pieceAmount) return true;
  std::fprintf(stderr, "saved puzzle %s refused: its cut cannot be made again\n", path.c_str());
  // A save the reader accepted but this check rejects is marked DAMAGED, so its frame has a reason
  // to show.
  out.refused = GAME::PZL_REFUSAL::DAMAGED;
  return false;
}

int SavedPuzzlePercent(int joins, int count) {
  if (count <= 1) return -1;
  // A puzzle of n pieces is whole after n - 1 joins. Example: 5 joins of 12 pieces gives 5 / 11 *
  // 100 + 0.5 = 45.95, truncated to 45. The added 0.5 makes the truncation round to nearest, and
  // the clamp keeps a negative or excessive join count inside 0..100.
  const double share = static_cast<double>(joins) / (count - 1) * 100.0 + 0.5;
  return static_cast<int>(std::clamp(share, 0.0, 100.0));
}

SAVED_PUZZLE_LIST::SAVED_PUZZLE_LIST() : m_frames(std::make_unique<FRAMES_LIST>()) {
  // The bracket stays open until the constructor ends, so the delete button is built from the menu
  // pack.
  ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
  m_delete = std::make_unique<BUTTONACT>(GAME_CATALOGUE::main_screen.save_delete, nullptr);
}

SAVED_PUZZLE_LIST::~SAVED_PUZZLE_LIST() = default;

int SAVED_PUZZLE_LIST::LoadSavedList(const std::string& folder) {
  if (folder.empty()) return 0;  // a refused player name has no folder; never the current folder
  std::vector<std::string> names = g_fileSys.ListFiles(folder.c_str(), "*.pzl", 0);
  std::sort(names.begin(), names.end(), SaveOrder);
  // A save named here is shown as FINISHED and not resumable, even when its file reads well.
  const std::vector<std::string> finished = SavesOfWaitingFinishes(folder);
  for (const std::string& name : names) {
    const std::string path = folder + name;
    SAVED_PUZZLE_SUMMARY save;
    bool resumable = ReadSaveSummary(path, save);  // a refused one: the reader said why on stderr
    if (std::find(finished.begin(), finished.end(), name) != finished.end()) {
      resumable = false;
      save.refused = GAME::PZL_REFUSAL::FINISHED;
    }
    std::unique_ptr<FRAME> frame;
    {
      // This bracket covers only the frame's construction, so the thumbnail is looked up in the
      // pre pack.
      ASSET_BRACKET pre(GAME_CATALOGUE::packs.pre_pack);
      // A save whose header was not read names no photo: its frame is the blank one, looked up nowhere.
      const char* thumbnail = save.thumbnail.empty() ? nullptr : save.thumbnail.c_str();
      frame = std::make_unique<FRAME>(save.picture.c_str(), thumbnail, save.pieceAmount, save.rotation ? 1 : 0,
                                      save.shortSide);
    }
    frame->savedPath = path;
    if (resumable)
      frame->badge->SetPercent(SavedPuzzlePercent(save.joins, frame->count));
    else
      frame->badge->SetRefusal(GAME::PzlRefusalText(save.refused));
    frame->refused = save.refused;
    m_frames->Append(std::move(frame));
  }
  KeepSelectionInside();
  UpdatePageButtons();
  // This counts every .pzl name, refused saves included, which equals the frames appended by this
  // call.
  return static_cast<int>(names.size());
}

void SAVED_PUZZLE_LIST::DeleteAll() { m_frames->Clear(); }

int SAVED_PUZZLE_LIST::ReadableCount() const { return m_frames->Size(); }

FRAME* SAVED_PUZZLE_LIST::GetSelectedFrame() const { return m_frames->GetSelectedFrame(); }

int SAVED_PUZZLE_LIST::GetSelected() const { return m_frames->selected; }

int SAVED_PUZZLE_LIST::GetSheet() const { return m_frames->sheet; }

void SAVED_PUZZLE_LIST::Select(int index) {
  m_frames->selected = index;
  KeepSelectionInside();
  UpdatePageButtons();
}

void SAVED_PUZZLE_LIST::KeepSelectionInside() {
  // std::max(0, Size - 1) keeps the clamp's range valid on an empty list. Example: with 10 frames
  // and selected 12, selected becomes 9.
  m_frames->selected = std::clamp(m_frames->selected, 0, std::max(0, m_frames->Size() - 1));
  m_frames->sheet = m_frames->selected / FRAMES_LIST::kSheetSize;
}

int SAVED_PUZZLE_LIST::Update() {
  if (m_frames->Size() == 0) return kEmptied;
  // Only the current sheet's frames are polled; when several report a press in one update, the
  // highest index wins.
  for (int i = m_frames->sheet * FRAMES_LIST::kSheetSize; i < m_frames->SheetEnd(); ++i)
    if (m_frames->At(i)->Update(0, 0.0f) != 0) m_frames->selected = i;
  m_frames->UpdateSheetButtons();
  // The delete button acts on the selected save (index -1).
  if (m_delete->Update(0, 0.0f) == JST::RESULT_CLICKED && DeleteEntry(-1) == kEmptied) return kEmptied;
  return 0;
}

void SAVED_PUZZLE_LIST::Draw() {
  if (m_frames->Size() == 0) return;
  m_frames->Draw(false);
  m_delete->Draw(0);
}

void SAVED_PUZZLE_LIST::Relayout(int width, int height) {
  if (m_frames->Size() == 0) return;
  LayoutFrames(BOOK_GEOMETRY::ListRect(width, height));
}

void SAVED_PUZZLE_LIST::LayoutFrames(const BOOK_GEOMETRY::RECT& rect) {
  m_frames->LayoutFrames(rect);
  const JST::VEC2I place = BOOK_GEOMETRY::DeleteButton(rect, m_delete->GetHeight(1) / 2);
  m_delete->SetPosInt(place.x, place.y);
}

void SAVED_PUZZLE_LIST::UpdatePageButtons() { m_frames->UpdatePageButtons(); }

int SAVED_PUZZLE_LIST::DeleteEntry(int index) {
  const int i = index < 0 ? m_frames->selected : index;
  // An index outside the list changes nothing, but an empty list still reports kEmptied.
  if (i < 0 || i >= m_frames->Size()) return m_frames->Size() == 0 ? kEmptied : 0;
  const std::string path = m_frames->At(i)->savedPath;
  std::error_code ec;
  fs::remove(path, ec);
  // The frame is kept unless remove reported no error and nothing, not even a dangling link, is
  // left at the path.
  if (ec || fs::symlink_status(path, ec).type() != fs::file_type::not_found) {
    std::fprintf(stderr, "saves: %s cannot be deleted; it stays in the list\n", path.c_str());
    return 0;
  }
  m_frames->Remove(i);
  // The selection moves to the save before the deleted one, and the sheet follows it.
  if (i <= m_frames->selected) --m_frames->selected;
  if (m_frames->selected < 0) {
    m_frames->selected = 0;
    if (m_frames->Size() == 0) return kEmptied;
  }
  KeepSelectionInside();
  JIN::ST_GAME* game = GetGame();
  // The remaining frames are laid out again at the game's current size, since their places on the
  // sheet have shifted.
  Relayout(game->GetWidth(), game->GetHeight());
  UpdatePageButtons();
  return 0;
}
