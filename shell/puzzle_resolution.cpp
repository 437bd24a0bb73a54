/*
 * Builds and runs the screen-mode chooser. RESOLUTION_ITEM pairs a check box with its label, and
 * PUZZLE_RESOLUTION holds up to three fixed-size items, a desktop item and a full-screen box. Each
 * click writes the chosen key and full-screen flag straight into the record. The values at opening
 * are kept so that Cancel, a revert or a loss of focus can put them back. OK with a change creates
 * the APPLY_RESOLUTION question, and while it exists Update serves only that question.
 */
#include "shell/puzzle_resolution.h"

#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "engine/asset_bracket.h"
#include "engine/checked_format.h"
#include "engine/jbuttonchk.h"
#include "engine/jbuttonmap4.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/st_game.h"
#include "shell/apply_resolution.h"
#include "shell/globals.h"

namespace {

// A null catalogue text becomes an empty string, so LiteralText always receives a valid pointer.
const char* Text(const char* text) { return text ? text : ""; }

// Indexed by ITEM_XGA to ITEM_FULLHD, so this order must follow the enum. The desktop item has no
// entry; it stores kKeyDesktop.
constexpr uint32_t kItemKeys[] = {GAME::PUZZLE_RESOLUTION::kKeyXga, GAME::PUZZLE_RESOLUTION::kKeyWxga,
                                  GAME::PUZZLE_RESOLUTION::kKeyFullHd};

}  // namespace

RESOLUTION_ITEM::RESOLUTION_ITEM(std::string label, JFONT* font)
    : m_font(font), m_box(std::make_unique<JBUTTONCHK>(GAME_CATALOGUE::gui.check_box)), m_label(std::move(label)) {}

RESOLUTION_ITEM::~RESOLUTION_ITEM() = default;

int RESOLUTION_ITEM::Update() { return m_box->Update(0, 0.0f); }

void RESOLUTION_ITEM::Draw() {
  m_box->Draw(0);
  if (!m_font) return;
  m_font->align = 7;
  // The label starts 30 pixels right of the box's point.
  m_font->DrawText(m_x + 30, m_y, m_label.c_str());  // the label was made literal when built
}

void RESOLUTION_ITEM::SetPos(int x, int y) {
  m_x = x;
  m_y = y;
  // The point is kept for the label, and the box goes to the same point.
  m_box->SetPosInt(x, y);
}

bool RESOLUTION_ITEM::IsChecked() const { return m_box->IsChecked() != 0; }
void RESOLUTION_ITEM::SetChecked(bool checked) { m_box->SetChecked(checked); }

namespace GAME {

PUZZLE_RESOLUTION::PUZZLE_RESOLUTION(JFONT* font, PUZZLE_PLAYER_PROFILE* record, int dw, int dh, bool configFullScreen)
    : JSPRITE(GAME_CATALOGUE::gui.window), m_record(record), m_configFullScreen(configFullScreen), m_font(font) {
  const auto& texts = GAME_CATALOGUE::texts;
  m_openingKey = record->screenMode;
  m_openingFullScreen = record->fullScreen;
  // Labels pass through LiteralText once here, so Draw prints them as they stand.
  m_fullScreen = std::make_unique<RESOLUTION_ITEM>(LiteralText(Text(texts.resolution_txt_fullscreen)), font);
  // Strictly larger: a desktop of exactly 1920x1080 offers that size only as the desktop item.
  if (dw > 1024 && dh > 768)
    m_items[ITEM_XGA] = std::make_unique<RESOLUTION_ITEM>(LiteralText(Text(texts.resolution_txt_xga)), font);
  // For example, a 1920x1080 desktop is offered XGA and WXGA but not Full HD, and a 1440x900
  // desktop only XGA.
  if (dw > 1440 && dh > 900)
    m_items[ITEM_WXGA] = std::make_unique<RESOLUTION_ITEM>(LiteralText(Text(texts.resolution_txt_wxga)), font);
  if (dw > 1920 && dh > 1080)
    m_items[ITEM_FULLHD] = std::make_unique<RESOLUTION_ITEM>(LiteralText(Text(texts.resolution_txt_fullhd)), font);
  // The desktop label's second line shows the size, e.g. "(1920x1080)".
  const std::string desktop =
      LiteralText(Text(texts.resolution_txt_system)) + "\n(" + std::to_string(dw) + "x" + std::to_string(dh) + ")";
  // The desktop item is always built; other code uses it without a null check.
  m_items[ITEM_DESKTOP] = std::make_unique<RESOLUTION_ITEM>(desktop, font);
  m_backdrop = std::make_unique<JSPRITE>(GAME_CATALOGUE::window_change_resolution.window_change_resolution);
  m_ok = std::make_unique<JBUTTONMAP4>(GAME_CATALOGUE::gui.ok_button);
  m_cancel = std::make_unique<JBUTTONMAP4>(GAME_CATALOGUE::gui.cancel_button);
  SelectByPixels(record->screenMode);
  // The record's flag overrides whatever SelectByPixels just set on the full-screen box.
  m_fullScreen->SetChecked(record->fullScreen != 0);
  Layout();
}

PUZZLE_RESOLUTION::~PUZZLE_RESOLUTION() = default;

void PUZZLE_RESOLUTION::ClearSelection() {
  // Only the offered items are cleared. The full-screen box is not among them and keeps its state.
  for (auto& item : m_items)
    if (item) item->SetChecked(false);
}

// A key equal to one of the three fixed keys checks that item if it is offered. Any other key,
// kKeyDesktop included, checks the desktop item and sets the full-screen box to game.xml's value.
void PUZZLE_RESOLUTION::SelectByPixels(uint32_t key) {
  ClearSelection();
  for (int i = ITEM_XGA; i <= ITEM_FULLHD; ++i) {
    if (key != kItemKeys[i]) continue;
    if (m_items[i]) m_items[i]->SetChecked(true);
    return;  // a mode this desktop does not offer: nothing is checked
  }
  m_items[ITEM_DESKTOP]->SetChecked(true);
  m_fullScreen->SetChecked(m_configFullScreen);
}

bool PUZZLE_RESOLUTION::Changed() const {
  // Both values are compared with the opening ones, so clicking back to the opening choice counts
  // as no change.
  return m_record->screenMode != m_openingKey || m_record->fullScreen != m_openingFullScreen;
}

void PUZZLE_RESOLUTION::RestoreOpening() {
  m_record->screenMode = m_openingKey;
  m_record->fullScreen = m_openingFullScreen;
}

int PUZZLE_RESOLUTION::OnDeactivate() {
  // This acts only while the question is open. The record gets its opening values back, the
  // question is dropped and the marks are rebuilt from the record, so the controller reapplies the
  // old mode.
  if (!m_confirmation) return 0;
  RestoreOpening();
  m_confirmation.reset();
  SelectByPixels(m_record->screenMode);
  // SelectByPixels may have set the box from game.xml, so the record's flag is set again here.
  m_fullScreen->SetChecked(m_record->fullScreen != 0);
  return kModeChanged;
}

void PUZZLE_RESOLUTION::UpdateItems() {
  for (int i = ITEM_XGA; i <= ITEM_FULLHD; ++i) {
    // A pressed item becomes the only checked one and is re-checked even if the press unchecked
    // it, so the items act as radio buttons. Every item is updated in each pass.
    if (!m_items[i] || m_items[i]->Update() == 0) continue;
    ClearSelection();
    m_items[i]->SetChecked(true);
    m_record->screenMode = kItemKeys[i];
  }
  // Choosing the desktop always forces full screen, in both the box and the record.
  if (m_items[ITEM_DESKTOP]->Update() != 0) {
    ClearSelection();
    m_items[ITEM_DESKTOP]->SetChecked(true);
    m_fullScreen->SetChecked(true);
    m_record->screenMode = kKeyDesktop;
    m_record->fullScreen = 1;
  }
}

int PUZZLE_RESOLUTION::Update(int, float) {
  // While the question is open only it runs. Keep drops it and returns kKept, revert restores
  // through OnDeactivate, and any other answer waits.
  if (m_confirmation) {
    const int answer = m_confirmation->Update(0, 0.0f);
    if (answer == APPLY_RESOLUTION::kRevert) return OnDeactivate();
    if (answer == APPLY_RESOLUTION::kKeep) {
      m_confirmation.reset();
      return kKept;
    }
    return 0;
  }
  UpdateItems();
  // The full-screen box reacts only while the desktop item is unchecked, matching Draw, which
  // hides it then.
  if (!m_items[ITEM_DESKTOP]->IsChecked() && m_fullScreen->Update() != 0) {
    m_record->fullScreen = m_fullScreen->IsChecked() ? 1 : 0;
    return kFullScreenToggled;
  }
  JINPUT* input = GetGame()->GetInput();
  if (m_ok->Update(0, 0.0f) == JST::RESULT_CLICKED || input->Key(JVK_RETURN) == JINPUT::kPressed) {
    PlayShared(g_sndClick);
    if (!Changed()) return kClosed;
    // The gui pack is made current while the question is built, and the bracket ends with this
    // block.
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    m_confirmation = std::make_unique<APPLY_RESOLUTION>();
    // The controller applies the record's new mode now, while the question waits for keep or
    // revert.
    return kModeChanged;
  }
  if (m_cancel->Update(0, 0.0f) == JST::RESULT_CLICKED || input->Key(JVK_ESCAPE) == JINPUT::kPressed) {
    PlayShared(g_sndClick);
    RestoreOpening();
    return kCancelled;
  }
  return 0;
}

int PUZZLE_RESOLUTION::Draw(int) {
  JSPRITE::Draw(0);
  m_backdrop->Draw(0);
  if (g_bigFont) {
    g_bigFont->align = 0;
    g_bigFont->SetColor(static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color));
    // The header sits 230 pixels above the centre.
    g_bigFont->Print(static_cast<int>(pos.x), static_cast<int>(pos.y - 230),
                     GAME_CATALOGUE::texts.resolution_txt_header);
  }
  if (m_font) m_font->SetColor(static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color));
  for (auto& item : m_items)
    if (item) item->Draw();
  if (!m_items[ITEM_DESKTOP]->IsChecked()) m_fullScreen->Draw();
  m_ok->Draw(0);
  m_cancel->Draw(0);
  if (m_confirmation) {
    // The chooser's own OK and Cancel stay in sight but do not react: dimmed, they do not pass for the
    // question's buttons.
    if (g_whiteSprite) g_whiteSprite->Draw(0);
    m_confirmation->Draw(0);
  }
  return 0;
}

void PUZZLE_RESOLUTION::Layout() {
  const int x = GetGame()->GetCenterX(), y = GetGame()->GetCenterY();
  SetPosInt(x, y);
  m_fullScreen->SetPos(x - 250, y + 90);
  // Indexed by ITEM: Full HD is highest at y - 120, then WXGA at y - 50, XGA at y + 20 and desktop
  // at y + 90, all at x + 100. The full-screen box shares the desktop row at x - 250.
  const int itemY[ITEM_COUNT] = {y + 20, y - 50, y - 120, y + 90};
  for (int i = 0; i < ITEM_COUNT; ++i)
    if (m_items[i]) m_items[i]->SetPos(x + 100, itemY[i]);
  m_backdrop->SetPosInt(x - 140, y - 70);
  // The buttons' row is the centre plus a catalogue factor times the window height, and they meet
  // at the centre line as in the settings window.
  const float buttonY = y + GAME_CATALOGUE::settings.button_sokand_cancel_identy * GetHeight(1);
  m_ok->SetPosInt(x - 4 * m_ok->GetFrameWidth() / 8, static_cast<int>(buttonY));
  m_cancel->SetPosInt(x + 4 * m_cancel->GetFrameWidth() / 8, static_cast<int>(buttonY));
  // The open question is re-centred too.
  if (m_confirmation) m_confirmation->Layout();
}

}  // namespace GAME
