#pragma once
// One picture of the puzzle book (or one saved puzzle): a clickable thumbnail with a random tilt, the grid of
// pieces the picture is cut into, and a badge with the piece count.
#include <cstdint>
#include <memory>
#include <string>

#include "board/pzl_file.h"
#include "engine/jbutton.h"
#include "shell/frame_badge.h"

class FRAME : public JBUTTON {
 public:
  // The thumbnail comes from the current pack. shortSide 0 for book pictures (the grid is computed from the
  // thumbnail's shape), the saved value for saved puzzles.
  FRAME(const char* picture, const char* thumbnail, int count, uint8_t rotation, int shortSide);
  ~FRAME() override;

  // 0 outside, 1 left press, 2 right press, 3 double click.
  int Update(int code, float step) override;
  void ComputeGrid();
  // The click rectangle, apart from the drawn size.
  void SetHitSize(int w, int h) {
    m_frameWidth = w;
    m_frameHeight = h;
  }
  void DrawBadge(int = 0) const { badge->Draw(*this); }

  std::string pictureName;
  std::string thumbnailName;
  std::string savedPath;                                // the .pzl file of a saved puzzle; empty for book pictures
  GAME::PZL_REFUSAL refused = GAME::PZL_REFUSAL::NONE;  // a saved puzzle the game cannot resume: why
  int shortSide;                                        // "Min"
  int count;
  float aspect = 0.0f;
  int columns = 0;
  int rows = 0;
  uint8_t rotation;
  int drawnWidth = 0;  // the thumbnail's size on the page, set by the list's layout
  int drawnHeight = 0;
  std::unique_ptr<FRAME_BADGE> badge;
};
