#pragma once
// Opens an XML document from the current pack's entry of that name, or, with no current pack, from the loose
// file of that name relative to the current folder (pugixml's default parse, encoding detected).
//
// Without a current pack, or when the pack cannot be opened: the loose file's document, empty when the file is
// missing, partial after a parse error. With a pack: null when the entry is missing or cannot be read.
#include <memory>

#include <pugixml.hpp>

std::unique_ptr<pugi::xml_document> OpenXmlDocument(const char* name);
