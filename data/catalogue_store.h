#pragma once
// Helpers shared by the catalogue's readers and writers.
#include <string>
#include <vector>

#include <pugixml.hpp>

// A private copy of text that lives to the end of the process (catalogue file names and captions).
const char* KeepCatalogueText(const char* text);

// The short form a person would write: "0.45", "15", "1.3" (at most six significant digits).
std::string ShortNumber(float value);

// The document as pugixml would save it, in UTF-8.
std::string XmlToText(const pugi::xml_document& doc, const char* indent, unsigned flags);

// How a start-up reader should treat what it gets from a data file.
enum class DATA_FILE_STATE {
  READ,     // parsed whole: a missing element or attribute takes the empty value of its kind
  PARTIAL,  // damaged: what was parsed is used, everything else takes the built-in default
  MISSING,  // could not be read at all: every value takes the built-in default
};

// Loads name from the current folder into doc; reports and classifies a failure.
DATA_FILE_STATE LoadDataFile(const char* name, pugi::xml_document& doc);

// The values a whole, well-formed data file lacked, gathered while it is read and said in one line at the end:
// "config.xml lacks 3 values (a, b, c); they read as 0 or empty".
class MISSING_VALUES {
 public:
  explicit MISSING_VALUES(const char* file) : m_file(file) {}
  void Add(const std::string& key) { m_keys.push_back(key); }
  void Report() const;

 private:
  const char* m_file;
  std::vector<std::string> m_keys;
};
