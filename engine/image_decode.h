#pragma once
// Decodes PNG and JPEG bytes (told apart by their content) into 32-bit ARGB words, bytes B, G, R, A in
// memory, straight alpha. Palettes and grey are expanded; images without alpha come out opaque.
#include <cstddef>
#include <cstdint>
#include <vector>

struct DECODED_IMAGE {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // width * height words, top row first
};

// False (and the image left empty) when the bytes are not a PNG or JPEG it can read.
bool DecodeImage(const void* bytes, size_t size, DECODED_IMAGE& out);

// The size a PNG or JPEG says it has, read from its header without decoding it; false when the bytes are no
// image it can read.
bool ReadImageSize(const void* bytes, size_t size, int& width, int& height);
