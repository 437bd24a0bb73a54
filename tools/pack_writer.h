#pragma once
// Writes the game's packs: zip archives whose entries are flat, deflated with zlib and enciphered with
// traditional zip encryption. The output is a function of the entries alone (fixed time stamps and
// encryption headers), so the same data gives the same bytes on every run.
#include <cstdint>
#include <string>
#include <vector>

struct PACK_ENTRY {
  std::string name;           // flat entry name, matched exactly by the game
  std::vector<uint8_t> data;  // the plain bytes
};

// The whole archive in memory. Entries are written in the order given.
std::vector<uint8_t> BuildPack(const std::vector<PACK_ENTRY>& entries, const char* password);

// Packs every folder stageDir/DATA/<pack>/ into outDir/DATA/<pack> (entries sorted by name) and copies
// every other staged file to the same relative path under outDir. Returns the number of failures.
int PackStage(const std::string& stageDir, const std::string& outDir, const char* password);
