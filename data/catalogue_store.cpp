/*
 * Helpers for the catalogue's readers: KeepCatalogueText gives texts a lifetime to the end of the
 * process, ShortNumber and XmlToText turn values and documents into text, LoadDataFile loads a
 * data file and sorts any failure into MISSING or PARTIAL, and MISSING_VALUES::Report logs the
 * gathered missing keys once.
 */
#include "data/catalogue_store.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <sstream>

#include "engine/xml_file.h"
#include "platform/log_once.h"

const char* KeepCatalogueText(const char* text) {
  // Never destroyed: threads may read catalogue texts until the very end of the process.
  static auto* store = new std::deque<std::string>();
  // A deque never moves its elements on emplace_back, so every pointer handed out earlier stays
  // valid; null is kept as an empty text.
  store->emplace_back(text ? text : "");
  return store->back().c_str();
}

std::string ShortNumber(float value) {
  char buf[32];
  // %g keeps six significant digits and drops trailing zeros: 0.45f prints "0.45", 15.0f prints
  // "15".
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
  return buf;
}

std::string XmlToText(const pugi::xml_document& doc, const char* indent, unsigned flags) {
  std::ostringstream out;
  doc.save(out, indent, flags, pugi::encoding_utf8);
  return out.str();
}

DATA_FILE_STATE LoadDataFile(const char* name, pugi::xml_document& doc) {
  pugi::xml_parse_result result = LoadXmlFile(doc, name, kDataXmlMaxBytes);
  if (result) return DATA_FILE_STATE::READ;
  if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error ||
      result.status == pugi::status_out_of_memory || result.status == pugi::status_no_document_element) {
    // A file refused for its size was named with its size where it was refused.
    std::fprintf(stderr, "%s cannot be read (%s); using the built-in defaults\n", name,
                 result.status == pugi::status_out_of_memory ? "too large" : result.description());
    // Dropping whatever was parsed makes every value take its built-in default.
    doc.reset();
    return DATA_FILE_STATE::MISSING;
  }
  std::fprintf(stderr, "%s is damaged (%s at byte %lld); values it lacks take the built-in defaults\n", name,
               result.description(), static_cast<long long>(result.offset));
  return DATA_FILE_STATE::PARTIAL;
}

void MISSING_VALUES::Report() const {
  if (m_keys.empty()) return;
  std::string list;
  // At most six keys are named: with eight, the list shows six and then ", ...".
  const size_t shown = std::min<size_t>(m_keys.size(), 6);
  for (size_t i = 0; i < shown; ++i) list += (i ? ", " : "") + m_keys[i];
  if (shown < m_keys.size()) list += ", ...";
  LogOnce("%s lacks %zu value%s (%s); %s as 0 or empty", m_file, m_keys.size(), m_keys.size() == 1 ? "" : "s",
          list.c_str(), m_keys.size() == 1 ? "it reads" : "they read");
}
