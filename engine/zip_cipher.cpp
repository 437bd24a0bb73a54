/*
 * A byte stream cipher over three 32-bit keys: the password bytes advance the fixed seed keys,
 * then each byte is XORed with a keystream byte taken from the third key.
 */
#include "engine/zip_cipher.h"

#include <zlib.h>

namespace {
uint32_t Crc32Byte(uint32_t crc, uint8_t b) {
  static const z_crc_t* table = get_crc_table();
  return table[(crc ^ b) & 0xFF] ^ (crc >> 8);
}
}  // namespace

ZIP_CIPHER::ZIP_CIPHER(const char* password) : m_key{0x12345678u, 0x23456789u, 0x34567890u} {
  // A null or empty password leaves the seed keys unchanged.
  for (const char* p = password; p && *p; ++p) UpdateKeys(static_cast<uint8_t>(*p));
}

uint8_t ZIP_CIPHER::KeyByte() const {
  uint32_t t = (m_key[2] & 0xFFFFu) | 2u;
  return static_cast<uint8_t>(((t * (t ^ 1u)) >> 8) & 0xFFu);
}

void ZIP_CIPHER::UpdateKeys(uint8_t plain) {
  m_key[0] = Crc32Byte(m_key[0], plain);
  m_key[1] = (m_key[1] + (m_key[0] & 0xFFu)) * 134775813u + 1u;
  m_key[2] = Crc32Byte(m_key[2], static_cast<uint8_t>(m_key[1] >> 24));
}

uint8_t ZIP_CIPHER::Decrypt(uint8_t c) {
  uint8_t p = c ^ KeyByte();
  // Both directions advance the keys on the plain byte, so Encrypt and Decrypt with one password
  // stay in step only if bytes go through in stream order.
  UpdateKeys(p);
  return p;
}

uint8_t ZIP_CIPHER::Encrypt(uint8_t p) {
  uint8_t c = p ^ KeyByte();
  UpdateKeys(p);
  return c;
}

void ZIP_CIPHER::DecryptBuffer(uint8_t* data, size_t n) {
  for (size_t i = 0; i < n; ++i) data[i] = Decrypt(data[i]);
}

void ZIP_CIPHER::EncryptBuffer(uint8_t* data, size_t n) {
  for (size_t i = 0; i < n; ++i) data[i] = Encrypt(data[i]);
}
