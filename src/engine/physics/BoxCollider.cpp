/*
 * Keeps a box's full extents and combines them with the base class's centre into the unscaled
 * shape the physics world asks for.
 */
#include "engine/physics/BoxCollider.h"

namespace rg {

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : size_(size) {
  // Nothing is simulated yet during construction, so this just stores the centre.
  SetCenter(center);
}

std::shared_ptr<Component> BoxCollider::Clone() const {
  return std::make_shared<BoxCollider>(*this);
}

void BoxCollider::Describe(Inspector& inspector) {
  inspector.Field("isTrigger", isTrigger());
  inspector.Field("center", center());
  inspector.Field("size", size_);
}

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  MarkShapeDirty();
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = center();
  shape.size = size_;
  return shape;
}

}  // namespace rg
