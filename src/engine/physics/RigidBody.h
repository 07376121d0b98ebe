#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg {

namespace detail {
struct BodyRecord;
class Simulation;
}  // namespace detail
class PhysicsWorld;

// Constraint flags; a body's constraints are their bit sum (120 = z position
// and all rotations, 122 = x and z positions and all rotations, 104 = z
// position and y, z rotations, 126 = everything). Axes are world axes.
namespace constraints {
inline constexpr int kNone = 0;
inline constexpr int kFreezePositionX = 2;
inline constexpr int kFreezePositionY = 4;
inline constexpr int kFreezePositionZ = 8;
inline constexpr int kFreezeRotationX = 16;
inline constexpr int kFreezeRotationY = 32;
inline constexpr int kFreezeRotationZ = 64;
inline constexpr int kFreezePosition = 14;
inline constexpr int kFreezeRotation = 112;
inline constexpr int kFreezeAll = 126;
}  // namespace constraints

// A simulated body at its object's pose. Its shape is the union of the
// colliders on its object and on child objects that have no body of their
// own. Units: metres, kilograms, seconds; forces in newtons.
//
// A kinematic body follows its transform (tweens, parents, animation) and
// pushes dynamic bodies; a dynamic body writes its pose to its transform after
// every physics step, and a pose written from outside (a reset) teleports it.
class RigidBody : public Copyable<RigidBody> {
 public:
  RigidBody() = default;
  RigidBody(const RigidBody& other);
  std::string_view TypeName() const override { return "RigidBody"; }
  void Describe(Inspector& inspector) override;

  float mass() const { return mass_; }
  void SetMass(float kilograms);
  bool isKinematic() const { return kinematic_; }
  // Switching to dynamic starts the body at rest.
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  int constraints() const { return constraints_; }
  // Also stops the frozen motion at once.
  void SetConstraints(int constraintFlags);
  float linearDamping() const { return linearDamping_; }
  float angularDamping() const { return angularDamping_; }
  void SetDamping(float linear, float angular);
  // A body slower than both for two seconds, together with everything it
  // touches, falls asleep: it costs nothing until something hits it or game
  // code moves it, pushes it or changes it (metres and radians per second).
  float sleepLinearSpeed() const { return sleepLinearSpeed_; }
  float sleepAngularSpeed() const { return sleepAngularSpeed_; }
  void SetSleepThresholds(float linearMetresPerSecond, float angularRadiansPerSecond);

  Vec3 velocity() const;
  void SetVelocity(Vec3 metresPerSecond);
  // One component only (axis 0, 1, 2 = x, y, z), the others kept.
  void SetVelocityAxis(int axis, float metresPerSecond);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(Vec3 radiansPerSecond);

  // A force acting over the next physics step (its impulse is force × 0.02 s);
  // forces added before a step add up. Ignored on kinematic or inactive bodies.
  void AddForce(Vec3 newtons);
  void AddTorque(Vec3 newtonMetres);
  // Acts at once: the velocity changes by impulse ÷ mass.
  void AddImpulse(Vec3 newtonSeconds);
  // A muscle solved together with the joints: turns the body toward
  // `rotation`, its wanted rotation in `reference`'s frame, within a step
  // where at most this torque about each world axis allows, the reaction
  // going to `reference`. Set it every physics step (a body rebuilt, say
  // switched to kinematic, drops it); torque 0 lets go.
  void DriveRotation(const RigidBody& reference, Quat rotation, float maxTorqueNewtonMetres);
  // The torque that gives the body this angular acceleration about a world
  // point (a joint): its inertia moved there by the parallel-axis rule.
  Vec3 TorqueFor(Vec3 radiansPerSecondSquared, Vec3 pivot) const;

  // The body's world pose: a dynamic body's as the last step left it, a
  // kinematic body's from its transform (which it follows).
  Vec3 position() const;
  Quat rotation() const;
  // Moves the object and the body together (a reset); velocities are kept.
  void SetPose(Vec3 position, Quat rotation);

  // Bodies that share a nonzero group never collide (a puppet's own bones).
  int ignoreGroup() const { return ignoreGroup_; }
  void SetIgnoreGroup(int group);

  bool isSimulated() const { return record_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class detail::Simulation;
  PhysicsWorld* physics() const;
  void MarkShapeDirty();

  float mass_ = 1;
  bool kinematic_ = false;
  bool useGravity_ = true;
  int constraints_ = constraints::kNone;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05f;
  float sleepLinearSpeed_ = 0.8f;
  float sleepAngularSpeed_ = 1.0f;
  int ignoreGroup_ = 0;
  Vec3 velocity_{0};
  Vec3 angularVelocity_{0};
  detail::BodyRecord* record_ = nullptr;
};

}  // namespace rg
