// The pack half of JFILESYS: minizip walks the archive, and every entry is read raw and decoded here, because
// the system's minizip has no decryption. Encrypted entries are deciphered with ZIP_CIPHER, stored or
// deflated data is taken or inflated with zlib, and the result must have the recorded size and CRC-32:
// a wrong password or a damaged entry is a failure, never garbage handed on.
#include <minizip/ioapi.h>
#include <minizip/unzip.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/jfilesys.h"
#include "engine/zip_cipher.h"
#include "platform/file_read.h"
#include "platform/log_once.h"

namespace {

constexpr uint32_t kFlagEncrypted = 1u << 0;
constexpr uint32_t kFlagDataDescriptor = 1u << 3;
constexpr uint32_t kMethodStored = 0;
constexpr uint32_t kMethodDeflated = 8;

unzFile Archive(void* handle) { return static_cast<unzFile>(handle); }

// minizip opens the pack through this: only a regular file of at most kPackMaxBytes, opened without waiting on a
// pipe; its reads and seeks are minizip's own, on the stream handed back. A refusal is logged once per reason.
voidpf ZCALLBACK OpenPack(voidpf, const void* name, int mode) {
  if (!name || (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  const char* path = static_cast<const char*>(name);
  int fd = -1;
  std::string why;
  const FILE_READ opened = OpenRegularFile(path, kPackMaxBytes, fd, &why);
  if (opened != FILE_READ::READ) {
    if (opened != FILE_READ::MISSING) LogOnce("pack %s cannot be opened: %s", path, why.c_str());
    return nullptr;
  }
  FILE* file = ::fdopen(fd, "rb");
  if (!file) ::close(fd);
  return file;
}

// The fd of the pack's file opened as OpenPack does, or -1 (closed by the caller).
int OpenPackFile(const std::string& path) {
  int fd = -1;
  return OpenRegularFile(path, kPackMaxBytes, fd) == FILE_READ::READ ? fd : -1;
}

// The entry's stored bytes, read straight from the pack file at the place minizip finds for them: minizip's own
// read would run a CRC-32 over these raw bytes, which says nothing (the check that counts is over the
// decoded entry, made once, in PackReadCurrent).
bool ReadRaw(unzFile zip, const std::string& path, std::vector<uint8_t>& raw, uint64_t compressedSize) {
  int method = 0, level = 0;
  if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) return false;
  const ZPOS64_T at = unzGetCurrentFileZStreamPos64(zip);
  unzCloseCurrentFile(zip);
  if (at == 0) return false;
  const int fd = OpenPackFile(path);
  if (fd < 0) return false;
  raw.resize(static_cast<size_t>(compressedSize));
  size_t got = 0;
  while (got < raw.size()) {
    const ssize_t n = ::pread(fd, raw.data() + got, raw.size() - got, static_cast<off_t>(at + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return got == raw.size();
}

// Inflates raw deflate data into exactly `size` bytes of out (which has one spare byte to notice more).
bool Inflate(const uint8_t* in, size_t inSize, uint8_t* out, size_t size) {
  z_stream zs{};
  if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
  zs.next_in = const_cast<Bytef*>(in);
  zs.avail_in = static_cast<uInt>(inSize);
  zs.next_out = out;
  zs.avail_out = static_cast<uInt>(size + 1);
  int rc = inflate(&zs, Z_FINISH);
  bool ok = rc == Z_STREAM_END && zs.total_out == size;
  inflateEnd(&zs);
  return ok;
}

}  // namespace

int JFILESYS::PackOpen(const char* path) {
  PackClose();
  if (!path || !*path) return -1;
  zlib_filefunc64_def io;
  fill_fopen64_filefunc(&io);
  io.zopen64_file = OpenPack;
  m_archive = unzOpen2_64(path, &io);
  if (m_archive) m_archivePath = path;
  return m_archive ? 1 : -1;
}

int JFILESYS::PackLocate(const char* name) {
  m_entryLocated = false;
  g_packEntrySize = 0;
  if (!m_archive || !name) return -1;
  unzFile zip = Archive(m_archive);
  const size_t wanted = std::strlen(name);
  for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, m_entryName, sizeof m_entryName, nullptr, 0, nullptr, 0) != UNZ_OK)
      return -1;
    // minizip leaves a name that fills the buffer cut short and unterminated: such a name is never
    // matched, and the bytes are compared only up to the length both names share.
    if (info.size_filename != wanted || wanted >= sizeof m_entryName || std::memcmp(m_entryName, name, wanted) != 0)
      continue;
    m_entryLocated = true;
    m_entryFlags = static_cast<uint32_t>(info.flag);
    m_entryMethod = static_cast<uint32_t>(info.compression_method);
    m_entryCrc = static_cast<uint32_t>(info.crc);
    m_entryDosDate = static_cast<uint32_t>(info.dosDate);
    m_entryCompressedSize = info.compressed_size;
    g_packEntrySize = static_cast<size_t>(info.uncompressed_size);
    // No asset of the game comes near the bound; a larger size in a directory record means a damaged pack.
    if (info.uncompressed_size > kAssetMaxBytes || info.compressed_size > kAssetMaxBytes) {
      m_entryLocated = false;
      g_packEntrySize = 0;
      return -1;
    }
    return 1;
  }
  return UNZ_END_OF_LIST_OF_FILE;
}

int JFILESYS::PackReadCurrent(const char* password) {
  PackFreeBuffer();
  if (!m_archive || !m_entryLocated) return -1;
  if (m_entryMethod != kMethodStored && m_entryMethod != kMethodDeflated) return -1;

  std::vector<uint8_t> raw;
  if (!ReadRaw(Archive(m_archive), m_archivePath, raw, m_entryCompressedSize)) return -1;

  const uint8_t* data = raw.data();
  size_t dataSize = raw.size();
  if (m_entryFlags & kFlagEncrypted) {
    if (dataSize < ZIP_CIPHER::kHeaderSize) return -1;
    ZIP_CIPHER cipher(password ? password : "");
    cipher.DecryptBuffer(raw.data(), raw.size());
    // The header's last byte confirms the password (1 chance in 256 of passing by luck; the CRC below
    // catches the rest).
    uint8_t check = (m_entryFlags & kFlagDataDescriptor) ? static_cast<uint8_t>(m_entryDosDate >> 8)
                                                         : static_cast<uint8_t>(m_entryCrc >> 24);
    if (raw[ZIP_CIPHER::kHeaderSize - 1] != check) return -1;
    data += ZIP_CIPHER::kHeaderSize;
    dataSize -= ZIP_CIPHER::kHeaderSize;
  }

  const size_t size = g_packEntrySize;
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[size + 1]);
  if (m_entryMethod == kMethodStored) {
    if (dataSize != size) return -1;
    if (size) std::memcpy(buffer.get(), data, size);
  } else if (!Inflate(data, dataSize, buffer.get(), size)) {
    return -1;
  }
  buffer[size] = 0;
  if (static_cast<uint32_t>(crc32(0L, buffer.get(), static_cast<uInt>(size))) != m_entryCrc) return -1;
  g_packBuffer = buffer.release();
  return 1;
}

int JFILESYS::PackFreeBuffer() {
  delete[] g_packBuffer;
  g_packBuffer = nullptr;
  return 1;
}

int JFILESYS::PackClose() {
  if (m_archive) unzClose(Archive(m_archive));
  m_archive = nullptr;
  m_entryLocated = false;
  return 1;
}

int JFILESYS::PackLoadFile(const char* name) {
  if (!HasPack() || PackOpen(g_currentPack.c_str()) != 1) return -1;
  int rc = PackLocate(name) == 1 && PackReadCurrent(g_packPassword.c_str()) == 1 ? 1 : -1;
  PackFreeBuffer();
  PackClose();
  return rc;
}
