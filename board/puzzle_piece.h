#pragma once
// One piece on the table: its cell in the grid, its sprite on its own texture, its outline for hit tests,
// where it stands and where it flies to, its quarter turns and the running turn, its group and the small
// per-piece states the board shows. The play field and its operations read and set the fields directly.

#include <cstdint>

#include "engine/jpaint.h"
#include "engine/jrender.h"

class JSPRITE;

// How far a piece's opaque pixels reach from its centre, each way.
struct PIECE_REACH {
  int left = 0, right = 0, up = 0, down = 0;
};

class PUZZLE_PIECE {
 public:
  PUZZLE_PIECE() = default;
  ~PUZZLE_PIECE();
  PUZZLE_PIECE(const PUZZLE_PIECE&) = delete;
  PUZZLE_PIECE& operator=(const PUZZLE_PIECE&) = delete;

  // Takes the outline (before Init); the piece owns it from then on.
  void SetOutline(JPAINT::POINT_LIST&& points);
  // Makes the sprite on texture (owned) at the start point, heading for the target with a random speed
  // factor from the application's generator; the outline is turned by the quarter turns.
  void Init(JTEXTURE* texture, int col, int row, int targetX, int targetY, int cellW, int cellH, int startX, int startY,
            int quarterTurns, uint8_t border);
  void Release();  // sprite, texture and outline
  // The piece's texture is the part of its whole bitmap (fullWidth × fullHeight, as the cut lays it out) that
  // is not transparent, found at (left, top) in it: the sprite is set up to draw exactly what the whole
  // bitmap would draw, turning about the whole bitmap's centre.
  void PlaceBitmap(int fullWidth, int fullHeight, int left, int top);

  void Update(uint8_t fade);
  void Draw();
  void DrawAt(float x, float y);
  void DrawGlow(float strength);
  void DrawGlowAt(float x, float y, float strength);
  void DrawShadow();
  void DrawShadowAt(float x, float y);
  void MoveBy(float dx, float dy);
  void StartRotate(float pivotX, float pivotY);
  void AnimateRotate();
  int InRect(int x0, int y0, int x1, int y1) const;
  void ApplyRotation();  // turns the outline by the stored quarter turns (after a saved puzzle set them)
  // Lays the piece at rest turned t quarters: the outline turns by the difference from its present turns.
  void SetQuarterTurns(int t);
  void SetTarget(int x, int y);
  void MoveTo(int x, int y);
  JST::VEC2 GetPos() const;
  // As the piece lies now; a piece turned a quarter either way is taken to reach its farthest every way. A piece
  // without a cut bitmap reaches half its cell.
  PIECE_REACH Reach() const;
  int GetX() const;
  int GetY() const;

  bool IsGrouped() const { return group != 0; }
  bool IsTurning() const { return rotationProgress > 0.0f; }
  // The cell size as it lies on the table: swapped for an odd number of quarter turns.
  int TurnedWidth() const { return (quarterTurns & 1) ? cellH : cellW; }
  int TurnedHeight() const { return (quarterTurns & 1) ? cellW : cellH; }

  int row = 0, col = 0;
  int cellW = 0, cellH = 0;
  int quarterTurns = 0;  // 0..3, "trt"
  int group = 0;         // 0 loose, else the group number, "nstr"
  uint8_t selected = 0;
  uint8_t border = 0;  // on the outer ring of the grid
  uint8_t highlighted = 0;
  int inPocket = 0;               // "BK"
  float lift = 0.0f;              // 0..1, drives the shadow
  int liftDirection = 0;          // +1 rising, -1 sinking, 0 still
  float rotationProgress = 0.0f;  // 0 when no quarter turn runs, else 0.001..1
  JPAINT::POINT_LIST outline;     // relative to the position, turned with the piece
  // A new number, never given before, whenever the outline changes (set, turned, released): a hit test kept
  // for the old one no longer holds.
  uint32_t outlineSerial = 0;
  uint8_t hint = 0;
  float alpha = 1.0f;
  float pivotX = 0.0f, pivotY = 0.0f;
  float startX = 0.0f, startY = 0.0f;
  int velocityX = 0, velocityY = 0;  // pixels per second of the flight to the target
  uint8_t placed = 0;                // put on its solved place by the pieces-fix option: cannot be picked up or turned
  int targetX = 0, targetY = 0;
  JSPRITE* sprite = nullptr;              // owned
  int bitmapLeft = 0, bitmapTop = 0;      // where the texture lies in the whole piece bitmap
  int bitmapWidth = 0, bitmapHeight = 0;  // the whole bitmap (0: the texture is the whole bitmap)

 private:
  void TurnOutlineQuarter();
  void OutlineChanged();
  void DrawTinted(float x, float y);
};
