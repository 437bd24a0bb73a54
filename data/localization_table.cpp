#include "data/localization_table.h"

LOCALIZATION_TABLE& LOCALIZATION_TABLE::Instance() {
  static LOCALIZATION_TABLE table;  // thread-safe first use
  return table;
}

pugi::xml_node LOCALIZATION_TABLE::FindFirstRow(const pugi::xml_document& doc) {
  // Names are compared as they stand (no namespace handling); only the first worksheet counts.
  return doc.child("Workbook").child("Worksheet").child("Table").child("Row");
}

namespace {

// The text of a cell is the first text or CDATA content of its first child (the "Data" element).
const char* CellText(pugi::xml_node cell) {
  pugi::xml_node data = cell.first_child();
  if (!data) return "";
  for (pugi::xml_node n = data.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) return n.value();
  }
  return "";
}

}  // namespace

int LOCALIZATION_TABLE::ParseRows(pugi::xml_node firstRow) {
  for (pugi::xml_node row = firstRow; row; row = row.next_sibling()) {
    LOCALIZATION_ENTRY entry;
    int column = 1;
    for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling(), ++column) {
      if (column == m_keyColumn) entry.key = CellText(cell);
      if (column == m_textColumn) entry.text = CellText(cell);
    }
    m_entries.push_back(std::move(entry));
  }
  return static_cast<int>(m_entries.size());
}

int LOCALIZATION_TABLE::Load(const pugi::xml_document& doc, int keyColumn, int textColumn) {
  pugi::xml_node first = FindFirstRow(doc);
  m_keyColumn = keyColumn ? keyColumn : 1;
  m_textColumn = textColumn ? textColumn : 2;
  if (!first) return static_cast<int>(m_entries.size());
  return ParseRows(first);
}

const char* LOCALIZATION_TABLE::GetString(const char* key) const {
  if (!key) return key;
  for (const LOCALIZATION_ENTRY& e : m_entries) {
    if (e.key == key) return e.text.c_str();
  }
  return key;
}

std::wstring LOCALIZATION_TABLE::GetWString(const char* key) const {
  const char* text = GetString(key);
  return text ? pugi::as_wide(text) : std::wstring();
}
