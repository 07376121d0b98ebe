#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {

class Component;
class Object;

struct ContactPoint {
  Vec3 point{0};
  Vec3 normal{0};
};

// What a contact callback learns about the other side of a touch.
struct Contact {
  Ref<Component> otherCollider;
  Ref<Object> other;      // the collider's own object
  Ref<Object> otherBody;  // the object of its rigid body (itself for a static collider)
  Ref<Object> otherRoot;  // the top of its hierarchy
  int otherLayer = 0;
  std::string otherTag;
  std::vector<ContactPoint> points;
  Vec3 relativeVelocity{0};
};

}  // namespace rg
