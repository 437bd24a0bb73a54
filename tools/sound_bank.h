#pragma once
#include <string>

// Synthesizes the shared sounds and the two music loops into stageDir as DATA/<pack>/<entry>.
// Returns 0 on success.
int MakeSounds(const std::string& stageDir);
