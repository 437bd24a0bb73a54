#pragma once
// A resizable frame from nine images: four corners that keep their size, four edges that stretch along one
// axis and a centre that stretches both ways. Stretched pieces repeat their image at its own pixel size
// instead of scaling it. Draws only.
//
// Pieces are named by a grid code 10 × row + column, row 1 at the top, column 1 at the left:
//   11 12 13
//   21 22 23
//   31 32 33

#include <cstdint>
#include <memory>

#include "engine/st.h"

class JSPRITE;

namespace GAME {

class JTILE_MAP_9 : public JST::STO {
 public:
  // Nine image names in grid-code order (11, 12, 13, 21, 22, 23, 31, 32, 33).
  JTILE_MAP_9(const char* n11, const char* n12, const char* n13, const char* n21, const char* n22, const char* n23,
              const char* n31, const char* n32, const char* n33);
  explicit JTILE_MAP_9(const char* const names[9]);
  ~JTILE_MAP_9();
  JTILE_MAP_9(const JTILE_MAP_9&) = delete;
  JTILE_MAP_9& operator=(const JTILE_MAP_9&) = delete;

  int Draw(int code) override;

  void SetPos(int x, int y);                     // lays the pieces out around the centre (x, y)
  void SetRect(int x1, int y1, int x2, int y2);  // stretches the panel from corner 11's top-left to (x2, y2)
  void FitSize(int w, int h);                    // grows the panel to w × h, centred where it stands
  void SetColor(uint32_t argb);
  uint32_t GetColor() const { return m_color; }
  void DropPiece(int code);  // releases that piece's texture: it is no longer drawn

  JSPRITE* GetPiece(int code) const;  // null for codes outside the nine

 private:
  // The nine places by their grid code, in the order of m_pieces. The layout works on these alone, so it never
  // indexes with a code that names no piece; a code from outside goes through IndexOf, which says when it names
  // none.
  enum CELL { C11, C12, C13, C21, C22, C23, C31, C32, C33 };
  static int IndexOf(int code);  // 0..8, or -1
  void Build(const char* const names[9]);
  JSPRITE& P(CELL c) const { return *m_pieces[c]; }
  int W(CELL c) const;  // drawn quad size of a piece
  int H(CELL c) const;
  float X(CELL c) const;
  float Y(CELL c) const;
  void Place(CELL c, float x, float y);
  void Stretch(CELL c, int w, int h);  // quad w x h, centred hot spot, texels 1:1

  std::unique_ptr<JSPRITE> m_pieces[9];
  uint32_t m_color = 0xFFFFFFFF;
};

}  // namespace GAME
