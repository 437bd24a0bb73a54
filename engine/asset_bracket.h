#pragma once
// The bracket around every asset load: while it lives, names are read from the given pack (pack mode) or as
// loose files from the given folder; when it ends, the previous pack is current again, so brackets nest.
//
//     {
//         ASSET_BRACKET bracket(GAME_CATALOGUE::packs.menu_pack);
//         ... create textures, sounds, documents ...
//     }
#include <string>

class ASSET_BRACKET {
 public:
  explicit ASSET_BRACKET(const char* pack);
  ~ASSET_BRACKET();
  ASSET_BRACKET(const ASSET_BRACKET&) = delete;
  ASSET_BRACKET& operator=(const ASSET_BRACKET&) = delete;

 private:
  bool m_packMode;
  bool m_nested;
  std::string m_previousPack;
  std::string m_previousFolder;
};
