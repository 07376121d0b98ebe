#pragma once

#include <cstdint>
#include <vector>

namespace rg {

// A CPU-side picture (a sprite, a font atlas, a screenshot): RGBA8, or for a
// white picture that only varies in coverage (a font atlas) that coverage
// alone, a quarter of the memory here and on the GPU. The renderer uploads it
// once and again when `version` changes.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;      // rows from the top, 4 bytes a pixel
  std::vector<uint8_t> coverage;  // instead of rgba: white, this alpha, 1 byte a pixel
  uint64_t id = NextId();
  uint32_t version = 0;

  static uint64_t NextId() {
    static uint64_t next = 1;
    return next++;
  }
};

}  // namespace rg
