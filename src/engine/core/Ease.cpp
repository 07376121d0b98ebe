/*
 * Turns linear progress into eased progress through one stateless switch; t is not clamped, so
 * values outside 0 to 1 extrapolate along the chosen curve.
 */
#include "engine/core/Ease.h"

#include <cmath>
#include <numbers>

namespace rg {

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InQuad:
      return t * t;
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InCubic:
      return t * t * t;
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      // u runs from -1 to 0, so the curve overshoots before settling: t = 0.5 gives about 1.088, t
      // = 1 gives 1.
      const float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutSine:
      return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
  }
  return t;
}

}  // namespace rg
