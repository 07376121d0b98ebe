#include "engine/physics/detail/WorldFrame.h"

#include <array>

#include "engine/core/Object.h"

namespace rg::detail {
namespace {

constexpr int kMaxDepth = 64;

WorldFrame Compose(const WorldFrame& parent, const Transform& local) {
  WorldFrame frame;
  frame.position = parent.TransformPoint(local.localPosition());
  frame.rotation = parent.rotation * local.localRotation();
  frame.scale = parent.scale * local.localScale();
  return frame;
}

}  // namespace

WorldFrame FrameOf(const Object& object) {
  std::array<const Object*, kMaxDepth> chain;
  int n = 0;
  for (const Object* o = &object; o && n < kMaxDepth; o = o->parent()) chain[n++] = o;
  WorldFrame frame;
  for (int i = n - 1; i >= 0; --i) frame = Compose(frame, chain[i]->transform());
  return frame;
}

void SetWorldPose(Object& object, Vec3 position, Quat rotation) {
  Transform& t = object.transform();
  if (!object.parent()) {
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    return;
  }
  const WorldFrame parent = FrameOf(*object.parent());
  const Quat inverse = glm::inverse(parent.rotation);
  t.SetLocalPosition((inverse * (position - parent.position)) /
                     glm::max(glm::abs(parent.scale), Vec3(1e-6f)) * glm::sign(parent.scale));
  t.SetLocalRotation(inverse * rotation);
}

std::uint64_t ChainStamp(const Object& object) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const Object* o = &object; o; o = o->parent()) {
    hash = (hash ^ reinterpret_cast<std::uintptr_t>(o)) * 1099511628211ull;
    hash = (hash ^ o->transform().version()) * 1099511628211ull;
  }
  return hash;
}

int DepthOf(const Object& object) {
  int depth = 0;
  for (const Object* o = object.parent(); o; o = o->parent()) ++depth;
  return depth;
}

}  // namespace rg::detail
