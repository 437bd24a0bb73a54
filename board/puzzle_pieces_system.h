#pragma once
// The play field of one puzzle: the picture, its cut into pieces, the pieces on the table with their draw
// order and groups, and the mouse handling that picks, drags, turns, selects, snaps and joins them. The game
// controller creates one, calls Update, Draw and DrawOverlay every pass and reads the BOARD_EVENT that Update
// returns. Everything runs on the main thread. Its state lies in the named parts of board/play_field_parts.h
// (the counters, the pieces, the play of the moment and the owned parts), each reached through its accessor.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/cut_layout.h"
#include "board/finish_totals.h"
#include "board/hit_memo.h"
#include "board/play_field_parts.h"
#include "board/puzzle_piece.h"
#include "board/table_cache.h"
#include "data/puzzle_player_profile.h"
#include "engine/jpaint.h"
#include "engine/jrender.h"
#include "engine/play_time_meter.h"
#include "engine/st.h"

class JSPRITE;
namespace JIN {
class PARTIC;
}
class JFONT;
class PARTIC_CIRCLE;

// The play field's own small font, made and deleted with each play field (null without one). Nothing draws with
// it; it is kept because the play field was designed to load a font of its own, and the data ship it.
extern JFONT* g_boardFont;

namespace GAME {

struct PZL_FILE;
enum class PZL_REFUSAL;
struct PZL_HEADER;
struct PZL_PIECE;

// What the play field's Update reports to the controller.
enum BOARD_EVENT : int {
  BOARD_EVENT_NONE = 0,
  BOARD_EVENT_ALL_JOINED = 1,           // every piece in one group; every frame from then on
  BOARD_EVENT_FINISHED = 54,            // the finished puzzle was recorded and the win dialog opened; once
  BOARD_EVENT_LEAVE = -8,               // win dialog closed, or the screen-mode message refused
  BOARD_EVENT_HINT_ENDED = 1004,        // the hint was cleared or the hint tool may be offered again
  BOARD_EVENT_PREVIEW_CLOSED = 1005,    // the floating preview closed by its own button
  BOARD_EVENT_MAGNIFIER_CLOSED = 1007,  // a press switched the magnifier off
  BOARD_EVENT_SHOW_HELP = 126,          // a press on a piece while the tutorial is due
};

class PUZZLE_PIECES_SYSTEM final : public JST::ST,
                                   private FIELD_COUNTERS,
                                   private FIELD_PIECES,
                                   private FIELD_PLAY,
                                   private FIELD_PARTS {
 public:
  // States of the field.
  enum STATE : int {
    STATE_EMPTY = 0,    // nothing to show yet
    STATE_PICTURE = 1,  // the picture alone for one frame
    STATE_PREVIEW = 2,  // the picture with its cut lines
    STATE_CUT = 3,      // the next update cuts
    STATE_PLAY = 4,
  };

  PUZZLE_PIECES_SYSTEM();
  ~PUZZLE_PIECES_SYSTEM() override;
  PUZZLE_PIECES_SYSTEM(const PUZZLE_PIECES_SYSTEM&) = delete;
  PUZZLE_PIECES_SYSTEM& operator=(const PUZZLE_PIECES_SYSTEM&) = delete;

  // --- setting a puzzle up ------------------------------------------------------------------------------
  // The controller hands in the picture, the options and the table before the first preview; nothing is cut
  // until it asks for the cut.

  // Loads the picture (from the current pack) and prepares the field. height 0 means the game height.
  void SetPuzzle(const char* picture, int min, int height, PUZZLE_PLAYER_PROFILE* settings, uint8_t rotation,
                 float distort, int typeborder);
  // Takes the picture sprite (owned) and makes the cut-line sprite of its size. SetPuzzle does this with
  // the loaded picture; tests hand in a picture made in memory.
  void AdoptPicture(JSPRITE* sprite);
  // The picture was read and cuts with the current options: false for one that could not be read or decoded
  // (the renderer's blank stands in for it) or is too small to cut. Asked before the cut.
  bool PictureCuts() const;
  // The options a cut is made with: Min pieces along the picture's shorter side, the shape (shorter side /
  // longer), the deformation 0..1, quarter turns on or off, and the border type. The cut may correct them.
  struct OPTIONS {
    int Min;
    float aspect;
    float distort;
    uint8_t rotation;
    int typeborder;
  };
  OPTIONS Options() const { return {Min, aspect, distort, rotation, typeborder}; }
  // Stores the options for the next preview or cut; nothing else.
  void SetOptions(int min, float distort, uint8_t rotation, int typeborder);
  void SetAspect(float shape) { aspect = shape; }  // the picture's shape as the book gives it, before the cut
  // The book's grid for a picture; the cut recomputes it from Min and aspect.
  void SetBookGrid(int columns, int rowCount) { cols = columns, rows = rowCount; }
  int Cols() const { return cols; }
  int Rows() const { return rows; }
  void SetSmallImage(const char* path) { smallPictureName = path ? path : ""; }
  void SetBackgroundColor(uint32_t argb);  // tints the table
  // The table the pieces are kept on: 50 pixels inside the game area, covered by the table cloth.
  void SetFieldRect(int width, int height);
  // A part of the table covered by something drawn over the pieces (the tool bar): the cut deals no piece
  // under it. An empty box keeps nothing clear.
  void KeepClear(const JPAINT::BOX& box) { keepClear = box; }
  // The lowest row the win dialog may cover: it rises, whole, to stay above the tool bar's buttons.
  void KeepWindowsAbove(int lowest) { windowsAbove = lowest; }

  // --- the controller's steps ---------------------------------------------------------------------------
  // The cut preview opens (its lines drawn at once), the next update cuts, a loaded puzzle resumes on the
  // table, and the puzzle is dropped.
  void BeginPreview();
  void RequestCut() { state = STATE_CUT; }
  void ResumePlay();
  void Close() {}
  // Computes grid, lattice, edges and contours and draws the cut lines in colour (glow 1 adds a soft
  // halo) into texture, or into the field's cut-line texture when texture is null.
  void BuildCutGrid(uint32_t colour, int glow, JTEXTURE* texture = nullptr);
  // Lays the picture out: before the cut scaled to fit height (0 = game height), in play centred. The
  // controller calls it again when the screen size changes.
  void LayoutBoard(int height);

  // --- every pass ---------------------------------------------------------------------------------------
  // The controller hands over each pass in which the field is the playing screen, before anything in that pass
  // acts, whether or not the field is updated in it: the play clocks ("regTa", "regT") take the pass's time, the
  // whole rest in the pass that ends one. They stand still outside play and while the screen-mode message is open.
  void TakePlayPass(const LOOP_TIME& time);
  int Update(int code, float step) override;  // returns a BOARD_EVENT
  int Draw(int code) override;                // returns 0
  // Drawn by the controller after everything else: the magnifier view, win dialog and screen-mode message.
  void DrawOverlay();
  // The hint, join and trail emitters move on; the controller calls it every pass, also while the field itself
  // is not updated (a screen over it, the cut preview).
  void UpdateEmitters();
  // Something on the table still moves by itself: a piece flying, turning, lifting, fading or pulsing, the score
  // counting, an effect, the pocket sliding, the finishing sparkles or the border light running. While it
  // says no and the player rests, the main loop draws the table only now and then: whatever new moves on its
  // own adds its line there.
  bool IsAnimating() const override;
  // A resting piece that reaches past the table's edge or under the tool bar was pushed back in the last update:
  // it is still on its way, a step every update, until it lies whole on the table.
  bool IsPushingBack() const { return nudging; }
  // The puzzle is complete or completing: every piece in one group, or the finish running. A field that was
  // never cut (not yet in play) is not finished.
  bool IsFinished() const { return state == STATE_PLAY && (regF <= 1 || finishIndex != -1); }
  // The last join was made and the finish is not recorded yet: the sparkles still run before the win dialog.
  bool IsFinishUnrecorded() const { return state == STATE_PLAY && finishIndex != -1 && !winDialog; }
  // The game ends before the win dialog could open: the sparkles end now and the finish is recorded (totals,
  // trophy levels, result, dialog) as their end would record it.
  void EndFinishNow();
  // What the finish adds to the player's totals and trophies.
  FINISH_FACTS FinishFacts() const;
  // The player's record as it stood before the finish raised its totals and trophy levels (a finish that
  // cannot be recorded takes them back).
  const PUZZLE_PLAYER_PROFILE& RecordBeforeFinish() const { return recordBeforeFinish; }
  // The rectangle the table cloth covers with opaque pixels in this frame; false when it covers nothing for
  // sure (not in play, or a translucent colour).
  bool ClothRect(int& left, int& top, int& right, int& bottom) const;
  int PieceAtPoint(int x, int y);  // 1 + draw-order index of the topmost piece hit, 0 for none
  // The hit tests PieceAtPoint made, not answered from the one before (the mouse and the pieces unchanged).
  int HitTestsMade() const { return hitMemo.TestsMade(); }
  bool IsPocketOpen() const;

  // --- the tool bar's tools -----------------------------------------------------------------------------
  bool ShowHint();       // lifts two loose pieces that fit and sparkles round them; false when none was found
  void ClearHint();      // the hinted pieces go back to normal
  void ScatterPieces();  // the sort: loose pieces into the table's quarters, the corner pieces to its corners
  int ToggleGhost();     // each returns the tool's new state (1 on)
  int ToggleBorderOnly();
  int ToggleFloatingPreview();
  int ToggleMagnifier();

  // --- saved puzzle (.pzl) ------------------------------------------------------------------------------
  enum SAVE_RESULT : int {
    SAVE_STORED = 0,
    SAVE_NOT_NEEDED = 1,  // finished (it is recorded instead) or nothing cut or previewed yet
    SAVE_FAILED = 2,      // no player folder, or the file could not be written (the old file is intact)
    SAVE_NO_ROOM = 3,     // a new puzzle, and every place for a save is taken (nothing is written over)
  };
  // Writes the puzzle into its own file after a load, else into basePath + the first free "N.pzl", N from 1 to
  // SavePlaces(); when every one is taken nothing is written.
  [[nodiscard]] SAVE_RESULT SavePuzzle(const char* basePath, int screenModeKey);
  // How many saves a player may keep: "max_save" of config.xml less one (1.pzl to N.pzl), at least one.
  static int SavePlaces();
  // A save now would be SAVE_NO_ROOM: the puzzle would go to a new file and every place is taken.
  bool HasNoRoomToSave(const char* basePath) const;
  // Resumes a saved puzzle into this fresh field (play state on success). False, with the details in a log
  // line and the reason in refusal, when the file is missing, damaged or does not match its picture; the file
  // is never touched.
  [[nodiscard]] bool LoadPuzzle(const char* path, PUZZLE_PLAYER_PROFILE* record, int expectedKey,
                                PZL_REFUSAL* refusal = nullptr);
  std::string SaveFileName(const char* basePath) const;  // empty when there is nowhere to save or no place left
  PZL_FILE MakeSaveFile(int screenModeKey) const;        // what SavePuzzle writes

  // --- one step at a time -----------------------------------------------------------------------------
  // The cut, the joins, the draw-order moves, the selection and the record of a finished puzzle, each as the
  // field's own update and mouse handling run it (board/puzzle_pieces_steps.h): tests and benches lay a table
  // out or check one step with them.
  class STEPS;
  STEPS Steps();

  // --- what the controller tells the field -------------------------------------------------------------
  // The finished puzzle's result was stored: the controller records each finished puzzle once.
  void MarkResultStored() { resultSaved = 1; }
  // A help page was shown: the next press on a piece asks for help again while the player's tutorial is on.
  void NoteHelpShown() { helpTrigger = 1; }
  // The preview tool was switched: while the floating preview is open, a rubber band in progress is dropped
  // rather than go on selecting pieces under the preview.
  void DropBandUnderPreview() {
    if (previewOn) bandActive = 0;
  }
  // Called the first time the border is complete (the tool bar shows its border button switched off).
  void CallWhenBorderDone(std::function<void()> hook) { onBorderDone = std::move(hook); }

  // --- its state, in the named parts of board/play_field_parts.h -------------------------------------
  // Each part is a private base, so the field's own passes use the plain names (regF, grid, state, pocket)
  // and everyone else reads a part through its accessor. Nobody outside changes them but through the field's
  // own operations; tests and benches that lay a table out take the mutable parts from Steps().

  // The saved counters.
  const FIELD_COUNTERS& Counters() const { return *this; }
  // The pieces in draw and solved order, the cut layout and the table.
  const FIELD_PIECES& Pieces() const { return *this; }
  // The table's margin inside the game area on every side.
  static constexpr int kFieldMargin = FIELD_PIECES::kFieldMargin;
  // The play of the moment: the state, the hand, the tools, the hint, the rubber band and the animations.
  const FIELD_PLAY& Play() const { return *this; }
  // The sprites, the owned parts (pocket, score counter, dialogs, effects, table cache), the player's
  // settings and the file names.
  const FIELD_PARTS& Parts() const { return *this; }

 private:
  // The options (see OPTIONS) and the grid.
  int Min = 3;
  float aspect = 1.0f;
  float distort = 0.0f;
  uint8_t rotation = 0;
  int typeborder = 0;
  int cols = 0;
  int rows = 0;
  // The loop's time played that the play clocks (regTa, regT) have counted.
  PLAY_TIME_METER playTime;

  // The field's query, answering 0: kept as the field's designed set of operations (Update, Draw, Query) has
  // it, though nothing calls it.
  int Query(int) { return 0; }
  void ResetCounters();
  void CentrePicture();
  JPAINT::BOX ScorePanelBox() const;  // the score panel at the top of the screen; empty before it is made

  // One play update's board pass: every piece's own update, pieces kept on the table, the hint sparkles, the
  // landing of a dropped group, the join pulse, the border ring and the finishing sparkles.
  void UpdateBoard();
  PUZZLE_PIECE* At(int i) const;  // the piece at a draw-order index, nullptr outside
  int FrameGroup() const;         // the group of grid piece 0 once the border is complete, else -1
  bool InFrame(const PUZZLE_PIECE* p) const;
  bool IsFrameFixed() const { return regBr == 1; }
  void BuildBorderRing();
  void CreatePieces();  // the whole cut and deal (state 3, or the saved-puzzle reader)

  // board/puzzle_pieces_system_input.cpp: the mouse handling and the alignment of a dropped piece.
  int HandleInput();  // a BOARD_EVENT: 0, 1004, 1005, 1007 or 126
  int AlignToNeighbour(int a, int b, int unused);
  void AlignInGrid(int a, int b);  // grid indices

  // board/puzzle_pieces_system_groups.cpp: fit tests, joining, draw order and moves.
  int IndexOf(const PUZZLE_PIECE* p) const;  // draw-order index, -1 when absent
  bool DistanceMatches(const PUZZLE_PIECE* a, const PUZZLE_PIECE* b) const;
  int AreNeighbours(const PUZZLE_PIECE* a, const PUZZLE_PIECE* b) const;
  bool SidesMatch(const PUZZLE_PIECE* a, const PUZZLE_PIECE* b) const;
  bool Fits(const PUZZLE_PIECE* a, const PUZZLE_PIECE* b) const;  // all three tests, neither piece turning
  bool DistanceMatches(int i, int j);
  int AreNeighbours(int i, int j);  // 0, 1 same row, 2 same column
  bool SidesMatch(int i, int j);
  bool TrySnap(int i);
  void GluePieces(int i, int j);
  void BringGroupToFront(int group, int index, bool lift);
  void SendGroupToBack(int group, bool sink);
  void SendPieceToBack(int i);
  void BringSelectedToFront();
  void MoveGroupBy(int group, int dx, int dy);
  void SnapGroup(int i);
  void RenumberGroup(int from, int to);
  void MoveGroupByF(int group, float dx, float dy);
  void MoveSelectedBy(float dx, float dy);
  void MovePieceBy(int i, float dx, float dy);
  void MoveGridPieceBy(int gridIndex, float dx, float dy);
  void TurnGroupQuarter(int group, float x, float y);
  void SetGroupDirection(int direction, int group, bool reset);
  void SetSelectedDirection(int direction);
  void FlagGroup(int group);
  void BeginSelectionFrame();
  void SelectInFrame();
  int SelectGroupFrom(int i);
  void ClearSelection();
  void ClearMixedSelection();
  void AlignGroupNeighbours();
  // Draws the run of one group's pieces from draw-order index i toward the top, shadows first; returns
  // the index of the run's topmost piece.
  int AnimateGroupFrom(int i);
  void CentreFirstGroup();
  void SettleGroups();
  bool TryPlaceHome(int i);
  void MarkPlaced(int i);
  bool InFixedFrame(const PUZZLE_PIECE* p) const;  // the frame while it is docked: nobody moves it
  // The bookkeeping of one join (pieces still apart, border, frame size, joins made): returns the join size.
  int CountJoin(int a, int b);
  // Groups' piece counts, noting whether each holds a border piece.
  void CountGroupSizes(int groupA, int groupB, bool looseIsBorder);

  // board/puzzle_pieces_system_score.cpp: the join's score and its effects.
  // The join's bookkeeping, sound, points (returned) and the counter's new target; the last join starts the
  // finish.
  int ScoreGlue(int a, int b);
  // The join emitter's burst, the "+points" pop-up and the flying bonus at (x, y).
  void SpawnGlueEffects(int x, int y, const char* text);
  JST::STE* NewTextPopup(const char* text, int x, int y);
  JST::STE* NewFlyingEffect(int x, int y);
  void AddEffect(JST::STE* effect);  // the list owns it

  // board/puzzle_pieces_system_pocket.cpp, beside the pocket's passes below.
  // Every selected loose piece goes into the pocket (flag 1, at a random place when the pocket is closed) or
  // out of it (0).
  void PutSelectedInPocket(int flag);
  void TakeGroupFromPocket(int group);
  bool IsMouseOverPocket() const;
  JST::VEC2 PocketOffset() const;  // where pocketed pieces are drawn, relative to where they lie
  // Lays a piece at a random place of the open pocket's area (it then lies in the closed pocket).
  void DropIntoClosedPocket(PUZZLE_PIECE* p);

  // board/puzzle_pieces_system_tools.cpp
  bool HiddenFromTools(const PUZZLE_PIECE* p) const;
  float BlinkPeriod() const;

  // The parts' passes, each defined in the part's own file. Every one is safe to call while its part is null.
  // board/puzzle_pieces_system_pocket.cpp
  void CreatePocket();
  bool UpdatePocket();       // true when the pocket took this frame's input
  void KeepInPocket(int i);  // a resting piece in the pocket stays inside the open panel
  void DrawPocket();
  void DrawPocketButton();
  void DeletePocket();
  // board/puzzle_pieces_system_score.cpp
  void CreateScoreCounter();
  void UpdateScoreCounter();
  void DrawScoreCounter();
  void DeleteScoreCounter();
  void UpdateEffects();
  void DrawEffects();
  void DeleteEffects();
  // board/puzzle_pieces_system_tools.cpp
  void UpdateHintBlink();  // the sparkles round the hinted pieces
  void CreateFloatingPreview();
  void DrawFloatingPreview();
  void DeleteFloatingPreview();
  // board/puzzle_pieces_system_finish.cpp
  void UpdateFinishSparkles();
  int UpdateFinish();  // the frame's BOARD_EVENT once the finishing sparkles are over
  // The player's totals and trophy levels, the result and the win dialog; once, when the sparkles are over.
  void RecordFinishedPuzzle();
  void DrawWinDialog();
  void DeleteWinDialog();
  // board/puzzle_pieces_system_message.cpp
  bool UpdateResolutionMessage(int& event);  // true when the open message ends the frame with event
  void DrawResolutionMessage();
  void DeleteResolutionMessage();

  void CreateEmitters();
  void DeleteEmitters();
  void LoadSprites();
  void FitBackground();
  int UpdatePlay();
  // The play clocks on by `seconds`.
  void CountPlayTime(double seconds);
  // The play clocks taken up to now, as every save and finish record takes them, whichever path asks for it: a
  // quit (the window closed, a quit signal) may come between passes.
  void TakePlayClocksToNow();
  // Neither the screen-mode message nor any other state but play holds the clocks.
  bool PlayClocksRun() const;
  void DrawPreview();
  void DrawPlay();
  void DrawMagnifier();
  void DrawBoardPieces();
  void DrawLiftedPieces();
  // Draws the pieces of one pass from draw-order index from toward the top, stopping before index until
  // (a unit's first index, or -1 for all of them).
  void DrawPieces(bool lifted, int from, int until);
  // board/puzzle_pieces_system_table.cpp: the cloth, the ghost picture and the pieces on the table.
  void DrawTable();
  void DrawCloth();
  void ReadFrameTarget(bool on);
  bool IsLive(const PUZZLE_PIECE* p) const;  // its picture changes from frame to frame
  int FirstLiveUnit() const;                 // draw-order index where the table's first live unit starts, or -1
  void MakeTableKey(int split, TABLE_CACHE::KEY& key) const;
  void DrawRubberBand();
  // seen: the box of the piece's opaque pixels round its centre.
  void DealPiece(int col, int row, JTEXTURE* texture, JPAINT::POINT_LIST&& outline, const JPAINT::BOX& seen);
  using REACH = PIECE_REACH;
  static constexpr int kCoverMargin = 2;  // a hair of room between a piece and the cover
  int DealClearOfCover(int x, int y, REACH reach, int lowest) const;
  // The point nearest (x, y) at which a piece of that reach lies whole on the table and clear of the cover; a
  // piece larger than the room is centred in it.
  JST::VEC2I OnTable(const REACH& reach, int x, int y) const;
  // A piece at x with that reach lies in the cover's columns.
  bool InCoverColumns(int x, const REACH& reach) const;
  int BottomReserve(int group) const;
  bool IsHinted(const PUZZLE_PIECE* p) const;
  int TurnAt(int mx, int my);
  bool KeepOnTable(int i);
  void StopBand();

  // Loading's parts.
  void RestorePieces(const std::vector<PZL_PIECE>& pieces);
  void BringIntoGameArea();
  void RestoreCounters(const PZL_HEADER& header);
  void OpenResolutionMessage(int savedKey, int expectedKey);

  // The tools' parts.
  bool HandleFloatingPreview(int& event);
  bool TryHint(bool freshRowAndCol);
  PUZZLE_PIECE* HintPartner(const PUZZLE_PIECE* p) const;
  void LiftHinted(PUZZLE_PIECE* p);
  void EmitHintSparkles();
  void AdvanceBlink(float dt);
  bool Sortable(const PUZZLE_PIECE* p) const;
  JST::VEC2 PocketShifted(const PUZZLE_PIECE* p) const;

  // HandleInput's parts.
  int HandleLeftPress(int mx, int my);
  int HandleLeftHeld(int mx, int my);
  int HandleLeftRelease();
  int HandleHover(int mx, int my);
  int HandleRightPress(int mx, int my);
  void SetBandRect(int cx, int cy);

  bool placedHome = false;
  bool nudging = false;            // a resting piece was pushed back onto the table in the last update
  JIN::PARTIC* ownHint = nullptr;  // this field's emitters, also named by g_hintEmitter & co.
  PARTIC_CIRCLE* ownJoin = nullptr;
  JIN::PARTIC* ownTrail = nullptr;
  JTEXTURE* cutLineTexture = nullptr;  // owned by the cut-line sprite
  bool readsFrameTarget = false;       // the renderer keeps the frame target for the magnifier
  HIT_MEMO hitMemo;                    // PieceAtPoint's last test
  PUZZLE_PLAYER_PROFILE recordBeforeFinish;
};

}  // namespace GAME
