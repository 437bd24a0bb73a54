#include "engine/image_decode.h"

#include <climits>

// The decoder is compiled into this file only, with internal linkage, so another copy elsewhere cannot clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>

bool DecodeImage(const void* bytes, size_t size, DECODED_IMAGE& out) {
  out = DECODED_IMAGE();
  if (!bytes || size == 0 || size > static_cast<size_t>(INT_MAX)) return false;
  int w = 0, h = 0, channels = 0;
  stbi_uc* rgba =
      stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(size), &w, &h, &channels, 4);
  if (!rgba) return false;
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  const stbi_uc* p = rgba;
  for (uint32_t& word : out.pixels) {
    word = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
    p += 4;
  }
  stbi_image_free(rgba);
  return true;
}

bool ReadImageSize(const void* bytes, size_t size, int& width, int& height) {
  if (!bytes || size == 0 || size > static_cast<size_t>(INT_MAX)) return false;
  int channels = 0;
  return stbi_info_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(size), &width, &height,
                               &channels) != 0;
}
