#pragma once
// The score board: the current player's finished puzzles from the results file, three rows at a time with a
// scroll bar past three. Each row shows the picture's thumbnail from the preview pack, its running number,
// the score, the piece count and the play time. Update: -1 when closed by its button or Enter (with the
// click), else 0.
//
// A picture finished several times is loaded once: the board keeps one texture per picture name, the rows'
// thumbnails only borrow it, and the board releases each texture once when it goes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/puzzle_result.h"
#include "engine/jrender.h"
#include "engine/jsprite.h"
#include "shell/list_window.h"

class JFONT;

namespace GAME {

// One row of the board.
class ITEM_SCORE : public JST::STO {
 public:
  static constexpr int kThumbnailSide = 130;

  // The texture stays the board's.
  ITEM_SCORE(JTEXTURE* texture, std::unique_ptr<PUZZLE_RESULT> result, JFONT* font, int number);
  ~ITEM_SCORE() override;

  int Draw(int y) override;  // the row at its x and this y; 1

  const JSPRITE& Thumbnail() const { return *m_thumbnail; }
  const PUZZLE_RESULT& Result() const { return *m_result; }
  int GetNumber() const { return m_number; }

 private:
  std::unique_ptr<JSPRITE> m_thumbnail;
  std::unique_ptr<PUZZLE_RESULT> m_result;
  JFONT* m_font;
  int m_number;
};

class SCORE_BOARD : public LIST_WINDOW {
 public:
  static constexpr int kVisibleRows = 3;

  // Where the thumbnails come from and go back to: by default the preview pack and the renderer.
  struct THUMBNAILS {
    std::function<JTEXTURE*(const std::string& name)> load;
    std::function<void(JTEXTURE*)> release;
  };

  // The caller has made the gui pack current. The font prints the rows' texts.
  explicit SCORE_BOARD(JFONT* font, THUMBNAILS thumbnails = {});
  ~SCORE_BOARD() override;

  // Appends a row for a finished puzzle of the picture `pictureName` (its thumbnail's name in the preview pack).
  void Fill(std::unique_ptr<PUZZLE_RESULT> result, const std::string& pictureName);

  int Draw(int code) override;  // 1

  const std::vector<std::unique_ptr<ITEM_SCORE>>& GetRows() const { return m_rows; }
  int RowY(int screenRow) const;

 private:
  JTEXTURE* Thumbnail(const std::string& name);

  JFONT* m_font;
  THUMBNAILS m_thumbnails;
  std::vector<std::unique_ptr<ITEM_SCORE>> m_rows;
  std::map<std::string, JTEXTURE*> m_cache;
};

}  // namespace GAME
