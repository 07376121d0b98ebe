#pragma once

#include "engine/physics/Collider.h"

namespace rg {

// Scaled by the largest axis of its object's scale.
class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, Vec3 center = Vec3(0));
  std::string_view TypeName() const override { return "SphereCollider"; }
  std::shared_ptr<Component> Clone() const override;
  void Describe(Inspector& inspector) override;

  float radius() const { return radius_; }
  void SetRadius(float radius);
  ColliderShape Shape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace rg
