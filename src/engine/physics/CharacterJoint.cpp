/*
 * Ties this object's body to another by storing a rest pose and limits for the physics world to
 * use. Enabling and disabling add the joint there and remove it. The motor needs the record and
 * its constraint, so it can be driven only once the joint has been added.
 */
#include "engine/physics/CharacterJoint.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Simulation.h"
#include "engine/physics/detail/WorldFrame.h"

namespace rg {

RigidBody* CharacterJoint::connectedBody() const {
  return connected_.get();
}

PhysicsWorld* CharacterJoint::physics() const {
  return world().Get<PhysicsWorld>();
}

void CharacterJoint::Connect(RigidBody& connectedBody, Vec3 boneAxis, JointLimits limits) {
  connected_ = &connectedBody;
  boneAxis_ = boneAxis;
  limits_ = limits;
  const detail::WorldFrame own = detail::FrameOf(object());
  const detail::WorldFrame other = detail::FrameOf(connectedBody.object());
  const Quat inverse = glm::inverse(other.rotation);
  // The offset is turned into the other body's frame, then divided by its scale: 1 m along x at
  // scale 2 is stored as 0.5. The floor avoids dividing by a zero scale.
  restPivot_ =
      (inverse * (own.position - other.position)) / glm::max(glm::abs(other.scale), Vec3(1e-6f));
  restRelative_ = inverse * own.rotation;
  // A joint not yet simulated needs only the stored values, as OnEnable adds it later.
  if (!record_) return;
  PhysicsWorld* p = physics();
  if (!p) return;
  p->Remove(*this);
  p->Add(*this);
}

void CharacterJoint::DriveHinge(float targetDegrees, float maxTorqueNewtonMetres) {
  // The cast below relies on this hinge check. A call that returns here is dropped, not
  // remembered.
  if (!record_ || !record_->constraint || limits_.kind != JointLimits::Kind::Hinge) return;
  auto* hinge = static_cast<btHingeConstraint*>(record_->constraint.get());
  const float torque = std::max(maxTorqueNewtonMetres, 0.0f);
  // A body at rest under a motor that pulls as before stays asleep.
  const bool changed =
      torque != motorTorque_ || (torque > 0 && targetDegrees != motorTargetDegrees_);
  motorTargetDegrees_ = targetDegrees;
  motorTorque_ = torque;
  if (torque <= 0) {
    hinge->enableMotor(false);
  } else {
    // Bullet measures the hinge angle against the bone's turn (see ShapeFactory).
    hinge->setMotorTarget(-glm::radians(targetDegrees), Time::kFixedDeltaTime);
    // Bullet caps the motor by impulse per step, hence torque times step length.
    hinge->setMaxMotorImpulse(torque * Time::kFixedDeltaTime);
    hinge->enableMotor(true);
  }
  if (changed) record_->child->body->activate();
}

void CharacterJoint::SetSolverIterations(int iterations) {
  iterations = std::max(iterations, 0);
  if (iterations == solverIterations_) return;
  solverIterations_ = iterations;
  if (record_ && record_->constraint) detail::Simulation::ApplyIterations(*record_);
}

void CharacterJoint::OnEnable() {
  if (PhysicsWorld* p = physics()) p->Add(*this);
}

void CharacterJoint::OnDisable() {
  if (PhysicsWorld* p = physics()) p->Remove(*this);
}

}  // namespace rg
