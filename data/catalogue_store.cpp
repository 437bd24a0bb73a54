#include "data/catalogue_store.h"

#include <cstdio>
#include <deque>
#include <sstream>

#include "engine/jfilesys.h"

const char* KeepCatalogueText(const char* text) {
  // Never destroyed: threads may read catalogue texts until the very end of the process.
  static auto* store = new std::deque<std::string>();
  store->emplace_back(text ? text : "");
  return store->back().c_str();
}

std::string ShortNumber(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
  return buf;
}

std::string XmlToText(const pugi::xml_document& doc, const char* indent, unsigned flags) {
  std::ostringstream out;
  doc.save(out, indent, flags, pugi::encoding_utf8);
  return out.str();
}

DATA_FILE_STATE LoadDataFile(const char* name, pugi::xml_document& doc) {
  doc.reset();
  if (g_fileSys.Exists(name) != 1) {
    std::fprintf(stderr, "%s is missing or not a file; using the built-in defaults\n", name);
    return DATA_FILE_STATE::MISSING;
  }
  pugi::xml_parse_result result = doc.load_file(name, pugi::parse_default, pugi::encoding_auto);
  if (result) return DATA_FILE_STATE::READ;
  if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error ||
      result.status == pugi::status_out_of_memory || result.status == pugi::status_no_document_element) {
    std::fprintf(stderr, "%s cannot be read (%s); using the built-in defaults\n", name, result.description());
    doc.reset();
    return DATA_FILE_STATE::MISSING;
  }
  std::fprintf(stderr, "%s is damaged (%s at byte %lld); values it lacks take the built-in defaults\n", name,
               result.description(), static_cast<long long>(result.offset));
  return DATA_FILE_STATE::PARTIAL;
}
