#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/Image.h"

namespace rg {

// GPU copies of images, uploaded on first use and again when their version
// changes. Images are held by raw pointer in draw lists, so a copy not drawn
// for a while is freed rather than tracked.
class GpuTextureCache {
 public:
  GpuTextureCache();
  ~GpuTextureCache();
  GpuTextureCache(const GpuTextureCache&) = delete;
  GpuTextureCache& operator=(const GpuTextureCache&) = delete;

  // The texture to sample for `image` (a white pixel for none).
  unsigned Get(const Image* image, long frame);
  void Collect(long frame);

 private:
  struct Entry {
    unsigned texture = 0;
    uint32_t version = 0;
    long lastUsed = 0;
  };
  std::unordered_map<uint64_t, Entry> entries_;
  unsigned white_ = 0;
};

// Makes a 2D RGBA8 texture with linear filtering and clamped edges.
unsigned CreateTexture(int width, int height, const void* rgba);

}  // namespace rg
