#pragma once

#include <algorithm>
#include <vector>

#include "engine/render/DrawList2D.h"

namespace rg::ui::test {

// Draws a list of axis-aligned quads into an alpha-only picture, sampling
// textures at the nearest texel: enough to count covered pixels in tests.
struct SoftRaster {
  int width;
  int height;
  std::vector<float> alpha;

  SoftRaster(const DrawList2D& list, int w, int h)
      : width(w), height(h), alpha(static_cast<size_t>(w) * h, 0) {
    for (const Quad2D& q : list.quads) Draw(q);
  }

  float At(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }

  // Share of the pixels of [x0, x1) × [y0, y1) that are mostly covered.
  float CoveredShare(int x0, int y0, int x1, int y1) const {
    int covered = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) covered += At(x, y) > 0.5f;
    return static_cast<float>(covered) / static_cast<float>((x1 - x0) * (y1 - y0));
  }

 private:
  void Draw(const Quad2D& q) {
    const Vec2 lo = q.corners[0], hi = q.corners[2];
    for (int y = std::max(0, int(lo.y)); y < std::min(height, int(hi.y) + 1); ++y)
      for (int x = std::max(0, int(lo.x)); x < std::min(width, int(hi.x) + 1); ++x) {
        const Vec2 p(x + 0.5f, y + 0.5f);
        if (p.x < lo.x || p.y < lo.y || p.x > hi.x || p.y > hi.y) continue;
        const Vec2 t = (p - lo) / (hi - lo);
        float a = q.color.a;
        if (q.image) {
          const float u = q.uvMin.x + (q.uvMax.x - q.uvMin.x) * t.x;
          const float v = q.uvMax.y + (q.uvMin.y - q.uvMax.y) * t.y;  // uv y runs down
          const int tx = std::clamp(int(u * q.image->width), 0, q.image->width - 1);
          const int ty = std::clamp(int(v * q.image->height), 0, q.image->height - 1);
          const size_t texel = static_cast<size_t>(ty) * q.image->width + tx;
          a *= (q.image->rgba.empty() ? q.image->coverage[texel] : q.image->rgba[texel * 4 + 3]) /
               255.0f;
        }
        float& d = alpha[static_cast<size_t>(y) * width + x];
        d = a + d * (1 - a);
      }
  }
};

}  // namespace rg::ui::test
