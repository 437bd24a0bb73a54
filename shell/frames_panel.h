#pragma once
// The open book of the main menu: two nine-piece panels side by side and a column of numbered page buttons,
// one per page of the book plus one for the page of saved puzzles (shown only while there are saves).
#include <functional>
#include <memory>
#include <vector>

class BUTTONACT;
namespace GAME {
class JTILE_MAP_9;
}

class FRAMES_PANEL {
 public:
  using PAGE_CALLBACK = std::function<void(int page)>;

  // pageCount book pages; onPage runs with the page number (from 1) when a page button is clicked.
  FRAMES_PANEL(int pageCount, PAGE_CALLBACK onPage);
  ~FRAMES_PANEL();
  FRAMES_PANEL(const FRAMES_PANEL&) = delete;
  FRAMES_PANEL& operator=(const FRAMES_PANEL&) = delete;

  int Update();  // 1
  void Draw();
  void DrawNumbers();
  void Layout(int width, int height);
  void ShowSavedPageButton(bool on);
  // Shows page n as open (its button disabled); every other button enabled.
  void Select(int page);

  int GetSelectedPage() const { return m_selected; }
  int ButtonCount() const { return static_cast<int>(m_row.size()); }
  bool SavedPageShown() const { return m_savedShown; }
  const BUTTONACT* Button(int i) const { return m_row[i]; }

 private:
  std::vector<std::unique_ptr<BUTTONACT>> m_owned;  // every page button, the saved-puzzles one last
  std::vector<BUTTONACT*> m_row;                    // the column as shown
  BUTTONACT* m_savedButton = nullptr;
  std::unique_ptr<GAME::JTILE_MAP_9> m_left;
  std::unique_ptr<GAME::JTILE_MAP_9> m_right;
  int m_selected = 1;
  bool m_savedShown = false;
};
