#pragma once
// strings.xml: every interface text of the game in English, as an Excel 2003 XML spreadsheet
// (key in the first cell of a row, text in the second).
#include <string>
#include <utility>
#include <vector>

// The rows in file order, after the header row.
const std::vector<std::pair<std::string, std::string>>& GameStrings();
std::string StringsXml();
int MakeStringsXml(const std::string& stageDir);
