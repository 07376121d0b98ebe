/*
 * Keeps a body's settings and velocities as plain fields and passes changes on to its Bullet body
 * when there is one. Enabling adds the body to the PhysicsWorld, disabling removes it, and without
 * a record the setters change only the fields. Damping, sleep thresholds, constraints and
 * velocities go straight to a live body, while mass, gravity, kinematic state and ignore group
 * mark the record dirty. A velocity set on a dynamic body whose record is not live waits there as
 * a pending value, which the getters read first.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Simulation.h"
#include "engine/physics/detail/WorldFrame.h"

namespace rg {
namespace {

using detail::Simulation;

// Null while the record is absent, out of the world or dirty, so callers fall back to pending
// values, stored fields or the transform.
btRigidBody* Live(detail::BodyRecord* record) {
  return record && record->inWorld && !record->dirty ? record->body.get() : nullptr;
}

// 1 for a free axis, 0 for a frozen one; y and z are the next two bits after xBit. Flags 120 give
// (1, 1, 0) from kFreezePositionX and (0, 0, 0) from kFreezeRotationX.
Vec3 FreeAxes(int flags, int xBit) {
  return {(flags & xBit) ? 0.0f : 1.0f, (flags & (xBit << 1)) ? 0.0f : 1.0f,
          (flags & (xBit << 2)) ? 0.0f : 1.0f};
}

}  // namespace

// Copies settings only: the copy has no record and zero velocities, so two components never share
// one simulated body.
RigidBody::RigidBody(const RigidBody& other)
    : Copyable<RigidBody>(other),
      mass_(other.mass_),
      kinematic_(other.kinematic_),
      useGravity_(other.useGravity_),
      constraints_(other.constraints_),
      linearDamping_(other.linearDamping_),
      angularDamping_(other.angularDamping_),
      sleepLinearSpeed_(other.sleepLinearSpeed_),
      sleepAngularSpeed_(other.sleepAngularSpeed_),
      ignoreGroup_(other.ignoreGroup_) {}

void RigidBody::Describe(Inspector& inspector) {
  inspector.Field("mass", mass_);
  inspector.Field("isKinematic", kinematic_);
  inspector.Field("useGravity", useGravity_);
  inspector.Field("constraints", constraints_);
  inspector.Field("velocity", velocity());
  inspector.Field("angularVelocity", angularVelocity());
}

PhysicsWorld* RigidBody::physics() const {
  return world().Get<PhysicsWorld>();
}

void RigidBody::OnEnable() {
  if (PhysicsWorld* p = physics()) p->Add(*this);
}

void RigidBody::OnDisable() {
  if (PhysicsWorld* p = physics()) p->Remove(*this);
}

void RigidBody::MarkShapeDirty() {
  if (!record_) return;
  if (PhysicsWorld* p = physics()) p->simulation_->MarkDirty(record_);
}

// The floor keeps the division by mass in AddImpulse finite.
void RigidBody::SetMass(float kilograms) {
  mass_ = std::max(kilograms, 1e-4f);
  MarkShapeDirty();
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  // SetVelocity stores its value even on a kinematic body; clearing it here keeps that old value
  // from showing up once the body is dynamic.
  if (!kinematic) velocity_ = angularVelocity_ = Vec3(0);
  kinematic_ = kinematic;
  MarkShapeDirty();
}

void RigidBody::SetUseGravity(bool useGravity) {
  if (useGravity_ == useGravity) return;
  useGravity_ = useGravity;
  MarkShapeDirty();
}

void RigidBody::SetConstraints(int constraintFlags) {
  // Bits outside the six axis flags are dropped.
  constraints_ = constraintFlags & constraints::kFreezeAll;
  const Vec3 linear = FreeAxes(constraints_, constraints::kFreezePositionX);
  const Vec3 angular = FreeAxes(constraints_, constraints::kFreezeRotationX);
  velocity_ *= linear;
  angularVelocity_ *= angular;
  if (record_ && record_->pendingVelocity)
    record_->pendingVelocity = *record_->pendingVelocity * Simulation::ToBullet(linear);
  if (btRigidBody* body = Live(record_)) {
    body->setLinearFactor(Simulation::ToBullet(linear));
    body->setAngularFactor(Simulation::ToBullet(angular));
    body->setLinearVelocity(body->getLinearVelocity() * Simulation::ToBullet(linear));
    body->setAngularVelocity(body->getAngularVelocity() * Simulation::ToBullet(angular));
  }
}

void RigidBody::SetDamping(float linear, float angular) {
  linearDamping_ = std::clamp(linear, 0.0f, 1.0f);
  angularDamping_ = std::clamp(angular, 0.0f, 1.0f);
  if (btRigidBody* body = Live(record_)) body->setDamping(linearDamping_, angularDamping_);
}

void RigidBody::SetSleepThresholds(float linearMetresPerSecond, float angularRadiansPerSecond) {
  sleepLinearSpeed_ = std::max(linearMetresPerSecond, 0.0f);
  sleepAngularSpeed_ = std::max(angularRadiansPerSecond, 0.0f);
  if (btRigidBody* body = Live(record_))
    body->setSleepingThresholds(sleepLinearSpeed_, sleepAngularSpeed_);
}

// A pending value is newer than the Bullet body's, so it comes first; the stored field serves only
// when neither can be read.
Vec3 RigidBody::velocity() const {
  if (kinematic_) return Vec3(0);
  if (record_ && record_->pendingVelocity) return Simulation::ToVec3(*record_->pendingVelocity);
  if (btRigidBody* body = Live(record_)) return Simulation::ToVec3(body->getLinearVelocity());
  return velocity_;
}

void RigidBody::SetVelocity(Vec3 metresPerSecond) {
  velocity_ = metresPerSecond * FreeAxes(constraints_, constraints::kFreezePositionX);
  if (kinematic_) return;
  if (btRigidBody* body = Live(record_)) {
    body->setLinearVelocity(Simulation::ToBullet(velocity_));
    // Bullet does not wake a sleeping body when its velocity is set, so without this it would stay
    // put.
    body->activate(true);
  } else if (record_) {
    record_->pendingVelocity = Simulation::ToBullet(velocity_);
  }
}

// Goes through the whole vector, so frozen axes stay at zero: (1, 2, 3) with axis 1 set to 5
// becomes (1, 5, 3). Other axis numbers are ignored.
void RigidBody::SetVelocityAxis(int axis, float metresPerSecond) {
  if (axis < 0 || axis > 2) return;
  Vec3 v = velocity();
  v[axis] = metresPerSecond;
  SetVelocity(v);
}

Vec3 RigidBody::angularVelocity() const {
  if (kinematic_) return Vec3(0);
  if (record_ && record_->pendingAngularVelocity)
    return Simulation::ToVec3(*record_->pendingAngularVelocity);
  if (btRigidBody* body = Live(record_)) return Simulation::ToVec3(body->getAngularVelocity());
  return angularVelocity_;
}

void RigidBody::SetAngularVelocity(Vec3 radiansPerSecond) {
  angularVelocity_ = radiansPerSecond * FreeAxes(constraints_, constraints::kFreezeRotationX);
  if (kinematic_) return;
  if (btRigidBody* body = Live(record_)) {
    body->setAngularVelocity(Simulation::ToBullet(angularVelocity_));
    body->activate(true);
  } else if (record_) {
    record_->pendingAngularVelocity = Simulation::ToBullet(angularVelocity_);
  }
}

void RigidBody::AddForce(Vec3 newtons) {
  if (!record_ || kinematic_) return;
  // Bullet keeps the sum until the end of the next step, also across a rebuild.
  record_->body->applyCentralForce(Simulation::ToBullet(newtons));
  record_->body->activate(true);
}

void RigidBody::AddTorque(Vec3 newtonMetres) {
  if (!record_ || kinematic_) return;
  record_->body->applyTorque(Simulation::ToBullet(newtonMetres));
  record_->body->activate(true);
}

void RigidBody::AddImpulse(Vec3 newtonSeconds) {
  if (!record_ || kinematic_) return;
  if (btRigidBody* body = Live(record_)) {
    body->applyCentralImpulse(Simulation::ToBullet(newtonSeconds));
    body->activate(true);
    return;
  }
  // Without a live body the impulse becomes a velocity change: 10 N·s on 2 kg adds 5 m/s. Since
  // velocity() reads the pending value back, several impulses add up.
  SetVelocity(velocity() + newtonSeconds / mass_);
}

void RigidBody::DriveRotation(const RigidBody& reference, Quat rotation,
                              float maxTorqueNewtonMetres) {
  // Both bodies need a record, as the reaction goes to the reference.
  PhysicsWorld* p = record_ && reference.record_ ? physics() : nullptr;
  if (!p) return;
  const Quat q = glm::normalize(rotation);
  p->simulation_->DriveMuscle(*record_, *reference.record_, btQuaternion(q.x, q.y, q.z, q.w),
                              maxTorqueNewtonMetres, Time::kFixedDeltaTime);
}

Vec3 RigidBody::TorqueFor(Vec3 radiansPerSecondSquared, Vec3 pivot) const {
  btRigidBody* body = kinematic_ ? nullptr : Live(record_);
  if (!body) return Vec3(0);
  const btVector3 alpha = Simulation::ToBullet(radiansPerSecondSquared);
  const btVector3 d = body->getCenterOfMassPosition() - Simulation::ToBullet(pivot);
  const btVector3 atCentre = body->getInvInertiaTensorWorld().inverse() * alpha;
  // The parallel-axis term, with d from pivot to centre of mass. For 2 kg, d = (0.5, 0, 0) and
  // alpha = (0, 0, 4) it adds 2 × 0.25 × 4 = 2 N·m about z; an alpha along d adds nothing.
  const btVector3 shifted = (d.length2() * alpha - d.dot(alpha) * d) * mass_;
  return Simulation::ToVec3(atCentre + shifted);
}

Vec3 RigidBody::position() const {
  btRigidBody* body = kinematic_ ? nullptr : Live(record_);
  if (body) {
    // Bullet's pose sits at the centre of mass; undoing the offset in the body's own frame gives
    // the object's origin. Unrotated, with the centre 0.5 m above the origin, a body at y = 2
    // gives y = 1.5.
    const btTransform pose = body->getWorldTransform() * record_->centerOffset.inverse();
    return Simulation::ToVec3(pose.getOrigin());
  }
  return transform().position();
}

Quat RigidBody::rotation() const {
  btRigidBody* body = kinematic_ ? nullptr : Live(record_);
  // Unlike position(), this needs no offset undone: the body's orientation is taken as the
  // object's.
  if (body) return Simulation::ToQuat(body->getOrientation());
  return transform().rotation();
}

void RigidBody::SetPose(Vec3 position, Quat rotation) {
  detail::SetWorldPose(object(), position, rotation);
}

void RigidBody::SetIgnoreGroup(int group) {
  if (ignoreGroup_ == group) return;
  ignoreGroup_ = group;
  MarkShapeDirty();
}

}  // namespace rg
