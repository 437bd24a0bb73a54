#pragma once
// A player's name becomes a folder name under the game's root. Every place that turns a name into a path asks
// this check first: not empty, not "." or "..", no '/' or '\', no control character (below 0x20, NUL
// included, or 0x7F), and at most 255 bytes.
#include <string>

bool IsSafePlayerName(const std::string& name);
