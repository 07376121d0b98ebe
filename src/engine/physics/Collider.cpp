/*
 * Holds what all collider shapes share and keeps the physics world informed. Enabling adds the
 * collider there and disabling removes it. In between, setters mark its record dirty so that the
 * simulation picks up the change.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Simulation.h"

namespace rg {

// The record is left null: a copy must not share the original's place in the simulation, and gets
// its own when enabled.
Collider::Collider(const Collider& other)
    : Component(other),
      trigger_(other.trigger_),
      center_(other.center_),
      friction_(other.friction_),
      bounciness_(other.bounciness_),
      rollingFriction_(other.rollingFriction_) {}

PhysicsWorld* Collider::physics() const {
  return world().Get<PhysicsWorld>();
}

void Collider::OnEnable() {
  if (PhysicsWorld* p = physics()) p->Add(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* p = physics()) p->Remove(*this);
}

void Collider::MarkShapeDirty() {
  // Without a record there is nothing to refresh.
  if (!record_) return;
  if (PhysicsWorld* p = physics()) p->simulation_->MarkDirty(record_);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  MarkShapeDirty();
}

void Collider::SetCenter(Vec3 center) {
  center_ = center;
  MarkShapeDirty();
}

void Collider::SetMaterial(float friction, float bounciness) {
  friction_ = std::max(friction, 0.0f);
  // Out-of-range input is clamped: friction -1 and bounciness 1.5 become 0 and 1.
  bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
  MarkShapeDirty();
}

void Collider::SetRollingFriction(float metres) {
  rollingFriction_ = std::max(metres, 0.0f);
  MarkShapeDirty();
}

RigidBody* Collider::attachedRigidBody() const {
  return record_ && record_->body ? record_->body->component : nullptr;
}

}  // namespace rg
