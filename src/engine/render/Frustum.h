#pragma once

#include "engine/core/Math.h"

namespace rg {

// The six planes of an OpenGL clip volume in world space, for leaving out
// what a camera (or the sun's shadow box) cannot see.
class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);
  // Conservative: true when the sphere may touch the volume.
  bool Intersects(Vec3 centre, float radius) const;

 private:
  Vec4 planes_[6];
};

}  // namespace rg
