#include "board/fluing_frame.h"

#include <algorithm>
#include <cmath>

#include "data/game_catalogue.h"
#include "engine/jbuttonmap4.h"
#include "engine/jinput.h"
#include "engine/st_game.h"

namespace GAME {

namespace {

constexpr float kScaleStep = 0.3f;  // size k shows the picture at k × 0.3
constexpr int kRightRoom = 20;      // the frame stays this far from the right edge
constexpr int kGap = 4;             // between the buttons, and between them and the white border
constexpr int kOpenTop = 50;        // the frame opens this low, or lower
constexpr int kEdgeRoom = 3;        // the white border and the button row stay this far inside the screen

int ButtonW(const JBUTTONMAP4& b) { return b.GetWidth(1) / 4; }  // an image holds four frames
int ButtonH(const JBUTTONMAP4& b) { return b.GetHeight(1); }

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

int FLUING_FRAME::Border() const {
  return static_cast<int>(std::ceil(m_scale * static_cast<float>(GAME_CATALOGUE::settings.white_splain_extra) / 2.0f));
}

JPAINT::BOX FLUING_FRAME::Box() const {
  const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y), border = Border();
  return {x - border, y - border - kGap - ButtonH(*m_buttons[kCloseButton]), x + m_frameW + border,
          y + m_frameH + border};
}

void FLUING_FRAME::Open(const JPAINT::BOX& keepClear) {
  const int border = Border(), width = GetGame()->GetWidth();
  pos.x = static_cast<float>(width - m_frameW - std::max(kRightRoom, border + kGap));
  pos.y = static_cast<float>(std::max(kOpenTop, kEdgeRoom + ButtonH(*m_buttons[kCloseButton]) + kGap + border));
  const JPAINT::BOX box = Box();
  if (!keepClear.Empty() && box.left < keepClear.right && keepClear.left < box.right && box.top < keepClear.bottom &&
      keepClear.top < box.bottom)
    pos.y += static_cast<float>(keepClear.bottom + kGap - box.top);
  Layout();
}

// The clamp uses the frame's size from before this layout, so a frame that just grew past an edge comes
// back at the next layout (the play field lays it out every frame it draws it). The buttons sit in a row
// above the picture's white border, the sizes on the left and close on the right, so that none of them hides
// a part of the picture: the frame stays low enough for the whole row to be on the screen, clear of its edge.
void FLUING_FRAME::Layout() {
  const int edge = Border() + kEdgeRoom;  // the white border grows with the size
  const float maxX = static_cast<float>(GetGame()->GetWidth() - m_frameW - std::max(kRightRoom, edge));
  const float maxY = static_cast<float>(GetGame()->GetHeight() - m_frameH - edge);
  const int rowH = ButtonH(*m_buttons[kCloseButton]);
  const float minX = static_cast<float>(edge);
  const float minY = static_cast<float>(edge + kGap + rowH);
  if (pos.x < minX) pos.x = minX;
  if (pos.y < minY) pos.y = minY;
  if (pos.x > maxX) pos.x = maxX;
  if (pos.y > maxY) pos.y = maxY;
  m_frameW = static_cast<int>(m_scale * static_cast<float>(m_pictureW));
  m_frameH = static_cast<int>(m_scale * static_cast<float>(m_pictureH));
  const int border = Border();
  const int rowY = static_cast<int>(pos.y) - border - kGap - rowH / 2;  // the buttons' centres
  int x = static_cast<int>(pos.x) - border;
  for (int k = 0; k < 3; ++k) {
    JBUTTONMAP4& b = *m_buttons[static_cast<size_t>(k)];
    b.SetPosInt(x + ButtonW(b) / 2, rowY);
    x += ButtonW(b) + kGap;
  }
  JBUTTONMAP4& close = *m_buttons[kCloseButton];
  const int closeLeft = std::max(x, static_cast<int>(pos.x) + m_frameW + border - ButtonW(close));
  close.SetPosInt(closeLeft + ButtonW(close) / 2, rowY);
}

int FLUING_FRAME::Update(int, float) {
  for (int k = 0; k < 3; ++k)
    if (m_buttons[static_cast<size_t>(k)]->Update(0, 0.0f) == JST::RESULT_CLICKED) return k + 1;
  JBUTTONMAP4& close = *m_buttons[kCloseButton];
  if (close.Update(0, 0.0f) == JST::RESULT_CLICKED) return kClose;
  const int left = m_input->GetLeftButton(), right = m_input->GetRightButton();
  // A drag goes on wherever the pointer is until the button is let go: one quick movement may carry the pointer
  // past the frame's edge (or over a button) before the frame has followed it.
  if (m_dragging && (left >= JINPUT::kHeld || right >= JINPUT::kHeld)) return kDrag;
  m_dragging = false;
  // The buttons lie outside the picture: the mouse on one, enabled or not, is on the preview all the same.
  for (const auto& b : m_buttons)
    if (m_input->MouseInRect(b->pos.x - static_cast<float>(ButtonW(*b) / 2),
                             b->pos.y - static_cast<float>(ButtonH(*b) / 2), static_cast<float>(ButtonW(*b)),
                             static_cast<float>(ButtonH(*b))))
      return kHover;
  if (!m_input->MouseInRect(pos.x, pos.y, static_cast<float>(m_frameW), static_cast<float>(m_frameH))) return kNothing;
  if (left == JINPUT::kPressed || right == JINPUT::kPressed) {
    m_dragging = true;
    return kDrag;
  }
  return kHover;
}

int FLUING_FRAME::Draw(int) {
  for (const auto& b : m_buttons) b->Draw(0);
  return 0;
}

}  // namespace GAME
