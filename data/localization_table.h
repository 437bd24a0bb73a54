#pragma once
// The interface texts of strings.xml (a spreadsheet whose rows pair a key with a text). The catalogue keeps
// pointers to the texts for the whole run: entries are only ever appended and never move.
#include <deque>
#include <string>

#include <pugixml.hpp>

struct LOCALIZATION_ENTRY {
  std::string key = "Value not loaded";
  std::string text = "Value not loaded";
};

class LOCALIZATION_TABLE {
 public:
  static LOCALIZATION_TABLE& Instance();

  // Appends the rows of Workbook/Worksheet/Table (from its first "Row" on) of doc; the key is the text of
  // cell keyColumn (1 when 0), the text that of cell textColumn (2 when 0). Returns the entries now held.
  int Load(const pugi::xml_document& doc, int keyColumn, int textColumn);
  // The text of the first entry with exactly this key, or the very pointer passed in when there is none.
  const char* GetString(const char* key) const;
  std::wstring GetWString(const char* key) const;

  static pugi::xml_node FindFirstRow(const pugi::xml_document& doc);
  int ParseRows(pugi::xml_node firstRow);

  size_t Size() const { return m_entries.size(); }
  void Clear() { m_entries.clear(); }  // for tests only: invalidates every text handed out

 private:
  std::deque<LOCALIZATION_ENTRY> m_entries;  // a deque never moves what it holds when it grows
  int m_keyColumn = 1;
  int m_textColumn = 2;
};
