#pragma once
// Numbers read from data files (config.xml, resource.xml, editions.xml, fonts) go straight into integer
// arithmetic: positions, sizes, spacings. Each is read into a bounded value where it is read, so that no
// file, however damaged, can make that arithmetic overflow.
//
// Text that is no number at all, NaN and infinities give the fallback; a number outside the bounds is
// clamped into them. Either is said once on stderr, naming `where` ("config.xml book/offset_from_page").
// Null or empty text gives the fallback without a word: the caller knows what an absent value means.
#include <cstdint>

// A coordinate or size may be a few times the largest screen, either way, and no more.
constexpr int32_t kCoordinateLimit = 32768;
// A share of the screen (or a scale factor) may be a few times it, either way.
constexpr float kShareLimit = 4.0f;

int32_t BoundedInt(const char* text, int32_t lo, int32_t hi, int32_t fallback, const char* where);
float BoundedFloat(const char* text, float lo, float hi, float fallback, const char* where);

// A coordinate or offset: within +-kCoordinateLimit.
inline int32_t BoundedCoordinate(const char* text, int32_t fallback, const char* where) {
  return BoundedInt(text, -kCoordinateLimit, kCoordinateLimit, fallback, where);
}
