/*
 * Builds one thumbnail button of the book: the constructor gives it a random tilt, settles its
 * piece grid and then a badge for that grid's count, with no percent yet. Update passes on the
 * button's code, except that a left press the input reports as a double click becomes
 * kDoubleClick.
 */
#include "shell/frame.h"

#include "data/game_catalogue.h"
#include "engine/jinput.h"
#include "engine/st_game.h"
#include "shell/frame_grid.h"

FRAME::FRAME(const char* picture, const char* thumbnail, int m_count, uint8_t m_rotation, int m_shortSide)
    : JBUTTON(thumbnail),
      pictureName(picture ? picture : ""),
      thumbnailName(thumbnail ? thumbnail : ""),
      shortSide(m_shortSide),
      count(m_count),
      rotation(m_rotation) {
  ClampUV();
  const float m = GAME_CATALOGUE::book_layout.max_frame_rotation;
  angle = GetGame()->GetRandom()->Float(-m, m);
  ComputeGrid();
  // Built after ComputeGrid, because the grid may replace count with the count it settles on, and
  // the badge must show that one.
  badge = std::make_unique<FRAME_BADGE>(count, -1, rotation);
}

FRAME::~FRAME() = default;

int FRAME::Update(int code, float step) {
  const int hit = JBUTTON::Update(code, step);
  if (hit == kLeftPress && m_input && m_input->GetDoubleClick()) return kDoubleClick;
  return hit;
}

void FRAME::ComputeGrid() {
  const FRAME_GRID g = FRAME_GRID::Compute(GetWidth(1), GetHeight(1), count, shortSide);
  columns = g.columns;
  rows = g.rows;
  aspect = g.aspect;
  count = g.count;
  shortSide = g.shortSide;
}
