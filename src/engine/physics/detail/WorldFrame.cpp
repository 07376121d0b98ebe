#include "engine/physics/detail/WorldFrame.h"

#include "engine/core/Object.h"

namespace rg::detail {
namespace {

constexpr std::uint64_t kStampSeed = 1469598103934665603ull;
constexpr std::uint64_t kStampPrime = 1099511628211ull;

}  // namespace

WorldFrame ChildFrame(const WorldFrame& parent, const Transform& local) {
  WorldFrame frame;
  frame.position = parent.TransformPoint(local.localPosition());
  frame.rotation = parent.rotation * local.localRotation();
  frame.scale = parent.scale * local.localScale();
  return frame;
}

WorldFrame FrameOf(const Object& object) {
  const Transform& t = object.transform();
  return {t.position(), t.rotation(), t.lossyScale()};
}

void SetWorldPose(Object& object, Vec3 position, Quat rotation) {
  if (!object.parent()) {
    object.transform().SetLocalPose(position, rotation);
    return;
  }
  SetWorldPose(object, position, rotation, FrameOf(*object.parent()));
}

void SetWorldPose(Object& object, Vec3 position, Quat rotation, const WorldFrame& parent) {
  const Quat inverse = glm::inverse(parent.rotation);
  const Vec3 offset = inverse * (position - parent.position);
  // Under an unscaled parent the division below gives the offset itself.
  object.transform().SetLocalPose(
      parent.scale == Vec3(1)
          ? offset
          : offset / glm::max(glm::abs(parent.scale), Vec3(1e-6f)) * glm::sign(parent.scale),
      inverse * rotation);
}

// The world version alone changes with every move of the chain; the address
// tells apart objects that happen to share a version.
std::uint64_t ChainStamp(const Object& object) {
  const std::uint64_t hash = (kStampSeed ^ reinterpret_cast<std::uintptr_t>(&object)) * kStampPrime;
  // Multiplying by an odd constant is one-to-one in 64 bits, so two different versions of the same
  // object cannot give the same stamp.
  return (hash ^ object.transform().worldVersion()) * kStampPrime;
}

std::uint64_t ChildStamp(std::uint64_t, const Object& object) {
  return ChainStamp(object);
}

// Counts the ancestors: a root has depth 0, its child 1.
int DepthOf(const Object& object) {
  int depth = 0;
  for (const Object* o = object.parent(); o; o = o->parent()) ++depth;
  return depth;
}

}  // namespace rg::detail
