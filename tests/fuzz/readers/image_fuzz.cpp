// Image decoding (PNG and JPEG from packs and loose files): a decoded image has exactly its pixels.
#include <cstddef>
#include <cstdint>

#include "engine/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DECODED_IMAGE image;
  if (!DecodeImage(data, size, image)) {
    if (!image.pixels.empty()) __builtin_trap();
    return 0;
  }
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    __builtin_trap();
  return 0;
}
