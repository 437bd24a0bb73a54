// strings.xml, the interface texts: the table is filled from the document and every text the game shows is
// looked up in it.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "data/interface_texts.h"
#include "data/localization_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document doc;
  doc.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto);
  LOCALIZATION_TABLE& table = LOCALIZATION_TABLE::Instance();
  table.Clear();  // one document at a time, as at start-up
  table.Load(doc, 0, 0);
  LookUpInterfaceTexts();
  return 0;
}
