#pragma once
// The book's last page: the current player's saved puzzles (the .pzl files of their folder), eight to a sheet,
// each frame showing how much of its puzzle is done, with a delete button for the selected save.
//
// A save the game cannot resume (damaged, too large, its picture gone, too many pieces) has its frame too,
// which says so and why: the player sees that it is there, and may delete it.
//
// The controller reloads it whenever the saves may have changed (DeleteAll, then LoadSavedList) and shows the
// book's saved page only while ReadableCount() is above 0. The selection survives a reload, kept inside the
// list, and the sheet follows it. Saves are listed by number, then name, so a kept index keeps its save.
#include <memory>
#include <string>

#include "board/pzl_file.h"
#include "shell/book_geometry.h"

class BUTTONACT;
class FRAME;
class FRAMES_LIST;

// What the list takes from a save; ReadSaveSummary refuses a file the game could not resume, saying why in
// `refused` (the play field's own reader decides).
struct SAVED_PUZZLE_SUMMARY {
  std::string picture, thumbnail;
  int pieceAmount = 0;
  int shortSide = 0;  // "Min"
  bool rotation = false;
  int joins = 0;  // "regCg"
  GAME::PZL_REFUSAL refused = GAME::PZL_REFUSAL::NONE;
};
[[nodiscard]] bool ReadSaveSummary(const std::string& path, SAVED_PUZZLE_SUMMARY& out);

// The share done, 0..100, for a puzzle of `count` pieces with `joins` joins made; -1 (none shown) for one piece.
int SavedPuzzlePercent(int joins, int count);

class SAVED_PUZZLE_LIST {
 public:
  static constexpr int kEmptied = -1;  // Update: the list is empty, or its chosen entry was deleted

  // Makes the sheet and delete buttons from the menu pack.
  SAVED_PUZZLE_LIST();
  ~SAVED_PUZZLE_LIST();
  SAVED_PUZZLE_LIST(const SAVED_PUZZLE_LIST&) = delete;
  SAVED_PUZZLE_LIST& operator=(const SAVED_PUZZLE_LIST&) = delete;

  // Appends a frame per .pzl file of `folder` (ending in '/'), one the game cannot resume marked so; ""
  // lists nothing. The number of .pzl names found.
  int LoadSavedList(const std::string& folder);
  void DeleteAll();
  // A press on a frame of the sheet selects it (silently; the last pressed wins). -1 when the list is empty
  // or the delete button removed its last save (kEmptied); else 0.
  int Update();
  void Draw();
  void Relayout(int width, int height);
  void LayoutFrames(const BOOK_GEOMETRY::RECT& rect);
  void UpdatePageButtons();
  // Deletes the save at `index` (-1 the selected one) and its file; only a file that is gone loses its frame.
  // kEmptied when the list became empty, else 0 (an index outside the list is ignored).
  int DeleteEntry(int index);

  int ReadableCount() const;  // the frames, refused saves' included
  // The selected save, or nullptr.
  FRAME* GetSelectedFrame() const;
  int GetSelected() const;
  int GetSheet() const;
  void Select(int index);  // kept inside the list; the sheet follows
  FRAMES_LIST& Frames() { return *m_frames; }
  BUTTONACT& DeleteButton() { return *m_delete; }

 private:
  void KeepSelectionInside();

  std::unique_ptr<FRAMES_LIST> m_frames;
  std::unique_ptr<BUTTONACT> m_delete;
};
