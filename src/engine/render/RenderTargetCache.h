#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/RenderTexture.h"

namespace rg {

// The framebuffers behind RenderTextures, sized to them on use and freed
// when no camera has drawn into them for a while.
class RenderTargetCache {
 public:
  struct Target {
    unsigned framebuffer = 0;
    unsigned color = 0;
    unsigned depth = 0;
    int width = 0;
    int height = 0;
    long lastUsed = 0;
    uint64_t picture = 0;  // the PictureHash of what it holds; 0: nothing yet
    long drawnFrame = 0;
  };

  ~RenderTargetCache();
  // The target for `texture` at its current size.
  Target& Get(const RenderTexture& texture, long frame);
  // The colour texture drawn for `id` lately, or 0.
  unsigned ColorOf(uint64_t id) const;
  void Collect(long frame);

 private:
  std::unordered_map<uint64_t, Target> targets_;
};

}  // namespace rg
