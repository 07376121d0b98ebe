/*
 * A box-shaped collision volume that adds only its size; centre, trigger flag and material live in
 * the base class.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace rg {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec3 size, Vec3 center = Vec3(0));
  std::string_view TypeName() const override { return "BoxCollider"; }
  std::shared_ptr<Component> Clone() const override;
  void Describe(Inspector& inspector) override;

  Vec3 size() const { return size_; }  // full extents, metres
  void SetSize(Vec3 size);
  ColliderShape Shape() const override;

 private:
  // Before the object's scale; one metre a side by default.
  Vec3 size_{1};
};

}  // namespace rg
