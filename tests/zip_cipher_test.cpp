/*
 * Checks that encryption changes the buffer in place, that a key differing only in letter case
 * fails to restore it, and that the same key restores it.
 */
#include "engine/zip_cipher.h"

#include <gtest/gtest.h>

#include <string>

TEST(ZipCipher, RoundTripAndKeyDependence) {
  std::string plain = "The quick brown fox jumps over the lazy dog, twice over.";
  std::string buf = plain;
  ZIP_CIPHER enc("secret");
  enc.EncryptBuffer(reinterpret_cast<uint8_t*>(buf.data()), buf.size());
  EXPECT_NE(buf, plain);

  std::string wrong = buf;
  ZIP_CIPHER bad("Secret");
  bad.DecryptBuffer(reinterpret_cast<uint8_t*>(wrong.data()), wrong.size());
  EXPECT_NE(wrong, plain);

  ZIP_CIPHER dec("secret");
  dec.DecryptBuffer(reinterpret_cast<uint8_t*>(buf.data()), buf.size());
  EXPECT_EQ(buf, plain);
}
