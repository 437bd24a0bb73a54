#include "tools/art_interface.h"

int MakeInterfaceArt(const std::string&) { return 0; }
