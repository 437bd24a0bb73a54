// Saving a puzzle in progress to a .pzl file and resuming it: the picture is cut again (the cut is exact for
// the same picture, grid and deformation), then every piece gets back its place, turns, group and pocket
// flag, and the counters are restored; those that follow from the pieces are counted again.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "board/puzzle_message_resolution.h"
#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "board/pzl_file.h"
#include "board/score_counter.h"
#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/jfilesys.h"
#include "engine/jrender.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"

namespace GAME {

namespace {

constexpr int kMinSaveSlots = 2;  // numbered saves run from 1 to max_save - 1
constexpr int kMaxSaveSlots = 10000;
constexpr double kFarAway = 1.0e6;  // farther than any screen: a saved position is bounded to it before use

int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// ---- writing -----------------------------------------------------------------------------------------

int PUZZLE_PIECES_SYSTEM::SavePlaces() {
  return ClampInt(GAME_CATALOGUE::settings.max_save, kMinSaveSlots, kMaxSaveSlots) - 1;
}

std::string PUZZLE_PIECES_SYSTEM::SaveFileName(const char* basePath) const {
  if (!savePath.empty()) return savePath;  // a loaded puzzle saves back into its own file
  if (!basePath || !*basePath) return std::string();
  std::string base = basePath;
  if (base.back() != '/') base += '/';
  for (int n = 1; n <= SavePlaces(); ++n) {
    std::string name = base + std::to_string(n) + ".pzl";
    if (g_fileSys.Exists(name.c_str()) == 0) return name;
  }
  return std::string();  // every place taken: an old save is never written over
}

bool PUZZLE_PIECES_SYSTEM::HasNoRoomToSave(const char* basePath) const {
  if (IsFinished() || cols * rows <= 0 || resolutionMessage) return false;  // nothing would be saved
  return savePath.empty() && basePath && *basePath && SaveFileName(basePath).empty();
}

// A piece is saved where it comes to rest: one still flying (dealt, or sorted) at its target, one in the
// middle of a quarter turn as it will lie when the turn ends, so a group never comes back turned partly.
static PZL_PIECE SavedPiece(const PUZZLE_PIECE& p) {
  PZL_PIECE s;
  const JST::VEC2 at = p.GetPos();
  const bool flying = p.velocityX != 0 || p.velocityY != 0;
  s.posx = flying ? static_cast<double>(p.targetX) : at.x;
  s.posy = flying ? static_cast<double>(p.targetY) : at.y;
  s.trt = p.quarterTurns & 3;
  if (p.IsTurning()) {
    s.posx = p.pivotX - (p.startY - p.pivotY);
    s.posy = p.pivotY + (p.startX - p.pivotX);
    s.trt = (s.trt + 1) & 3;
  }
  s.nstr = p.group;
  s.bk = p.inPocket ? 1 : 0;
  return s;
}

PZL_FILE PUZZLE_PIECES_SYSTEM::MakeSaveFile(int screenModeKey) const {
  PZL_FILE file;
  PZL_HEADER& h = file.header;
  h.imgAdr = pictureName;
  h.imgSmAdr = smallPictureName;
  h.pieceAmount = cols * rows;
  h.imgPkAdr = packPath;
  h.Min = Min;
  // Rounded, not truncated: 0.29 is stored as 0.28999 and must come back as 29, or the re-cut differs.
  h.distort = ClampInt(static_cast<int>(std::lround(static_cast<double>(distort) * 100.0)), 0, 100);
  h.typeborder = typeborder;
  h.fly = previewOn != 0;
  h.frame = ghostOn != 0;
  h.rt = rotation != 0;
  h.regRes = screenModeKey;
  if (grid.empty()) {
    // Not cut yet (the cut preview, or a puzzle before its first frame): a fresh cut's counters, so the
    // resumed puzzle deals its pieces anew and counts from the start.
    h.regF = cols * rows;
    h.regBr = 2 * (rows + cols - 2);
    return file;
  }
  h.regT = regT;
  h.regTa = regTa;
  h.regH = regH;
  h.regCg = regCg;
  h.regSc = regSc;
  h.regPf = regPf;
  h.regBr = regBr;
  h.regF = regF;
  h.regGVN = regGVN;
  h.regGVN2 = regGVN2;
  h.regFastGlue = regFastGlue;
  h.regFinishP = regFinishP;
  h.cstr = cstr;
  for (const PUZZLE_PIECE* p : grid) file.pieces.push_back(SavedPiece(*p));
  return file;
}

PUZZLE_PIECES_SYSTEM::SAVE_RESULT PUZZLE_PIECES_SYSTEM::SavePuzzle(const char* basePath, int screenModeKey) {
  // A finished puzzle (sparkles, win dialog, or after) is recorded, not saved: its file could never finish.
  if (IsFinished() || cols * rows <= 0) return SAVE_NOT_NEEDED;
  // While the screen-mode question is open nothing has been played: the file stays byte for byte as it is,
  // with its own screen mode and its pieces where that mode had them.
  if (resolutionMessage) return SAVE_NOT_NEEDED;
  if (HasNoRoomToSave(basePath)) {
    std::fprintf(stderr, "saves: every place for a saved puzzle (1 to %d) is taken; the puzzle is not saved\n",
                 SavePlaces());
    return SAVE_NO_ROOM;
  }
  const std::string name = SaveFileName(basePath);
  if (name.empty()) {
    std::fprintf(stderr, "saves: no player folder to save the puzzle in\n");
    return SAVE_FAILED;
  }
  TakePlayClocksToNow();
  const std::string text = PzlToText(MakeSaveFile(screenModeKey));
  if (text.size() > kPzlMaxFileBytes) {  // the game would refuse to read it back
    std::fprintf(stderr,
                 "saves: the save of %d pieces would take %zu bytes, more than the %llu a save may hold; %s "
                 "is not written\n",
                 cols * rows, text.size(), kPzlMaxFileBytes, name.c_str());
    return SAVE_FAILED;
  }
  if (!g_fileSys.WriteWhole(name.c_str(), text.data(), text.size())) {
    std::fprintf(stderr, "saves: cannot write %s\n", name.c_str());
    return SAVE_FAILED;
  }
  return SAVE_STORED;
}

// ---- reading -----------------------------------------------------------------------------------------

void PUZZLE_PIECES_SYSTEM::ResumePlay() {
  state = STATE_PLAY;
  LayoutBoard(0);
}

bool PUZZLE_PIECES_SYSTEM::LoadPuzzle(const char* path, PUZZLE_PLAYER_PROFILE* record, int expectedKey,
                                      PZL_REFUSAL* refusal) {
  PZL_FILE file;
  if (!ReadResumablePzl(path, file, nullptr, refusal)) return false;
  const PZL_HEADER& h = file.header;
  {
    ASSET_BRACKET pack(h.imgPkAdr.c_str());
    // The grid follows from the file itself (Min rows by piece_amount / Min columns), whatever the caller's
    // thumbnail suggests: the re-cut must be the cut the pieces were saved from.
    aspect = CUT_GRID::AspectOf(h.Min, h.pieceAmount / h.Min);
    // Cut and dealt with rotation off, so the deal draws no turns (the saved ones replace them anyway) and the
    // generator stands after a resume where it stands for the same cut without rotation.
    SetPuzzle(h.imgAdr.c_str(), h.Min, 0, record, 0, static_cast<float>(h.distort / 100.0), h.typeborder);
  }
  auto refuse = [path, refusal](const std::string& reason, PZL_REFUSAL kind) {
    std::fprintf(stderr, "saved puzzle %s refused: %s\n", path, reason.c_str());
    if (refusal) *refusal = kind;
    return false;
  };
  if (!PictureCuts()) return refuse("its picture " + h.imgAdr + " cannot be loaded", PZL_REFUSAL::PICTURE);
  CUT_LAYOUT probe;
  probe.Min = Min;
  probe.aspect = aspect;
  probe.distort = distort;
  const std::string noCut = "its picture does not cut into " + std::to_string(h.pieceAmount) + " pieces";
  if (!probe.Compute(picture->GetWidth(1), picture->GetHeight(1)) || probe.PieceCount() != h.pieceAmount)
    return refuse(noCut, PZL_REFUSAL::TOO_MANY_PIECES);
  SetSmallImage(h.imgSmAdr.c_str());
  CreatePieces();
  if (static_cast<int>(grid.size()) != h.pieceAmount) return refuse(noCut, PZL_REFUSAL::TOO_MANY_PIECES);
  rotation = h.rt ? 1 : 0;
  RestorePieces(file.pieces);
  SettleGroups();
  RestoreCounters(h);
  if (regBr < 2) {
    SendGroupToBack(grid[0]->group, true);
    ringIndex = -2;  // the border is done: no ring of light, and no border-only view
  }
  if (regF <= 1 && finishIndex == -1) finishIndex = 0;  // a whole picture finishes once
  OpenResolutionMessage(h.regRes, expectedKey);
  state = STATE_PLAY;
  if (scoreCounter) scoreCounter->SetTarget(regSc);  // the sign counts up to the saved score
  savePath = path;
  return true;
}

// Pieces lie where they were saved, at rest. Without saved pieces (a puzzle saved before it was cut) the fresh
// deal stays.
void PUZZLE_PIECES_SYSTEM::RestorePieces(const std::vector<PZL_PIECE>& pieces) {
  for (size_t k = 0; k < pieces.size() && k < grid.size(); ++k) {
    const PZL_PIECE& s = pieces[k];
    PUZZLE_PIECE& p = *grid[k];
    p.sprite->pos = JST::VEC2(static_cast<float>(std::clamp(s.posx, -kFarAway, kFarAway)),
                              static_cast<float>(std::clamp(s.posy, -kFarAway, kFarAway)));
    p.velocityX = p.velocityY = 0;
    p.SetQuarterTurns(rotation ? s.trt : 0);
    p.group = s.nstr;
    p.inPocket = s.bk;
  }
  BringIntoGameArea();
}

// A save from a larger screen mode has pieces beyond this game area. Each group is shifted in as one, so its
// pieces keep their places relative to each other (the table's push in every update then brings them whole onto
// the table, again a group at a time); a loose piece is its own group. A group spread wider than the whole
// area cannot be a real save's: its pieces are brought in one by one.
void PUZZLE_PIECES_SYSTEM::BringIntoGameArea() {
  const float w = static_cast<float>(GetGame()->GetWidth()), h = static_cast<float>(GetGame()->GetHeight());
  const auto shiftInto = [](float lo, float hi, float size) { return lo < 0.0f ? -lo : hi > size ? size - hi : 0.0f; };
  std::vector<bool> done(grid.size(), false);
  for (size_t k = 0; k < grid.size(); ++k) {
    if (done[k]) continue;
    std::vector<PUZZLE_PIECE*> unit;
    for (size_t m = k; m < grid.size(); ++m) {
      const bool same = m == k || (grid[k]->group != 0 && grid[m]->group == grid[k]->group);
      if (same) unit.push_back(grid[m]), done[m] = true;
    }
    float left = unit[0]->sprite->pos.x, right = left, top = unit[0]->sprite->pos.y, bottom = top;
    for (const PUZZLE_PIECE* p : unit) {
      left = std::min(left, p->sprite->pos.x), right = std::max(right, p->sprite->pos.x);
      top = std::min(top, p->sprite->pos.y), bottom = std::max(bottom, p->sprite->pos.y);
    }
    const bool fits = right - left <= w && bottom - top <= h;
    const float dx = shiftInto(left, right, w), dy = shiftInto(top, bottom, h);
    for (PUZZLE_PIECE* p : unit) {
      JST::VEC2& at = p->sprite->pos;
      at = fits ? JST::VEC2(at.x + dx, at.y + dy) : JST::VEC2(std::clamp(at.x, 0.0f, w), std::clamp(at.y, 0.0f, h));
      p->targetX = static_cast<int>(at.x);
      p->targetY = static_cast<int>(at.y);
    }
  }
}

// The counters that follow from the pieces are counted from them, so a damaged file can neither finish a
// puzzle early nor keep it from finishing; the rest come from the file, already bounded by the reader.
void PUZZLE_PIECES_SYSTEM::RestoreCounters(const PZL_HEADER& h) {
  std::set<int> groups, borderParts;
  int loose = 0, largest = 0;
  for (const PUZZLE_PIECE* p : grid) {
    if (p->group == 0) {
      ++loose;
      if (p->border) borderParts.insert(-1 - (p->row * cols + p->col));  // each loose border piece is a part
    } else {
      groups.insert(p->group);
      if (p->border) borderParts.insert(p->group);
      if (p->group > largest) largest = p->group;
    }
  }
  regF = loose + static_cast<int>(groups.size());
  regBr = static_cast<int>(borderParts.size());
  regCg = cols * rows - regF;
  regFinishP = 0;
  if (regBr < 2 && grid[0]->group != 0)
    for (const PUZZLE_PIECE* p : grid) regFinishP += p->group == grid[0]->group ? 1 : 0;
  piecesLeft = loose;
  regT = static_cast<float>(h.regT);
  regTa = h.regTa;
  playTime.Reset();
  regH = h.regH;
  regSc = h.regSc;
  regPf = h.regPf;
  regGVN = static_cast<uint8_t>(h.regGVN);
  regGVN2 = static_cast<uint8_t>(h.regGVN2);
  regFastGlue = ClampInt(h.regFastGlue, 0, regCg);
  cstr = h.cstr > largest ? h.cstr : largest;
}

// A save from another screen mode still loads; the player is told and chooses to go on or to leave.
void PUZZLE_PIECES_SYSTEM::OpenResolutionMessage(int savedKey, int expectedKey) {
  if (savedKey == expectedKey) return;
  DeleteResolutionMessage();
  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  resolutionMessage = new PUZZLE_MESSAGE_RESOLUTION();
}

}  // namespace GAME
