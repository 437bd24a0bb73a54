#pragma once
// The frame the leaderboard and the score board share: the window panel at the screen's centre over the dimmed
// screen, a header image under the header text, the close button on the panel's lower edge, and a scroll bar
// that moves the first row shown once the rows outnumber the rows the window shows. Update: -1 when closed by
// its button or Enter (with the click), else 0. The boards place the header image and the scroll bar and draw
// their own rows.
#include <memory>

#include "engine/jbuttonmap4.h"
#include "engine/jsprite.h"

class JVSLIDER_E;

namespace GAME {

class LIST_WINDOW : public JSPRITE {
 public:
  int Update(int code, float step) override;

  int GetFirstRow() const { return m_firstRow; }
  bool Scrolls() const { return m_rowCount > m_visibleRows; }
  JVSLIDER_E& ScrollBar() { return *m_scrollBar; }
  const JBUTTONMAP4& CloseButton() const { return *m_close; }

 protected:
  // The caller has made the gui pack current.
  LIST_WINDOW(const char* headerImage, int visibleRows);
  ~LIST_WINDOW() override;

  void SetRowCount(int rows);  // the scroll bar's range follows
  // The dimmer, the panel, the header image, the header text (printed as it stands) centred at headerY, the
  // close button and the scroll bar.
  void DrawFrame(const char* header, int headerY);
  JSPRITE& HeaderImage() { return *m_back; }
  const JSPRITE& HeaderImage() const { return *m_back; }

 private:
  std::unique_ptr<JVSLIDER_E> m_scrollBar;
  std::unique_ptr<JBUTTONMAP4> m_close;
  std::unique_ptr<JSPRITE> m_back;
  int m_visibleRows;
  int m_rowCount = 0;
  int m_firstRow = 0;
};

}  // namespace GAME
