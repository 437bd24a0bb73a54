#include "engine/image_decode.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

// The decoder is compiled into this file only, with internal linkage, so another copy elsewhere cannot clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>

namespace {

// A byte of the file; the decoder reads zeros past its end, and so do these checks.
int ByteAt(const uint8_t* data, size_t size, size_t at) { return at < size ? data[at] : 0; }

// What a JPEG's scans may rely on: the Huffman and quantization tables defined so far (bit n of each set is
// table n), whether the frame is progressive, which decides which Huffman tables a scan reads, and the
// frame's components (the decoder takes no more than 4) with the quantization table each names.
struct JPEG_TABLES {
  unsigned dc = 0, ac = 0, quant = 0;
  bool frameSeen = false, progressive = false;
  int components = 0;
  int componentId[4] = {}, componentQuant[4] = {};
  unsigned coded = 0;  // bit n: a scan set every coefficient of the frame's component n
};

// Notes the tables a DHT segment whose tables start at `at` defines. False when one holds more codes than
// the decoder's room for 256 (it builds each table without checking its count of codes, so a damaged file
// writes past it). The tables are read as the decoder reads them.
bool DefineHuffmanTables(const uint8_t* data, size_t size, size_t at, long length, JPEG_TABLES& tables) {
  while (length > 0) {
    const int kind = ByteAt(data, size, at);
    long codes = 0;
    for (int i = 1; i <= 16; ++i) codes += ByteAt(data, size, at + i);
    if (codes > 256) return false;
    if ((kind & 15) <= 3) {  // the decoder refuses other table numbers itself
      if (kind >> 4 == 0) tables.dc |= 1u << (kind & 15);
      if (kind >> 4 == 1) tables.ac |= 1u << (kind & 15);
    }
    at += 17 + codes;
    length -= 17 + codes;
  }
  return true;
}

// Notes the tables a DQT segment whose tables start at `at` defines, as the decoder reads them: it sets a
// table of 8-bit or 16-bit entries whatever the segment's length, and refuses the file at a table of
// another precision or number.
void DefineQuantizationTables(const uint8_t* data, size_t size, size_t at, long length, JPEG_TABLES& tables) {
  while (length > 0) {
    const int kind = ByteAt(data, size, at);
    if (kind >> 4 > 1 || (kind & 15) > 3) return;
    tables.quant |= 1u << (kind & 15);
    const long bytes = kind >> 4 ? 129 : 65;
    at += static_cast<size_t>(bytes);
    length -= bytes;
  }
}

// Notes the components of the frame whose header starts at `at` and the quantization table each names.
void ReadFrameComponents(const uint8_t* data, size_t size, size_t at, JPEG_TABLES& tables) {
  tables.components = std::min(ByteAt(data, size, at + 5), 4);
  for (int i = 0; i < tables.components; ++i) {
    tables.componentId[i] = ByteAt(data, size, at + 6 + 3 * static_cast<size_t>(i));
    tables.componentQuant[i] = ByteAt(data, size, at + 8 + 3 * static_cast<size_t>(i));
  }
}

// True when the quantization table of every component of the scan whose header starts at `at` was defined
// before it. The decoder keeps these tables in memory it never clears too, and multiplies coefficients by
// whatever that memory held (random pixels, and arithmetic that overflows). A scan's component is the
// frame's first of the same id; one that matches none the decoder refuses itself.
bool ScanQuantizationDefined(const uint8_t* data, size_t size, size_t at, const JPEG_TABLES& tables) {
  const int components = ByteAt(data, size, at);
  for (int i = 0; i < components; ++i) {
    const int id = ByteAt(data, size, at + 1 + 2 * static_cast<size_t>(i));
    const int* match = std::find(tables.componentId, tables.componentId + tables.components, id);
    if (match == tables.componentId + tables.components) continue;
    const int table = tables.componentQuant[match - tables.componentId];
    if (table <= 3 && !(tables.quant >> table & 1u)) return false;
  }
  return true;
}

// Notes which of the frame's components the scan whose header starts at `at` sets whole. The decoder keeps
// each component's coefficients (or, in a baseline file, its samples) in memory it never clears: a baseline
// scan writes every block of its components, a progressive one only in its first DC pass (the later passes
// add to what is there).
void NoteCodedComponents(const uint8_t* data, size_t size, size_t at, JPEG_TABLES& tables) {
  const int components = ByteAt(data, size, at);
  const size_t spectral = at + 1 + 2 * static_cast<size_t>(components);
  if (tables.progressive && (ByteAt(data, size, spectral) != 0 || ByteAt(data, size, spectral + 2) >> 4 != 0)) return;
  for (int i = 0; i < components; ++i) {
    const int id = ByteAt(data, size, at + 1 + 2 * static_cast<size_t>(i));
    const int* match = std::find(tables.componentId, tables.componentId + tables.components, id);
    if (match != tables.componentId + tables.components) tables.coded |= 1u << (match - tables.componentId);
  }
}

// True when every table the scan whose header starts at `at` reads was defined before it. The decoder
// keeps its tables in memory it never clears, so a scan naming a table no DHT segment defined decodes
// from whatever that memory held. A baseline scan reads both tables of each of its components; a
// progressive scan only the DC table in its first DC pass and only the AC table in an AC pass.
bool ScanTablesDefined(const uint8_t* data, size_t size, size_t at, const JPEG_TABLES& tables) {
  const int components = ByteAt(data, size, at);
  const size_t spectral = at + 1 + 2 * static_cast<size_t>(components);
  const bool dcPass = ByteAt(data, size, spectral) == 0;
  const bool firstPass = ByteAt(data, size, spectral + 2) >> 4 == 0;
  const bool needDc = !tables.progressive || (dcPass && firstPass);
  const bool needAc = !tables.progressive || !dcPass;
  for (int i = 0; i < components; ++i) {
    const int choice = ByteAt(data, size, at + 2 + 2 * static_cast<size_t>(i));
    if (needDc && (choice >> 4) <= 3 && !(tables.dc >> (choice >> 4) & 1u)) return false;
    if (needAc && (choice & 15) <= 3 && !(tables.ac >> (choice & 15) & 1u)) return false;
  }
  return true;
}

// Why the decoder must not read a JPEG, or nullptr: a Huffman table too large for it, a scan that names a
// Huffman or quantization table never defined, or a component no scan coded. Walks every marker segment the
// decoder could read (it skips stray bytes between segments, so this does too) and jumps over entropy-coded
// data to the next marker.
const char* JpegFault(const uint8_t* data, size_t size) {
  // The start-of-image marker, which like every marker may have any number of 0xFF fill bytes before it.
  size_t at = 0;
  while (at < size && data[at] == 0xFF) ++at;
  if (at == 0 || at == size || data[at] != 0xD8) return nullptr;  // not a JPEG
  ++at;
  JPEG_TABLES tables;
  while (at + 1 < size) {
    if (data[at] != 0xFF) {
      ++at;
      continue;
    }
    const int marker = data[at + 1];
    if (marker == 0xFF || marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      at += marker == 0xFF ? 1 : 2;
      continue;
    }
    // At the end of the image the decoder turns every component of the frame into pixels.
    if (marker == 0xD9)
      return tables.coded == (1u << tables.components) - 1 ? nullptr : "a JPEG ends with a component no scan coded";
    const long length = ByteAt(data, size, at + 2) << 8 | ByteAt(data, size, at + 3);
    if (marker == 0xC4 && !DefineHuffmanTables(data, size, at + 4, length - 2, tables))
      return "a JPEG Huffman table holds more than 256 codes";
    if (marker == 0xDB) DefineQuantizationTables(data, size, at + 4, length - 2, tables);
    if (marker >= 0xC0 && marker <= 0xC2 && !tables.frameSeen) {  // the decoder reads the first frame only
      tables.frameSeen = true;
      tables.progressive = marker == 0xC2;
      ReadFrameComponents(data, size, at + 4, tables);
    }
    if (marker == 0xDA && !ScanTablesDefined(data, size, at + 4, tables))
      return "a JPEG scan names a Huffman table that was never defined";
    if (marker == 0xDA && !ScanQuantizationDefined(data, size, at + 4, tables))
      return "a JPEG scan reads a quantization table that was never defined";
    if (marker == 0xDA) NoteCodedComponents(data, size, at + 4, tables);
    at += 2 + static_cast<size_t>(length);
    if (marker != 0xDA) continue;
    // Entropy-coded data runs to the next marker other than a stuffed zero or a restart.
    while (at + 1 < size && !(data[at] == 0xFF && data[at + 1] != 0x00 && (data[at + 1] & 0xF8) != 0xD0)) ++at;
  }
  return nullptr;
}

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// False for a PNG with a chunk longer than what is left of the file. The decoder reserves room for a whole
// data chunk before it reads it, so a few bytes claiming 2 GB of data take 2 GB; such a file is cut short and
// could never decode anyway. Chunks are walked up to the end marker, as the decoder reads them.
bool PngChunksFit(const uint8_t* data, size_t size) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return true;  // not a PNG
  size_t at = 8;
  while (size - at >= 8) {
    const uint32_t length = BigEndian32(data + at);
    if (length > size - at - 8) return false;  // the chunk's data (its checksum may be cut: it is not read)
    if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
    at += 8 + static_cast<size_t>(length) + std::min<size_t>(4, size - at - 8 - length);
  }
  return true;
}

}  // namespace

bool DecodeImage(const void* bytes, size_t size, DECODED_IMAGE& out) {
  out = DECODED_IMAGE();
  if (!bytes || size == 0 || size > static_cast<size_t>(INT_MAX)) return false;
  if (const char* fault = JpegFault(static_cast<const uint8_t*>(bytes), size)) {
    std::fprintf(stderr, "image: %s; the image is refused\n", fault);
    return false;
  }
  if (!PngChunksFit(static_cast<const uint8_t*>(bytes), size)) {
    std::fprintf(stderr, "image: a PNG chunk is longer than the file; the image is refused\n");
    return false;
  }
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
