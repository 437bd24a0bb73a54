#pragma once
// The difficulty panel beside the cut preview: piece count, deformation and rotation of the next puzzle.
//
// Not built yet: the controller makes none, so the cut preview never opens.

class DIFFICULTY_PANEL {};
