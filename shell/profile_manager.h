#pragma once
// The profile screen: the list of players with select, back, add (a name typed in a small dialog) and delete.
// It only reports what the player did; the profile store acts on it (shell/profile.h).
//
// Update: kNothing, kSelect, kBack, kAdded (a new name was confirmed and added as a row), kDelete. Select and
// delete are reported only while a row is selected, so the store never acts on "" (the root itself).
#include <memory>
#include <string>

#include "engine/st.h"

class JBUTTONMAP4;
class JFONT;
class JLISTBOX;
class JSPRITE;
namespace JIN {
class JDIALOGEDIT;
}

namespace GAME {

class PAZZLE_PROFILE_MANAGER : public JST::ST {
 public:
  enum RESULT : int { kNothing = 0, kSelect = 1, kBack = 2, kAdded = 3, kDelete = 4 };

  // The caller has made the gui pack current. The window and edit-box images dress the name dialog.
  PAZZLE_PROFILE_MANAGER(const char* windowImage, const char* editBoxImage, JFONT* font);
  ~PAZZLE_PROFILE_MANAGER() override;
  PAZZLE_PROFILE_MANAGER(const PAZZLE_PROFILE_MANAGER&) = delete;
  PAZZLE_PROFILE_MANAGER& operator=(const PAZZLE_PROFILE_MANAGER&) = delete;

  int Update(int code, float step) override;
  int Draw(int code) override;  // 0

  // The selected row's text, "" for an empty list.
  std::string GetSelectedName() const;
  // The name the dialog confirmed last (the row kAdded reported).
  const std::string& GetAddedName() const { return m_added; }
  // 1 when added (as the selected row); 0 when a row with exactly that text is already there.
  int AddName(const std::string& name);
  // Selects the row with exactly that text; false when there is none.
  bool SelectName(const std::string& name);
  // Removes the selected row (the row added before it is selected); an emptied list gets the default name.
  void RemoveSelected();
  // Removes the row with exactly that text, if any; the selection moves as with RemoveSelected.
  void RemoveName(const std::string& name);
  // Around the application's centre point; the arguments are not used.
  void Layout(int x, int y);

  bool IsShown() const { return m_shown; }
  bool IsDialogOpen() const { return !m_listMode; }
  JLISTBOX& List() { return *m_list; }
  JIN::JDIALOGEDIT& Dialog() { return *m_dialog; }
  const JBUTTONMAP4& SelectButton() const { return *m_select; }
  const JBUTTONMAP4& BackButton() const { return *m_back; }
  const JBUTTONMAP4& AddButton() const { return *m_add; }
  const JBUTTONMAP4& DeleteButton() const { return *m_delete; }

 private:
  int UpdateList();
  int UpdateDialog();
  void PrintLabel(const char* text, const JBUTTONMAP4& button) const;

  bool m_shown = true;
  bool m_listMode = true;
  JFONT* m_font;
  std::string m_added;
  std::unique_ptr<JSPRITE> m_background;
  std::unique_ptr<JSPRITE> m_panel;
  std::unique_ptr<JBUTTONMAP4> m_select, m_back, m_add, m_delete;
  std::unique_ptr<JLISTBOX> m_list;
  std::unique_ptr<JIN::JDIALOGEDIT> m_dialog;
};

}  // namespace GAME
