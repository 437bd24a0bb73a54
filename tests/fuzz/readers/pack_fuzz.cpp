// A data pack: the zip directory is searched for an entry and the entry deciphered and inflated. The input's
// first byte picks the entry name looked up, so both a hit and a miss are explored.
#include <cstddef>
#include <cstdint>

#include "engine/jfilesys.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kNames[] = {"a.png", "strings.xml", "editions.xml", "a"};
  if (size < 1) return 0;
  const char* name = kNames[data[0] % 4];
  const std::string path = WriteScratchFile("pack.dat", data + 1, size - 1);
  if (g_fileSys.PackOpen(path.c_str()) == 1) {
    if (g_fileSys.PackLocate(name) == 1 && g_fileSys.PackReadCurrent(BuiltInPackPassword()) == 1) {
      volatile char sum = 0;
      for (size_t i = 0; i < g_fileSys.g_packEntrySize; ++i) sum = sum + g_fileSys.g_packBuffer[i];
    }
    g_fileSys.PackFreeBuffer();
  }
  g_fileSys.PackClose();
  return 0;
}
