#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {

namespace detail {
struct JointRecord;
}
class PhysicsWorld;
class RigidBody;

// Angular limits of a joint, degrees. Cone: the twist turns about the bone's
// axis, swing 1 and 2 tilt it about the joint frame's second and third axes
// (for a bone along ±y: about x, a forward bend, and about z, a side bend).
// Hinge: one turn about the object's local x. Ball: no angular limit (a
// shoulder, whose reach overhead no cone centred on the hanging arm allows).
struct JointLimits {
  enum class Kind { Cone, Hinge, Ball };
  Kind kind = Kind::Cone;
  float twistDegrees = 20;    // cone: ± about the bone axis
  float swing1Degrees = 30;   // cone: ± about the joint's second axis
  float swing2Degrees = 30;   // cone: ± about the third axis
  float hingeLowDegrees = 0;  // hinge: about the object's local x axis
  float hingeHighDegrees = 120;
};

// Ties the rigid body on its object to `connectedBody` at its object's
// origin. The rest pose (where the limits are centred) is the relative pose
// at the moment of Connect; `boneAxis` (object-local) is the twist axis.
class CharacterJoint : public Component {
 public:
  CharacterJoint() = default;
  std::string_view TypeName() const override { return "CharacterJoint"; }

  void Connect(RigidBody& connectedBody, Vec3 boneAxis, JointLimits limits);
  RigidBody* connectedBody() const;
  Vec3 boneAxis() const { return boneAxis_; }
  const JointLimits& limits() const { return limits_; }
  // The rest pose: the pivot in the connected object's unscaled frame, and
  // this object's rotation relative to it.
  Vec3 restPivotInConnected() const { return restPivot_; }
  Quat restRelativeRotation() const { return restRelative_; }

  // Hinge joints only: a motor in the solver that turns the hinge toward the
  // angle (same sense as the limits) with at most this torque; 0 stops it.
  // Stiff and stable where a torque from outside would overshoot.
  void DriveHinge(float targetDegrees, float maxTorqueNewtonMetres);

  // How many of the solver's passes over a step this joint takes part in; 0
  // takes the world's. More hold a pose better at the far end of a chain.
  int solverIterations() const { return solverIterations_; }
  void SetSolverIterations(int iterations);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics() const;

  Ref<RigidBody> connected_;
  Vec3 boneAxis_{0, -1, 0};
  JointLimits limits_;
  Vec3 restPivot_{0};
  Quat restRelative_{1, 0, 0, 0};
  // The motor as last set: a body at rest wakes only when it changes.
  float motorTargetDegrees_ = 0;
  float motorTorque_ = 0;
  int solverIterations_ = 0;
  detail::JointRecord* record_ = nullptr;
};

}  // namespace rg
