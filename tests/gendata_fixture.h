#pragma once
// Shared helpers of the generated-data checks: they read the build's data folder through the game's own
// readers (pack reader with the password setting, start-up catalogue readers, image decoder).
#include <pugixml.hpp>

#include <string>

#include "data/game_catalogue.h"
#include "engine/image_decode.h"
#include "engine/jfilesys.h"

namespace gendata {

inline std::string DataDir() { return JIGSAW_TEST_DATA_DIR; }

// The entry name of a pack ("DATA/menu", relative to the data folder), read whole and checked.
inline bool ReadEntry(const std::string& pack, const std::string& name, std::string& out) {
  g_fileSys.g_packPassword = BuiltInPackPassword();
  g_fileSys.SetPack((DataDir() + "/" + pack).c_str());
  bool ok = g_fileSys.ReadAsset(name.c_str(), out);
  g_fileSys.SetPack(nullptr);
  return ok;
}

inline bool DecodeEntry(const std::string& pack, const std::string& name, DECODED_IMAGE& img) {
  std::string bytes;
  return ReadEntry(pack, name, bytes) && DecodeImage(bytes.data(), bytes.size(), img);
}

inline bool LoadLoose(const std::string& name, pugi::xml_document& doc) {
  return doc.load_file((DataDir() + "/" + name).c_str());
}

// The catalogue as the game fills it at start-up from the data folder, filled once per test program.
inline void LoadCatalogue() {
  static const bool loaded = [] {
    g_fileSys.g_packPassword = BuiltInPackPassword();
    g_fileSys.SetCurrentDir(DataDir().c_str());
    g_packMode = 1;
    LoadEditions();
    LoadResources();
    return true;
  }();
  (void)loaded;
}

}  // namespace gendata
