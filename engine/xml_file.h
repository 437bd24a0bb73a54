#pragma once
// Parses a whole XML file from disk. Only a regular file is read: a missing one gives status_file_not_found,
// a folder, pipe or unreadable file status_io_error (the document then stays empty), so no reader ever hands
// the XML parser a folder.
#include <pugixml.hpp>

pugi::xml_parse_result LoadXmlFile(pugi::xml_document& doc, const char* path, unsigned options = pugi::parse_default,
                                   pugi::xml_encoding encoding = pugi::encoding_auto);
