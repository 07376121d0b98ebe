#pragma once

#include <cstdint>

namespace rg {

// The world's one seeded generator (PCG32). Its output is the same on every
// machine and compiler, so a seed always gives the same sequence.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Integer in [minimum, maximumExclusive); minimum when the range is empty.
  int Range(int minimum, int maximumExclusive);
  // Float in [minimum, maximum).
  float Range(float minimum, float maximum);
  float Value();  // [0, 1)

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

}  // namespace rg
