#pragma once
// resource.xml: the pack, font, image and sound names of the game, taken by position within each group.
#include <pugixml.hpp>

#include "data/catalogue_store.h"

// Fills the resource groups of GAME_CATALOGUE (and progress_file) from doc; see DATA_FILE_STATE for what a
// missing value becomes.
void ReadResourceDocument(const pugi::xml_document& doc, DATA_FILE_STATE state);
// The default resource.xml as a document.
void BuildDefaultResource(pugi::xml_document& doc);
