#include "shell/play_panel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/buttonact.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/jrender.h"
#include "engine/st_game.h"
#include "shell/globals.h"

namespace {

// A button swells while the mouse is nearer than this many of its heights.
constexpr float kSwellReach = 0.7f;
constexpr float kRestScale = 0.7f;
constexpr float kRise = 45.0f;   // how far a swelling button rises, per unit of nearness
constexpr float kShove = 20.0f;  // how far it pushes its neighbours aside
constexpr uint32_t kTipShade = 0x88000000;
// A tip stands this far above its button's top edge, clear of the swollen button and its glow.
constexpr float kTipGap = 6.0f;

}  // namespace

// Left to right on the panel: image, ghost, magnifier, border, hint, sort, options, exit.
const std::array<PLAY_PANEL::TOOL_SLOT, PLAY_PANEL::SLOT_COUNT> PLAY_PANEL::kSlots = {{
    {GAME::TOOL_EXIT, 306.0f, OPTIONS, -1},
    {GAME::TOOL_BORDER, -85.0f, MAGNIFIER, HINT},
    {GAME::TOOL_GHOST, -255.0f, IMAGE, MAGNIFIER},
    {GAME::TOOL_HINT, 0.0f, BORDER, SORT},
    {GAME::TOOL_PREVIEW, -340.0f, -1, GHOST},
    {GAME::TOOL_SORT, 85.0f, HINT, -1},
    {GAME::TOOL_MAGNIFIER, -170.0f, GHOST, BORDER},
    {GAME::TOOL_OPTIONS, 212.5f, -1, EXIT},
}};

// The buttons are swollen and asked in this order, and the first that reports ends the walk.
const std::array<int, PLAY_PANEL::SLOT_COUNT> PLAY_PANEL::kUpdateOrder = {OPTIONS, MAGNIFIER, SORT, IMAGE,
                                                                          HINT,    BORDER,    EXIT, GHOST};

PLAY_PANEL::PLAY_PANEL(const char* panelImage) : JSPRITE(panelImage) {
  SetRect(0.0f, 0.05f, 1.0f, 1.0f);  // the top twentieth of the image is not shown
  m_input = GetGame()->GetInput();
  const auto& images = GAME_CATALOGUE::play_panel;
  const auto& texts = GAME_CATALOGUE::texts;
  const char* imageOf[SLOT_COUNT] = {images.exit,  images.border, images.frame,    images.hint,
                                     images.image, images.sort,   images.magnifer, images.settings};
  const char* tipOf[SLOT_COUNT] = {texts.game_hnt_exit,  texts.game_hnt_border, texts.game_hnt_ghost,
                                   texts.game_hnt_hint,  texts.game_hnt_image,  texts.game_hnt_sort,
                                   texts.game_hnt_loupe, texts.game_hnt_options};
  {
    ASSET_BRACKET level(GAME_CATALOGUE::packs.level_pack);
    for (int s = 0; s < SLOT_COUNT; ++s) {
      auto button = std::make_unique<BUTTONACT>(imageOf[s], BUTTONACT::PlainCallback());
      button->toolTipText = tipOf[s] ? tipOf[s] : "";  // printed literally, never as a format
      button->toolTipFont = g_font;
      // Opaque: over the table a see-through tip mixes its text with the pieces under it.
      button->toolTipBackColor = static_cast<uint32_t>(GAME_CATALOGUE::settings.button_hint_color_back) | 0xFF000000u;
      button->toolTipBorderColor = static_cast<uint32_t>(GAME_CATALOGUE::settings.button_hint_color_border);
      button->toolTipTextColor = kTipShade;
      m_buttons[static_cast<size_t>(s)] = std::move(button);
    }
  }
  Layout();
}

PLAY_PANEL::~PLAY_PANEL() = default;

int PLAY_PANEL::SlotOf(int tool) {
  for (int s = 0; s < SLOT_COUNT; ++s)
    if (kSlots[static_cast<size_t>(s)].tool == tool) return s;
  return -1;
}

BUTTONACT* PLAY_PANEL::Button(int tool) const {
  const int s = SlotOf(tool);
  return s < 0 ? nullptr : m_buttons[static_cast<size_t>(s)].get();
}

void PLAY_PANEL::SetPosition(int x, int y) {
  pos = JST::VEC2(static_cast<float>(x), static_cast<float>(y));
  Layout();
}

// The panel image round its centre, and every button at rest (they stand out past the panel's ends).
JPAINT::BOX PLAY_PANEL::Bounds() const {
  const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
  JPAINT::BOX box{x - GetWidth(1) / 2, y - GetHeight(1) / 2, x + GetWidth(1) - GetWidth(1) / 2,
                  y + GetHeight(1) - GetHeight(1) / 2};
  for (int s = 0; s < SLOT_COUNT; ++s) {
    const BUTTONACT& b = *m_buttons[static_cast<size_t>(s)];
    const int bx = x + static_cast<int>(kSlots[static_cast<size_t>(s)].offset);
    const int halfW = static_cast<int>(std::ceil(b.GetWidth(1) / 4 * kRestScale / 2.0f));  // four frames wide
    const int halfH = static_cast<int>(std::ceil(b.GetHeight(1) * kRestScale / 2.0f));
    box.left = std::min(box.left, bx - halfW);
    box.right = std::max(box.right, bx + halfW);
    box.top = std::min(box.top, y - halfH);
    box.bottom = std::max(box.bottom, y + halfH);
  }
  return box;
}

int PLAY_PANEL::ButtonsTop() const {
  int top = INT_MAX;
  for (const auto& b : m_buttons)
    top = std::min(top, static_cast<int>(pos.y) - static_cast<int>(std::ceil(b->GetHeight(1) * kRestScale / 2.0f)));
  return top;
}

void PLAY_PANEL::Layout() {
  for (int s = 0; s < SLOT_COUNT; ++s)
    m_buttons[static_cast<size_t>(s)]->SetPosInt(static_cast<int>(pos.x + kSlots[static_cast<size_t>(s)].offset),
                                                 static_cast<int>(pos.y));
}

void PLAY_PANEL::Rest() {
  Layout();
  for (const auto& button : m_buttons) {
    button->SetUniformScale(kRestScale);
    button->Settle();
  }
}

// Near the mouse a button grows, rises and pushes its neighbours aside; every frame starts from the rest
// places (Layout), so the effect follows the mouse without drifting.
void PLAY_PANEL::Swell(int slot, int mouseX, int mouseY) {
  BUTTONACT& button = *m_buttons[static_cast<size_t>(slot)];
  const float d = button.DistanceRel(static_cast<float>(mouseX), static_cast<float>(mouseY));
  if (!(d < kSwellReach)) {
    button.SetUniformScale(kRestScale);
    return;
  }
  const float k = kSwellReach - d;
  button.SetUniformScale(2.0f * kRestScale - d);
  button.Move(0, -static_cast<int>(kRise * k));
  const int shove = static_cast<int>(kShove * k);
  const TOOL_SLOT& s = kSlots[static_cast<size_t>(slot)];
  if (s.left >= 0) m_buttons[static_cast<size_t>(s.left)]->Move(-shove, 0);
  if (s.right >= 0) m_buttons[static_cast<size_t>(s.right)]->Move(shove, 0);
}

int PLAY_PANEL::Update() {
  if (!m_enabled) return GAME::TOOL_NONE;
  int mx = 0, my = 0;
  m_input->GetMousePosInt(mx, my);
  if (!m_restKnown) {
    m_restKnown = true;
    m_restX = mx;
    m_restY = my;
  } else if (mx != m_restX || my != m_restY) {
    m_tipsHeld = false;
  }
  Layout();
  if (m_input->Key(JVK_ESCAPE) == JINPUT::kPressed) return GAME::TOOL_EXIT;
  for (int slot : kUpdateOrder) {
    Swell(slot, mx, my);
    BUTTONACT& button = *m_buttons[static_cast<size_t>(slot)];
    const int tool = kSlots[static_cast<size_t>(slot)].tool;
    if (button.Update(0, 0.0f) == JST::RESULT_CLICKED) {
      if (tool == GAME::TOOL_BORDER) EnableButton(tool);
      return tool;
    }
    if (button.GetFrame() == 2) return GAME::TOOL_HELD;
  }
  return GAME::TOOL_NONE;
}

void PLAY_PANEL::Draw() {
  JRENDER* render = GetGame()->GetRender();
  render->SetSmoothing(1);
  JSPRITE::Draw(0);
  for (const auto& button : m_buttons) button->Draw(0);
  render->SetSmoothing(0);
}

// Each tip's text centre would sit on its button's top edge: it is raised so that the whole tip stands above
// the button, which swells under the mouse. The text takes the main colour on the tip's light backing.
void PLAY_PANEL::DrawToolTips() {
  if (m_tipsHeld || !g_font) return;
  const uint32_t fontColor = g_font->GetColor();
  g_font->SetColor(static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color));
  const float lift = static_cast<float>(g_font->size) * 0.9f + kTipGap;
  for (const auto& button : m_buttons) button->DrawToolTip(lift);
  g_font->SetColor(fontColor);
}

void PLAY_PANEL::EnableAll() {
  for (const auto& button : m_buttons) button->SetEnabled(1);
}

void PLAY_PANEL::DisableButton(int tool) {
  if (tool < GAME::TOOL_GHOST || tool > GAME::TOOL_MAGNIFIER) return;
  if (BUTTONACT* b = Button(tool)) b->SetEnabled(0);
}

// Enabling shows the normal frame at once. An enabled button is left alone, so that the controller may
// enable the hint button whenever no hint shows without disturbing the button's hover frame.
void PLAY_PANEL::EnableButton(int tool) {
  if (tool < GAME::TOOL_GHOST || tool > GAME::TOOL_MAGNIFIER) return;
  BUTTONACT* b = Button(tool);
  if (b && !b->IsEnabled()) b->SetEnabled(1);
}
