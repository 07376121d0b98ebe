/*
 * Keeps a capsule's radius, end-to-end height and axis, and reconciles radius with height only
 * when the shape is built.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace rg {

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, Vec3 center)
    : radius_(radius), height_(height), direction_(std::clamp(direction, 0, 2)) {
  SetCenter(center);
}

std::shared_ptr<Component> CapsuleCollider::Clone() const {
  return std::make_shared<CapsuleCollider>(*this);
}

void CapsuleCollider::Describe(Inspector& inspector) {
  inspector.Field("isTrigger", isTrigger());
  inspector.Field("center", center());
  inspector.Field("radius", radius_);
  inspector.Field("height", height_);
  inspector.Field("direction", direction_);
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
  // An axis out of range goes to the nearest one: -1 becomes x, 5 becomes z.
  direction_ = std::clamp(axis, 0, 2);
  MarkShapeDirty();
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = center();
  shape.radius = radius_;
  // Two caps need at least the diameter: radius 0.5 with height 0.4 gives 1, a sphere. The stored
  // height stays 0.4 and counts again once the radius shrinks to 0.2.
  shape.height = std::max(height_, 2 * radius_);
  shape.direction = direction_;
  return shape;
}

}  // namespace rg
