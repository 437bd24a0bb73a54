/*
 * Holds the generator's RGBA images and moves them between memory, PNG or JPEG bytes, and files.
 * stb does the coding and zlib does the PNG compression. The encoders write through AppendBytes
 * into a byte vector, and SaveImage picks the encoder by file name. Resample builds one list of
 * taps per axis, then filters rows into a premultiplied float buffer and columns out of it.
 * CropToFill only picks the region and hands it to Resample.
 */
#include "tools/image_io.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tools/stage_files.h"

namespace {
// stb's own deflate is weak; zlib at its best level gives much smaller PNGs, still byte-identical per run.
unsigned char* ZlibCompress(unsigned char* data, int len, int* outLen, int /*quality*/) {
  // compressBound gives the largest size compress2 can produce for len bytes; compress2 then
  // shrinks cap to the real size.
  uLongf cap = compressBound(static_cast<uLong>(len));
  unsigned char* out = static_cast<unsigned char*>(std::malloc(cap));
  if (!out) return nullptr;
  if (compress2(out, &cap, data, static_cast<uLong>(len), 9) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLen = static_cast<int>(cap);
  return out;
}
}  // namespace

// These macros must come before the stb includes. The first makes stb's PNG writer call
// ZlibCompress, and the IMPLEMENTATION and STATIC pairs compile both libraries here with internal
// linkage.
#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
// GCC's optimiser, inlining the decoder's reads into its callers, cannot see that the decoder's context is filled
// before it is read, and says so about the library's own code.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

IMAGE::IMAGE(int width, int height, uint32_t fill)
    : w(width), h(height), rgba(static_cast<size_t>(width) * height * 4) {
  // fill is 0xRRGGBBAA, highest byte first: 0xFF0000FF gives the bytes 255, 0, 0, 255.
  const uint8_t px[4] = {uint8_t(fill >> 24), uint8_t(fill >> 16), uint8_t(fill >> 8), uint8_t(fill)};
  for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], px, 4);
}

bool IMAGE::Opaque() const {
  // Starts at index 3 and steps by 4 to look only at alpha bytes; an empty image counts as opaque.
  for (size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != 255) return false;
  return true;
}

namespace {
void AppendBytes(void* ctx, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(ctx);
  const uint8_t* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

std::vector<uint8_t> RgbOf(const IMAGE& img) {
  std::vector<uint8_t> rgb(static_cast<size_t>(img.w) * img.h * 3);
  for (size_t i = 0, j = 0; i < img.rgba.size(); i += 4, j += 3) std::memcpy(&rgb[j], &img.rgba[i], 3);
  return rgb;
}
}  // namespace

std::vector<uint8_t> EncodePng(const IMAGE& img) {
  std::vector<uint8_t> out;
  // Opaque images are written with three channels, which makes the PNG smaller without changing
  // any pixel.
  if (img.Opaque()) {
    std::vector<uint8_t> rgb = RgbOf(img);
    stbi_write_png_to_func(AppendBytes, &out, img.w, img.h, 3, rgb.data(), img.w * 3);
  } else {
    stbi_write_png_to_func(AppendBytes, &out, img.w, img.h, 4, img.rgba.data(), img.w * 4);
  }
  return out;
}

std::vector<uint8_t> EncodeJpg(const IMAGE& img, int quality) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> rgb = RgbOf(img);
  stbi_write_jpg_to_func(AppendBytes, &out, img.w, img.h, 3, rgb.data(), quality);
  return out;
}

bool SaveImage(const IMAGE& img, const std::string& path) {
  // Only a lowercase .jpg ending after at least one other character selects JPEG; .JPG, .jpeg and
  // any other name give PNG.
  bool jpg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
  std::vector<uint8_t> bytes = jpg ? EncodeJpg(img, 90) : EncodePng(img);
  return !bytes.empty() && WriteFileBytes(path, bytes);
}

IMAGE DecodeImage(const std::vector<uint8_t>& bytes) {
  IMAGE img;
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels makes stb convert grey, grey-alpha and RGB sources to RGBA; n receives
  // the file's own channel count.
  unsigned char* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!px) return img;
  img.w = w;
  img.h = h;
  img.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return img;
}

IMAGE LoadImageFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) return IMAGE();
  return DecodeImage(bytes);
}

namespace {
// Area-weighted 1-D resampling weights: for each destination cell, the source cells it covers.
struct TAP {
  int first = 0;
  std::vector<float> weights;
};

std::vector<TAP> Taps(double start, double len, int srcLen, int dstLen) {
  std::vector<TAP> taps(dstLen);
  // Source units per destination cell: a length of 100 onto 25 cells gives 4, so each cell
  // averages four source cells.
  double scale = len / dstLen;
  for (int i = 0; i < dstLen; ++i) {
    TAP& t = taps[i];
    if (scale >= 1.0) {  // shrinking: average the covered source cells
      double a = start + i * scale, b = a + scale;
      // Partly covered cells get the covered length as their weight. a = 1.5 and b = 5.5 give
      // cells 1 to 5 with weights 0.5, 1, 1, 1 and 0.5, which sum to 4 and normalise to 0.125,
      // 0.25, 0.25, 0.25 and 0.125.
      int ia = static_cast<int>(std::floor(a)), ib = static_cast<int>(std::ceil(b));
      t.first = ia;
      double sum = 0;
      for (int s = ia; s < ib; ++s) {
        double wgt = std::min<double>(b, s + 1) - std::max<double>(a, s);
        t.weights.push_back(static_cast<float>(wgt));
        sum += wgt;
      }
      for (float& wgt : t.weights) wgt = static_cast<float>(wgt / sum);
    } else {  // enlarging: bilinear between the two nearest centres
      // c is the destination cell's centre in source pixel-centre coordinates. The first tap may
      // fall before 0 or the second past the edge; Resample clamps both.
      double c = start + (i + 0.5) * scale - 0.5;
      int i0 = static_cast<int>(std::floor(c));
      double f = c - i0;
      t.first = i0;
      t.weights = {static_cast<float>(1 - f), static_cast<float>(f)};
    }
    (void)srcLen;
  }
  return taps;
}
}  // namespace

IMAGE Resample(const IMAGE& src, double x, double y, double w, double h, int dstW, int dstH) {
  std::vector<TAP> tx = Taps(x, w, src.w, dstW), ty = Taps(y, h, src.h, dstH);
  // Horizontal pass into a float buffer of premultiplied colour, then the vertical pass.
  int rows0 = std::max(0, static_cast<int>(std::floor(y)) - 1);
  int rows1 = std::min(src.h, static_cast<int>(std::ceil(y + h)) + 2);
  std::vector<float> mid(static_cast<size_t>(rows1 - rows0) * dstW * 4, 0.f);
  for (int sy = rows0; sy < rows1; ++sy) {
    for (int dx = 0; dx < dstW; ++dx) {
      float acc[4] = {0, 0, 0, 0};
      const TAP& t = tx[dx];
      for (size_t k = 0; k < t.weights.size(); ++k) {
        int sx = std::clamp(t.first + static_cast<int>(k), 0, src.w - 1);
        const uint8_t* p = src.At(sx, sy);
        // Colour is premultiplied by the weighted alpha, so transparent pixels add no colour to
        // their neighbours.
        float a = p[3] * t.weights[k];
        acc[0] += p[0] * a;
        acc[1] += p[1] * a;
        acc[2] += p[2] * a;
        acc[3] += a;
      }
      std::memcpy(&mid[(static_cast<size_t>(sy - rows0) * dstW + dx) * 4], acc, sizeof acc);
    }
  }
  IMAGE out(dstW, dstH);
  for (int dy = 0; dy < dstH; ++dy) {
    const TAP& t = ty[dy];
    for (int dx = 0; dx < dstW; ++dx) {
      float acc[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < t.weights.size(); ++k) {
        int sy = std::clamp(t.first + static_cast<int>(k), rows0, rows1 - 1);
        const float* m = &mid[(static_cast<size_t>(sy - rows0) * dstW + dx) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += m[c] * t.weights[k];
      }
      uint8_t* o = out.At(dx, dy);
      // Dividing by the summed alpha undoes the premultiplication; a fully transparent result
      // keeps the zero colour set by the constructor.
      if (acc[3] > 0.f) {
        for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::clamp(acc[c] / acc[3] + 0.5f, 0.f, 255.f));
      }
      o[3] = static_cast<uint8_t>(std::clamp(acc[3] + 0.5f, 0.f, 255.f));
    }
  }
  return out;
}

IMAGE CropToFill(const IMAGE& src, int dstW, int dstH, double focusX, double focusY, double zoom) {
  double want = static_cast<double>(dstW) / dstH, have = static_cast<double>(src.w) / src.h;
  double cw = src.w, ch = src.h;
  // A source wider than the target loses width and a taller one loses height: 1600 x 900 onto 1024
  // x 768 keeps 1200 x 900.
  if (have > want)
    cw = src.h * want;
  else
    ch = src.w / want;
  zoom = std::clamp(zoom, 0.05, 1.0);
  cw *= zoom;
  ch *= zoom;
  // Focus places the window within the unused slack: focusX 0.5 in that example gives cx = (1600 -
  // 1200) * 0.5 = 200.
  double cx = (src.w - cw) * std::clamp(focusX, 0.0, 1.0), cy = (src.h - ch) * std::clamp(focusY, 0.0, 1.0);
  return Resample(src, cx, cy, cw, ch, dstW, dstH);
}
