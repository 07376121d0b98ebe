#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/Simulation.h"
#include "engine/physics/detail/WorldFrame.h"

namespace rg::detail {

// A Bullet shape for a collider description at a world scale (the centre is
// not part of the shape).
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& desc, Vec3 scale);

struct BodyShape {
  btCollisionShape* shape = nullptr;  // none: no solid collider
  std::unique_ptr<btCompoundShape> compound;
  btTransform centerOffset = btTransform::getIdentity();
};

// The body's shape from its solid colliders: one collider on the body's own
// object becomes the body's shape directly (the body frame sits at its
// centre, so the mass centre is right); anything else becomes a compound.
BodyShape MakeBodyShape(BodyRecord& record, const WorldFrame& bodyFrame);

std::unique_ptr<btTypedConstraint> MakeConstraint(const JointRecord& record, Vec3 parentScale);

// The rotation taking unit vector `from` to unit vector `to`.
Quat FromTo(Vec3 from, Vec3 to);

}  // namespace rg::detail
