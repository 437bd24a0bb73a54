#pragma once
// Parses a whole XML file from disk. Only a regular file of at most maxBytes is read: a missing one gives
// status_file_not_found, a folder, pipe or unreadable file status_io_error, and a larger one (refused unread,
// with a log line naming it) status_out_of_memory; the document then stays empty. So no reader ever hands the
// XML parser a folder, or a file it would need gigabytes to hold.
#include <cstdint>

#include <pugixml.hpp>

// The most an XML file of the game's data folder may hold (fonts, texts, layout, the book): the generator
// writes tens of kilobytes.
constexpr uint64_t kDataXmlMaxBytes = 16u << 20;
// The most game.xml may hold: the game writes one element of a few attributes, under 200 bytes.
constexpr uint64_t kGameXmlMaxBytes = 64u << 10;

pugi::xml_parse_result LoadXmlFile(pugi::xml_document& doc, const char* path, uint64_t maxBytes,
                                   unsigned options = pugi::parse_default,
                                   pugi::xml_encoding encoding = pugi::encoding_auto);
