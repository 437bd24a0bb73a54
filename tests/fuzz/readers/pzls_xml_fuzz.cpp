// pzls.xml, the puzzle book, read as the menu reads it (ReadBookFile: the pages and their pictures with the
// thumbnails from the preview pack, here a folder of two small pictures), then laid out at the game's size.
// Whatever the file says, the book keeps to its page and picture limits and every picture's grid is one the
// cut can make.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include <pugixml.hpp>

#include "data/catalogue_store.h"
#include "data/config_file.h"
#include "data/game_catalogue.h"
#include "engine/st_game.h"
#include "fuzz_scratch.h"
#include "shell/book_file.h"
#include "shell/frame.h"
#include "shell/frame_grid.h"
#include "shell/frames_list.h"

namespace {

bool GridIsSound(const FRAME& f) {
  const int most = FRAME_GRID::kMaxShortSide * FRAME_GRID::kMaxShortSide * 64;  // 15 x 960 for a 1:64 picture
  return f.columns >= FRAME_GRID::kMinSide && f.rows >= FRAME_GRID::kMinSide && f.count == f.columns * f.rows &&
         f.count <= most && f.shortSide == (f.columns < f.rows ? f.columns : f.rows);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterScratchFolder();
  pugi::xml_document none;
  ReadConfigDocument(none, DATA_FILE_STATE::MISSING);  // the book layout's defaults
  std::filesystem::create_directory("pre");
  WriteScratchPicture("pre/wide.png", 48, 32);
  WriteScratchPicture("pre/tall.png", 20, 60);
  GAME_CATALOGUE::packs.pre_pack = "pre";
  GAME_CATALOGUE::packs.menu_pack = "menu";  // missing: the sheet buttons are drawn blank
  GetGame()->SetResolution(1024, 768, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteScratchFile("pzls.xml", data, size);
  const auto book = ReadBookFile("pzls.xml");
  if (book.size() > static_cast<size_t>(GAME_CATALOGUE::kPackNameCount)) __builtin_trap();
  for (const auto& page : book) {
    if (page->Size() > FRAMES_LIST::kMaxPictures) __builtin_trap();
    if (page->Size() > 0 && !page->GetSelectedFrame()) __builtin_trap();
    page->RelayoutScaled(512, 384);
    for (int i = 0; i < page->Size(); ++i)
      if (!GridIsSound(*page->At(i))) __builtin_trap();
  }
  return 0;
}
