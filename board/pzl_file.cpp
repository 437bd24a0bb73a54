#include "board/pzl_file.h"

#include <cstdio>

#include "data/game_catalogue.h"
#include "engine/jfilesys.h"

namespace GAME {

std::vector<std::string> SavedPicturePacks() {
  std::vector<std::string> packs;
  const char* pictures = GAME_CATALOGUE::packs.low_pack;
  if (pictures && *pictures) packs.emplace_back(pictures);
#define JIGSAW_ADD_PACK(key, file)                                                                           \
  if (GAME_CATALOGUE::packs.key && *GAME_CATALOGUE::packs.key && packs.front() != GAME_CATALOGUE::packs.key) \
    packs.emplace_back(GAME_CATALOGUE::packs.key);
  if (!packs.empty()) {
    JIGSAW_RES_PACKS(JIGSAW_ADD_PACK)
  }
#undef JIGSAW_ADD_PACK
  return packs;
}

bool ReadPzlFile(const char* path, bool headerOnly, PZL_FILE& out) {
  std::string bytes;
  if (!path || !g_fileSys.ReadWhole(path, bytes)) {
    std::fprintf(stderr, "saved puzzle %s cannot be read\n", path ? path : "(none)");
    return false;
  }
  std::string why;
  if (!ParsePzl(bytes.data(), bytes.size(), SavedPicturePacks(), headerOnly, out, why)) {
    std::fprintf(stderr, "saved puzzle %s refused: %s\n", path, why.c_str());
    return false;
  }
  return true;
}

bool ReadPzlHeader(const char* path, PZL_HEADER& out) {
  PZL_FILE file;
  if (!ReadPzlFile(path, true, file)) return false;
  out = file.header;
  return true;
}

}  // namespace GAME
