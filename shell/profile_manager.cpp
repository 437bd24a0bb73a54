/*
 * Shows the profile screen: a list of player names, select, back, add and delete buttons, and a
 * name-entry dialog opened by add. Update acts only while m_shown is set, and m_listMode chooses
 * between the list and the dialog. The list returns kSelect or kBack, which also hide the screen,
 * or kDelete, which leaves it open. The dialog returns kAdded once a name not yet listed has
 * joined the list, and keeps that name in m_added. The screen only edits its own list, and the
 * caller acts on the returned codes.
 */
#include "shell/profile_manager.h"

#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "engine/jbuttonmap4.h"
#include "engine/jdialogedit.h"
#include "engine/jfont.h"
#include "engine/jlistbox.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"

namespace GAME {

namespace {

uint32_t MainColor() { return static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color); }

const char* Text(const char* text) { return text ? text : ""; }

}  // namespace

PAZZLE_PROFILE_MANAGER::PAZZLE_PROFILE_MANAGER(const char* windowImage, const char* editBoxImage, JFONT* font)
    : m_font(font) {
  const auto& gui = GAME_CATALOGUE::gui;
  m_background = std::make_unique<JSPRITE>(gui.window);
  m_panel = std::make_unique<JSPRITE>(GAME_CATALOGUE::window_change_player.back);
  m_select = std::make_unique<JBUTTONMAP4>(gui.ok_button);
  m_back = std::make_unique<JBUTTONMAP4>(gui.cancel_button);
  m_add = std::make_unique<JBUTTONMAP4>(gui.flat);
  m_delete = std::make_unique<JBUTTONMAP4>(gui.flat);
  m_list = std::make_unique<JLISTBOX>(GAME_CATALOGUE::window_change_player.list_back,
                                      GAME_CATALOGUE::window_change_player.item, gui.slider, gui.slider_minus,
                                      gui.slider_plus);
  m_list->textColor = MainColor();

  JIN::JDIALOGEDIT_LOOK look;
  look.panelImage = Text(windowImage);
  look.boxImage = Text(editBoxImage);
  look.okImage = gui.ok_button;
  look.cancelImage = gui.cancel_button;
  // The dialog's text uses the shared g_font when there is one, else this screen's font; its
  // header always uses this screen's font.
  look.font = g_font ? g_font : font;
  look.headerFont = font;
  look.click = g_sndClick;
  look.header = Text(GAME_CATALOGUE::texts.profiles_dlg_enter_header);
  look.prompt = Text(GAME_CATALOGUE::texts.profiles_dlg_enter);
  look.undrawnNotice = Text(GAME_CATALOGUE::texts.profiles_dlg_name_letters);
  look.textColor = MainColor();
  m_dialog = std::make_unique<JIN::JDIALOGEDIT>(look);

  const int half = m_background->GetWidth(1) / 2;
  // The list is square, each side half the window's width.
  m_list->SetSize(half, half);
  Layout(0, 0);
  m_list->Update(0, 0.0f);
  if (font) m_list->SetTextScale(font->GetScale());
}

PAZZLE_PROFILE_MANAGER::~PAZZLE_PROFILE_MANAGER() = default;

int PAZZLE_PROFILE_MANAGER::Update(int, float) {
  if (!m_shown) return kNothing;
  return m_listMode ? UpdateList() : UpdateDialog();
}

int PAZZLE_PROFILE_MANAGER::UpdateList() {
  m_list->Update(0, 0.0f);
  // Select and delete act on the selected row only: with no row the store would be handed "" (the root).
  const bool hasRow = !GetSelectedName().empty();
  // Select with no row plays the click but keeps the screen open and falls through to the other
  // buttons.
  if (m_select->Update(0, 0.0f) == JST::RESULT_CLICKED) {
    PlayShared(g_sndClick);
    if (hasRow) {
      m_shown = false;
      return kSelect;
    }
  }
  // Back needs no row: it hides the screen whatever is selected.
  if (m_back->Update(0, 0.0f) == JST::RESULT_CLICKED) {
    PlayShared(g_sndClick);
    m_shown = false;
    return kBack;
  }
  // Add returns nothing at once: it switches to the dialog and gives its text box focus, and the
  // delete button is still checked in the same pass.
  if (m_add->Update(0, 0.0f) == JST::RESULT_CLICKED) {
    PlayShared(g_sndClick);
    m_listMode = false;
    m_dialog->TextBox().SetFocus(true);
  }
  if (m_delete->Update(0, 0.0f) == JST::RESULT_CLICKED) {
    PlayShared(g_sndClick);
    // Delete leaves the screen open and the row in the list; removing it is left to RemoveSelected
    // or RemoveName.
    if (hasRow) return kDelete;
  }
  return kNothing;
}

int PAZZLE_PROFILE_MANAGER::UpdateDialog() {
  const int result = m_dialog->Update(0, 0.0f);
  if (result == JST::RESULT_ACCEPTED) {
    if (!AddName(m_dialog->GetResult())) {  // already listed: the dialog stays open and says why
      m_dialog->Refuse(Text(GAME_CATALOGUE::texts.profiles_dlg_name_taken));
      return kNothing;
    }
    // The name is already in the list by now; m_added keeps it for whoever reads kAdded.
    m_added = m_dialog->GetResult();
    m_listMode = true;
    return kAdded;
  }
  // Any other negative result closes the dialog without adding a name; a non-negative one keeps it
  // open.
  if (result < 0) m_listMode = true;
  return kNothing;
}

// Draws back to front: the white backdrop, the window, the panel, the header, the list and the
// buttons with their labels. The dialog comes last, over everything, and only while it is open.
int PAZZLE_PROFILE_MANAGER::Draw(int) {
  if (!m_shown) return 0;
  if (g_whiteSprite) g_whiteSprite->Draw(0);
  m_background->Draw(0);
  m_panel->Draw(0);
  if (m_font) {
    m_font->align = 0;
    m_font->SetColor(MainColor());
    // The header sits above the window's position by 0.4 of the window's height, moved 35 pixels
    // down again.
    m_font->Print(static_cast<int>(m_background->pos.x),
                  static_cast<int>(m_background->pos.y - 0.4f * m_background->GetHeight(1) + 35),
                  Text(GAME_CATALOGUE::texts.profiles_txt_header));
  }
  m_list->Draw(0);
  m_select->Draw(0);
  m_back->Draw(0);
  m_add->Draw(0);
  PrintLabel(GAME_CATALOGUE::texts.profiles_btn_player_add, *m_add);
  m_delete->Draw(0);
  PrintLabel(GAME_CATALOGUE::texts.profiles_btn_player_delete, *m_delete);
  if (!m_listMode) m_dialog->Draw(0);
  return 0;
}

void PAZZLE_PROFILE_MANAGER::PrintLabel(const char* text, const JBUTTONMAP4& button) const {
  if (!g_font) return;
  g_font->align = 0;
  g_font->SetColor(MainColor());
  g_font->Print(static_cast<int>(button.pos.x), static_cast<int>(button.pos.y), Text(text));
}

std::string PAZZLE_PROFILE_MANAGER::GetSelectedName() const { return m_list->GetSelectedText(); }

int PAZZLE_PROFILE_MANAGER::AddName(const std::string& name) {
  // A name the list already holds is refused and the list is left unchanged; UpdateDialog turns
  // that 0 into the "name taken" notice.
  if (m_list->Contains(name.c_str())) return 0;
  m_list->AddItem(m_font, name.c_str());
  return 1;
}

// True only when the list reports exactly 1 for the selection.
bool PAZZLE_PROFILE_MANAGER::SelectName(const std::string& name) { return m_list->SelectText(name) == 1; }

void PAZZLE_PROFILE_MANAGER::RemoveSelected() {
  m_list->DeleteSelected();
  // The list is never left empty: deleting its last row puts the default-name text back as a row.
  if (m_list->GetCount() == 0) AddName(Text(GAME_CATALOGUE::texts.profiles_txt_default_name));
}

void PAZZLE_PROFILE_MANAGER::RemoveName(const std::string& name) {
  if (SelectName(name)) RemoveSelected();
}

// Both arguments are ignored; every place is taken from the game's centre and the window's size.
void PAZZLE_PROFILE_MANAGER::Layout(int, int) {
  JIN::ST_GAME* game = GetGame();
  const int cx = game->GetCenterX();
  const int cy = game->GetCenterY();
  const float bw = static_cast<float>(m_background->GetWidth(1));
  const float bh = static_cast<float>(m_background->GetHeight(1));
  m_background->SetPosInt(cx, cy);
  // The button images hold four frames side by side: an eighth of the strip is half a frame.
  m_select->SetPosInt(static_cast<int>(cx - m_select->GetWidth(1) / 8.0f),
                      static_cast<int>(cy + bh / 2 - m_select->GetHeight(1) * 0.25f));
  m_back->SetPosInt(static_cast<int>(cx + m_back->GetWidth(1) / 8.0f),
                    static_cast<int>(cy + bh / 2 - m_back->GetHeight(1) * 0.25f));
  // Add and delete share one column, 0.28 of the window's width right of the centre: add at 0.2
  // and delete at 0.07 of its height above the centre.
  m_add->SetPosInt(static_cast<int>(cx + bw * 0.28f), static_cast<int>(cy - bh * 0.2f));
  m_delete->SetPosInt(static_cast<int>(cx + bw * 0.28f), static_cast<int>(cy - bh * 0.07f));
  m_panel->SetPosInt(cx, static_cast<int>(cy - bh * 0.35f));
  // The vertical offset takes the window's width, as the list's place on the window was drawn.
  m_list->SetPos(static_cast<float>(static_cast<int>(cx - bw / 2 + 0.05f * bw)),
                 static_cast<float>(static_cast<int>(cy - bh / 2 + 0.2f * bw)));
  // The dialog is laid out last, after the window it opens over has moved.
  m_dialog->Layout();
}

}  // namespace GAME
