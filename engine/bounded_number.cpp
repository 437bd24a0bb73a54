/*
 * Turns number text from data files into a clamped int or float. ParseNumber gives a finite double
 * or fails. BoundedInt and BoundedFloat return the fallback for empty or unparsable text, clamp
 * values outside the range, and report either case through LogOnce with the caller's label.
 */
#include "engine/bounded_number.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/log_once.h"

namespace {

// True when only spaces, tabs, CR and LF remain, so "12 " is accepted but "12px" is not.
bool Blank(const char* p) {
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  return *p == '\0';
}

// The text's value as a double; false when it is no number (or is NaN or infinite). "0x" reads hexadecimal,
// as the XML reader's own integers do.
bool ParseNumber(const char* text, double& value) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  // The sign is stepped over to find a hex prefix: for " -0x1F", digits points at "0x1F" and the
  // value is -31.
  const char* digits = p + (*p == '-' || *p == '+');
  char* end = nullptr;
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    const double magnitude = static_cast<double>(std::strtoull(digits + 2, &end, 16));
    // A bare "0x" with no hex digits after it is no number.
    if (end == digits + 2) return false;
    value = *p == '-' ? -magnitude : magnitude;
  } else {
    // strtod reads the sign itself and also accepts forms such as "1e3" (1000). The isfinite test
    // below then rejects "inf" and "nan".
    value = std::strtod(p, &end);
    if (end == p) return false;
  }
  return Blank(end) && std::isfinite(value);
}

}  // namespace

int32_t BoundedInt(const char* text, int32_t lo, int32_t hi, int32_t fallback, const char* where) {
  if (!text || !*text) return fallback;
  double value = 0.0;
  if (!ParseNumber(text, value)) {
    LogOnce("%s: \"%s\" is not a number; using %d", where, text, static_cast<int>(fallback));
    return fallback;
  }
  // Truncation comes before the range check: "2.9" gives 2, and with lo 0 "-0.5" passes as 0
  // instead of being clamped.
  value = std::trunc(value);
  // The comparison is made in double before any cast, so "1e12" with hi 32768 becomes 32768
  // without overflowing int32.
  if (value < lo || value > hi) {
    const int32_t used = value < lo ? lo : hi;
    LogOnce("%s: %s is out of range [%d, %d]; using %d", where, text, static_cast<int>(lo), static_cast<int>(hi),
            static_cast<int>(used));
    return used;
  }
  return static_cast<int32_t>(value);
}

float BoundedFloat(const char* text, float lo, float hi, float fallback, const char* where) {
  if (!text || !*text) return fallback;
  double value = 0.0;
  if (!ParseNumber(text, value)) {
    LogOnce("%s: \"%s\" is not a usable number; using %g", where, text, static_cast<double>(fallback));
    return fallback;
  }
  if (value < lo || value > hi) {
    const float used = value < lo ? lo : hi;
    LogOnce("%s: %s is out of range [%g, %g]; using %g", where, text, static_cast<double>(lo), static_cast<double>(hi),
            static_cast<double>(used));
    return used;
  }
  return static_cast<float>(value);
}
