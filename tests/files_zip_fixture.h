/*
 * Builds zip archives in memory for the pack tests. Each entry gets a local header, its body (raw
 * deflated or stored, then optionally enciphered with a check header in front) and an optional
 * data descriptor, while its central directory record is gathered alongside; the records and the
 * end record follow all entries. Every field is little-endian, time and date are fixed, and there
 * are no extra fields or comments, so the same entries give the same bytes.
 */
#pragma once
// A small zip writer for test fixtures: stored or deflated entries, optionally enciphered with the
// traditional zip method, optionally with a trailing data descriptor.
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/zip_cipher.h"

struct ZIP_FIXTURE_ENTRY {
  std::string name;
  std::string data;
  bool deflate = false;
  const char* password = nullptr;  // null = not encrypted
  bool descriptor = false;         // sizes and CRC after the data (flag bit 3)
};

namespace zip_fixture {

// Writes the low 16 bits little-endian; higher bits of v are dropped, so lengths and counts above
// 65535 wrap.
inline void Put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Negative window bits give raw deflate data without the zlib header and check value, as zip
// method 8 stores it.
inline std::string RawDeflate(const std::string& in) {
  z_stream zs{};
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // The output is sized past deflateBound so one Z_FINISH call ends the stream; it is then trimmed
  // to total_out.
  std::string out(deflateBound(&zs, in.size()) + 16, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

constexpr uint32_t kDosTime = (12u << 11) | (34u << 5) | 28u;  // 12:34:56
constexpr uint32_t kDosDate = ((2024u - 1980u) << 9) | (5u << 5) | 17u;

}  // namespace zip_fixture

inline std::string BuildZip(const std::vector<ZIP_FIXTURE_ENTRY>& entries) {
  using namespace zip_fixture;
  std::string out, central;
  for (const ZIP_FIXTURE_ENTRY& e : entries) {
    uint32_t crc = static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
    std::string body = e.deflate ? RawDeflate(e.data) : e.data;
    uint32_t flags = (e.password ? 1u : 0u) | (e.descriptor ? 8u : 0u);
    if (e.password) {
      ZIP_CIPHER cipher(e.password);
      std::string header(ZIP_CIPHER::kHeaderSize, '\0');
      // A fixed fill makes each build the same; the last byte is the check byte, the CRC's top
      // byte or, when the CRC only follows the data, the time's top byte.
      for (size_t i = 0; i + 1 < header.size(); ++i) header[i] = static_cast<char>(i * 37 + 11);
      header.back() = static_cast<char>(e.descriptor ? (kDosTime >> 8) & 0xFF : crc >> 24);
      std::string all = header + body;
      // Header and body are enciphered as one stream, header first, since the cipher's state runs
      // on from byte to byte.
      cipher.EncryptBuffer(reinterpret_cast<uint8_t*>(&all[0]), all.size());
      body = all;
    }
    // The local header's offset is kept for the central record.
    uint32_t offset = static_cast<uint32_t>(out.size());
    Put32(out, 0x04034b50);
    Put16(out, 20);
    Put16(out, flags);
    Put16(out, e.deflate ? 8 : 0);
    Put16(out, kDosTime);
    Put16(out, kDosDate);
    Put32(out, e.descriptor ? 0 : crc);
    // The compressed size counts the body as written, cipher header included; with a descriptor
    // all three fields are zero here and follow the data instead.
    Put32(out, e.descriptor ? 0 : static_cast<uint32_t>(body.size()));
    Put32(out, e.descriptor ? 0 : static_cast<uint32_t>(e.data.size()));
    Put16(out, static_cast<uint32_t>(e.name.size()));
    Put16(out, 0);
    out += e.name;
    out += body;
    if (e.descriptor) {
      Put32(out, 0x08074b50);
      Put32(out, crc);
      Put32(out, static_cast<uint32_t>(body.size()));
      Put32(out, static_cast<uint32_t>(e.data.size()));
    }
    // The central record always carries the real CRC and sizes, even where the local header leaves
    // them zero.
    Put32(central, 0x02014b50);
    Put16(central, 20);
    Put16(central, 20);
    Put16(central, flags);
    Put16(central, e.deflate ? 8 : 0);
    Put16(central, kDosTime);
    Put16(central, kDosDate);
    Put32(central, crc);
    Put32(central, static_cast<uint32_t>(body.size()));
    Put32(central, static_cast<uint32_t>(e.data.size()));
    Put16(central, static_cast<uint32_t>(e.name.size()));
    // Extra and comment lengths, disk number and both attribute fields are all zero.
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put32(central, 0);
    Put32(central, offset);
    central += e.name;
  }
  uint32_t centralOffset = static_cast<uint32_t>(out.size());
  out += central;
  // End record: both disk numbers zero, the entry count for this disk and in all, the central
  // directory's size and offset, and no comment.
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put32(out, static_cast<uint32_t>(central.size()));
  Put32(out, centralOffset);
  Put16(out, 0);
  return out;
}

inline void WriteFixtureFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
