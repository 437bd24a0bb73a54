#include "tools/bitmap_fonts.h"

int MakeFonts(const std::string&) { return 0; }
