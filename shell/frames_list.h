#pragma once
// One page of the puzzle book: its pictures in file order, shown eight at a time (a sheet) with buttons to
// the next and previous sheet.
#include <memory>
#include <vector>

#include "shell/book_geometry.h"
#include "shell/frame.h"

class JBUTTONMAP4;
namespace pugi {
class xml_node;
}

class FRAMES_LIST {
 public:
  static constexpr int kSheetSize = 8;
  // A page of pzls.xml shows at most this many pictures (50 sheets); the rest are left out and reported.
  static constexpr int kMaxPictures = 400;
  static constexpr int kActivated = 999;  // Update: a frame was double-clicked

  // The pictures of one page element of pzls.xml (children with "adrFm", "adrSm", "amount", "rot"), at most
  // kMaxPictures of them; the thumbnails come from the preview pack.
  explicit FRAMES_LIST(const pugi::xml_node& page);
  // An empty list, filled by the owner (the saved-puzzle list).
  FRAMES_LIST();
  ~FRAMES_LIST();
  FRAMES_LIST(const FRAMES_LIST&) = delete;
  FRAMES_LIST& operator=(const FRAMES_LIST&) = delete;

  void Append(std::unique_ptr<FRAME> frame);
  // Deletes the frame at i (the selection and sheet are the owner's to mend); an index outside does nothing.
  void Remove(int i);
  void Clear();

  // -1 empty; the index of a pressed frame (it becomes the selection); 999 on a double click; else 0.
  int Update();
  // The next and previous sheet buttons: a click on an enabled one turns the sheet and selects its first frame.
  void UpdateSheetButtons();
  // withSheetCounter: the "n/m" counter under a list of more than one sheet.
  void Draw(bool withSheetCounter = true);
  void Relayout(int width, int height);
  void RelayoutScaled(int x, int y) { Relayout(2 * x, 2 * y); }
  void LayoutFrames(const BOOK_GEOMETRY::RECT& rect);
  void UpdatePageButtons();

  // The selected frame, or 0 when the page has none.
  FRAME* GetSelectedFrame() const;
  int Size() const { return static_cast<int>(m_frames.size()); }
  FRAME* At(int i) const { return m_frames[i].get(); }
  int SheetEnd() const;  // one past the current sheet's last frame

  int selected = 0;  // index into the whole page
  int sheet = 0;
  int sheetCount = 0;
  JST::VEC2I sheetText;

 private:
  void CreateSheetButtons();
  void GoToSheet(int s);

  std::vector<std::unique_ptr<FRAME>> m_frames;
  std::unique_ptr<JBUTTONMAP4> m_next;
  std::unique_ptr<JBUTTONMAP4> m_prev;
};
