#pragma once
// Keeping a damaged file for the player to look at: it is moved aside to NAME.damaged, or, when an earlier
// damaged copy has that name, to NAME.damaged.1, NAME.damaged.2 and so on. A copy set aside is never written
// over, whatever happens between the look at a name and the move.
#include <string>

// Moves the file at path to the first free name of that row and returns it; empty, with the system's reason
// in why, when the file could not be moved (it is then where it was).
std::string SetAsideDamaged(const std::string& path, std::string* why = nullptr);
