#pragma once
// The saved-puzzle file (.pzl) as data: a "Save" element whose attributes hold the picture, the cut and the
// counters, with one "Piece" child per grid cell (position, quarter turns, group, in-pocket flag).
//
// ParsePzl is the one reader: everything the game and the saved-puzzle list take from a .pzl goes through it,
// and it refuses (with a reason) what it cannot trust: a file that is not a save, a picture name that is not
// a plain relative name, a pack that is not one of the game's own, a cut out of range, a piece that is not a
// number or turned impossibly. Counters it bounds rather than refuses; the play field recomputes those that
// follow from the pieces. No file access here: the caller reads the bytes and names the allowed packs.
#include <cstddef>
#include <string>
#include <vector>

#include "board/piece_count_range.h"

namespace GAME {

struct PZL_PIECE {
  double posx = 0.0, posy = 0.0;  // the sprite position
  int trt = 0;                    // quarter turns, 0..3
  int nstr = 0;                   // group, 0 = loose
  int bk = 0;                     // in the pocket, 0/1
};

struct PZL_HEADER {
  std::string imgAdr;    // picture
  std::string imgSmAdr;  // small picture (the saved list's thumbnail); may be empty
  int pieceAmount = 0;   // cols × rows
  std::string imgPkAdr;  // pack of the picture; empty means the pictures pack
  int Min = 0;           // pieces along the picture's short side, within PIECE_COUNT_RANGE
  int distort = 0;       // deformation in percent, 0..100
  int typeborder = 0;    // a flag, 0/1
  bool fly = false;      // floating preview shown (not restored)
  bool frame = false;    // ghost picture shown (not restored)
  double regT = 0.0, regTa = 0.0;
  int regH = 0, regCg = 0, regSc = 0, regPf = 0, regBr = 0, regF = 0;
  bool rt = false;  // rotation on
  int regGVN = 0, regGVN2 = 0, regFastGlue = 0, regFinishP = 0;
  int regRes = 0;  // the screen-mode key the puzzle was saved in
  int cstr = 0;
};

struct PZL_FILE {
  PZL_HEADER header;
  std::vector<PZL_PIECE> pieces;  // grid order
};

// Bounds the reader enforces.
constexpr int kPzlMinShortSide = PIECE_COUNT_RANGE::kLeast;
constexpr int kPzlMaxShortSide = PIECE_COUNT_RANGE::kMost;
constexpr int kPzlMaxDistort = 100;
constexpr int kPzlMaxPieces = 100000;
constexpr int kPzlMaxGroup = 1 << 24;  // group numbers grow by one per join
constexpr size_t kPzlMaxNameBytes = 259;
constexpr double kPzlMaxSinceJoin = 1e6;
constexpr double kPzlMaxPlayTime = 1e9;
constexpr int kPzlMaxScore = 1000000000;
// The longest save file, read or written. The largest cut of a book picture (15 x 23 = 345 pieces) saves in
// about 26 kB, a piece taking under 110 bytes with every number at its longest; this holds some 9,500 such
// pieces, any cut of any picture the largest table shows. A larger file is no save of the game's and is never
// read; a save that would be larger is not written (the puzzle stays on the table). It also keeps a made-up
// file's parsed document, and the saved page that reads every save, to a few tens of megabytes.
constexpr unsigned long long kPzlMaxFileBytes = 1ull << 20;

// A picture name a save may carry: relative, without "..", "\" or NUL, shorter than 260 bytes.
bool IsPlainAssetName(const std::string& name);

// Parses and checks a whole file. allowedPacks: the packs ImgPkAdr may name (an empty ImgPkAdr becomes
// the first of them). headerOnly skips the pieces (the saved-puzzle list reads only the attributes).
// False with why set when the file is refused; out is then unspecified.
bool ParsePzl(const char* text, size_t size, const std::vector<std::string>& allowedPacks, bool headerOnly,
              PZL_FILE& out, std::string& why);

// The file's text: XML declaration, tab indentation, integers in decimal, numbers with fractions in as many
// digits as read back exactly, booleans "true"/"false".
std::string PzlToText(const PZL_FILE& file);

}  // namespace GAME
