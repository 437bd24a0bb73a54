#pragma once
// The game's running random generator (a 32-bit linear congruential generator) and a stateless index hash.
// The draws are exactly reproducible: a new puzzle's first layout depends on it, and the cut lattice on the
// hash.
#include <cstdint>

class JRANDOM {
 public:
  // A non-zero reseed replaces the state before the draw. lo <= hi, and the range is not all 2^32 values.
  int Int(int lo, int hi, uint32_t reseed = 0);
  float Float(float lo, float hi, uint32_t reseed = 0);

  // state = the value truncated toward zero, modulo 2^32.
  void Seed(float value);
  uint32_t GetState() const { return m_state; }

  static int Hash15(int i);   // 0 ... 32767
  static int HashBit(int i);  // 0 or 1

 private:
  uint32_t Step(uint32_t reseed);

  uint32_t m_state = 0;
};
