/*
 * Makes one private temporary folder per process the current folder, removes it at exit, and
 * writes fuzz inputs and a PNG there by relative name. Each writer calls EnterScratchFolder first,
 * and its static flag keeps later calls from making another folder.
 */
#include "fuzz_scratch.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

void EnterScratchFolder() {
  static bool entered = false;
  if (entered) return;
  char pattern[] = "/tmp/jigsaw-fuzz-XXXXXX";
  // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array.
  const char* folder = mkdtemp(pattern);
  if (!folder || chdir(folder) != 0) {
    std::perror("fuzz scratch folder");
    std::abort();
  }
  entered = true;
  // Static, because the atexit lambda cannot capture a local.
  static const std::string kept = folder;
  std::atexit([] { std::filesystem::remove_all(kept); });
}

std::string WriteScratchFile(const char* name, const uint8_t* data, size_t size) {
  EnterScratchFolder();
  std::FILE* f = std::fopen(name, "wb");
  if (!f) std::abort();
  // An empty input still leaves an empty file.
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return name;
}

void WriteScratchPicture(const char* name, int width, int height) {
  EnterScratchFolder();
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < rgba.size() / 4; ++i) {
    // Red follows the index, green the row, blue the column, each cut to a byte: width 64, i = 65
    // gives 199, 11, 13.
    rgba[i * 4] = static_cast<uint8_t>(i * 7);
    rgba[i * 4 + 1] = static_cast<uint8_t>(i / width * 11);
    rgba[i * 4 + 2] = static_cast<uint8_t>(i % width * 13);
    rgba[i * 4 + 3] = 0xff;
  }
  if (!stbi_write_png(name, width, height, 4, rgba.data(), width * 4)) std::abort();
}
