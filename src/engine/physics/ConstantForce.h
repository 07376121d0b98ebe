#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg {

// Pushes the rigid body on its object with a force (world axes, newtons) and
// a torque in every physics step while set (a puppet's upright force).
class ConstantForce : public Copyable<ConstantForce> {
 public:
  std::string_view TypeName() const override { return "ConstantForce"; }
  void Describe(Inspector& inspector) override;
  void OnPhysicsStep() override;

  Vec3 force{0};
  Vec3 torque{0};
};

}  // namespace rg
