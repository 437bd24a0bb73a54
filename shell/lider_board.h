#pragma once
// The leaderboard: every player ranked by total score, five rows at a time with a scroll bar past five; the
// first three places get a medal row under their row. Update: -1 when closed by its button or Enter (with the
// click), else 0.
#include <memory>
#include <string>
#include <vector>

#include "engine/jbuttonmap4.h"
#include "engine/jsprite.h"

class JFONT;
class JVSLIDER_E;

// One player: the name (a folder name read from disk, shown as it stands) and the total score. The score is
// wide enough for every unsigned 32-bit total.
struct LEADER_ENTRY {
  std::string name;
  long long score = 0;
};

namespace GAME {

class LIDER_BOARD : public JSPRITE {
 public:
  static constexpr int kVisibleRows = 5;

  // One row of the board as drawn: the place (1 first), whether the medal row lies under it, its y, and the
  // player shown (null for an empty row: all five row backgrounds are drawn).
  struct ROW {
    int place = 0;
    bool medal = false;
    int y = 0;
    const LEADER_ENTRY* entry = nullptr;
  };

  // The caller has made the gui pack current. The font prints the rows.
  explicit LIDER_BOARD(JFONT* font);
  ~LIDER_BOARD() override;

  // Keeps the entries sorted: highest score first, equal scores by name.
  void AddEntry(const LEADER_ENTRY& entry);

  int Update(int code, float step) override;
  int Draw(int code) override;  // 1

  std::vector<ROW> VisibleRows() const;
  const std::vector<LEADER_ENTRY>& GetEntries() const { return m_entries; }
  int GetFirstRow() const { return m_firstRow; }
  bool Scrolls() const { return static_cast<int>(m_entries.size()) > kVisibleRows; }
  JVSLIDER_E& ScrollBar() { return *m_scrollBar; }
  const JBUTTONMAP4& CloseButton() const { return *m_close; }

 private:
  void DrawRow(const ROW& row);

  JFONT* m_font;
  std::unique_ptr<JVSLIDER_E> m_scrollBar;
  std::unique_ptr<JBUTTONMAP4> m_close;
  std::unique_ptr<JSPRITE> m_back;
  std::unique_ptr<JSPRITE> m_row;
  std::unique_ptr<JSPRITE> m_medalRow;
  int m_firstRow = 0;
  std::vector<LEADER_ENTRY> m_entries;
};

}  // namespace GAME
