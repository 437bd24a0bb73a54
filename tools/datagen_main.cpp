// The data generator: draws, synthesizes and writes every file the game reads.
// Usage: jigsaw_datagen OUTPUT_DIR STAGE_DIR [DEPFILE]
//        jigsaw_datagen --sheet STAGE_DIR OUT.png   (every staged image on one sheet, to look at)
// Modules write plain files into the stage (DATA/<pack>/<entry> or loose names); the packer then turns
// each DATA/<pack>/ folder into the enciphered archive DATA/<pack> and copies the loose files.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "tools/art_contact_sheet.h"
#include "tools/art_interface.h"
#include "tools/bitmap_fonts.h"
#include "tools/game_strings.h"
#include "tools/loose_documents.h"
#include "tools/pack_writer.h"
#include "tools/picture_book.h"
#include "tools/sound_bank.h"
#include "tools/stage_files.h"

namespace {
using CLOCK = std::chrono::steady_clock;

double SecondsSince(CLOCK::time_point t0) { return std::chrono::duration<double>(CLOCK::now() - t0).count(); }

struct STEP {
  const char* name;
  std::function<int(const std::string&)> run;
};
}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--sheet") return MakeContactSheet(argv[2], argv[3]);
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR STAGE_DIR [DEPFILE]\n", argv[0]);
    return 2;
  }
  const std::string outDir = argv[1], stageDir = argv[2];
  CLOCK::time_point start = CLOCK::now();
  std::error_code ec;
  std::filesystem::remove_all(stageDir, ec);  // nothing stale may reach a pack
  // Every pack the game opens exists, even one whose module has nothing to put in it yet.
  for (const char* pack : {"loading", "menu", "book", "level", "pocket", "gui", "trofei", "effects", "fonts", "music",
                           "pre", "low", "editions"})
    std::filesystem::create_directories(stageDir + "/DATA/" + pack, ec);
  std::filesystem::create_directories(outDir + "/DATA", ec);

  // The modules write disjoint files, so they run side by side.
  const std::vector<STEP> steps = {
      {"pictures", MakePictureBook}, {"interface art", MakeInterfaceArt}, {"sounds", MakeSounds},
      {"fonts", MakeFonts},          {"documents", MakeLooseDocuments},   {"strings", MakeStringsXml}};
  std::vector<std::future<std::pair<int, double>>> running;
  for (const STEP& s : steps)
    running.push_back(std::async(std::launch::async, [&s, &stageDir] {
      CLOCK::time_point t0 = CLOCK::now();
      int failures = s.run(stageDir);
      return std::make_pair(failures, SecondsSince(t0));
    }));
  int failures = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    auto [f, seconds] = running[i].get();
    std::printf("datagen: %-14s %6.2f s%s\n", steps[i].name, seconds, f ? "  FAILED" : "");
    failures += f;
  }
  CLOCK::time_point packStart = CLOCK::now();
  failures += PackStage(stageDir, outDir, JIGSAW_PACK_PASSWORD);
  std::printf("datagen: %-14s %6.2f s\n", "packs", SecondsSince(packStart));
  // The build reruns us when a photograph or a font is installed, changed or removed.
  if (argc == 4) {
    std::vector<std::string> inputs = BookPhotoPaths();
    inputs.push_back(kFontDir);
    failures += !WriteDepFile(argv[3], outDir + "/resource.xml", inputs);
  }
  std::printf("datagen: total %.2f s%s\n", SecondsSince(start), failures ? ", with failures" : "");
  return failures ? 1 : 0;
}
