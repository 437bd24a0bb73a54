/*
 * Reads the puzzle book's XML into one FRAMES_LIST per element child of the root, in file order,
 * while the preview pack is bracketed; a parse failure or an over-long book is reported on stderr,
 * and a failure yields no pages.
 */
#include "shell/book_file.h"

#include <cstdio>
#include <pugixml.hpp>

#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/xml_file.h"
#include "shell/frames_list.h"

std::vector<std::unique_ptr<FRAMES_LIST>> ReadBookFile(const char* path) {
  std::vector<std::unique_ptr<FRAMES_LIST>> book;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = LoadXmlFile(doc, path, kDataXmlMaxBytes);
  if (!parsed) {
    std::fprintf(stderr, "book: %s %s; the book is empty\n", path,
                 parsed.status == pugi::status_file_not_found ? "is missing" : parsed.description());
    return book;
  }
  // Held until return, so every FRAMES_LIST built below takes its thumbnails from the preview
  // pack.
  ASSET_BRACKET pre(GAME_CATALOGUE::packs.pre_pack);
  int pages = 0;
  for (pugi::xml_node page = doc.document_element().first_child(); page; page = page.next_sibling()) {
    if (page.type() != pugi::node_element) continue;
    // Pages past the limit are still counted, so the warning below gives the file's full page
    // count: 12 pages against a limit of 10 reports 12 and keeps 10.
    if (++pages > GAME_CATALOGUE::kPackNameCount) continue;
    book.push_back(std::make_unique<FRAMES_LIST>(page));
  }
  if (pages > GAME_CATALOGUE::kPackNameCount)
    std::fprintf(stderr, "book: %s has %d pages; the book shows the first %d\n", path, pages,
                 GAME_CATALOGUE::kPackNameCount);
  return book;
}
