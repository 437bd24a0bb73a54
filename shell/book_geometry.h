#pragma once
// The arithmetic of the main menu's layout: where the book, its thumbnails, its page buttons, the menu
// buttons and the corner decorations go for a game size. Pure functions, so every screen mode can be checked
// without a window. Halves of integers are integer divisions toward zero; float to int truncates.

#include <vector>

#include "engine/st.h"

namespace BOOK_GEOMETRY {

struct RECT {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The rectangle the thumbnails of a page are laid out in, for a game of w x h.
RECT ListRect(int w, int h);

// Thumbnail k of a sheet (k = 1 .. 8: 1-4 the top row, 5-8 the bottom row) inside rect.
JST::VEC2 SlotPosition(int k, const RECT& rect);
// The drawn size of a thumbnail of image size iw x ih in a list rectangle (the longer side fills the slot's
// share of the column width).
JST::VEC2I SlotSize(int iw, int ih, const RECT& rect);
// A frame's piece-count badge ends this far below the thumbnail's bottom edge.
constexpr int kBadgeBelowFrame = 48;
// The sheet buttons' half height (the generated arrow buttons are 40 pixels high) and the room kept between
// them and a badge above.
constexpr int kSheetButtonHalfHeight = 20, kSheetButtonGap = 4;
// The bottom edge of the lowest badge a sheet can show (a portrait picture's in the bottom row).
int LowestBadgeBottom(const RECT& rect);
// The two sheet buttons.
JST::VEC2I NextSheetButton(const RECT& rect);
JST::VEC2I PrevSheetButton(const RECT& rect);
// The saved page's delete button (halfHeight half its drawn height): low on the right-hand page, clear below
// the last thumbnail's badge.
JST::VEC2I DeleteButton(const RECT& rect, int halfHeight);
// The top-right corner of the percent plate (pw x ph, drawn upright) inside the upper right corner of a photo
// of w x h centred on the origin and tilted by angle (radians, clockwise on screen): the photo's corner, moved
// in along both axes just as far as keeps the whole plate on the tilted photo.
JST::VEC2 PercentPlateCorner(float w, float h, float pw, float ph, float angle);
// The top-left corner of the "n/m" sheet counter (textWidth x textHeight): just left of the next-sheet button
// (buttonWidth wide) and level with it, on the right-hand page, where the spine's shadow cannot cross it.
JST::VEC2I SheetText(const RECT& rect, int buttonWidth, int textWidth, int textHeight);

// The open book: its rectangle, and the centres of the two halves (spine width sw) at the game centre cy.
RECT BookRect(int w, int h);
JST::VEC2I LeftHalfCentre(int w, int h, int spineWidth, int cy);
JST::VEC2I RightHalfCentre(int w, int h, int spineWidth, int cx, int cy);
JST::VEC2I HalfSize(int w, int h, int spineWidth);
// The page buttons' centres: count buttons of image width bw and drawn height bh down the book's left side.
std::vector<JST::VEC2I> PageButtons(int w, int h, int count, int bw, int bh);
// The saved-puzzles page button: always at the bottom of the column.
JST::VEC2I SavedPageButton(int w, int h, int bw);

// The menu buttons' centres along the menu panel: factor -3.2 .. +3.2 of the step (0.8 x the play button's
// frame width) around the centre; panelHeight is the menu panel image's height.
JST::VEC2I MenuButton(int w, int h, float factor, int panelHeight, int playFrameWidth);
// The corner decorations' uniform scale: shrunk to the nearest hundredth below when half the game height is
// less than the image's height.
float CornerScale(int h, int imageHeight);
// The corner decorations' scale for a game of w x h: the rule above, and no larger than keeps the corner
// triangle of the image (its legs along the inner edges of the frame at the screen's bottom and side, frame
// pixels wide, where the decoration is drawn) clear of the end of the menu panel (panelWidth wide, centred at
// the bottom) and of the book's near corner. Sized from whichever room is smaller, so the decorations fit a
// 1024 x 768 screen and fill a wide one.
float CornerFitScale(int w, int h, int imageWidth, int imageHeight, int panelWidth, int frame);

}  // namespace BOOK_GEOMETRY
