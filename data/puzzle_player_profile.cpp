/*
 * Converts a player's settings and statistics record to and from the bytes of set.bin. ToBytes and
 * FromBytes walk the fields in one fixed order through BYTE_WRITER and BYTE_READER, packing each
 * integer and float little-endian into a 76-byte array. A field added or moved must change both in
 * the same way. Encode then puts a 0x0D before every 0x0A, and Decode strips it again, checks the
 * length and clamps the two volumes.
 */
#include "data/puzzle_player_profile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Fills the array from position 0 on; positions are not checked, so the fields written must add up
// to exactly kSize.
class BYTE_WRITER {
 public:
  explicit BYTE_WRITER(std::array<uint8_t, PUZZLE_PLAYER_PROFILE::kSize>& out) : m_out(out) {}
  void U8(uint8_t v) { m_out[m_pos++] = v; }
  void Bytes(const uint8_t* v, size_t n) {
    for (size_t i = 0; i < n; ++i) U8(v[i]);
  }
  // Least significant byte first: 0x11223344 is written as 44 33 22 11, and BYTE_READER::U32
  // rebuilds it in the same order.
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  // The float's bit pattern goes out unchanged as a 32-bit integer, so NaN and infinities survive
  // the round trip.
  void F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    U32(bits);
  }

 private:
  std::array<uint8_t, PUZZLE_PLAYER_PROFILE::kSize>& m_out;
  size_t m_pos = 0;
};

class BYTE_READER {
 public:
  explicit BYTE_READER(const std::array<uint8_t, PUZZLE_PLAYER_PROFILE::kSize>& in) : m_in(in) {}
  uint8_t U8() { return m_in[m_pos++]; }
  void Bytes(uint8_t* v, size_t n) {
    for (size_t i = 0; i < n; ++i) v[i] = U8();
  }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8()) << (8 * i);
    return v;
  }
  float F32() {
    uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
  }

 private:
  const std::array<uint8_t, PUZZLE_PLAYER_PROFILE::kSize>& m_in;
  size_t m_pos = 0;
};

// A stored volume within 0 .. 1; NaN (a damaged file) is the default volume.
float Volume(float v) {
  if (std::isnan(v)) return PUZZLE_PLAYER_PROFILE::kDefaultVolume;
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

PUZZLE_PLAYER_PROFILE PUZZLE_PLAYER_PROFILE::Defaults(uint32_t screenMode, uint8_t fullScreen) {
  PUZZLE_PLAYER_PROFILE r;
  r.screenMode = screenMode;
  r.fullScreen = fullScreen;
  r.backgroundColor = 0xFFFFFFFFu;
  r.musicVolume = kDefaultVolume;
  r.soundVolume = kDefaultVolume;
  r.gameCursor = 1;
  r.tutorial = 1;
  return r;
}

// The offsets in the field names follow from the sizes: screenMode's four bytes, two single bytes
// and pad6 bring backgroundColor to offset 8, and pad73 ends at 76.
std::array<uint8_t, PUZZLE_PLAYER_PROFILE::kSize> PUZZLE_PLAYER_PROFILE::ToBytes() const {
  std::array<uint8_t, kSize> out{};
  BYTE_WRITER w(out);
  w.U32(screenMode);
  w.U8(fullScreen);
  w.U8(piecesFix);
  w.Bytes(pad6, sizeof pad6);
  w.U32(backgroundColor);
  w.Bytes(trophyLevels, sizeof trophyLevels);
  w.U8(pad19);
  w.F32(musicVolume);
  w.F32(soundVolume);
  w.Bytes(reserved28, sizeof reserved28);
  w.U8(gameCursor);
  w.U8(tutorial);
  w.Bytes(pad50, sizeof pad50);
  w.U32(totalTime);
  w.U32(finishedCount);
  w.U32(totalScore);
  w.U32(piecesJoined);
  w.U32(reserved68);
  w.U8(reserved72);
  w.Bytes(pad73, sizeof pad73);
  return out;
}

PUZZLE_PLAYER_PROFILE PUZZLE_PLAYER_PROFILE::FromBytes(const std::array<uint8_t, kSize>& bytes) {
  PUZZLE_PLAYER_PROFILE r;
  BYTE_READER in(bytes);
  r.screenMode = in.U32();
  r.fullScreen = in.U8();
  r.piecesFix = in.U8();
  in.Bytes(r.pad6, sizeof r.pad6);
  r.backgroundColor = in.U32();
  in.Bytes(r.trophyLevels, sizeof r.trophyLevels);
  r.pad19 = in.U8();
  r.musicVolume = in.F32();
  r.soundVolume = in.F32();
  in.Bytes(r.reserved28, sizeof r.reserved28);
  r.gameCursor = in.U8();
  r.tutorial = in.U8();
  in.Bytes(r.pad50, sizeof r.pad50);
  r.totalTime = in.U32();
  r.finishedCount = in.U32();
  r.totalScore = in.U32();
  r.piecesJoined = in.U32();
  r.reserved68 = in.U32();
  r.reserved72 = in.U8();
  in.Bytes(r.pad73, sizeof r.pad73);
  return r;
}

// Example: record bytes 41 0A 42 become 41 0D 0A 42; the reserve covers a few such doublings, and
// more just grow the string.
std::string PUZZLE_PLAYER_PROFILE::Encode() const {
  std::string file;
  file.reserve(kSize + 8);
  for (uint8_t b : ToBytes()) {
    if (b == 0x0A) file.push_back('\x0D');
    file.push_back(static_cast<char>(b));
  }
  return file;
}

bool PUZZLE_PLAYER_PROFILE::Decode(const std::string& file, PUZZLE_PLAYER_PROFILE& out) {
  std::array<uint8_t, kSize> bytes{};
  size_t n = 0, i = 0;
  // Stops once 76 bytes are gathered, leaving i at the first unread character. A 0x0D is dropped
  // only right before a 0x0A, so record bytes 0D 0A, encoded as 0D 0D 0A, read back as 0D 0A.
  for (; i < file.size() && n < kSize; ++i) {
    if (file[i] == '\x0D' && i + 1 < file.size() && file[i + 1] == '\x0A') continue;  // CR LF reads as LF
    bytes[n++] = static_cast<uint8_t>(file[i]);
  }
  // Too few bytes, or characters left after the 76th, fail before `out` is written.
  if (n < kSize || i != file.size()) return false;
  out = FromBytes(bytes);
  // A damaged file's volumes would reach the mixer's integer volume; the record in memory (and so every
  // later save) holds only volumes a slider can give.
  out.musicVolume = Volume(out.musicVolume);
  out.soundVolume = Volume(out.soundVolume);
  return true;
}
