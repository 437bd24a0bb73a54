#pragma once
// The small modal window in which a new player types a name: a panel with a header and a prompt, the text
// box (engine/jtextbox.h), OK and Cancel. It stands at the application's centre point and follows it.
//
//     JIN::JDIALOGEDIT_LOOK look;
//     look.panelImage = GAME_CATALOGUE::gui.window_mini;  look.boxImage =
//     GAME_CATALOGUE::window_change_player.edit_box; look.okImage = GAME_CATALOGUE::gui.ok_button; look.cancelImage =
//     GAME_CATALOGUE::gui.cancel_button; look.font = g_font; look.headerFont = g_bigFont; look.click = g_sndClick;
//     look.header = GAME_CATALOGUE::texts.profiles_dlg_enter_header;
//     look.prompt = GAME_CATALOGUE::texts.profiles_dlg_enter;
//     look.textColor = GAME_CATALOGUE::settings.font_main_color;
//     JIN::JDIALOGEDIT dialog(look);
//     switch (dialog.Update(0, 0.0f)) {
//       case 1: AddName(dialog.GetResult()); break;   // a name was confirmed (OK or Enter)
//       case -1: break;                               // cancelled (Cancel or Escape) or confirmed empty
//     }
//     dialog.Draw(0);
//
// Both OK and Cancel play the click. A confirmed name leaves the box empty and stays readable with GetResult;
// an empty confirmation keeps what the box holds (blanks trimmed) and gives -1.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/jbuttonmap4.h"
#include "engine/jsprite.h"
#include "engine/jtextbox.h"

class JFONT;
class JSOUND;

namespace JIN {

struct JDIALOGEDIT_LOOK {
  const char* panelImage = "";
  const char* okImage = "";
  const char* cancelImage = "";
  const char* boxImage = "";
  JFONT* font = nullptr;        // the prompt and the typed text
  JFONT* headerFont = nullptr;  // the header
  JSOUND* click = nullptr;      // may be null
  std::string header, prompt;   // printed as they stand
  std::string undrawnNotice;    // in the prompt's place when a letter the font cannot draw was refused
  uint32_t textColor = 0xFFFFFFFF;
};

class JDIALOGEDIT : public JSPRITE {
 public:
  explicit JDIALOGEDIT(const JDIALOGEDIT_LOOK& look);
  ~JDIALOGEDIT() override;

  int Update(int code, float step) override;  // 1 a name confirmed, -1 cancelled or empty, else 0
  int Draw(int code) override;                // 0
  int Query(int) override { return 1; }

  void SetPos(int x, int y);  // the panel's centre; lays out the buttons and the box
  void Layout();
  // Trims trailing blanks in the box itself and returns its text as UTF-8.
  std::string GetText();
  const std::string& GetResult() const { return m_result; }  // the name the last confirmation took
  // The owner turns the name just confirmed down: it goes back into the box, which keeps the focus, and the
  // reason shows in place of the prompt until the player changes the name.
  void Refuse(const std::string& reason);
  const std::string& Notice() const { return m_notice; }  // the reason shown, "" when none

  JTEXTBOX& TextBox() { return *m_box; }
  JBUTTONMAP4& OkButton() { return *m_ok; }
  JBUTTONMAP4& CancelButton() { return *m_cancel; }

 private:
  void Click();

  JDIALOGEDIT_LOOK m_look;
  std::unique_ptr<JBUTTONMAP4> m_ok, m_cancel;
  std::unique_ptr<JTEXTBOX> m_box;
  std::string m_result;
  std::string m_notice;
  std::wstring m_refused;  // the name the notice is about
  JINPUT* m_input = nullptr;
};

}  // namespace JIN
