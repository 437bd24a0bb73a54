#pragma once
// The generator's raster image: 8-bit RGBA with straight alpha, plus reading, writing and resampling.
// Shared by every drawing module of the generator.
#include <cstdint>
#include <string>
#include <vector>

struct IMAGE {
  int w = 0;
  int h = 0;
  std::vector<uint8_t> rgba;  // w * h * 4 bytes, rows top to bottom

  IMAGE() = default;
  IMAGE(int width, int height, uint32_t fillRgba = 0);  // fillRgba = 0xRRGGBBAA
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Opaque() const;
};

// Encoders: bytes of a PNG (RGBA, or RGB when every pixel is opaque) or a baseline JPEG (alpha dropped).
// Both are deterministic.
std::vector<uint8_t> EncodePng(const IMAGE& img);
std::vector<uint8_t> EncodeJpg(const IMAGE& img, int quality);
// Writes the image as PNG or JPEG by the name's extension (".jpg" gives JPEG quality 90), creating folders.
bool SaveImage(const IMAGE& img, const std::string& path);

// Decodes a PNG or JPEG file (by its content) into RGBA; an empty image when it cannot be read.
IMAGE LoadImageFile(const std::string& path);
IMAGE DecodeImage(const std::vector<uint8_t>& bytes);

// The region (x, y, w, h) of src resampled to dstW x dstH with an area filter (box filter when shrinking,
// bilinear when enlarging). Coordinates may be fractional.
IMAGE Resample(const IMAGE& src, double x, double y, double w, double h, int dstW, int dstH);
// The largest centred region of src with the aspect dstW:dstH, resampled to that size. focusX/focusY
// (0..1) move the crop window towards a side when the source is wider or taller than needed; zoom below 1
// takes that fraction of the largest region, to come closer to the subject.
IMAGE CropToFill(const IMAGE& src, int dstW, int dstH, double focusX = 0.5, double focusY = 0.5, double zoom = 1.0);
