#pragma once
// pzls.xml, the puzzle book: one "page" element per book page, each holding its pictures. Read once when the
// menu is built; a missing or broken file gives an empty book with a line on stderr.
#include <memory>
#include <vector>

class FRAMES_LIST;

// The book's pages in file order, at most GAME_CATALOGUE::kPackNameCount of them (a page past the last page
// name could never be opened); the thumbnails come from the preview pack.
std::vector<std::unique_ptr<FRAMES_LIST>> ReadBookFile(const char* path);
