#pragma once
// The leaderboard: every player ranked by total score, five rows at a time with a scroll bar past five; the
// first three places get a medal row under their row. Update: -1 when closed by its button or Enter (with the
// click), else 0.
#include <memory>
#include <string>
#include <vector>

#include "engine/jsprite.h"
#include "shell/list_window.h"

class JFONT;

// One player: the name (a folder name read from disk, shown as it stands) and the total score. The score is
// wide enough for every unsigned 32-bit total.
struct LEADER_ENTRY {
  std::string name;
  long long score = 0;
};

namespace GAME {

class LIDER_BOARD : public LIST_WINDOW {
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

  int Draw(int code) override;  // 1

  std::vector<ROW> VisibleRows() const;
  const std::vector<LEADER_ENTRY>& GetEntries() const { return m_entries; }

 private:
  void DrawRow(const ROW& row);

  JFONT* m_font;
  std::unique_ptr<JSPRITE> m_row;
  std::unique_ptr<JSPRITE> m_medalRow;
  std::vector<LEADER_ENTRY> m_entries;
};

}  // namespace GAME
