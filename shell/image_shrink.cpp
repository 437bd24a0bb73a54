/*
 * Implements the area shrink through stb_image_resize's generic call, using a box filter, clamped
 * edges, the sRGB colour space and channel 3 as alpha, written into a buffer of width x height
 * pixels.
 */
#include "shell/image_shrink.h"

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb_image_resize.h>

DECODED_IMAGE ShrinkByArea(const DECODED_IMAGE& image, int width, int height) {
  DECODED_IMAGE out;
  const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  // The call refuses to enlarge an image, refuses zero or negative sizes, and refuses a pixel
  // buffer whose length is not width x height.
  if (width < 1 || height < 1 || width > image.width || height > image.height || image.pixels.size() != count)
    return out;
  out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Bytes B, G, R, A in memory: channel 3 is alpha, whatever the order of the other three.
  constexpr int kChannels = 4, kAlpha = 3;
  const int ok = stbir_resize_uint8_generic(
      reinterpret_cast<const unsigned char*>(image.pixels.data()), image.width, image.height, image.width * kChannels,
      reinterpret_cast<unsigned char*>(out.pixels.data()), width, height, width * kChannels, kChannels, kAlpha, 0,
      STBIR_EDGE_CLAMP, STBIR_FILTER_BOX, STBIR_COLORSPACE_SRGB, nullptr);
  // On failure it returns a new empty image rather than the partly written buffer.
  if (!ok) return DECODED_IMAGE();
  out.width = width;
  out.height = height;
  return out;
}
