#include "platform/line_break.h"

#include <vector>

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters in bytes [begin, end) of a UTF-8 text: the bytes that start one.
size_t Characters(const std::string& text, size_t begin, size_t end) {
  size_t n = 0;
  for (size_t i = begin; i < end; ++i) n += !IsContinuation(text[i]);
  return n;
}

// The byte after `count` characters from begin (or end).
size_t Advance(const std::string& text, size_t begin, size_t end, size_t count) {
  size_t i = begin;
  while (i < end && count > 0) {
    ++i;
    while (i < end && IsContinuation(text[i])) ++i;
    --count;
  }
  return i;
}

// Breaks one line (no line end in it) into out: each space either stays or becomes the line end.
void BreakLine(const std::string& text, size_t begin, size_t end, size_t width, std::string& out) {
  size_t used = 0;  // characters on the current output line
  for (size_t i = begin, first = 1;; first = 0) {
    size_t wordEnd = text.find(' ', i);
    if (wordEnd == std::string::npos || wordEnd > end) wordEnd = end;
    size_t word = Characters(text, i, wordEnd);
    if (!first) {
      const bool fits = used + 1 + word <= width;
      out += fits ? ' ' : '\n';
      used = fits ? used + 1 : 0;
    }
    while (used + word > width) {  // longer than a line: a piece that fills it, then the rest
      const size_t cut = Advance(text, i, wordEnd, width - used);
      out.append(text, i, cut - i);
      out += '\n';
      word -= Characters(text, i, cut);
      i = cut;
      used = 0;
    }
    out.append(text, i, wordEnd - i);
    used += word;
    if (wordEnd >= end) return;
    i = wordEnd + 1;
  }
}

}  // namespace

std::string BreakLines(const std::string& text, size_t width) {
  if (width == 0) return text;
  std::string out;
  out.reserve(text.size() + text.size() / width + 1);
  size_t begin = 0;
  for (;;) {
    size_t end = text.find('\n', begin);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    BreakLine(text, begin, end, width, out);
    if (last) break;
    out += '\n';
    begin = end + 1;
  }
  return out;
}
