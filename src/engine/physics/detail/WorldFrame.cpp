#include "engine/physics/detail/WorldFrame.h"

#include <array>

#include "engine/core/Object.h"

namespace rg::detail {
namespace {

constexpr int kMaxDepth = 64;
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
  std::array<const Object*, kMaxDepth> chain;
  int n = 0;
  for (const Object* o = &object; o && n < kMaxDepth; o = o->parent()) chain[n++] = o;
  WorldFrame frame;
  for (int i = n - 1; i >= 0; --i) frame = ChildFrame(frame, chain[i]->transform());
  return frame;
}

void SetWorldPose(Object& object, Vec3 position, Quat rotation) {
  if (!object.parent()) {
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalRotation(rotation);
    return;
  }
  SetWorldPose(object, position, rotation, FrameOf(*object.parent()));
}

void SetWorldPose(Object& object, Vec3 position, Quat rotation, const WorldFrame& parent) {
  Transform& t = object.transform();
  const Quat inverse = glm::inverse(parent.rotation);
  t.SetLocalPosition((inverse * (position - parent.position)) /
                     glm::max(glm::abs(parent.scale), Vec3(1e-6f)) * glm::sign(parent.scale));
  t.SetLocalRotation(inverse * rotation);
}

std::uint64_t ChildStamp(std::uint64_t parentStamp, const Object& object) {
  std::uint64_t hash = (parentStamp ^ reinterpret_cast<std::uintptr_t>(&object)) * kStampPrime;
  return (hash ^ object.transform().version()) * kStampPrime;
}

std::uint64_t ChainStamp(const Object& object) {
  return ChildStamp(object.parent() ? ChainStamp(*object.parent()) : kStampSeed, object);
}

int DepthOf(const Object& object) {
  int depth = 0;
  for (const Object* o = object.parent(); o; o = o->parent()) ++depth;
  return depth;
}

}  // namespace rg::detail
