#pragma once
// config.xml: colours, limits, timers, the book layout, the trophy thresholds and the company and product
// names, each found by its element name.
#include <pugixml.hpp>

#include "data/catalogue_store.h"

// Fills GAME_CATALOGUE::settings, book_layout and trophy_levels from doc; see DATA_FILE_STATE for what a
// missing value becomes.
void ReadConfigDocument(const pugi::xml_document& doc, DATA_FILE_STATE state);
// The default config.xml as a document.
void BuildDefaultConfig(pugi::xml_document& doc);

// The reading rules, exposed for their tests.
bool ParseConfigFlag(const char* text);         // true when it starts with 1, t, T, y or Y
int32_t ParseConfigHexColor(const char* text);  // unsigned base 16, "0x" allowed; 0 when not a number
