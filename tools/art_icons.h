#pragma once
// Vector icons for buttons and small pictures: each fits a square of side s centred on (cx, cy).
#include "tools/art_canvas.h"

namespace art {

// The shape turned by angle (radians, clockwise on screen) about (cx, cy).
Sdf Rotated(Sdf shape, float cx, float cy, float angle);
Sdf RotBox(float cx, float cy, float hw, float hh, float angle, float radius = 0.0f);

Sdf GearIcon(float cx, float cy, float s, int teeth = 8);
Sdf MagnifierIcon(float cx, float cy, float s);
Sdf PodiumIcon(float cx, float cy, float s);
Sdf ListIcon(float cx, float cy, float s);
Sdf ExitDoorIcon(float cx, float cy, float s);
Sdf CupIcon(float cx, float cy, float s);
Sdf PictureIcon(float cx, float cy, float s);
Sdf GhostIcon(float cx, float cy, float s);
Sdf DashedSquareIcon(float cx, float cy, float s);
Sdf BulbIcon(float cx, float cy, float s);
Sdf PocketIcon(float cx, float cy, float s);
Sdf BinIcon(float cx, float cy, float s);
Sdf PuzzlePieceIcon(float cx, float cy, float s);
Sdf ArrowIcon(float ax, float ay, float bx, float by, float width);                   // a shaft with a head at b
Sdf CurvedArrowIcon(float cx, float cy, float r, float from, float to, float width);  // angles in radians
Sdf PlayIcon(float cx, float cy, float s);

}  // namespace art
