/*
 * Deterministic generator: each draw advances a 64-bit state and scrambles the old one, and the
 * ranged forms build on NextU32.
 */
#include "engine/core/Random.h"

namespace rg {

void Random::Seed(uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the full period.
  increment_ = (seed << 1u) | 1u;
  NextU32();
  state_ += 0x853c49e6748fea9bULL + seed;
  NextU32();
}

uint32_t Random::NextU32() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<uint32_t>(old >> 59u);
  // Masking keeps a rotation of 0 from shifting by 32, which is undefined.
  return (xorShifted >> rotation) | (xorShifted << ((-rotation) & 31u));
}

int Random::Range(int minimum, int maximumExclusive) {
  if (maximumExclusive <= minimum) return minimum;
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(maximumExclusive) - minimum);
  // Scales the draw without modulo: span 10 and draw 0x80000000 give offset 5.
  return static_cast<int>(minimum + static_cast<int64_t>((NextU32() * span) >> 32u));
}

float Random::Value() {
  return static_cast<float>(NextU32() >> 8u) / static_cast<float>(1u << 24u);
}

float Random::Range(float minimum, float maximum) {
  return minimum + (maximum - minimum) * Value();
}

}  // namespace rg
