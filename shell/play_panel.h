#pragma once
// The in-game tool bar: a panel at the bottom of the table with eight tool buttons that swell like a dock as
// the mouse comes near. Update returns the tool code of a clicked button (see PLAY_TOOL); the controller
// switches the play field's tools by it and shows a switched-on tool as a disabled button, which the player
// clicks again to switch the tool off.
#include <array>
#include <memory>

#include "engine/jsprite.h"
#include "shell/play_tool.h"
#include "shell/screen_slots.h"

class BUTTONACT;
class JINPUT;

class PLAY_PANEL final : public JSPRITE, public GAME::TOOL_BAR {
 public:
  // The panel image and the buttons come from the current pack (the controller selects the level pack).
  explicit PLAY_PANEL(const char* panelImage);
  ~PLAY_PANEL() override;

  int Update() override;  // a PLAY_TOOL code: 1..8 on a click, -3 while a tool button is held, else 0
  int Update(int, float) override { return Update(); }
  void Draw() override;
  int Draw(int) override {
    Draw();
    return 1;
  }
  void DrawToolTips() override;  // after everything else, so the tips lie on top
  void SetPosition(int x, int y) override;
  JPAINT::BOX Bounds() const override;
  int ButtonsTop() const override;
  void Layout();  // every button at its rest place
  void Rest() override;

  void EnableAll();
  void DisableButton(int tool) override;  // tools 1..7; 0 and 8 are never shown switched on
  void EnableButton(int tool) override;
  // Once every piece is joined: no more input, and every button at rest under the win dialog to come (the last
  // drop may have left one swollen by the mouse).
  void Disable() override {
    m_enabled = 0;
    Rest();
  }
  void Enable() { m_enabled = 1; }
  bool IsEnabled() const { return m_enabled != 0; }
  BUTTONACT* Button(int tool) const;  // tools 1..8, else null
  bool ShowsToolTips() const { return !m_tipsHeld; }

 private:
  // Button slots in the order the buttons are drawn.
  enum SLOT : int { EXIT, BORDER, GHOST, HINT, IMAGE, SORT, MAGNIFIER, OPTIONS, SLOT_COUNT };
  struct TOOL_SLOT {
    int tool;      // PLAY_TOOL code
    float offset;  // x offset from the panel's centre
    int left;      // neighbouring slots pushed aside when this button swells, -1 for none
    int right;
  };
  static const std::array<TOOL_SLOT, SLOT_COUNT> kSlots;
  static const std::array<int, SLOT_COUNT> kUpdateOrder;

  void Swell(int slot, int mouseX, int mouseY);
  static int SlotOf(int tool);

  std::array<std::unique_ptr<BUTTONACT>, SLOT_COUNT> m_buttons;
  JINPUT* m_input = nullptr;
  uint8_t m_enabled = 1;
  // The bar comes up under a mouse that rests where the player clicked to start (the difficulty panel's OK
  // lies where the options button comes): no tip shows until the mouse has moved since the first update.
  bool m_tipsHeld = true;
  bool m_restKnown = false;
  int m_restX = 0, m_restY = 0;
};
