#include "board/fluing_frame.h"

#include "data/game_catalogue.h"
#include "engine/jbuttonmap4.h"
#include "engine/jinput.h"
#include "engine/st_game.h"

namespace GAME {

namespace {

constexpr float kScaleStep = 0.3f;  // size k shows the picture at k × 0.3
constexpr int kRightRoom = 20;      // the frame stays this far from the right edge

}  // namespace

FLUING_FRAME::FLUING_FRAME(int pictureWidth, int pictureHeight)
    : m_input(GetGame()->GetInput()), m_pictureW(pictureWidth), m_pictureH(pictureHeight) {
  const auto& images = GAME_CATALOGUE::fly_frame;
  const char* names[4] = {images.x1, images.x2, images.x3, images.close};
  for (size_t k = 0; k < m_buttons.size(); ++k) m_buttons[k] = std::make_unique<JBUTTONMAP4>(names[k]);
}

FLUING_FRAME::~FLUING_FRAME() = default;

void FLUING_FRAME::SetPosition(float x, float y) { pos = JST::VEC2(x, y); }

void FLUING_FRAME::MoveBy(float dx, float dy) {
  pos.x += dx;
  pos.y += dy;
}

void FLUING_FRAME::SetSize(int mode) {
  if (mode < 1 || mode > 3) return;
  for (int k = 0; k < 3; ++k) m_buttons[static_cast<size_t>(k)]->SetEnabled(k + 1 == mode ? 0 : 1);
  m_scale = static_cast<float>(mode) * kScaleStep;
  Layout();
}

// The clamp uses the frame's size from before this layout, so a frame that just grew past an edge comes
// back at the next layout (the play field lays it out every frame it draws it). The close button sits on the
// top-right corner: the frame stays low enough for the whole button to be on the screen.
void FLUING_FRAME::Layout() {
  const float maxX = static_cast<float>(GetGame()->GetWidth() - m_frameW - kRightRoom);
  const float maxY = static_cast<float>(GetGame()->GetHeight() - m_frameH);
  const float minY = static_cast<float>(m_buttons[kCloseButton]->GetHeight(1) / 2);
  if (pos.x < 0.0f) pos.x = 0.0f;
  if (pos.y < minY) pos.y = minY;
  if (pos.x > maxX) pos.x = maxX;
  if (pos.y > maxY) pos.y = maxY;
  m_frameW = static_cast<int>(m_scale * static_cast<float>(m_pictureW));
  m_frameH = static_cast<int>(m_scale * static_cast<float>(m_pictureH));
  // The three size buttons side by side from the top-left corner (an image holds four frames).
  float x = pos.x;
  for (int k = 0; k < 3; ++k) {
    JBUTTONMAP4& b = *m_buttons[static_cast<size_t>(k)];
    const int w = b.GetWidth(1), h = b.GetHeight(1);
    b.SetPosInt(static_cast<int>(x + static_cast<float>(w / 8)), static_cast<int>(pos.y + static_cast<float>(h / 2)));
    x += static_cast<float>(w / 4);
  }
  m_buttons[kCloseButton]->SetPosInt(static_cast<int>(pos.x + static_cast<float>(m_frameW)), static_cast<int>(pos.y));
}

int FLUING_FRAME::Update(int, float) {
  for (int k = 0; k < 3; ++k)
    if (m_buttons[static_cast<size_t>(k)]->Update(0, 0.0f) == JST::RESULT_CLICKED) return k + 1;
  JBUTTONMAP4& close = *m_buttons[kCloseButton];
  if (close.Update(0, 0.0f) == JST::RESULT_CLICKED) return kClose;
  if (close.GetFrame() == 1 || close.GetFrame() == 2) return kHover;
  if (!m_input->MouseInRect(pos.x, pos.y, static_cast<float>(m_frameW), static_cast<float>(m_frameH))) {
    m_dragging = false;
    return kNothing;
  }
  const int left = m_input->GetLeftButton(), right = m_input->GetRightButton();
  if (!m_dragging && (left == JINPUT::kPressed || right == JINPUT::kPressed)) {
    m_dragging = true;
    return kDrag;
  }
  if (m_dragging && (left >= JINPUT::kHeld || right >= JINPUT::kHeld)) return kDrag;
  m_dragging = false;
  return kHover;
}

int FLUING_FRAME::Draw(int) {
  for (const auto& b : m_buttons) b->Draw(0);
  return 0;
}

}  // namespace GAME
