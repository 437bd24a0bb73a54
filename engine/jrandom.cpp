#include "engine/jrandom.h"

#include <cmath>

uint32_t JRANDOM::Step(uint32_t reseed) {
  m_state = reseed != 0 ? reseed : m_state + 1u;
  m_state = m_state * 214013u + 2531011u;
  return m_state;
}

int JRANDOM::Int(int lo, int hi, uint32_t reseed) {
  const uint32_t s = Step(reseed);
  const uint32_t range = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u;
  return static_cast<int>(static_cast<uint32_t>(lo) + (s ^ (s >> 15)) % range);
}

float JRANDOM::Float(float lo, float hi, uint32_t reseed) {
  const uint32_t s = Step(reseed);
  // The constant is the float nearest 1/65535; the product is formed in extended precision so that the
  // top draw (65535) gives hi exactly.
  const long double unit = static_cast<long double>(1.5259022e-5f);
  const long double r =
      static_cast<long double>(lo) + static_cast<long double>(s >> 16) * unit * (static_cast<long double>(hi) - lo);
  return static_cast<float>(r);
}

void JRANDOM::Seed(float value) {
  if (!std::isfinite(value)) {
    m_state = 0;
    return;
  }
  double whole = std::fmod(std::trunc(static_cast<double>(value)), 4294967296.0);
  if (whole < 0) whole += 4294967296.0;
  m_state = static_cast<uint32_t>(whole);
}

namespace {
// The hash's quotient: the LCG of the index read as signed and divided by 65536 toward zero (not a shift).
int32_t HashQuotient(int i) {
  const uint32_t x = static_cast<uint32_t>(i) * 1103515245u + 12345u;
  return static_cast<int32_t>(x) / 65536;
}
}  // namespace

int JRANDOM::Hash15(int i) { return HashQuotient(i) & 0x7FFF; }

int JRANDOM::HashBit(int i) { return HashQuotient(i) & 1; }
