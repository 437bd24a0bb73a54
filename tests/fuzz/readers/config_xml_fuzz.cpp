// config.xml, read at start-up into the catalogue through the game's own loader.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "data/catalogue_store.h"
#include "data/config_file.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = WriteScratchFile("config.xml", data, size);
  pugi::xml_document doc;
  const DATA_FILE_STATE state = LoadDataFile(name.c_str(), doc);
  ReadConfigDocument(doc, state);
  return 0;
}
