#pragma once
// Traditional zip encryption (the three-key stream cipher of the original zip format).
// Shared by the pack reader and the data generator's pack writer.
#include <cstddef>
#include <cstdint>

class ZIP_CIPHER {
 public:
  explicit ZIP_CIPHER(const char* password);
  uint8_t Decrypt(uint8_t c);  // one enciphered byte in, one plain byte out
  uint8_t Encrypt(uint8_t p);  // one plain byte in, one enciphered byte out
  void DecryptBuffer(uint8_t* data, size_t n);
  void EncryptBuffer(uint8_t* data, size_t n);

  // Every encrypted entry starts with this many header bytes; the last one equals
  // the high byte of the entry's CRC-32 (or of its DOS time when bit 3 of the flags is set).
  static constexpr size_t kHeaderSize = 12;

 private:
  uint8_t KeyByte() const;
  void UpdateKeys(uint8_t plain);
  uint32_t m_key[3];
};
