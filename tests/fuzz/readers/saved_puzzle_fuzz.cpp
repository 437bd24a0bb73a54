// A saved puzzle (.pzl) loaded as the game resumes one: the bytes are the save, and the play field's real
// LoadPuzzle reads it, cuts the small picture it names again (120 x 90, in a folder standing for the pictures
// pack) and restores pieces and counters; no window is needed, textures stay in memory. A loaded puzzle must
// save and load again to the same pieces, and take a few frames of play (a drag, a turn) without a fault.
//
// The seeds are the game's own saves of that picture: JIGSAW_WRITE_SEEDS=FOLDER saved_puzzle_fuzzer writes
// them (fresh cuts and a played one) and exits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_steps.h"
#include "board/puzzle_pieces_system.h"
#include "engine/asset_bracket.h"
#include "fuzz_scratch.h"
#include "tests/board_fixture.h"

using GAME::PUZZLE_PIECES_SYSTEM;

namespace {

constexpr int kKey = 786432;  // the screen mode the saves were made in
constexpr const char* kSave = "save.pzl";

// Where a piece comes to rest: a piece still flying in (a save without pieces keeps the fresh deal) is saved at
// its target.
JST::VEC2 RestingPlace(const PUZZLE_PIECE& p) {
  if (p.velocityX == 0 && p.velocityY == 0) return p.GetPos();
  return JST::VEC2(static_cast<float>(p.targetX), static_cast<float>(p.targetY));
}

bool SamePieces(const PUZZLE_PIECES_SYSTEM& a, const PUZZLE_PIECES_SYSTEM& b) {
  if (a.Pieces().grid.size() != b.Pieces().grid.size()) return false;
  for (size_t k = 0; k < a.Pieces().grid.size(); ++k) {
    const PUZZLE_PIECE& p = *a.Pieces().grid[k];
    const PUZZLE_PIECE& q = *b.Pieces().grid[k];
    const JST::VEC2 at = RestingPlace(p), again = RestingPlace(q);
    if (p.group != q.group || p.quarterTurns != q.quarterTurns || p.inPocket != q.inPocket ||
        std::fabs(at.x - again.x) > 0.01f || std::fabs(at.y - again.y) > 0.01f) {
      std::fprintf(stderr, "piece %zu: group %d/%d, turns %d/%d, pocket %d/%d, at %g,%g / %g,%g\n", k, p.group, q.group,
                   p.quarterTurns, q.quarterTurns, p.inPocket, q.inPocket, at.x, at.y, again.x, again.y);
      return false;
    }
  }
  return true;
}

// A few frames of play: a drag from the first piece's place to the middle, a right click there, a rest.
void Play(PUZZLE_PIECES_SYSTEM& field) {
  board_test::MOUSE mouse{field};
  const JST::VEC2 at = field.Pieces().grid.empty() ? JST::VEC2(0, 0) : field.Pieces().grid[0]->GetPos();
  mouse.Drag(static_cast<int>(at.x), static_cast<int>(at.y), 500, 380);
  mouse.RightPress(500, 380);
  for (int i = 0; i < 5; ++i) mouse.Frame();
}

// Fresh cuts at several grids, turned and not, and one played (groups, turns, a piece in the pocket).
void WriteSeeds(const std::string& folder) {
  struct SEED {
    const char* name;
    int min;
    uint8_t rotation;
    float distort;
    bool played;
  };
  for (const SEED& s : {SEED{"fresh_2x3.pzl", 2, 0, 0.0f, false}, SEED{"fresh_3x4_turned.pzl", 3, 1, 0.29f, false},
                        SEED{"fresh_5x6.pzl", 5, 0, 1.0f, false}, SEED{"played_3x4.pzl", 3, 1, 0.5f, true}}) {
    auto field = std::make_unique<PUZZLE_PIECES_SYSTEM>();
    {
      ASSET_BRACKET pictures(GAME_CATALOGUE::packs.low_pack);
      field->SetAspect(0.75f);
      field->SetPuzzle("pic.png", s.min, 0, nullptr, s.rotation, s.distort, 0);
    }
    field->SetSmallImage("pic_small.png");
    field->RequestCut();
    field->Update(0, 0.0f);
    board_test::Settle(*field);
    if (s.played) {
      PUZZLE_PIECE* const* g = field->Pieces().grid.data();
      for (int i : {0, 1, 5}) g[i]->SetQuarterTurns(2);
      field->Steps().GluePieces(field->Steps().IndexOf(g[0]), field->Steps().IndexOf(g[1]));
      field->Steps().GluePieces(field->Steps().IndexOf(g[5]), field->Steps().IndexOf(g[1]));
      g[7]->SetQuarterTurns(1);
      g[10]->inPocket = 1;
      field->Steps().Counters().regT = 12.5f;
      field->Steps().Counters().regSc = 345;
    }
    std::filesystem::remove_all("seed");
    std::filesystem::create_directory("seed");
    if (field->SavePuzzle("seed", kKey) != PUZZLE_PIECES_SYSTEM::SAVE_STORED) std::abort();
    std::filesystem::copy_file("seed/1.pzl", std::filesystem::path(folder) / s.name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* seeds = std::getenv("JIGSAW_WRITE_SEEDS");
  const std::string seedFolder = seeds ? std::filesystem::absolute(seeds).string() : std::string();
  EnterScratchFolder();
  std::filesystem::create_directory("pictures");
  WriteScratchPicture("pictures/pic.png", 120, 90);
  GAME_CATALOGUE::packs.low_pack = "pictures";
  GAME_CATALOGUE::settings.max_save = 150;
  board_test::SetUpGame();
  if (seeds) {
    WriteSeeds(seedFolder);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteScratchFile(kSave, data, size);
  auto field = std::make_unique<PUZZLE_PIECES_SYSTEM>();
  if (!field->LoadPuzzle(kSave, nullptr, kKey)) return 0;
  // A loaded puzzle saves back into its own file; that file loads to the same pieces.
  if (field->SavePuzzle(nullptr, kKey) == PUZZLE_PIECES_SYSTEM::SAVE_STORED) {
    auto again = std::make_unique<PUZZLE_PIECES_SYSTEM>();
    if (!again->LoadPuzzle(kSave, nullptr, kKey) || !SamePieces(*field, *again)) __builtin_trap();
  }
  Play(*field);
  return 0;
}
