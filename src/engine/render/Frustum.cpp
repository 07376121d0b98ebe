#include "engine/render/Frustum.h"

namespace rg {

Frustum::Frustum(const Mat4& m) {
  const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  // Clip space keeps −w ≤ x, y, z ≤ w: each bound is one plane.
  for (int axis = 0; axis < 3; ++axis) {
    planes_[axis * 2] = row(3) + row(axis);
    planes_[axis * 2 + 1] = row(3) - row(axis);
  }
  for (Vec4& p : planes_) p /= glm::length(Vec3(p));
}

bool Frustum::Intersects(Vec3 centre, float radius) const {
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

}  // namespace rg
