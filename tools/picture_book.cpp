#include "tools/picture_book.h"

int MakePictureBook(const std::string&) { return 0; }
