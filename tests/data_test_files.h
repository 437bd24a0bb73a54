/*
 * Small helpers that write and read whole files in binary mode, and build the minimal spreadsheet
 * document that the localization loader accepts.
 */
#pragma once
// Writing small data files for the catalogue tests.
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// The temporary stream writes and closes at the end of the statement. Any failure to open or write
// is ignored.
inline void PutFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

inline std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this a variable, not a function declaration. A file that cannot be
  // opened reads as an empty string.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A strings.xml spreadsheet with one row per pair (key, text).
inline std::string StringsXml(const std::vector<std::pair<std::string, std::string>>& rows) {
  // Keys and texts are pasted in unescaped, so any '<' or '&' in them must already be written as
  // XML escapes.
  std::string xml =
      "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
      " <Styles><Style ID=\"Default\"/></Styles>\n <Worksheet Name=\"texts\">\n  <Table>\n";
  for (const auto& r : rows)
    xml += "   <Row><Cell><Data>" + r.first + "</Data></Cell><Cell><Data>" + r.second + "</Data></Cell></Row>\n";
  return xml + "  </Table>\n </Worksheet>\n</Workbook>\n";
}
