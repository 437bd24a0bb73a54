#pragma once
// The win dialog: over the dimmed screen a panel with the completion badge, the piece count with the rotation
// sign, the score, the play time, the header, the icons of the trophy levels reached with this puzzle (each with
// its tool-tip) and an OK button. OK or Enter closes it (Update -1).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/jpaint.h"
#include "engine/jsprite.h"

class BUTTONACT;
class JFONT;
class TROFEI;
struct PUZZLE_RESULT;

namespace GAME {

class JDIALOGWIN final : public JSPRITE {
 public:
  // The panel from the window image (of the current pack), placed at the application's centre point; the
  // trophy icons come from the trophy pack. The title and the four layout numbers are kept, never read.
  JDIALOGWIN(const char* windowImage, const char* title, JFONT* font, std::unique_ptr<PUZZLE_RESULT> result, int a,
             int b, int c, int d);
  ~JDIALOGWIN() override;

  // The puzzle's small picture, shown beside the badge; the dialog owns it.
  void SetPicture(std::unique_ptr<JSPRITE> picture);
  // Over the table: the dialog rises, whole, until none of its parts reaches below this row.
  void KeepAbove(int lowest);
  int Update(int code, float step) override;  // -1 on OK or Enter, else 0
  int Draw(int code) override;                // 0
  int Query(int) override { return 1; }
  bool IsAnimating() const override;  // a tool-tip fading in

  const PUZZLE_RESULT& GetResult() const { return *m_result; }
  const std::vector<std::unique_ptr<TROFEI>>& GetIcons() const { return m_icons; }
  const JSPRITE& GetBadge() const { return *m_badge; }
  BUTTONACT& GetOkButton() const { return *m_ok; }

  // The inside of the badge's frame, from the badge's top centre (the generated plate's inner line).
  static constexpr JPAINT::BOX kPlateInside{-204, 24, 204, 252};
  // What the dialog shows, each named with the box it covers on the screen (texts as the fonts lay them out):
  // the header, the badge's inside, the figures and captions on it, the picture, the trophy icons and OK.
  std::vector<std::pair<std::string, JPAINT::BOX>> Boxes() const;

 private:
  void Layout(int x, int y);  // the panel's centre, and every part round it
  void MakeIcons();
  void LayoutIcons(int firstRow);
  // Where the piece count is printed (its right edge) and the rotation sign drawn (its left edge), so that the
  // two side by side stand centred under their caption.
  int CountRight(int bx) const;
  int SignLeft(int bx) const;
  void DrawFigures(int bx, int by);
  void DrawPicture(int bx, int by);

  std::unique_ptr<BUTTONACT> m_ok;
  std::unique_ptr<JSPRITE> m_badge;
  std::unique_ptr<JSPRITE> m_picture;
  float m_pictureW = 0.0f, m_pictureH = 0.0f;  // its size as drawn
  // The font and the four layout numbers given at construction are kept as the dialog was designed to hold
  // them, though it draws with the shared fonts and lays itself out on its own: nothing reads them.
  [[maybe_unused]] JFONT* m_font;
  std::unique_ptr<PUZZLE_RESULT> m_result;
  std::vector<std::unique_ptr<TROFEI>> m_icons;
  [[maybe_unused]] int m_layout[4];
};

}  // namespace GAME
