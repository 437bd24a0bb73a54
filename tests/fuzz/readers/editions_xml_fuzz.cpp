// editions.xml, the edition's splash and copyright captions (the loose file, as when its pack is missing).
#include <cstddef>
#include <cstdint>

#include "data/game_catalogue.h"
#include "data/localization_table.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteScratchFile("editions.xml", data, size);
  LOCALIZATION_TABLE::Instance().Clear();
  LoadEditions();
  return 0;
}
