/*
 * Feeds a constant force and torque to the body on the same object ahead of each simulated step.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"

namespace rg {

void ConstantForce::Describe(Inspector& inspector) {
  inspector.Field("force", force);
  inspector.Field("torque", torque);
}

void ConstantForce::OnPhysicsStep() {
  // Looked up every step, so the body may come or go.
  RigidBody* body = object().GetComponent<RigidBody>();
  if (!body) return;
  if (force != Vec3(0)) body->AddForce(force);
  if (torque != Vec3(0)) body->AddTorque(torque);
}

}  // namespace rg
