#include "board/pzl_file.h"

#include <cstdio>

#include "board/cut_layout.h"
#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/image_decode.h"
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

namespace {

bool Refused(const char* path, const std::string& reason, std::string* why) {
  std::fprintf(stderr, "saved puzzle %s refused: %s\n", path, reason.c_str());
  if (why) *why = reason;
  return false;
}

}  // namespace

bool ReadPzlFile(const char* path, bool headerOnly, PZL_FILE& out, std::string* why) {
  std::string bytes;
  if (!path || !g_fileSys.ReadWhole(path, bytes)) {
    std::fprintf(stderr, "saved puzzle %s cannot be read\n", path ? path : "(none)");
    if (why) *why = "the file cannot be read";
    return false;
  }
  std::string reason;
  if (!ParsePzl(bytes.data(), bytes.size(), SavedPicturePacks(), headerOnly, out, reason))
    return Refused(path, reason, why);
  return true;
}

bool ReadResumablePzl(const char* path, PZL_FILE& out, std::string* why) {
  if (!ReadPzlFile(path, false, out, why)) return false;
  const PZL_HEADER& h = out.header;
  std::string bytes;
  int width = 0, height = 0;
  {
    ASSET_BRACKET pack(h.imgPkAdr.c_str());
    if (!g_fileSys.ReadAsset(h.imgAdr.c_str(), bytes) || !ReadImageSize(bytes.data(), bytes.size(), width, height))
      return Refused(path, "its picture " + h.imgAdr + " cannot be read", why);
  }
  const int most = CUT_LAYOUT::MostPieces(width, height);
  if (h.pieceAmount > most)
    return Refused(path,
                   "its " + std::to_string(h.pieceAmount) + " pieces are more than the game cuts its picture into (" +
                       std::to_string(most) + ")",
                   why);
  return true;
}

}  // namespace GAME
