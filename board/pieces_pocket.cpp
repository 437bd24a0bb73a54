#include "board/pieces_pocket.h"

#include <algorithm>
#include <cmath>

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
// The shadow's image: a soft disc of half-dark shade, drawn as nine parts (corners at their own size, edges and
// middle stretched from its middle row and column), so the shadow has soft round corners and soft edges at
// any size and scale instead of a small image's edge blown up into steps.
constexpr int kShadowImage = 64;
constexpr float kShadowRadius = 20.0f;  // of the fully dark disc; the shade fades over kShadowSoft either side
constexpr float kShadowSoft = 12.0f;
constexpr float kShadowAlpha = 0.5f;

float SmoothStep(float edge0, float edge1, float v) {
  const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

JTEXTURE* MakeShadowTexture() {
  JRENDER* render = GetGame()->GetRender();
  JTEXTURE* texture = render->CreateTexture(kShadowImage, kShadowImage);
  uint32_t* px = texture ? render->LockTexture(texture) : nullptr;
  if (!px) return texture;
  const float centre = kShadowImage / 2.0f;
  for (int y = 0; y < kShadowImage; ++y)
    for (int x = 0; x < kShadowImage; ++x) {
      const float out = std::hypot(x + 0.5f - centre, y + 0.5f - centre) - kShadowRadius;
      const float alpha = kShadowAlpha * SmoothStep(kShadowSoft, -kShadowSoft, out);
      px[y * kShadowImage + x] = static_cast<uint32_t>(alpha * 255.0f + 0.5f) << 24;
    }
  render->UnlockTexture(texture);
  return texture;
}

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
  m_shadow = std::make_unique<JSPRITE>(MakeShadowTexture());
  Relayout();
}

void PIECES_POCKET::Release() {
  m_corner.reset();
  m_bottom.reset();
  m_right.reset();
  m_body.reset();
  m_button.reset();
  m_shadow.reset();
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
  // The shadow's bottom-right corner lies down and right of the panel's; it is a little smaller than the panel.
  const float right = m_pos.x + cw + kShadowOffset, bottom = m_pos.y + ch + kShadowOffset;
  DrawShadow(right - static_cast<float>(m_innerX + kShadowGrow), bottom - static_cast<float>(m_innerY + kShadowGrow),
             right, bottom);
  for (JSPRITE* part : {m_bottom.get(), m_right.get(), m_body.get(), m_corner.get()}) part->DrawAt(m_pos.x, m_pos.y);
}

// The shadow image's nine parts over the rectangle: each corner at the image's own size (less where the
// rectangle is smaller), the edges and the middle stretched from the image's middle row and column, filtered.
void PIECES_POCKET::DrawShadow(float left, float top, float right, float bottom) {
  if (!m_shadow || !m_shadow->GetTexture()) return;
  const float half = kShadowImage / 2.0f;
  const float cornerW = std::min(half, (right - left) / 2), cornerH = std::min(half, (bottom - top) / 2);
  const float xs[4] = {left, left + cornerW, right - cornerW, right};
  const float ys[4] = {top, top + cornerH, bottom - cornerH, bottom};
  const float us[4] = {0.0f, cornerW / kShadowImage, 1.0f - cornerW / kShadowImage, 1.0f};
  const float vs[4] = {0.0f, cornerH / kShadowImage, 1.0f - cornerH / kShadowImage, 1.0f};
  JRENDER* render = GetGame()->GetRender();
  render->SetSmoothing(1);
  m_shadow->SetHotSpot(1);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
      if (w <= 0.0f || h <= 0.0f) continue;
      m_shadow->SetQuadSize(w, h);
      // The middle column and row stretch the image's middle line, where its two halves meet alike.
      const bool midCol = col == 1, midRow = row == 1;
      m_shadow->SetRect(midCol ? 0.5f : us[col], midRow ? 0.5f : vs[row], midCol ? 0.5f : us[col + 1],
                        midRow ? 0.5f : vs[row + 1]);
      m_shadow->DrawAt(xs[col], ys[row]);
    }
  render->SetSmoothing(0);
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
