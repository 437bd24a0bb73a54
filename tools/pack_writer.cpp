/*
 * Builds encrypted zip archives in memory and turns a staged folder tree into packs plus loose
 * copies. BuildPack deflates each entry (or stores it when that is not smaller), puts a seeded
 * encryption header in front, enciphers both, and writes the local entries before one central
 * directory and the end record. PackStage hands each folder under DATA, in sorted order, to
 * BuildPack, then copies every file outside those folders unchanged.
 */
#include "tools/pack_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/zip_cipher.h"
#include "tools/stage_files.h"

namespace fs = std::filesystem;

namespace {
// 2026-01-01 00:00:00 in MS-DOS form: every entry carries the same stamp.
constexpr uint16_t kDosTime = 0;
// The DOS date packs the year since 1980 into bits 9 to 15, the month into bits 5 to 8 and the day
// into bits 0 to 4.
constexpr uint16_t kDosDate = ((2026 - 1980) << 9) | (1 << 5) | 1;
constexpr uint16_t kFlagEncrypted = 1;
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::vector<uint8_t> RawDeflate(const std::vector<uint8_t>& in) {
  z_stream zs{};
  // Negative window bits make zlib emit a bare deflate stream without its own header or checksum,
  // which is what a zip entry holds.
  deflateInit2(&zs, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  // Sizing the buffer with deflateBound lets the single Z_FINISH call finish the stream; the
  // vector is then cut to the bytes actually written.
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(in.size())));
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// The 11 filler bytes of the encryption header come from a small generator seeded by the entry itself:
// reproducible, and still different from entry to entry.
std::vector<uint8_t> EncryptionHeader(uint32_t crc, const std::string& name) {
  uint32_t s = crc ^ static_cast<uint32_t>(
                         crc32(0, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size())));
  std::vector<uint8_t> h(ZIP_CIPHER::kHeaderSize);
  for (size_t i = 0; i + 1 < h.size(); ++i) {
    s = s * 1664525u + 1013904223u;
    h[i] = uint8_t(s >> 24);
  }
  // The last header byte is the CRC's high byte, which the traditional zip scheme compares after
  // deciphering the header to reject a wrong password.
  h.back() = uint8_t(crc >> 24);
  return h;
}

struct CENTRAL_RECORD {
  std::string name;
  uint16_t method;
  uint32_t crc, packedSize, size, offset;
};

void PutCommonFields(std::vector<uint8_t>& out, const CENTRAL_RECORD& r) {
  Put16(out, 20);  // version needed: 2.0 (deflate, traditional encryption)
  Put16(out, kFlagEncrypted);
  Put16(out, r.method);
  Put16(out, kDosTime);
  Put16(out, kDosDate);
  Put32(out, r.crc);
  Put32(out, r.packedSize);
  Put32(out, r.size);
  Put16(out, static_cast<uint32_t>(r.name.size()));
  Put16(out, 0);  // no extra field
}
}  // namespace

// Each entry's local header and data are appended as soon as they are built, and its record is
// kept for the central directory that follows the last entry; offsets are positions in this same
// buffer.
std::vector<uint8_t> BuildPack(const std::vector<PACK_ENTRY>& entries, const char* password) {
  std::vector<uint8_t> out;
  std::vector<CENTRAL_RECORD> records;
  for (const PACK_ENTRY& e : entries) {
    CENTRAL_RECORD r;
    r.name = e.name;
    r.size = static_cast<uint32_t>(e.data.size());
    r.crc = static_cast<uint32_t>(crc32(0, e.data.data(), static_cast<uInt>(e.data.size())));
    // Pictures are already compressed: keep them stored when deflate would not make them smaller.
    std::vector<uint8_t> body = RawDeflate(e.data);
    r.method = kMethodDeflated;
    if (body.size() >= e.data.size()) {
      body = e.data;
      r.method = kMethodStored;
    }
    // The header goes first because the cipher state runs through its bytes before the body, and a
    // reader deciphers in that order; packedSize therefore counts the header too. A fresh cipher
    // per entry restarts the keys from the password.
    std::vector<uint8_t> sealed = EncryptionHeader(r.crc, e.name);
    sealed.insert(sealed.end(), body.begin(), body.end());
    ZIP_CIPHER cipher(password);
    cipher.EncryptBuffer(sealed.data(), sealed.size());
    r.packedSize = static_cast<uint32_t>(sealed.size());
    r.offset = static_cast<uint32_t>(out.size());

    Put32(out, 0x04034b50);
    PutCommonFields(out, r);
    out.insert(out.end(), r.name.begin(), r.name.end());
    out.insert(out.end(), sealed.begin(), sealed.end());
    records.push_back(r);
  }
  uint32_t centralStart = static_cast<uint32_t>(out.size());
  for (const CENTRAL_RECORD& r : records) {
    Put32(out, 0x02014b50);
    Put16(out, 20);  // made by: MS-DOS, version 2.0
    PutCommonFields(out, r);
    Put16(out, 0);  // comment length
    Put16(out, 0);  // disk number
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    Put32(out, r.offset);
    out.insert(out.end(), r.name.begin(), r.name.end());
  }
  uint32_t centralSize = static_cast<uint32_t>(out.size()) - centralStart;
  // End record: both disk numbers zero, the entry count for this disk and in total, the
  // directory's size and start, and an empty comment.
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint32_t>(records.size()));
  Put16(out, static_cast<uint32_t>(records.size()));
  Put32(out, centralSize);
  Put32(out, centralStart);
  Put16(out, 0);
  return out;
}

namespace {
// Directory iteration order is unspecified, so sorting makes the archive order, and with it the
// bytes, repeatable; a folder that cannot be opened yields an empty list through ec.
std::vector<fs::path> SortedFiles(const fs::path& dir, bool recursive) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (recursive) {
    for (const auto& e : fs::recursive_directory_iterator(dir, ec))
      if (e.is_regular_file()) files.push_back(e.path());
  } else {
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file()) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int PackStage(const std::string& stageDir, const std::string& outDir, const char* password) {
  int failures = 0;
  fs::path root(stageDir), out(outDir);
  std::error_code ec;
  // Packs: every folder directly under DATA/.
  std::vector<fs::path> packDirs;
  for (const auto& e : fs::directory_iterator(root / "DATA", ec))
    if (e.is_directory()) packDirs.push_back(e.path());
  std::sort(packDirs.begin(), packDirs.end());
  for (const fs::path& dir : packDirs) {
    std::vector<PACK_ENTRY> entries;
    for (const fs::path& f : SortedFiles(dir, true)) {
      PACK_ENTRY e;
      e.name = f.filename().string();
      // Entry names are only the file name, so a file in a nested folder is refused and counted
      // rather than flattened into a name that could clash.
      if (f.parent_path() != dir) {
        std::fprintf(stderr, "datagen: %s is in a sub-folder; pack entries are flat\n", f.c_str());
        ++failures;
        continue;
      }
      if (!ReadFileBytes(f.string(), e.data)) {
        std::fprintf(stderr, "datagen: cannot read %s\n", f.c_str());
        ++failures;
        continue;
      }
      entries.push_back(std::move(e));
    }
    // The pack file takes the folder's name with no extension; a folder with no usable files still
    // produces an archive holding only the end record.
    if (!WriteFileBytes((out / "DATA" / dir.filename()).string(), BuildPack(entries, password))) ++failures;
  }
  // Loose files: everything else, at the same relative path.
  for (const fs::path& f : SortedFiles(root, true)) {
    // The trailing slash limits the prefix test to whole folders: with a pack folder
    // stage/DATA/low, stage/DATA/low/a.jpg is skipped but stage/DATA/lowres/a.jpg is copied.
    bool inPack = std::any_of(packDirs.begin(), packDirs.end(),
                              [&f](const fs::path& dir) { return f.string().rfind(dir.string() + "/", 0) == 0; });
    if (inPack) continue;
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(f.string(), bytes) || !WriteFileBytes((out / fs::relative(f, root)).string(), bytes)) ++failures;
  }
  return failures;
}
