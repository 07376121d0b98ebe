#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace rg {

// One number for everything a picture depends on (FNV-1a over the bytes of
// what is added): equal numbers mean the picture need not be drawn again.
class PictureHash {
 public:
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) value_ = (value_ ^ b) * 1099511628211ull;
  }
  // Never 0, which stands for "no picture yet".
  uint64_t value() const { return value_ ? value_ : 1; }

 private:
  uint64_t value_ = 14695981039346656037ull;
};

}  // namespace rg
