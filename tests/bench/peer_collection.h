#pragma once
// The peer's board, made the way the peer itself makes one. A .desktop description and a picture go into a
// collection folder the peer reads from $XDG_DATA_DIRS (palapeli/collection), and its collection settings
// file under $HOME/.config names them; on its next start the peer cuts the picture and stores the puzzle in
// its own collection, and that stored puzzle is what it opens. Its jigsaw slicer takes the piece count
// without the preset slicer mode of the shipped descriptions (with that mode the peer quits). Before the
// board opens, its saved progress is written with one group of 5 x 5 pieces laid together at the table's
// middle (the peer joins pieces that lie in place as it loads them), so that a group can be dragged; the
// rest lie apart around it. The pieces on the board are read back from the peer's own files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace peer_bench {

namespace fs = std::filesystem;

constexpr int kGroupSide = 5;  // the dragged group: 5 x 5 pieces

// Width and height of a JPEG file from its frame header; 0 x 0 when it has none.
inline std::pair<int, int> JpegSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (size_t i = 2; i + 9 < b.size();) {
    if (b[i] != 0xFF) return {0, 0};
    const int marker = b[i + 1], length = b[i + 2] << 8 | b[i + 3];
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
      return {b[i + 7] << 8 | b[i + 8], b[i + 5] << 8 | b[i + 6]};
    i += 2 + static_cast<size_t>(length);
  }
  return {0, 0};
}

// The peer's own picture with the most pixels among those wider than tall (as the game's table is); empty
// when the peer's collection is not installed.
inline fs::path LargestPeerPicture() {
  fs::path best;
  long bestPixels = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/usr/share/palapeli/collection", ec)) {
    if (e.path().extension() != ".jpg") continue;
    const auto [w, h] = JpegSize(e.path());
    if (w > h && static_cast<long>(w) * h > bestPixels) {
      bestPixels = static_cast<long>(w) * h;
      best = e.path();
    }
  }
  return best;
}

// Writes the board's description and picture into dataDir/palapeli/collection and names them in the peer's
// collection settings under home; false when the picture is missing.
inline bool AddBoardToCollection(const fs::path& home, const fs::path& dataDir, size_t pieces) {
  const fs::path picture = LargestPeerPicture();
  if (picture.empty()) return false;
  const fs::path folder = dataDir / "palapeli" / "collection";
  fs::create_directories(folder);
  std::error_code ec;
  fs::copy_file(picture, folder / "board.jpg", fs::copy_options::overwrite_existing, ec);
  if (ec) return false;
  std::ofstream(folder / "board.desktop") << "[Desktop Entry]\nName=Bench board\nComment=The peer bench's board\n"
                                             "Icon=board.jpg\nType=X-Palapeli-Puzzle\n\n[Job]\nImage=board.jpg\n"
                                             "Slicer=palapeli_jigsawslicer\nPieceCount="
                                          << pieces << "\n";
  fs::create_directories(home / ".config");
  std::ofstream(home / ".config" / "palapeli-collectionrc", std::ios::app)
      << "\n[Palapeli Collection][bench]\nLocation=palapeli:///collection/board.puzzle\n";
  return true;
}

inline fs::path PeerCollectionFolder(const fs::path& home) { return home / ".local/share/palapeli/collection"; }
inline fs::path StoredBoard(const fs::path& home) { return PeerCollectionFolder(home) / "board.puzzle"; }
inline fs::path BoardProgress(const fs::path& home) {
  return PeerCollectionFolder(home) / "__FSC_board.puzzle_0_.save";
}

// The "key=a,b" lines of one [group] of a settings text, by their number.
inline std::map<int, std::pair<double, double>> PairsOfGroup(std::istream& in, const std::string& group) {
  std::map<int, std::pair<double, double>> pairs;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '[') inside = line == "[" + group + "]";
    const size_t eq = line.find('='), comma = line.find(',');
    if (!inside || eq == std::string::npos || comma == std::string::npos) continue;
    pairs[std::atoi(line.c_str())] = {std::atof(line.c_str() + eq + 1), std::atof(line.c_str() + comma + 1)};
  }
  return pairs;
}

// The cut the peer stored: each piece's offset in the picture, and the picture's size.
struct PEER_CUT {
  std::map<int, std::pair<double, double>> offsets;
  double imageW = 0, imageH = 0;
  int cols = 0, rows = 0;
};

inline PEER_CUT ReadStoredCut(const fs::path& home) {
  PEER_CUT cut;
  const std::string command = "tar -xOzf '" + StoredBoard(home).string() + "' pala.desktop 2>/dev/null";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
  }
  std::istringstream offsets(text), size(text);
  cut.offsets = PairsOfGroup(offsets, "PieceOffsets");
  for (std::string line; std::getline(size, line);)
    if (line.rfind("ImageSize=", 0) == 0) {
      cut.imageW = std::atof(line.c_str() + 10);
      cut.imageH = std::atof(line.c_str() + line.find(',') + 1);
    }
  // The slicer numbers its pieces row by row: the first row is the pieces at the picture's top edge.
  for (const auto& [id, offset] : cut.offsets) cut.cols += offset.second == 0;
  cut.rows = cut.cols ? static_cast<int>(cut.offsets.size()) / cut.cols : 0;
  return cut;
}

// The pieces' places in the peer's saved progress, by piece number.
inline std::map<int, std::pair<double, double>> SavedPlaces(const fs::path& home) {
  std::ifstream in(BoardProgress(home));
  return PairsOfGroup(in, "XYCo-ordinates");
}

// Writes the board's progress: the group's pieces where they fit together, its middle at the table's middle,
// and every other piece in a slot of a grid around it, the slots filled from the outer rows inwards so that
// the table's extent, which the peer's view centres, is the full grid whatever is left over. Returns the
// places written; empty when the cut is too small for the group.
inline std::map<int, std::pair<double, double>> WriteProgressWithGroup(const fs::path& home, const PEER_CUT& cut) {
  std::map<int, std::pair<double, double>> places;
  if (cut.cols < kGroupSide || cut.rows < kGroupSide) return places;
  const double cellW = cut.imageW / cut.cols, cellH = cut.imageH / cut.rows;
  const double slotW = 1.8 * cellW, slotH = 1.4 * cellH, pieceW = 1.4 * cellW, pieceH = 1.4 * cellH;
  const size_t loose = cut.offsets.size() - kGroupSide * kGroupSide;
  for (int cols = 4;; ++cols) {
    const int rows = std::max(4, static_cast<int>(std::lround(cols * slotW / slotH)));
    const double tableW = (cols - 1) * slotW + pieceW, tableH = (rows - 1) * slotH + pieceH;
    // The group's picture corner: its middle (the middle of its 5 x 5 cells) at the table's middle.
    const double gx = tableW / 2 - kGroupSide * cellW / 2, gy = tableH / 2 - kGroupSide * cellH / 2;
    std::vector<std::pair<double, double>> slots;
    for (int i = 0; i < rows; ++i) {
      const int r = i % 2 == 0 ? i / 2 : rows - 1 - i / 2;
      for (int c = 0; c < cols; ++c) {
        const double x = c * slotW, y = r * slotH;
        const bool overGroup = x + pieceW > gx - 0.4 * cellW && x < gx + (kGroupSide + 0.4) * cellW &&
                               y + pieceH > gy - 0.4 * cellH && y < gy + (kGroupSide + 0.4) * cellH;
        if (!overGroup) slots.emplace_back(x, y);
      }
    }
    if (slots.size() < loose) continue;
    size_t next = 0;
    for (const auto& [id, offset] : cut.offsets) {
      const bool inGroup = id % cut.cols < kGroupSide && id / cut.cols < kGroupSide;
      // A piece's place is where the picture's corner lies when the piece is drawn at its offset in it.
      places[id] = inGroup ? std::make_pair(gx, gy)
                           : std::make_pair(slots[next].first - offset.first, slots[next].second - offset.second);
      next += !inGroup;
    }
    break;
  }
  fs::create_directories(PeerCollectionFolder(home));
  std::ofstream out(BoardProgress(home));
  out << "[-PalapeliSavedPuzzle]\nN_Holders=0\n\n[XYCo-ordinates]\n";
  for (const auto& [id, place] : places) out << id << "=" << place.first << "," << place.second << "\n";
  return places;
}

// How many pieces of `after` lie elsewhere than in `before`.
inline int PiecesMoved(const std::map<int, std::pair<double, double>>& before,
                       const std::map<int, std::pair<double, double>>& after) {
  int moved = 0;
  for (const auto& [id, place] : after) {
    const auto was = before.find(id);
    moved += was == before.end() || std::fabs(was->second.first - place.first) > 0.5 ||
             std::fabs(was->second.second - place.second) > 0.5;
  }
  return moved;
}

}  // namespace peer_bench
