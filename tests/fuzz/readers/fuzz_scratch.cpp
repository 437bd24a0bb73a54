#include "fuzz_scratch.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

void EnterScratchFolder() {
  static bool entered = false;
  if (entered) return;
  char pattern[] = "/tmp/jigsaw-fuzz-XXXXXX";
  const char* folder = mkdtemp(pattern);
  if (!folder || chdir(folder) != 0) {
    std::perror("fuzz scratch folder");
    std::abort();
  }
  entered = true;
  static const std::string kept = folder;
  std::atexit([] { std::filesystem::remove_all(kept); });
}

}  // namespace

std::string WriteScratchFile(const char* name, const uint8_t* data, size_t size) {
  EnterScratchFolder();
  std::FILE* f = std::fopen(name, "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return name;
}
