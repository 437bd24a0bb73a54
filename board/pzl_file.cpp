/*
 * Reads a saved puzzle from disk and decides whether the game can resume it. ReadPzlFile reads the
 * bytes under a size cap and hands them to ParsePzl along with the packs SavedPicturePacks allows.
 * ReadResumablePzl starts from a full ReadPzlFile, then loads the picture from its pack to get its
 * size, and checks that cutting that picture gives back the saved piece count. Refusals after the
 * read go through Refused, which logs a line and fills the optional why and refusal outputs;
 * PzlRefusalText gives each refusal kind its catalogue text.
 */
#include "board/pzl_file.h"

#include <cstdint>
#include <cstdio>

#include "board/cut_grid.h"
#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/image_decode.h"
#include "engine/jfilesys.h"
#include "platform/file_read.h"

namespace GAME {

// The pictures pack must come first, because ParsePzl turns an empty ImgPkAdr into the first
// allowed pack.
std::vector<std::string> SavedPicturePacks() {
  std::vector<std::string> packs;
  const char* pictures = GAME_CATALOGUE::packs.low_pack;
  if (pictures && *pictures) packs.emplace_back(pictures);
#define JIGSAW_ADD_PACK(key, file)                                                                           \
  if (GAME_CATALOGUE::packs.key && *GAME_CATALOGUE::packs.key && packs.front() != GAME_CATALOGUE::packs.key) \
    packs.emplace_back(GAME_CATALOGUE::packs.key);
  // Other packs are added only when a pictures pack exists, which keeps packs.front() in the macro
  // valid; a pack equal to the pictures pack is skipped so it is not listed twice.
  if (!packs.empty()) {
    JIGSAW_RES_PACKS(JIGSAW_ADD_PACK)
  }
#undef JIGSAW_ADD_PACK
  return packs;
}

const char* PzlRefusalText(PZL_REFUSAL refusal) {
  switch (refusal) {
#define JIGSAW_PZL_REFUSAL_TEXT(name, key) \
  case PZL_REFUSAL::name:                  \
    return GAME_CATALOGUE::texts.key ? GAME_CATALOGUE::texts.key : "";
    // Each refusal kind becomes a case that returns its catalogue text, or an empty string when
    // the catalogue has none.
    JIGSAW_PZL_REFUSALS(JIGSAW_PZL_REFUSAL_TEXT)
#undef JIGSAW_PZL_REFUSAL_TEXT
    case PZL_REFUSAL::NONE:
      break;
  }
  return "";
}

namespace {

// Always returns false, so callers can return its result directly.
bool Refused(const char* path, const std::string& reason, PZL_REFUSAL kind, std::string* why, PZL_REFUSAL* refusal) {
  std::fprintf(stderr, "saved puzzle %s refused: %s\n", path, reason.c_str());
  if (why) *why = reason;
  if (refusal) *refusal = kind;
  return false;
}

}  // namespace

bool ReadPzlFile(const char* path, bool headerOnly, PZL_FILE& out, std::string* why, PZL_REFUSAL* refusal) {
  // A file larger than any save is never read: a huge one (a sparse file of gigabytes) would fill the memory.
  std::string bytes, cannot;
  // A null path counts as MISSING, so it ends as UNREADABLE without any read being attempted.
  const FILE_READ read = path ? ReadRegularFile(path, kPzlMaxFileBytes, bytes, &cannot) : FILE_READ::MISSING;
  if (read == FILE_READ::TOO_LARGE)
    return Refused(path, "the file is larger than any save the game writes (" + cannot + ")", PZL_REFUSAL::TOO_LARGE,
                   why, refusal);
  if (read != FILE_READ::READ) {
    // The path may be null here, so the log line prints "(none)" in its place.
    std::fprintf(stderr, "saved puzzle %s cannot be read (%s)\n", path ? path : "(none)", FileReadName(read));
    if (why) *why = "the file cannot be read";
    if (refusal) *refusal = PZL_REFUSAL::UNREADABLE;
    return false;
  }
  std::string reason;
  if (!ParsePzl(bytes.data(), bytes.size(), SavedPicturePacks(), headerOnly, out, reason))
    return Refused(path, reason, PZL_REFUSAL::DAMAGED, why, refusal);
  return true;
}

bool ReadResumablePzl(const char* path, PZL_FILE& out, std::string* why, PZL_REFUSAL* refusal) {
  if (!ReadPzlFile(path, false, out, why, refusal)) return false;
  const PZL_HEADER& h = out.header;
  std::string bytes;
  int width = 0, height = 0;
  {
    ASSET_BRACKET pack(h.imgPkAdr.c_str());
    // Only the picture's size is kept from these bytes; it is read from the save's own pack.
    if (!g_fileSys.ReadAsset(h.imgAdr.c_str(), bytes) || !ReadImageSize(bytes.data(), bytes.size(), width, height))
      return Refused(path, "its picture " + h.imgAdr + " cannot be read", PZL_REFUSAL::PICTURE, why, refusal);
  }
  // The cut makes the save's grid again from its Min and the aspect of that grid; one beyond the largest
  // grid of the picture would come out smaller, and the pieces would not fit it.
  const int longSide = h.pieceAmount / h.Min;
  const CUT_GRID cut = CUT_GRID::OfCut(width, height, h.Min, CUT_GRID::AspectOf(h.Min, longSide));
  if (cut.Count() != h.pieceAmount) {
    // The largest grid is worked out only to make the log line clearer.
    const CUT_GRID most = CUT_GRID::Largest(width, height);
    return Refused(path,
                   "its " + std::to_string(h.pieceAmount) + " pieces (" + std::to_string(h.Min) + " by " +
                       std::to_string(longSide) + ") are no grid the game cuts its " + std::to_string(width) + " x " +
                       std::to_string(height) + " picture into (at most " + std::to_string(most.cols) + " x " +
                       std::to_string(most.rows) + ")",
                   PZL_REFUSAL::TOO_MANY_PIECES, why, refusal);
  }
  return true;
}

}  // namespace GAME
