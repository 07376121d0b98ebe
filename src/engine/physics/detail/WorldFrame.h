#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace rg {
class Object;
class Transform;
}  // namespace rg

namespace rg::detail {

// An object's world pose and scale (the physics layer needs many of them per
// step; skew is ignored, as the transforms do).
struct WorldFrame {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};

  Vec3 TransformPoint(Vec3 local) const { return position + rotation * (scale * local); }
};

// The transform's cached world pose: no walk while the chain has not moved.
WorldFrame FrameOf(const Object& object);
// The frame of a child with this local transform under a parent at `parent`:
// a hierarchy walked top-down needs one of these per object.
WorldFrame ChildFrame(const WorldFrame& parent, const Transform& local);
// Sets the object's local pose so that its world pose becomes (position, rotation).
void SetWorldPose(Object& object, Vec3 position, Quat rotation);
// The same, with its parent's world frame already known.
void SetWorldPose(Object& object, Vec3 position, Quat rotation, const WorldFrame& parent);
// Changes whenever the object's transform, one of its ancestors' or its
// parent changes: a cheap "has it moved" test (the transform's world version,
// so no walk up the hierarchy).
std::uint64_t ChainStamp(const Object& object);
// ChainStamp(object) for a walk that knows its parent's stamp; the same value.
std::uint64_t ChildStamp(std::uint64_t parentStamp, const Object& object);
int DepthOf(const Object& object);

}  // namespace rg::detail
