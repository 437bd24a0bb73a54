#pragma once
// A scrollable list of text rows with one selected row (the player names of the profile screen). It draws a
// background, the visible rows with a running number and the row's text, a highlight behind the selected row,
// and a vertical scroll bar when there are more rows than fit. The newest row is shown first.
//
//     JLISTBOX list(GAME_CATALOGUE::window_change_player.list_back, GAME_CATALOGUE::window_change_player.item,
//                   GAME_CATALOGUE::gui.slider, GAME_CATALOGUE::gui.slider_minus, GAME_CATALOGUE::gui.slider_plus);
//     list.textColor = GAME_CATALOGUE::settings.font_main_color;
//     list.SetSize(420, 420); list.SetPos(x, y);      // the top-left corner
//     list.AddItem(g_font, name);                      // appended, shown on top, selected
//     list.Update(0, 0.0f);                            // always 0: read GetSelectedText() afterwards
//     list.Draw(0);
//
// A press on a row selects it, and holding the button while moving over the rows selects each row passed.
// Row texts are printed as they stand (a '%' in a folder name is just a '%').
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/jslider_e.h"
#include "engine/jsprite.h"

class JFONT;
class JINPUT;

// One row: its text and the font it is printed with (not owned).
struct JLISTBOX_ITEM {
  JLISTBOX_ITEM(JFONT* font, const char* text);
  // Alignment 7 (middle of the left edge); the font's colour kept; a text wider than maxWidth is cut short.
  void DrawText(int x, int y, int maxWidth) const;

  JFONT* font = nullptr;
  std::string text;  // UTF-8
  uint8_t selected = 0;
};

class JLISTBOX : public JST::STO {
 public:
  // The background and highlight images, and the scroll bar's strip, up and down images.
  JLISTBOX(const char* backImage, const char* rowImage, const char* barStrip, const char* barUp, const char* barDown);
  ~JLISTBOX() override;
  JLISTBOX(const JLISTBOX&) = delete;
  JLISTBOX& operator=(const JLISTBOX&) = delete;

  int Update(int code, float step) override;  // 0
  int Draw(int code) override;                // 0
  int Query(int) override { return 1; }

  void SetPos(float x, float y);  // the top-left corner
  void SetSize(int width, int height);
  int SetTextScale(float s);  // stored for the owner; 1
  float GetTextScale() const { return m_textScale; }

  int AddItem(JFONT* font, const char* text);  // appended and selected; 0
  int DeleteSelected();                     // 1 on an empty list; else 0, the row before it (in adding order) selected
  std::string GetSelectedText() const;      // "" when the list is empty
  int Contains(const char* text) const;     // 1 when a row's text equals it byte for byte
  int SelectText(const std::string& text);  // selects the first row with exactly that text; 1 when found

  int GetCount() const { return static_cast<int>(m_rows.size()); }
  int GetSelectedIndex() const { return m_selected; }  // in adding order; meaningless when empty
  int GetFirstRow() const { return m_firstRow; }       // the scroll bar's value
  int GetVisibleRows() const;
  // The row shown on screen row i (0 at the top), or nullptr.
  const JLISTBOX_ITEM* ScreenItem(int i) const;
  JVSLIDER_E& ScrollBar() { return *m_bar; }

  // Offsets from the corner and colours; owners may change them.
  int nameX = 100, numberX = 45, textY = 40, highlightX = 210, highlightY = 35;
  uint32_t textColor = 0xFFFFFFFF;

 private:
  int StoredIndex(int screenRow) const;  // -1 when no row is shown there
  void Select(int index);
  void PlaceBar(float yShift);

  int m_visible = 0;
  int m_textHeight = 0;
  int m_selected = 0;
  int m_firstRow = 0;
  int m_rowPitch = 0;
  float m_width = 100.0f, m_height = 100.0f;
  float m_textScale = 1.0f;
  std::unique_ptr<JSPRITE> m_back;
  std::unique_ptr<JSPRITE> m_row;
  std::unique_ptr<JVSLIDER_E> m_bar;
  JINPUT* m_input = nullptr;
  std::vector<std::unique_ptr<JLISTBOX_ITEM>> m_rows;  // oldest first
};
