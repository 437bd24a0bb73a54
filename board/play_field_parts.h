#pragma once
// The play field's state in four named parts. PUZZLE_PIECES_SYSTEM holds each part privately, so its own
// passes keep the plain names (regF, grid, state, pocket), and the controller reads a part through the accessor
// of the same name (Counters(), Pieces(), Play(), Parts()), which gives it read-only; the benches and the tests
// take the mutable parts from the field's Steps() (board/puzzle_pieces_steps.h).

#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "board/cut_layout.h"
#include "board/puzzle_piece.h"
#include "board/table_cache.h"
#include "engine/jpaint.h"
#include "engine/st.h"

class JSPRITE;
class JINPUT;
class PIECES_POCKET;
class SCORE_COUNTER;
class PUZZLE_MESSAGE_RESOLUTION;
struct PUZZLE_PLAYER_PROFILE;

namespace GAME {

class FLUING_FRAME;
class JDIALOGWIN;

// The counters a saved puzzle keeps, named by their keys in the saved file, and the bookkeeping of the last
// join.
struct FIELD_COUNTERS {
  float regT = 0;       // seconds since the last join
  double regTa = 0;     // seconds of play (a float would stop counting after some hours)
  int regBr = 0;        // border counter; below 2 once the border is complete, 1 while the frame is fixed
  int regF = 0;         // pieces and groups still apart; 1 when all are joined
  int regH = 0;         // hints used
  int regCg = 0;        // joins made
  int regSc = 0;        // score
  int regPf = 0;        // sum of the join factors
  uint8_t regGVN = 0;   // the pocket was used
  uint8_t regGVN2 = 0;  // the sort was used
  int regFinishP = 0;   // pieces in the frame group once the border is complete
  int regFastGlue = 0;  // joins made within 2 s of the pick-up
  int cstr = 0;         // the last group number handed out
  // Unsaved: the two sides of the last join and its size, and the pieces still loose.
  int sideA = 0, sideB = 0, joinSize = 0, piecesLeft = 0;
  double factorFraction = 0;  // what the join factors added beyond the whole sum in regPf
};

// The pieces, the cut they came from and the table they lie on.
struct FIELD_PIECES {
  // Draw order: every piece once; index 0 is the topmost piece (drawn last, hit first) and the pieces of one
  // group always stand next to each other.
  std::deque<PUZZLE_PIECE*> order;  // owns the pieces
  std::vector<PUZZLE_PIECE*> grid;  // solved order, index row × cols + col; not owning
  std::vector<int> borderRing;      // grid indices of the outer ring, clockwise from the top-left
  CUT_LAYOUT layout;                // grid, lattice and the 24-point contour table

  static constexpr int kFieldMargin = 50;  // the table's margin inside the game area on every side
  int fieldLeft = kFieldMargin, fieldTop = kFieldMargin, fieldRight = 0, fieldBottom = 0;  // the play rectangle
  JPAINT::BOX keepClear;       // covered by the tool bar: the cut deals no piece under it
  int windowsAbove = INT_MAX;  // the win dialog's parts reach no lower: the tool bar's buttons lie below
};

// What goes on at this moment: the field's state, the piece in hand, the tools in use, the hint, the rubber
// band and the animations that run by themselves.
struct FIELD_PLAY {
  int state = 0;  // a PUZZLE_PIECES_SYSTEM::STATE
  int held = 0;   // 1 + draw-order index of the piece in hand, 0 for none
  int lastMouseX = 0, lastMouseY = 0;
  uint8_t overPocket = 0;  // the mouse was over the pocket at the last press or hover
  float holdTimer = 0;     // seconds the piece in hand has been held
  int droppedGroup = -1;   // the group last dropped (lands, then goes under the loose pieces)

  // The tool bar's tools, and the tutorial's request for help at the next press on a piece.
  uint8_t magnifierOn = 0, borderOnly = 0, ghostOn = 0, previewOn = 0;
  uint8_t helpTrigger = 0;

  // The hint: the two hinted pieces' places and their sparkles.
  int hintCol[2] = {0, 0}, hintRow[2] = {0, 0};
  uint8_t hintShown = 0;
  float blinkTimer = 0;

  // The rubber band.
  uint8_t bandActive = 0;
  uint8_t bandOverPocket = 0;  // started over the open pocket: it selects pocketed pieces
  int bandAnchorX = 0, bandAnchorY = 0, bandCornerX = 0, bandCornerY = 0;
  int bandX = 0, bandY = 0, bandW = 0, bandH = 0;  // the band's rectangle as drawn

  // The join's pulse, the light running round the finished border, and the finish.
  int pulseGroup = -1;  // the group of the last join
  float pulsePhase = 0;
  int ringIndex = -1;  // -1 idle, -2 border complete and no longer animated
  float ringTimer = 0, ringStep = 0;
  int finishIndex = -1;  // -1 playing, 0.. while the finishing sparkles run, -2 when over
  int sparklesLeft = 0;
  float finishTimer = 0;
  uint8_t resultSaved = 0;  // the controller stored the finished puzzle's result
};

// The sprites and the parts the field owns, what it was set up with and where its files are.
struct FIELD_PARTS {
  JSPRITE* picture = nullptr;
  JSPRITE* background = nullptr;
  JSPRITE* cutLines = nullptr;
  JSPRITE* rubberBand = nullptr;
  JSPRITE* magnifier = nullptr;
  JSPRITE* scorePanel = nullptr;
  JSPRITE* bonusSprite = nullptr;  // spins and flies to the sign with every join
  JSPRITE* snowSprite = nullptr;

  // Owned parts, each null until made: the pocket, the score counter and the join effects, the floating
  // preview, the win dialog, and the screen-mode message a loaded puzzle may open.
  PIECES_POCKET* pocket = nullptr;
  SCORE_COUNTER* scoreCounter = nullptr;
  std::list<JST::STE*> effects;
  FLUING_FRAME* floatingPreview = nullptr;
  JDIALOGWIN* winDialog = nullptr;
  PUZZLE_MESSAGE_RESOLUTION* resolutionMessage = nullptr;

  // The cloth and the pieces at rest as last drawn (tests switch it off to compare with the live drawing).
  TABLE_CACHE tableCache;

  PUZZLE_PLAYER_PROFILE* settings = nullptr;  // not owned
  JINPUT* input = nullptr;
  // Called the first time the border is complete (the tool bar shows its border button switched off); the
  // controller sets it when it makes the field.
  std::function<void()> onBorderDone;
  std::string pictureName;       // "ImgAdr"
  std::string smallPictureName;  // "ImgSmAdr"
  std::string savePath;          // the file a loaded or saved puzzle is written back to
  std::string packPath;
};

}  // namespace GAME
