#include "shell/frame.h"

#include "data/game_catalogue.h"
#include "engine/jinput.h"
#include "engine/st_game.h"
#include "shell/frame_grid.h"

FRAME::FRAME(const char* picture, const char* thumbnail, int count_, uint8_t rotation_, int shortSide_)
    : JBUTTON(thumbnail),
      pictureName(picture ? picture : ""),
      thumbnailName(thumbnail ? thumbnail : ""),
      shortSide(shortSide_),
      count(count_),
      rotation(rotation_) {
  ClampUV();
  const float m = GAME_CATALOGUE::book_layout.max_frame_rotation;
  angle = GetGame()->GetRandom()->Float(-m, m);
  ComputeGrid();
  badge = std::make_unique<FRAME_BADGE>(count, -1, rotation);
}

FRAME::~FRAME() = default;

int FRAME::Update(int code, float step) {
  const int hit = JBUTTON::Update(code, step);
  if (hit == 1 && m_input && m_input->GetDoubleClick()) return 3;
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
