#pragma once

#include "engine/physics/Collider.h"

namespace rg {

// A capsule along one local axis; `height` runs end to end, caps included
// (never shorter than the diameter).
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = 1, Vec3 center = Vec3(0));
  std::string_view TypeName() const override { return "CapsuleCollider"; }
  std::shared_ptr<Component> Clone() const override;
  void Describe(Inspector& inspector) override;

  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }  // 0, 1, 2 = x, y, z
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(int axis);
  ColliderShape Shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace rg
