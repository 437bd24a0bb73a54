#include "board/pieces_pocket.h"

#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "engine/asset_bracket.h"
#include "engine/jinput.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"

namespace {

constexpr float kClosedAt = 20.0f;
constexpr float kOpenShare = 0.6f;  // of the game size
constexpr float kSlideRate = 2.0f;  // open sizes per second
constexpr float kOpenSnap = 5.0f;   // pixels before the open position where the slide stops
constexpr int kShadowGrow = 10;
constexpr float kShadowOffset = 20.0f;
constexpr uint32_t kShadowColour = 0x80000000;

}  // namespace

PIECES_POCKET::PIECES_POCKET() { Init(); }

PIECES_POCKET::~PIECES_POCKET() = default;

void PIECES_POCKET::Init() {
  {
    ASSET_BRACKET bracket(GAME_CATALOGUE::packs.pocket_pack);
    m_corner = std::make_unique<JSPRITE>(GAME_CATALOGUE::pocket.p2_2);
    m_bottom = std::make_unique<JSPRITE>(GAME_CATALOGUE::pocket.p1_2);
    m_right = std::make_unique<JSPRITE>(GAME_CATALOGUE::pocket.p2_1);
    m_body = std::make_unique<JSPRITE>(GAME_CATALOGUE::pocket.p1_1);
    m_button = std::make_unique<BUTTON>(GAME_CATALOGUE::pocket.button);
  }
  Relayout();
}

void PIECES_POCKET::Release() {
  m_corner.reset();
  m_bottom.reset();
  m_right.reset();
  m_body.reset();
  m_button.reset();
}

void PIECES_POCKET::Relayout() {
  if (!m_corner) return;
  m_openW = static_cast<int>(kOpenShare * static_cast<float>(GetGame()->GetWidth()));
  m_openH = static_cast<int>(kOpenShare * static_cast<float>(GetGame()->GetHeight()));
  m_innerX = m_openW - m_corner->GetWidth(1);
  m_innerY = m_openH - m_corner->GetHeight(1);
  Layout();
  m_pos = JST::VEC2(kClosedAt, kClosedAt);
  // The button's frame is hit-tested round its centre: placing the centre half a frame in from the corner
  // puts the whole drawn button at the corner, and every pixel of it clicks.
  m_button->SetPosInt(m_button->GetFrameWidth() / 2, m_button->FrameHeight() / 2);
  m_button->SetEnabled(1);
  m_open = 0;
  m_direction = 0;
}

// Each part hangs from the position by its own corner; the stretched ones repeat their image 1:1.
void PIECES_POCKET::Layout() {
  m_corner->SetHotSpot(1);
  m_bottom->SetQuadSize(static_cast<float>(m_innerX), static_cast<float>(m_bottom->GetHeight(1)));
  m_bottom->FitUV();
  m_bottom->SetHotSpot(2);
  m_right->SetQuadSize(static_cast<float>(m_right->GetWidth(1)), static_cast<float>(m_innerY));
  m_right->FitUV();
  m_right->SetHotSpot(3);
  m_body->SetQuadSize(static_cast<float>(m_innerX), static_cast<float>(m_innerY));
  m_body->FitUV();
  m_body->SetHotSpot(4);
}

void PIECES_POCKET::Toggle() {
  if (m_open) {
    PlayShared(g_sndUsePocket);
    m_open = 0;
    m_direction = -1;
    m_button->SetEnabled(1);
  } else {
    PlayShared(g_sndClosePocket);
    m_open = 1;
    m_direction = 1;
    m_button->SetEnabled(0);  // its fourth frame shows the open pocket
  }
}

void PIECES_POCKET::Close() {
  m_open = 0;
  m_direction = -1;
  if (m_button) m_button->SetEnabled(1);
}

int PIECES_POCKET::Update() {
  if (!m_button) return 0;
  const float dt = GetGame()->GetDeltaTime();
  if (m_direction == 1 && (m_pos.x > m_innerX - kOpenSnap || m_pos.y > m_innerY - kOpenSnap)) {
    m_direction = 0;
    m_pos = JST::VEC2(static_cast<float>(m_innerX), static_cast<float>(m_innerY));
  }
  if (m_direction == -1 && m_pos.x < static_cast<float>(m_corner->GetWidth(1))) {
    m_direction = 0;
    m_pos = JST::VEC2(kClosedAt, kClosedAt);
  }
  const bool toggled = m_button->Update(0, 0.0f) == JST::RESULT_CLICKED;
  if (toggled) Toggle();
  const float step = kSlideRate * dt * static_cast<float>(m_direction);
  m_pos.x += static_cast<float>(m_openW) * step;
  m_pos.y += static_cast<float>(m_openH) * step;
  if (toggled) return kToggled;
  return m_button->IsHeld() ? kButtonHeld : 0;
}

JST::VEC2 PIECES_POCKET::SlideOffset() const {
  return JST::VEC2(m_pos.x - static_cast<float>(m_innerX), m_pos.y - static_cast<float>(m_innerY));
}

void PIECES_POCKET::Draw() {
  if (!m_corner) return;
  const float cw = static_cast<float>(m_corner->GetWidth(1)), ch = static_cast<float>(m_corner->GetHeight(1));
  if (g_slotShadowSprite) {
    g_slotShadowSprite->SetQuadSize(static_cast<float>(m_innerX + kShadowGrow),
                                    static_cast<float>(m_innerY + kShadowGrow));
    g_slotShadowSprite->SetHotSpot(4);
    // The shared image is the book's warm selection glow; under the pocket it is a plain half-dark shadow.
    g_slotShadowSprite->SetColor(kShadowColour);
    g_slotShadowSprite->DrawAt(m_pos.x + cw + kShadowOffset, m_pos.y + ch + kShadowOffset);
    g_slotShadowSprite->SetColor(0xFFFFFFFF);
  }
  for (JSPRITE* part : {m_bottom.get(), m_right.get(), m_body.get(), m_corner.get()}) part->DrawAt(m_pos.x, m_pos.y);
}

void PIECES_POCKET::DrawButton() {
  if (m_button) m_button->Draw(0);
}

bool PIECES_POCKET::IsMouseOver() const {
  if (!m_button) return false;
  const JINPUT* input = GetGame()->GetInput();
  if (m_open) {
    const int w = static_cast<int>(m_pos.x + static_cast<float>(m_corner->GetWidth(1)));
    const int h = static_cast<int>(m_pos.y + static_cast<float>(m_corner->GetHeight(1)));
    return input->MouseInRect(-1.0f, -1.0f, static_cast<float>(w), static_cast<float>(h));
  }
  const int w = static_cast<int>(static_cast<float>(m_button->GetFrameWidth()) / 2.0f + m_button->pos.x + 2.0f);
  const int h = static_cast<int>(static_cast<float>(m_button->FrameHeight()) / 2.0f + m_button->pos.y + 2.0f);
  return input->MouseInRect(-1.0f, -1.0f, static_cast<float>(w), static_cast<float>(h));
}
