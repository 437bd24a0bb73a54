#pragma once
// The most bytes each of the player's XML files may hold before it is refused unread as damaged.
#include <cstdint>

// The results file grows by one element of about 150 bytes per finished puzzle: this holds hundreds of
// thousands of them, more than a lifetime of play.
constexpr uint64_t kResultsMaxBytes = 64u << 20;
// The finish record's note is one element naming a picture and a save: well under a kilobyte.
constexpr uint64_t kFinishNoteMaxBytes = 64u << 10;
