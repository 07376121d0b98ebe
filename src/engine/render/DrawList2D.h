#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace rg {

// One textured, tinted quad in window pixels (origin bottom-left, y up).
// Corners go bottom-left, bottom-right, top-right, top-left.
struct Quad2D {
  Vec2 corners[4];
  Vec2 uvMin{0, 0};  // uv (0,0) is the image's top-left pixel
  Vec2 uvMax{1, 1};
  Color color;
  const Image* image = nullptr;  // none: plain colour
  uint64_t renderTarget = 0;     // non-zero: the texture a camera draws into
  Vec4 clip{0, 0, 0, 0};         // x, y, width, height in pixels; zero size: no clipping
};

// What the UI (and the swipe line) hand to the renderer each frame, in draw order.
struct DrawList2D {
  std::vector<Quad2D> quads;
  void Clear() { quads.clear(); }
};

}  // namespace rg
