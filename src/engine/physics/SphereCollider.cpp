/*
 * A ball-shaped collider that holds its own radius, leaves centre and trigger flag to Collider,
 * and hands them on as a ColliderShape.
 */
#include "engine/physics/SphereCollider.h"

namespace rg {

SphereCollider::SphereCollider(float radius, Vec3 center) : radius_(radius) {
  SetCenter(center);
}

std::shared_ptr<Component> SphereCollider::Clone() const {
  return std::make_shared<SphereCollider>(*this);
}

void SphereCollider::Describe(Inspector& inspector) {
  inspector.Field("isTrigger", isTrigger());
  inspector.Field("center", center());
  inspector.Field("radius", radius_);
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeDirty();
}

// Centre and radius go out as set, with the object's scale not yet applied.
ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.center = center();
  shape.radius = radius_;
  return shape;
}

}  // namespace rg
