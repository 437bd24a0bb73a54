#include "engine/checked_format.h"

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

// What one conversion takes from the argument list. Flags and literal widths take nothing and may differ
// between the text and the call site; everything that decides what is read from the arguments may not.
struct Conversion {
  bool widthStar = false;
  bool precisionStar = false;
  char length[3] = {};
  char kind = 0;  // 'i' signed, 'u' unsigned, 'f' floating, 'c', 's', 'p'

  bool operator==(const Conversion& o) const {
    return widthStar == o.widthStar && precisionStar == o.precisionStar && length[0] == o.length[0] &&
           length[1] == o.length[1] && kind == o.kind;
  }
};

// A literal width or precision longer than this is refused: the text could otherwise ask for gigabytes.
constexpr int kMaxLiteralDigits = 3;

char KindOf(int c) {
  switch (c) {
    case 'd':
    case 'i':
      return 'i';
    case 'u':
    case 'o':
    case 'x':
    case 'X':
      return 'u';
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      return 'f';
    case 'c':
      return 'c';
    case 's':
      return 's';
    case 'p':
      return 'p';
    default:
      return 0;  // 'n' among them: never accepted
  }
}

template <typename Ch>
bool IsDigit(Ch c) {
  return c >= '0' && c <= '9';
}

// Reads a width or precision at p: '*' or up to kMaxLiteralDigits digits.
template <typename Ch>
bool ReadCount(const Ch*& p, bool& star) {
  if (*p == '*') {
    star = true;
    ++p;
    return true;
  }
  int digits = 0;
  while (IsDigit(*p)) {
    ++p;
    if (++digits > kMaxLiteralDigits) return false;
  }
  return true;
}

// The conversions of text in order; false when the text holds anything that is not a well-formed,
// supported conversion (a lone '%', "%n", positional arguments, unknown letters).
template <typename Ch>
bool Parse(const Ch* text, std::vector<Conversion>& out) {
  out.clear();
  if (!text) return false;
  for (const Ch* p = text; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    Conversion conv;
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') ++p;
    if (!ReadCount(p, conv.widthStar)) return false;
    if (*p == '.') {
      ++p;
      if (!ReadCount(p, conv.precisionStar)) return false;
    }
    int n = 0;
    while ((*p == 'h' || *p == 'l' || *p == 'L' || *p == 'j' || *p == 'z' || *p == 't') && n < 2)
      conv.length[n++] = static_cast<char>(*p++);
    conv.kind = *p > 0 && *p < 128 ? KindOf(static_cast<int>(*p)) : 0;
    if (!conv.kind) return false;  // also catches '$', an unknown letter and a '%' at the very end
    out.push_back(conv);
  }
  return true;
}

template <typename Ch>
bool Matches(const Ch* text, const char* conversions) {
  std::vector<Conversion> wanted, found;
  return Parse(conversions, wanted) && Parse(text, found) && wanted == found;
}

template <typename Ch>
std::basic_string<Ch> Literal(const Ch* text) {
  std::basic_string<Ch> out;
  if (!text) return out;
  for (const Ch* p = text; *p; ++p) {
    out.push_back(*p);
    if (*p == '%' && p[1] == '%') ++p;
  }
  return out;
}

}  // namespace

bool FormatMatches(const char* text, const char* conversions) { return Matches(text, conversions); }
bool FormatMatches(const wchar_t* text, const char* conversions) { return Matches(text, conversions); }

std::string LiteralText(const char* text) { return Literal(text); }
std::wstring LiteralText(const wchar_t* text) { return Literal(text); }

// The text is used as a format only after Matches proved it asks for exactly what the (compiler-checked)
// conversion list supplies.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

std::string CheckedVFormat(const char* text, const char* conversions, va_list args) {
  if (!Matches(text, conversions)) return Literal(text);
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, text, copy);
  va_end(copy);
  if (n < 0) return Literal(text);
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(&out[0], out.size(), text, args);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::wstring CheckedVFormat(const wchar_t* text, const char* conversions, va_list args) {
  if (!Matches(text, conversions)) return Literal(text);
  // vswprintf cannot tell the length it needs; grow until it fits (widths are at most three digits).
  for (size_t size = 256; size <= (1u << 20); size *= 4) {
    std::wstring out(size, L'\0');
    va_list copy;
    va_copy(copy, args);
    errno = 0;
    int n = std::vswprintf(&out[0], size, text, copy);
    va_end(copy);
    if (n >= 0) {
      out.resize(static_cast<size_t>(n));
      return out;
    }
    if (errno == EILSEQ) break;  // a narrow argument that is not valid text: no size would help
  }
  return Literal(text);
}

#pragma GCC diagnostic pop

std::string CheckedFormat(const char* text, const char* conversions, ...) {
  va_list args;
  va_start(args, conversions);
  std::string out = CheckedVFormat(text, conversions, args);
  va_end(args);
  return out;
}

std::wstring CheckedFormat(const wchar_t* text, const char* conversions, ...) {
  va_list args;
  va_start(args, conversions);
  std::wstring out = CheckedVFormat(text, conversions, args);
  va_end(args);
  return out;
}
