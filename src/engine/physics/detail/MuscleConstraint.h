#pragma once

#include <btBulletDynamicsCommon.h>

namespace rg::detail {

// A muscle turning one body toward an orientation in another body's frame,
// solved together with the joints and contacts: each step it asks for the
// relative spin that closes the gap within the step, with at most the set
// torque about each world axis, and the reaction goes to the other body.
// Solved this way a strong muscle holds a bone against whatever load it
// carries (a leg under the whole body) without the overshoot a torque applied
// from outside has at this step; a weak one gives. Orientations are those of
// the bodies' frames, which turn with their objects.
class MuscleConstraint : public btTypedConstraint {
 public:
  MuscleConstraint(btRigidBody& body, btRigidBody& reference);

  // Each returns whether the muscle now pulls differently: only then does a
  // body at rest have to wake for it.
  bool Drive(const btQuaternion& targetInReference, btScalar maxTorque, btScalar stepSeconds);
  bool Relax();
  bool active() const { return maxImpulse_ > 0; }
  const btQuaternion& target() const { return target_; }
  btScalar maxImpulse() const { return maxImpulse_; }

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

 private:
  btQuaternion target_ = btQuaternion::getIdentity();
  btScalar maxImpulse_ = 0;
};

}  // namespace rg::detail
