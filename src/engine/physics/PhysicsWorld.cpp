/*
 * Ties the components on the world's objects to the simulation that moves them. Bodies, colliders
 * and joints each carry a record_ pointer, set by Add and cleared by Remove; both test it first,
 * so a component is not entered twice and removing one without a record does nothing. Install
 * registers the system and then adopts what is already enabled. Destroy requests and the
 * destructor cut these links before the objects or the simulation go away.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Simulation.h"

namespace rg {

std::unique_ptr<PhysicsWorld> PhysicsWorld::Install(World& world) {
  std::unique_ptr<PhysicsWorld> physics(new PhysicsWorld(world));
  world.AddSystem(physics.get());
  world.Provide<PhysicsWorld>(physics.get());
  physics->AdoptExisting();
  return physics;
}

// layers_ is declared before simulation_ in the class, so the matrix is already built when the
// simulation's constructor receives it; keep the two fields in that order.
PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), simulation_(std::make_unique<detail::Simulation>(world, layers_)) {}

PhysicsWorld::~PhysicsWorld() {
  // Components outlive the simulation here: they must not keep its records.
  for (const auto& root : world_.roots()) {
    // Inactive children are included, since a record_ left set would dangle once simulation_ is
    // freed after this destructor's body.
    for (auto* b : root->GetComponentsInChildren<RigidBody>(true)) b->record_ = nullptr;
    for (auto* c : root->GetComponentsInChildren<Collider>(true)) c->record_ = nullptr;
    for (auto* j : root->GetComponentsInChildren<CharacterJoint>(true)) j->record_ = nullptr;
  }
  world_.RemoveSystem(this);
  // If another PhysicsWorld has been provided since, its registration stays.
  if (world_.Get<PhysicsWorld>() == this) world_.Provide<PhysicsWorld>(nullptr);
}

void PhysicsWorld::AdoptExisting() {
  // Loops over a copy, so a change to the root list during the adds cannot invalidate the
  // iteration.
  for (const auto& root : std::vector(world_.roots())) {
    for (auto* b : root->GetComponentsInChildren<RigidBody>())
      if (b->isActiveAndEnabled()) Add(*b);
    for (auto* c : root->GetComponentsInChildren<Collider>())
      if (c->isActiveAndEnabled()) Add(*c);
    for (auto* j : root->GetComponentsInChildren<CharacterJoint>())
      if (j->isActiveAndEnabled()) Add(*j);
  }
}

Vec3 PhysicsWorld::gravity() const {
  return detail::Simulation::ToVec3(simulation_->dynamics().getGravity());
}

void PhysicsWorld::SetGravity(Vec3 metresPerSecondSquared) {
  simulation_->dynamics().setGravity(detail::Simulation::ToBullet(metresPerSecondSquared));
  simulation_->MarkAllDirty();
}

void PhysicsWorld::SetLayerMatrix(const LayerMatrix& matrix) {
  layers_ = matrix;
  // The simulation is not handed the matrix again; the dirty mark is what makes existing entries
  // take up the new pairs.
  simulation_->MarkAllDirty();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask, bool hitTriggers) const {
  return simulation_->RaycastAll(origin, direction, maxDistance, mask, hitTriggers);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask mask, bool hitTriggers) const {
  auto hits = RaycastAll(origin, direction, maxDistance, mask, hitTriggers);
  if (hits.empty()) return std::nullopt;
  // The hits come nearest first, so the front one is the closest; with hitTriggers on it may be a
  // trigger.
  return hits.front();
}

int PhysicsWorld::bodyCount() const {
  return simulation_->bodyCount();
}

int PhysicsWorld::collisionObjectCount() const {
  return simulation_->standaloneCount();
}

void PhysicsWorld::AfterPhysicsStep(float fixedDeltaTime) {
  simulation_->Step(fixedDeltaTime);
}

// Joints go first, then colliders, then bodies, the reverse of the order in AdoptExisting, so that
// a body leaves after the things attached to it.
void PhysicsWorld::OnDestroyRequested(Object& object) {
  // Destroyed objects leave the simulation at once, not at the end of the frame.
  for (auto* j : object.GetComponentsInChildren<CharacterJoint>(true)) Remove(*j);
  for (auto* c : object.GetComponentsInChildren<Collider>(true)) Remove(*c);
  for (auto* b : object.GetComponentsInChildren<RigidBody>(true)) Remove(*b);
}

void PhysicsWorld::Add(RigidBody& body) {
  if (!body.record_) body.record_ = simulation_->AddBody(body);
}

void PhysicsWorld::Remove(RigidBody& body) {
  if (!body.record_) return;
  // Both speeds are read while record_ is still set and kept in the body's own fields, which
  // outlast the record.
  body.velocity_ = body.velocity();
  body.angularVelocity_ = body.angularVelocity();
  simulation_->RemoveBody(body.record_);
  body.record_ = nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
  if (!collider.record_) collider.record_ = simulation_->AddCollider(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
  if (!collider.record_) return;
  simulation_->RemoveCollider(collider.record_);
  collider.record_ = nullptr;
}

void PhysicsWorld::Add(CharacterJoint& joint) {
  if (!joint.record_) joint.record_ = simulation_->AddJoint(joint);
}

void PhysicsWorld::Remove(CharacterJoint& joint) {
  if (!joint.record_) return;
  simulation_->RemoveJoint(joint.record_);
  joint.record_ = nullptr;
}

}  // namespace rg
