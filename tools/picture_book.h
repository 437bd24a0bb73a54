#pragma once
// The puzzle book: pzls.xml, the full pictures (DATA/low) and their thumbnails (DATA/pre).
#include <string>
#include <vector>

// Returns the number of failures.
int MakePictureBook(const std::string& stageDir);
// Every photograph the book takes, installed or not (a missing one is drawn instead).
std::vector<std::string> BookPhotoPaths();
