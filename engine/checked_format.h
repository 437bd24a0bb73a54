#pragma once
// printf-style formatting of texts that come from data files (strings.xml, pack names, captions, player
// names). The text is never trusted as a format: the call site states the conversions it supplies, and the
// compiler checks the arguments against that statement. A text whose conversions are exactly those (same
// order, same argument types; flags and small literal widths are free) is formatted; any other text is
// printed literally, so a stray "%s" or "%n" can never read or write memory. "%%" always gives one "%".
//
//     CheckedFormat(texts.finish_txt_score, "%i", score);              // "Score: %i"  -> "Score: 120"
//     CheckedFormat(L"%0*i:%0*i", "%0*i:%0*i", 2, min, 2, sec);         // wide text for the font
//     LiteralText(playerName);                                          // no conversions: shown as it stands
//
// Wide texts are wchar_t (32-bit here); a conversion list is always narrow and means the same argument types
// in both ("%s" a char*, "%ls" a wchar_t*).
#include <cstdarg>
#include <string>

#if defined(__GNUC__)
#define JIGSAW_CHECKED_FORMAT_ATTR __attribute__((format(printf, 2, 3)))
#define JIGSAW_CHECKED_VFORMAT_ATTR __attribute__((format(printf, 2, 0)))
#else
#define JIGSAW_CHECKED_FORMAT_ATTR
#define JIGSAW_CHECKED_VFORMAT_ATTR
#endif

std::string CheckedFormat(const char* text, const char* conversions, ...) JIGSAW_CHECKED_FORMAT_ATTR;
std::wstring CheckedFormat(const wchar_t* text, const char* conversions, ...) JIGSAW_CHECKED_FORMAT_ATTR;
std::string CheckedVFormat(const char* text, const char* conversions, va_list args) JIGSAW_CHECKED_VFORMAT_ATTR;
std::wstring CheckedVFormat(const wchar_t* text, const char* conversions, va_list args) JIGSAW_CHECKED_VFORMAT_ATTR;

// True when text's conversions are exactly the stated ones (what decides formatting over literal printing).
bool FormatMatches(const char* text, const char* conversions);
bool FormatMatches(const wchar_t* text, const char* conversions);

// The text as it reads with no arguments: "%%" becomes "%", everything else stays.
std::string LiteralText(const char* text);
std::wstring LiteralText(const wchar_t* text);
