#pragma once
// A line on stderr that is printed once per run: a damaged file or an unusable folder is reported the first
// time it is met, however often the game meets it again. Safe from any thread.
#if defined(__GNUC__)
#define JIGSAW_LOG_ONCE_ATTR __attribute__((format(printf, 1, 2)))
#else
#define JIGSAW_LOG_ONCE_ATTR
#endif

// Formats the line (a newline is added) and prints it unless the very same line was printed before. True when
// it was printed now.
bool LogOnce(const char* format, ...) JIGSAW_LOG_ONCE_ATTR;
