#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {

class Collider;
class Object;

struct RaycastHit {
  Ref<Collider> collider;
  Ref<Object> object;  // the collider's object
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;  // metres from the ray's origin
};

}  // namespace rg
