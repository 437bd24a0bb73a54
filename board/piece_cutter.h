#pragma once
// The pixel cut of one picture along a computed CUT_LAYOUT: the cut lines in a mask, one flood fill per piece
// from its seed, each piece's bevel and colour bleed, and the crop of its bitmap to what it shows. It knows
// no play field: the layout, the picture and the mask go in; each piece's texture, its place in the
// whole-size piece bitmap and the box of its opaque pixels come out. The same picture and layout give the
// same pieces to the bit.

#include <cstdint>
#include <vector>

#include "board/cut_layout.h"
#include "engine/jpaint.h"
#include "engine/jrender.h"

namespace GAME {

class PIECE_CUTTER {
 public:
  // One piece as the cut made it.
  struct PIECE {
    JTEXTURE* texture = nullptr;  // the bitmap's visible box, the caller's from here; null when none was made
    CUT_POINT place;              // where the texture's top-left lies in the whole-size piece bitmap
    JPAINT::BOX seen;             // the texture's box round the piece's centre; empty without a texture
    JPAINT::POINT_LIST outline;   // the piece's contour, relative to its cell centre
  };

  // Draws the layout's inner edges into texture (of the layout's size) in colour; glow 1 adds a soft halo.
  static void DrawCutLines(const CUT_LAYOUT& layout, JTEXTURE* texture, uint32_t colour, int glow);

  // The layout may still be computed after this, but before Begin. The picture is copied and never changed.
  // mask: a texture of the picture's size that the caller fills white and draws the lines into (colour with
  // alpha 0) before Begin; Finish leaves the lines in it black on white.
  PIECE_CUTTER(const CUT_LAYOUT& layout, JTEXTURE* picture, JTEXTURE* mask);
  ~PIECE_CUTTER();
  PIECE_CUTTER(const PIECE_CUTTER&) = delete;
  PIECE_CUTTER& operator=(const PIECE_CUTTER&) = delete;

  bool HasPicture() const { return m_work != nullptr; }  // false when the working copy could not be made
  void Begin();                                          // the mask is drawn: keeps its border for Finish
  PIECE Cut(int col, int row);                           // the first call closes the mask's border for all
  void Finish();  // the cut lines black on white in the mask; the working bitmaps released
  int BitmapWidth() const { return m_layout.BitmapWidth() + 1; }  // the whole-size piece bitmap
  int BitmapHeight() const { return m_layout.BitmapHeight() + 1; }

  // Where the flood fill of a piece starts in a working copy: its usual seed, or the nearest open pixel of
  // its own outline when that seed lies on a cut line, is already taken or falls in a neighbour's tab.
  // mask: as Begin takes it.
  static CUT_POINT FindSeed(const CUT_LAYOUT& layout, JTEXTURE* mask, JTEXTURE* workingCopy, int col, int row,
                            const JPAINT::POINT_LIST& outline);
  // The box a piece bitmap is cropped to: what is not 0 (all inside within), and a transparent pixel round it.
  static JPAINT::BOX VisibleBox(const uint32_t* pixels, int w, int h, const JPAINT::BOX& within);
  // On locked pixels of a w × h piece bitmap, every pixel outside box 0 (box as the fill returns it).
  static void BevelPieceTexture(uint32_t* pixels, int w, int h, const JPAINT::BOX& box);
  static void BleedTextureEdges(uint32_t* pixels, int w, int h, const JPAINT::BOX& box);

 private:
  // Cuts one piece out of the working copy (consuming its pixels) into the whole-size bitmap (all 0 before
  // and after), bevels and bleeds it, and returns a texture of its visible box, whose place goes to place.
  JTEXTURE* CutPieceImage(int seedX, int seedY, int col, int row, CUT_POINT& place, bool first);
  std::vector<uint32_t> MaskBorder() const;
  void BlackenCutLines(const std::vector<uint32_t>& border);

  const CUT_LAYOUT& m_layout;
  JTEXTURE* m_mask;
  JTEXTURE* m_work = nullptr;    // the picture's pixels not yet taken
  JTEXTURE* m_bitmap = nullptr;  // the whole-size piece bitmap, made by the first Cut
  std::vector<uint32_t> m_border;
  bool m_first = true;
};

}  // namespace GAME
