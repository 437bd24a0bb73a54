#pragma once
// The geometry of one cut: the grid, the deformed lattice of corners, the tabbed inner edges and every piece's
// 24-point contour. Everything that varies comes from the stateless index hash, never from a running
// generator, so the same picture size, Min, aspect and distort always give the same cut to the bit: the
// preview, the mask the pieces are cut from and the re-cut of a saved puzzle all depend on it.

#include <vector>

#include "board/cut_grid.h"
#include "board/piece_count_range.h"
#include "engine/st.h"

namespace GAME {

using CUT_POINT = JST::VEC2I;

// One inner edge between two lattice corners, with the tab template already mapped onto it.
struct CUT_EDGE {
  CUT_POINT start;
  CUT_POINT end;
  CUT_POINT points[7];
};

class CUT_LAYOUT {
 public:
  static constexpr int kContourPoints = 24;
  static constexpr int kMinPieces = PIECE_COUNT_RANGE::kLeast;
  static constexpr int kMaxMinPieces = PIECE_COUNT_RANGE::kMost;

  // Inputs as the play field holds them; Compute sanitises them (with a log line) before use.
  int Min = 3;
  float aspect = 1.0f;
  float distort = 0.0f;

  // Results.
  int width = 0;  // picture size the layout was computed for
  int height = 0;
  int cols = 0;
  int rows = 0;
  int cellW = 0;
  int cellH = 0;
  float f = 0.0f;                   // deformation factor, min(distort, 1) / 5
  std::vector<CUT_POINT> lattice;   // (rows + 1) × (cols + 1) corners
  std::vector<CUT_EDGE> edges;      // vertical inner edges first, then horizontal: index = edge counter k
  std::vector<CUT_POINT> contours;  // kContourPoints per piece, row-major, relative to the cell centre

  // Computes everything for a picture of w × h pixels, on the grid CUT_GRID::OfCut gives. Returns false (and leaves an
  // empty layout) when the picture is too small to cut at all.
  bool Compute(int w, int h);

  int PieceCount() const { return cols * rows; }
  const CUT_POINT* Contour(int col, int row) const { return &contours[(row * cols + col) * kContourPoints]; }
  CUT_POINT CellCentre(int col, int row) const { return {cellW / 2 + cellW * col, cellH / 2 + cellH * row}; }
  // The square piece bitmap: cell plus room for tabs and lattice wobble on every side.
  int BitmapWidth() const;
  int BitmapHeight() const;
  int BitmapMargins() const;
  // Where the flood fill of a piece starts before any correction (see the cut).
  CUT_POINT SeedOf(int col, int row) const;

  static void GetTabTemplate(CUT_POINT out[7]);
  // Maps the template onto the edge from (x0, y0) to (x1, y1); flip mirrors the tab to the other side.
  static void MapTabToEdge(int x0, int y0, int x1, int y1, const CUT_POINT in[7], CUT_POINT out[7], bool flip);

 private:
  void Sanitise(int w, int h);
  void ComputeGrid(int w, int h);
  void ComputeLattice(int w, int h);
  void ComputeEdges();
  CUT_POINT& Corner(int row, int col) { return lattice[row * (cols + 1) + col]; }
  CUT_POINT* ContourOf(int col, int row) { return &contours[(row * cols + col) * kContourPoints]; }
};

}  // namespace GAME
