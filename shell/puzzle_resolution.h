#pragma once
// The screen-mode chooser of the settings window: radio items for 1024x768, 1440x900 and 1920x1080 (each only
// when the desktop is larger in both directions), one for the desktop size (always full screen) and a
// full-screen box for the others. The choice goes straight into the player's record; OK with a changed choice
// opens the confirmation (APPLY_RESOLUTION), and the controller applies the new mode. Unconfirmed, the values
// the chooser opened with come back.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/jsprite.h"

class JBUTTONCHK;
class JBUTTONMAP4;
class JFONT;
class APPLY_RESOLUTION;
struct PUZZLE_PLAYER_PROFILE;

// One radio item: a check box and its label.
class RESOLUTION_ITEM {
 public:
  RESOLUTION_ITEM(std::string label, JFONT* font);
  ~RESOLUTION_ITEM();
  int Update();  // 1 when a press toggled the box
  void Draw();
  void SetPos(int x, int y);
  JBUTTONCHK& Box() { return *m_box; }
  bool IsChecked() const;
  void SetChecked(bool checked);
  const std::string& Label() const { return m_label; }

 private:
  JFONT* m_font;
  std::unique_ptr<JBUTTONCHK> m_box;
  std::string m_label;
  int m_x = 0, m_y = 0;
};

namespace GAME {

class PUZZLE_RESOLUTION : public JSPRITE {
 public:
  // Update's results.
  static constexpr int kClosed = 1;      // OK without a change
  static constexpr int kCancelled = -1;  // the record holds the values at opening again
  static constexpr int kKept = 2;        // a new mode was confirmed: the record keeps it
  static constexpr int kFullScreenToggled = 3;
  static constexpr int kModeChanged = -15;  // applied, or reverted: the controller applies the record

  // The screen-mode keys the record stores.
  static constexpr uint32_t kKeyXga = 786432;
  static constexpr uint32_t kKeyWxga = 1296000;
  static constexpr uint32_t kKeyFullHd = 2073600;
  static constexpr uint32_t kKeyDesktop = 0;
  enum ITEM : int { ITEM_XGA = 0, ITEM_WXGA = 1, ITEM_FULLHD = 2, ITEM_DESKTOP = 3, ITEM_COUNT = 4 };

  // From the gui pack. The desktop size decides the modes offered; configFullScreen is game.xml's FullScreen.
  PUZZLE_RESOLUTION(JFONT* font, PUZZLE_PLAYER_PROFILE* record, int desktopWidth, int desktopHeight,
                    bool configFullScreen);
  ~PUZZLE_RESOLUTION() override;

  int Update(int code, float step) override;
  int Draw(int code) override;  // 0
  void Layout();
  // The window lost the focus: an unconfirmed mode goes back at once (kModeChanged), else 0.
  int OnDeactivate();

  void SelectByPixels(uint32_t key);
  void ClearSelection();

  // Readings for tests.
  RESOLUTION_ITEM* Item(int item) const { return m_items[item].get(); }  // null when not offered
  RESOLUTION_ITEM& FullScreenItem() { return *m_fullScreen; }
  APPLY_RESOLUTION* Confirmation() const { return m_confirmation.get(); }
  JBUTTONMAP4& OkButton() { return *m_ok; }
  JBUTTONMAP4& CancelButton() { return *m_cancel; }

 private:
  void UpdateItems();
  bool Changed() const;
  void RestoreOpening();

  PUZZLE_PLAYER_PROFILE* m_record;
  uint32_t m_openingKey = 0;
  uint8_t m_openingFullScreen = 0;
  bool m_configFullScreen = false;
  std::unique_ptr<JSPRITE> m_backdrop;
  std::unique_ptr<RESOLUTION_ITEM> m_items[ITEM_COUNT];
  std::unique_ptr<RESOLUTION_ITEM> m_fullScreen;
  std::unique_ptr<APPLY_RESOLUTION> m_confirmation;
  JFONT* m_font;
  std::unique_ptr<JBUTTONMAP4> m_ok;
  std::unique_ptr<JBUTTONMAP4> m_cancel;
};

}  // namespace GAME
