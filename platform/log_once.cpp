/*
 * Each formatted line is a key in one process-wide set under a mutex; inserting it decides whether
 * it reaches stderr.
 */
#include "platform/log_once.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

bool LogOnce(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  // A line longer than 1023 bytes is cut, and the cut text is what is compared.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  static std::mutex mutex;
  static auto* printed = new std::set<std::string>();  // never destroyed: threads may log until the very end
  std::lock_guard<std::mutex> guard(mutex);
  if (!printed->insert(line).second) return false;
  std::fprintf(stderr, "%s\n", line);
  return true;
}
