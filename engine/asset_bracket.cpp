#include "engine/asset_bracket.h"

#include "engine/jfilesys.h"

namespace {
// Brackets are opened by one thread at a time (the loader, then the main thread), so a plain count will do.
int g_bracketDepth = 0;
}  // namespace

ASSET_BRACKET::ASSET_BRACKET(const char* pack)
    : m_packMode(g_packMode != 0),
      m_nested(g_bracketDepth > 0),
      m_previousPack(g_fileSys.g_currentPack),
      m_previousFolder(g_fileSys.g_dataFolder) {
  ++g_bracketDepth;
  if (m_packMode)
    g_fileSys.SetPack(pack);
  else
    g_fileSys.SetDataFolder(pack);
}

ASSET_BRACKET::~ASSET_BRACKET() {
  --g_bracketDepth;
  if (m_packMode)
    g_fileSys.SetPack(m_previousPack.c_str());
  else if (m_nested)
    g_fileSys.SetDataFolder(m_previousFolder.c_str());
  // An outermost bracket without packs leaves the data folder as it set it.
}
