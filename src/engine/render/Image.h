#pragma once

#include <cstdint>
#include <vector>

namespace rg {

// A CPU-side RGBA8 picture (sprites drawn at start-up, the font atlas, a
// screenshot). The renderer uploads it once and again when `version` changes.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel
  uint64_t id = NextId();
  uint32_t version = 0;

  static uint64_t NextId() {
    static uint64_t next = 1;
    return next++;
  }
};

}  // namespace rg
