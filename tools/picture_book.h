#pragma once
// The puzzle book: pzls.xml, the full pictures (DATA/low) and their thumbnails (DATA/pre).
#include <string>

// Returns the number of failures.
int MakePictureBook(const std::string& stageDir);
