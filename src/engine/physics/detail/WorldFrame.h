#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace rg {
class Object;
}

namespace rg::detail {

// An object's world pose and scale, composed in one walk up its hierarchy
// (the physics layer needs many of them per step; skew is ignored, as the
// transforms do).
struct WorldFrame {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};

  Vec3 TransformPoint(Vec3 local) const { return position + rotation * (scale * local); }
};

WorldFrame FrameOf(const Object& object);
// Sets the object's local pose so that its world pose becomes (position, rotation).
void SetWorldPose(Object& object, Vec3 position, Quat rotation);
// Changes whenever the object's transform, one of its ancestors' or its
// parent changes: a cheap "has it moved" test.
std::uint64_t ChainStamp(const Object& object);
int DepthOf(const Object& object);

}  // namespace rg::detail
