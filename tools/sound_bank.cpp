#include "tools/sound_bank.h"

int MakeSounds(const std::string&) { return 0; }
