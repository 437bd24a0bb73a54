#include "tools/art_interface.h"

#include <chrono>
#include <cstdio>

#include "tools/art_packs.h"

namespace art {

int SaveArt(const Canvas& c, const std::string& dir, const std::string& name) {
  // Every image is stored as PNG, also under the two ".jpg" names the catalogue uses: the game tells
  // formats apart by their content, and a lossless tile keeps its wrap seamless.
  std::string path = dir + "/" + name;
  bool ok = c.SavePng(path);
  if (!ok) std::fprintf(stderr, "art: cannot write %s\n", path.c_str());
  return ok ? 0 : 1;
}

}  // namespace art

int MakeInterfaceArt(const std::string& stageDir) {
  struct Pack {
    const char* name;
    int (*make)(const std::string&);
  };
  const Pack packs[] = {{"menu", art::MakeMenuArt},       {"book", art::MakeBookArt},
                        {"level", art::MakeLevelArt},     {"pocket", art::MakePocketArt},
                        {"gui", art::MakeGuiArt},         {"trofei", art::MakeTrophyArt},
                        {"effects", art::MakeEffectsArt}, {"loading", art::MakeLoadingArt}};
  auto start = std::chrono::steady_clock::now();
  int failed = 0;
  for (const Pack& p : packs) failed += p.make(stageDir + "/DATA/" + p.name);
  failed += art::MakeWindowIcon(stageDir);
  failed += art::MissingFonts();  // a label or sign left out is a broken image too
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("interface art: %.2f s%s\n", secs, failed ? ", with failures" : "");
  return failed ? 1 : 0;
}
