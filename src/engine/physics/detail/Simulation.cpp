#include "engine/physics/detail/Simulation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/ShapeFactory.h"
#include "engine/physics/detail/WorldFrame.h"

namespace rg::detail {
namespace {

// A kinematic body that jumps further than this in one step was placed, not
// moved: it gets no velocity from the jump (a reset must not fling anything).
constexpr btScalar kTeleportDistance = 1.0f;
// A dynamic body's pose read back from its transform differs from its own by
// rounding; closer than this (metres, radians) it has not been moved.
constexpr btScalar kSamePoseDistance = 1e-5f;
constexpr btScalar kSamePoseAngle = 1e-5f;

btVector3 FreeAxes(int flags, int xBit) {
  return {(flags & xBit) ? 0.0f : 1.0f, (flags & (xBit << 1)) ? 0.0f : 1.0f,
          (flags & (xBit << 2)) ? 0.0f : 1.0f};
}

// The broadphase keeps a pair while the two bounds, widened by its margin,
// overlap; most such pairs in a busy scene are apart. A body's bounds are its
// shape's grown by the contact breaking distance (a collider that never moved
// keeps its shape's), so two convex shapes whose bounds are further apart than
// this are further from each other than that distance plus half of it: the
// narrow phase would find no point and drop every point it kept (each has
// drifted beyond the breaking distance). Their kept points are dropped here
// instead, without the narrow phase. A pair meets the narrow phase at least
// once, so that its contact store is made when it always was.
constexpr btScalar kBoundsApartMetres = 0.01f;

bool BoundsApart(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
  for (int axis = 0; axis < 3; ++axis)
    if (a.m_aabbMin[axis] - b.m_aabbMax[axis] > kBoundsApartMetres ||
        b.m_aabbMin[axis] - a.m_aabbMax[axis] > kBoundsApartMetres)
      return true;
  return false;
}

}  // namespace

void Simulation::NearPhase(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info) {
  const btBroadphaseProxy& p0 = *pair.m_pProxy0;
  const btBroadphaseProxy& p1 = *pair.m_pProxy1;
  if (pair.m_algorithm && BoundsApart(p0, p1)) {
    const auto* a = static_cast<const btCollisionObject*>(p0.m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1.m_clientObject);
    if (a->getCollisionShape()->isConvex() && b->getCollisionShape()->isConvex()) {
      btManifoldArray manifolds;
      pair.m_algorithm->getAllContactManifolds(manifolds);
      if (manifolds.size() > 0) {
        if (dispatcher.needsCollision(a, b))
          for (int i = 0; i < manifolds.size(); ++i)
            if (manifolds[i]->getNumContacts() > 0) manifolds[i]->clearManifold();
        return;
      }
    }
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

ColliderRecord* ColliderAt(const Participant& p, int childIndex) {
  if (p.collider) return p.collider;
  if (!p.owner) return nullptr;
  const auto& solids = p.owner->solids;
  if (solids.size() == 1) return solids[0];
  if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) return nullptr;
  return solids[static_cast<size_t>(childIndex)];
}

// Decides which collision objects may touch: the layer matrix, a puppet's own
// bones, a body's own colliders, and pairs that can never report anything.
class Simulation::Filter : public btOverlapFilterCallback {
 public:
  // A body with only triggers has an empty shape (its triggers are objects of
  // their own): it touches nothing.
  static bool Hollow(const Participant& p) { return !p.collider && p.trigger; }

  explicit Filter(const LayerMatrix& layers) : layers_(layers) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = ParticipantOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const auto* b = ParticipantOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    if (Hollow(*a) || Hollow(*b)) return false;
    if (a->owner && a->owner == b->owner) return false;
    if (a->group != 0 && a->group == b->group) return false;
    if (!layers_.Collides(a->layer, b->layer)) return false;
    // Only a body that physics moves meets others: kinematic bodies and static
    // colliders, triggers or not, pass through each other unreported (a body
    // carried in an animated character's hand, inside his box, would otherwise
    // cost a deep-penetration test at every step).
    return a->dynamic || b->dynamic;
  }

 private:
  const LayerMatrix& layers_;
};

namespace {

// Bullet's pools are filled in at once, so every entry is resident from the start: 4096 of
// each (4 MB) against the few hundred a match has. Past the pool it allocates as it goes.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

}  // namespace

Simulation::Simulation(World& world, const LayerMatrix& layers)
    : world_(world),
      layers_(&layers),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      capsuleBox_(*configuration_),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), configuration_.get())),
      filter_(std::make_unique<Filter>(layers)),
      emptyShape_(std::make_unique<btEmptyShape>()) {
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  dispatcher_->setNearCallback(NearPhase);
  capsuleBox_.Install(*dispatcher_);
  dynamics_->setGravity(btVector3(0, -9.81f, 0));
  // Static colliders are re-placed only when they move.
  dynamics_->setForceUpdateAllAabbs(false);
  dynamics_->getSolverInfo().m_numIterations = 10;
  // A moving body's bounds are stretched ahead of it by a quarter of their
  // size, so a bone in flight or tumbling is re-sorted in the broadphase every
  // few steps instead of at every step.
  broadphase_->m_prediction = 0.5f;
}

Simulation::~Simulation() {
  for (auto& joint : joints_) DestroyConstraint(*joint);
  for (auto& body : bodies_) RemoveFromWorld(*body);
  for (auto& collider : colliders_) RemoveStandalone(*collider);
}

// ---- registration ----------------------------------------------------------

BodyRecord* Simulation::AddBody(RigidBody& component) {
  auto record = std::make_unique<BodyRecord>();
  record->component = &component;
  record->id = nextId_++;
  // No motion state: poses go in and come out through the body's own
  // transform, so Bullet neither copies kinematic targets from one nor
  // interpolates a pose into one for every dynamic body after each step.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, emptyShape_.get());
  record->body = std::make_unique<btRigidBody>(info);
  record->participant.owner = record.get();
  record->body->setUserPointer(&record->participant);
  BodyRecord* raw = record.get();
  bodies_.push_back(std::move(record));
  // Colliders below it may now belong to it.
  for (auto& c : colliders_)
    if (c->component->object().IsChildOf(component.object())) MarkDirty(c.get());
  for (auto& j : joints_)
    if (!j->constraint) j->dirty = true;
  MarkDirty(raw);
  orderDirty_ = true;
  return raw;
}

void Simulation::RemoveBody(BodyRecord* record) {
  for (ColliderRecord* c : record->solids) {
    contacts_.Forget(c->id, true);
    c->body = nullptr;
    MarkDirty(c);
  }
  for (ColliderRecord* c : record->triggers) {
    contacts_.Forget(c->id, true);
    RemoveStandalone(*c);
    c->body = nullptr;
    MarkDirty(c);
  }
  for (JointRecord* j : std::vector(record->joints)) {
    DestroyConstraint(*j);
    j->dirty = true;
  }
  RemoveFromWorld(*record);
  std::erase(writeOrder_, record);
  std::erase(poseOrder_, record);
  std::erase_if(bodies_, [&](const auto& b) { return b.get() == record; });
  orderDirty_ = true;
}

ColliderRecord* Simulation::AddCollider(Collider& component) {
  auto record = std::make_unique<ColliderRecord>();
  record->component = &component;
  record->id = nextId_++;
  record->participant.collider = record.get();
  ColliderRecord* raw = record.get();
  colliders_.push_back(std::move(record));
  MarkDirty(raw);
  return raw;
}

void Simulation::RemoveCollider(ColliderRecord* record) {
  contacts_.Forget(record->id, true);
  DetachFromBody(*record);
  RemoveStandalone(*record);
  std::erase_if(colliders_, [&](const auto& c) { return c.get() == record; });
}

JointRecord* Simulation::AddJoint(CharacterJoint& component) {
  auto record = std::make_unique<JointRecord>();
  record->component = &component;
  JointRecord* raw = record.get();
  joints_.push_back(std::move(record));
  anyDirty_ = true;
  return raw;
}

void Simulation::RemoveJoint(JointRecord* record) {
  DestroyConstraint(*record);
  std::erase_if(joints_, [&](const auto& j) { return j.get() == record; });
}

void Simulation::MarkDirty(BodyRecord* record) {
  record->dirty = true;
  anyDirty_ = true;
}

void Simulation::MarkDirty(ColliderRecord* record) {
  record->dirty = true;
  anyDirty_ = true;
}

void Simulation::MarkAllDirty() {
  for (auto& b : bodies_) MarkDirty(b.get());
  for (auto& c : colliders_) MarkDirty(c.get());
}

int Simulation::standaloneCount() const {
  int n = 0;
  for (const auto& c : colliders_) n += c->object && c->object->getBroadphaseHandle() ? 1 : 0;
  return n;
}

// ---- settling changes ------------------------------------------------------

void Simulation::DetectChanges() {
  for (auto& b : bodies_) {
    const int layer = b->component->object().layer();
    if (layer != b->participant.layer) ChangeLayer(*b, layer);
  }
  for (auto& c : colliders_) {
    if (!c->object) continue;
    if (c->component->object().layer() != c->participant.layer) MarkDirty(c.get());
  }
}

// Only the pairs change: the body keeps its shape, its joints and its motion
// (a puppet moved to another layer while it falls falls on as before).
void Simulation::ChangeLayer(BodyRecord& record, int layer) {
  record.participant.layer = layer;
  if (!record.inWorld || record.dirty) return;
  record.body->activate(true);
  dynamics_->refreshBroadphaseProxy(record.body.get());
  record.staleBounds = false;
}

void Simulation::SettleColliders() {
  for (auto& c : colliders_)
    if (c->dirty) ResolveAttachment(*c);
}

void Simulation::ResolveAttachment(ColliderRecord& record) {
  record.dirty = false;
  contacts_.Forget(record.id, true);
  DetachFromBody(record);
  RemoveStandalone(record);
  BodyRecord* owner = nullptr;
  for (const Object* o = &record.component->object(); o && !owner; o = o->parent()) {
    const RigidBody* rb = o->GetComponent<RigidBody>();
    if (rb && rb->record_) owner = rb->record_;
  }
  record.body = owner;
  if (!owner) {
    BuildStandalone(record);
    return;
  }
  auto& list = record.component->isTrigger() ? owner->triggers : owner->solids;
  list.insert(std::upper_bound(
                  list.begin(), list.end(), &record,
                  [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; }),
              &record);
  MarkDirty(owner);
}

void Simulation::DetachFromBody(ColliderRecord& record) {
  if (!record.body) return;
  std::erase(record.body->solids, &record);
  std::erase(record.body->triggers, &record);
  MarkDirty(record.body);
  record.body = nullptr;
}

void Simulation::BuildStandalone(ColliderRecord& record) {
  const Collider& collider = *record.component;
  const Object& object = collider.object();
  const WorldFrame frame = FrameOf(object);
  const ColliderShape desc = collider.Shape();
  record.scale = frame.scale;
  record.shape = MakeShape(desc, frame.scale);
  record.object = std::make_unique<btCollisionObject>();
  record.object->setCollisionShape(record.shape.get());
  record.object->setFriction(collider.friction());
  record.object->setRollingFriction(collider.rollingFriction());
  record.object->setSpinningFriction(collider.rollingFriction());
  record.object->setRestitution(collider.bounciness());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (record.body)
    flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
  record.object->setCollisionFlags(flags);
  record.object->setUserPointer(&record.participant);
  record.participant.owner = record.body;
  record.participant.layer = object.layer();
  record.participant.trigger = collider.isTrigger();
  record.participant.dynamic = record.body && !record.body->kinematic;
  record.participant.group = record.body ? record.body->participant.group : 0;
  if (record.body) {
    record.object->setActivationState(DISABLE_DEACTIVATION);
    PlaceRidingTriggers(*record.body, FrameOf(record.body->component->object()));
  } else {
    record.object->setWorldTransform(ToBullet(frame.TransformPoint(desc.center), frame.rotation));
    record.stamp = ChainStamp(object);
    record.staticMoving = false;
    // Asleep, as Bullet keeps its own static bodies: the step then neither
    // re-places it nor widens its bounds, and only moving bodies test it.
    record.object->setActivationState(ISLAND_SLEEPING);
  }
  dynamics_->addCollisionObject(record.object.get(), btBroadphaseProxy::DefaultFilter,
                                btBroadphaseProxy::AllFilter);
}

void Simulation::RemoveStandalone(ColliderRecord& record) {
  if (!record.object) return;
  if (record.object->getBroadphaseHandle()) dynamics_->removeCollisionObject(record.object.get());
  record.object.reset();
  record.shape.reset();
}

void Simulation::RemoveFromWorld(BodyRecord& record) {
  DropMuscle(record);
  for (BodyRecord* user : std::vector(record.musclesOnIt)) DropMuscle(*user);
  if (!record.inWorld) return;
  dynamics_->removeRigidBody(record.body.get());
  record.inWorld = false;
}

void Simulation::SettleBodies() {
  for (auto& b : bodies_)
    if (b->dirty) BuildBody(*b);
}

void Simulation::BuildBody(BodyRecord& record) {
  record.dirty = false;
  RigidBody& rb = *record.component;
  btRigidBody& body = *record.body;
  const bool wasKinematic = record.kinematic;
  const bool wasInWorld = record.inWorld;
  btVector3 velocity = body.getLinearVelocity();
  btVector3 angular = body.getAngularVelocity();
  if (!wasInWorld) {
    velocity = ToBullet(rb.velocity_);
    angular = ToBullet(rb.angularVelocity_);
  }
  if (wasKinematic && !rb.kinematic_) velocity = angular = btVector3(0, 0, 0);
  RemoveFromWorld(record);

  const Object& object = rb.object();
  const WorldFrame frame = FrameOf(object);
  record.scale = frame.scale;
  record.kinematic = rb.kinematic_;
  record.depth = DepthOf(object);

  BodyShape shape = MakeBodyShape(record, frame);
  record.compound = std::move(shape.compound);
  record.centerOffset = shape.centerOffset;
  body.setCollisionShape(shape.shape ? shape.shape : emptyShape_.get());
  record.boundingRadius = KinematicReach::BoundingRadius(*body.getCollisionShape());

  const btTransform pose = ToBullet(frame.position, frame.rotation) * record.centerOffset;
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);

  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                btCollisionObject::CF_STATIC_OBJECT);
  if (record.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (record.solids.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);

  if (record.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    const btScalar mass = std::max(rb.mass_, 1e-4f);
    body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    if (shape.shape == nullptr) inertia = btVector3(1, 1, 1) * mass * 0.01f;
    body.setMassProps(mass, inertia);
  }
  // Awake after every change; a kinematic body too sleeps once it stands
  // still, and its next move wakes it (MoveKinematic).
  body.forceActivationState(ACTIVE_TAG);
  body.setDeactivationTime(0);
  body.updateInertiaTensor();
  body.setLinearFactor(FreeAxes(rb.constraints_, constraints::kFreezePositionX));
  body.setAngularFactor(FreeAxes(rb.constraints_, constraints::kFreezeRotationX));
  body.setDamping(rb.linearDamping_, rb.angularDamping_);
  body.setSleepingThresholds(rb.sleepLinearSpeed_, rb.sleepAngularSpeed_);
  if (!record.solids.empty()) {
    const Collider& first = *record.solids.front()->component;
    body.setFriction(first.friction());
    body.setRollingFriction(first.rollingFriction());
    body.setSpinningFriction(first.rollingFriction());
    body.setRestitution(first.bounciness());
  }
  if (rb.useGravity_) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }

  record.participant.layer = object.layer();
  record.participant.group = rb.ignoreGroup_;
  record.participant.dynamic = !record.kinematic;
  record.participant.trigger = record.solids.empty();
  dynamics_->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  record.inWorld = true;
  record.staleBounds = false;
  if (rb.useGravity_) body.setGravity(dynamics_->getGravity());

  if (!record.kinematic) {
    body.setLinearVelocity(record.pendingVelocity.value_or(velocity) * body.getLinearFactor());
    body.setAngularVelocity(record.pendingAngularVelocity.value_or(angular) *
                            body.getAngularFactor());
  }
  record.pendingVelocity.reset();
  record.pendingAngularVelocity.reset();
  record.stamp = ChainStamp(object);

  for (ColliderRecord* t : record.triggers) {
    RemoveStandalone(*t);
    BuildStandalone(*t);
  }
  for (JointRecord* j : record.joints) {
    DestroyConstraint(*j);
    j->dirty = true;
  }
  orderDirty_ = true;
}

void Simulation::SettleJoints() {
  for (auto& j : joints_)
    if (j->dirty) BuildJoint(*j);
}

void Simulation::BuildJoint(JointRecord& record) {
  record.dirty = false;
  DestroyConstraint(record);
  CharacterJoint& joint = *record.component;
  RigidBody* own = joint.object().GetComponent<RigidBody>();
  RigidBody* other = joint.connectedBody();
  if (!own || !other || !own->record_ || !other->record_ || own == other) return;
  record.child = own->record_;
  record.parent = other->record_;
  record.constraint = MakeConstraint(record, FrameOf(other->object()).scale);
  if (!record.constraint) return;
  ApplyIterations(record);
  dynamics_->addConstraint(record.constraint.get(), true);
  record.child->joints.push_back(&record);
  record.parent->joints.push_back(&record);
}

void Simulation::ApplyIterations(JointRecord& record) {
  const int iterations = record.component->solverIterations();
  record.constraint->setOverrideNumSolverIterations(iterations > 0 ? iterations : -1);
}

void Simulation::DestroyConstraint(JointRecord& record) {
  if (record.child) std::erase(record.child->joints, &record);
  if (record.parent) std::erase(record.parent->joints, &record);
  if (record.constraint) dynamics_->removeConstraint(record.constraint.get());
  record.constraint.reset();
  record.child = record.parent = nullptr;
}

// ---- muscles ---------------------------------------------------------------

void Simulation::DriveMuscle(BodyRecord& record, BodyRecord& reference, const btQuaternion& target,
                             btScalar maxTorque, btScalar dt) {
  // A body at rest under a muscle that pulls as before stays asleep.
  if (maxTorque <= 0 || record.kinematic || &record == &reference) {
    if (record.muscle && record.muscle->Relax()) record.body->activate();
    return;
  }
  const auto live = [](const BodyRecord& r) { return r.inWorld && !r.dirty; };
  if (!live(record) || !live(reference)) return;
  if (record.muscle && record.muscleReference != &reference) DropMuscle(record);
  if (!record.muscle) {
    record.muscle = std::make_unique<MuscleConstraint>(*record.body, *reference.body);
    record.muscleReference = &reference;
    reference.musclesOnIt.push_back(&record);
    dynamics_->addConstraint(record.muscle.get(), false);
  }
  if (record.muscle->Drive(target, maxTorque, dt)) record.body->activate();
}

void Simulation::DropMuscle(BodyRecord& record) {
  if (!record.muscle) return;
  dynamics_->removeConstraint(record.muscle.get());
  std::erase(record.muscleReference->musclesOnIt, &record);
  record.muscle.reset();
  record.muscleReference = nullptr;
}

// ---- poses -----------------------------------------------------------------

void Simulation::SortBodies() {
  if (!orderDirty_) return;
  orderDirty_ = false;
  poseOrder_.clear();
  writeOrder_.clear();
  for (auto& b : bodies_) {
    const Object& object = b->component->object();
    b->depth = DepthOf(object);
    const RigidBody* parent =
        object.parent() ? object.parent()->GetComponent<RigidBody>() : nullptr;
    b->parentBody = parent ? parent->record_ : nullptr;
    poseOrder_.push_back(b.get());
  }
  std::stable_sort(poseOrder_.begin(), poseOrder_.end(),
                   [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; });
  for (BodyRecord* b : poseOrder_)
    if (!b->kinematic) writeOrder_.push_back(b);
}

// The parent body's frame counts only if this pass has set it and the
// hierarchy still is what the order was sorted for; otherwise walk.
WorldFrame Simulation::ParentFrameOf(const BodyRecord& record) const {
  const Object* parent = record.component->object().parent();
  if (!parent) return WorldFrame{};
  const BodyRecord* p = record.parentBody;
  if (p && p->frameMark == pass_ && &p->component->object() == parent) return p->frame;
  return FrameOf(*parent);
}

std::uint64_t Simulation::StampOf(const BodyRecord& record) const {
  const Object& object = record.component->object();
  const BodyRecord* p = record.parentBody;
  if (p && p->stampMark == pass_ && &p->component->object() == object.parent())
    return ChildStamp(p->stamp, object);
  return ChainStamp(object);
}

// Kinematic bodies move after every dynamic one is placed, so that they know
// where those are.
void Simulation::PushPoses(float dt) {
  SortBodies();
  ++pass_;
  kinematicMoves_.clear();
  for (BodyRecord* record : poseOrder_) {
    const Object& object = record->component->object();
    const std::uint64_t stamp = StampOf(*record);
    record->stampMark = pass_;
    if (stamp == record->stamp) {
      // Resting where it was moved out of reach: something may have come near.
      if (record->staleBounds)
        kinematicMoves_.push_back({record, record->body->getWorldTransform()});
      continue;
    }
    record->stamp = stamp;
    const WorldFrame frame = ChildFrame(ParentFrameOf(*record), object.transform());
    record->frame = frame;
    record->frameMark = pass_;
    if (glm::any(glm::greaterThan(glm::abs(frame.scale - record->scale), Vec3(1e-5f)))) {
      BuildBody(*record);  // a new size: new shapes and joints
      SettleJoints();
      continue;
    }
    const btTransform pose = ToBullet(frame.position, frame.rotation) * record->centerOffset;
    if (record->kinematic)
      kinematicMoves_.push_back({record, pose});
    else
      Teleport(*record, pose);
    if (!record->triggers.empty()) PlaceRidingTriggers(*record, frame);
  }
  if (kinematicMoves_.empty()) return;
  if (kinematicReach_) {
    reach_.Gather(poseOrder_, *layers_, dt);
    reach_.JudgePuppets(kinematicMoves_);
  }
  for (const KinematicReach::Move& move : kinematicMoves_) MoveKinematic(move);
}

// A kinematic body rests (and may sleep) until its pose changes; then it
// wakes and moves there over the step, sweeping along what it touches (the
// step takes its velocity from the last pose to this one). Out of reach it
// moves asleep instead, its bounds left behind; once within reach again it
// starts from where it last was. Queries refresh the bounds (RefreshBounds).
void Simulation::MoveKinematic(const KinematicReach::Move& move) {
  BodyRecord& record = *move.record;
  const btTransform& pose = move.pose;
  btRigidBody& body = *record.body;
  const bool moves = !(pose == body.getWorldTransform());
  if (!moves && !record.staleBounds) return;
  if (kinematicReach_ && !reach_.Reaches(move)) {
    if (!moves) return;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    record.staleBounds = !body.isActive();
    if (record.staleBounds) return;
    // Leaving reach: the broadphase lets go of what it touched.
    body.forceActivationState(ISLAND_SLEEPING);
    dynamics_->updateSingleAabb(&body);
    return;
  }
  record.staleBounds = false;
  if (!moves) {
    dynamics_->updateSingleAabb(&body);
    return;
  }
  if ((pose.getOrigin() - body.getWorldTransform().getOrigin()).length2() >
      kTeleportDistance * kTeleportDistance)
    body.setInterpolationWorldTransform(pose);
  body.setWorldTransform(pose);
  body.activate(true);
}

void Simulation::RefreshBounds() {
  for (auto& b : bodies_) {
    if (!b->staleBounds) continue;
    b->staleBounds = false;
    if (b->inWorld) dynamics_->updateSingleAabb(b->body.get());
  }
}

// A dynamic body whose transform was written from outside jumps there and
// wakes; its own pose written back and read again is not a jump.
void Simulation::Teleport(BodyRecord& record, const btTransform& pose) {
  orderDirty_ = true;  // perhaps a new parent
  btRigidBody& body = *record.body;
  const btTransform& current = body.getWorldTransform();
  const btQuaternion turn = pose.getRotation() * current.getRotation().inverse();
  const btVector3 halfTurn(turn.x(), turn.y(), turn.z());  // sine of half the angle, on the axis
  if ((pose.getOrigin() - current.getOrigin()).length2() < kSamePoseDistance * kSamePoseDistance &&
      halfTurn.length2() < kSamePoseAngle * kSamePoseAngle / 4)
    return;
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  body.activate(true);
}

void Simulation::PlaceRidingTriggers(BodyRecord& record, const WorldFrame& bodyFrame) {
  const btTransform objectPose = ToBullet(bodyFrame.position, bodyFrame.rotation);
  for (ColliderRecord* t : record.triggers) {
    if (!t->object) continue;
    const WorldFrame frame = FrameOf(t->component->object());
    const Vec3 center = frame.TransformPoint(t->component->center());
    const btTransform world = ToBullet(center, frame.rotation);
    t->inBody = objectPose.inverse() * world;
    t->object->setWorldTransform(world);
    if (t->object->getBroadphaseHandle()) dynamics_->updateSingleAabb(t->object.get());
  }
}

void Simulation::PlaceStatics() {
  for (auto& c : colliders_) {
    if (!c->object || c->body) continue;
    const std::uint64_t stamp = ChainStamp(c->component->object());
    const bool moved = stamp != c->stamp && MoveStatic(*c, stamp);
    // A trigger is awake while it moves, so that it meets bodies at rest too
    // (a solid collider wakes them instead, in MoveStatic).
    if (c->component->isTrigger() && moved != c->staticMoving) {
      c->staticMoving = moved;
      c->object->forceActivationState(moved ? ACTIVE_TAG : ISLAND_SLEEPING);
    }
  }
}

// Whether the collider now stands elsewhere.
bool Simulation::MoveStatic(ColliderRecord& record, std::uint64_t stamp) {
  record.stamp = stamp;
  const WorldFrame frame = FrameOf(record.component->object());
  if (glm::any(glm::greaterThan(glm::abs(frame.scale - record.scale), Vec3(1e-5f)))) {
    RemoveStandalone(record);
    BuildStandalone(record);
    WakeAround(*record.object);
    return false;
  }
  const btTransform pose =
      ToBullet(frame.TransformPoint(record.component->center()), frame.rotation);
  if (pose == record.object->getWorldTransform()) return false;
  const bool solid = !record.component->isTrigger();
  if (solid) WakeAround(*record.object);  // what it leaves
  record.object->setWorldTransform(pose);
  dynamics_->updateSingleAabb(record.object.get());
  if (solid) WakeAround(*record.object);  // what it meets
  return true;
}

// A solid static collider stays asleep when it moves (sleeping pairs are
// not tested); the bodies where it was and where it is wake instead, so that
// they meet it or fall.
void Simulation::WakeAround(const btCollisionObject& object) {
  struct Wake : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (!other->isStaticObject()) other->activate(true);
      return true;
    }
  } wake;
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (proxy) broadphase_->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, wake);
}

void Simulation::WriteBack() {
  SortBodies();
  ++pass_;
  for (BodyRecord* record : writeOrder_) {
    btRigidBody& body = *record->body;
    if (!body.isActive()) continue;
    const int flags = record->component->constraints_;
    if (flags != 0) {
      // Keep the frozen axes still even against solver drift.
      body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
      body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    }
    const btTransform pose = body.getWorldTransform() * record->centerOffset.inverse();
    const Vec3 position = ToVec3(pose.getOrigin());
    const Quat rotation = ToQuat(pose.getRotation());
    Object& object = record->component->object();
    const WorldFrame parent = ParentFrameOf(*record);
    SetWorldPose(object, position, rotation, parent);
    record->frame = {position, rotation, parent.scale * object.transform().localScale()};
    record->frameMark = pass_;
  }
  for (BodyRecord* record : writeOrder_) {
    record->stamp = StampOf(*record);
    record->stampMark = pass_;
    if (record->triggers.empty()) continue;
    const WorldFrame frame =
        record->frameMark == pass_ ? record->frame : FrameOf(record->component->object());
    const btTransform objectPose = ToBullet(frame.position, frame.rotation);
    for (ColliderRecord* t : record->triggers) {
      if (!t->object) continue;
      t->object->setWorldTransform(objectPose * t->inBody);
      dynamics_->updateSingleAabb(t->object.get());
    }
  }
  // Kinematic children of dynamic bodies moved with them; statics did not move.
}

// ---- the step --------------------------------------------------------------

void Simulation::Step(float dt) {
  DetectChanges();
  if (anyDirty_) {
    anyDirty_ = false;
    SettleColliders();
    SettleBodies();
    SettleJoints();
  }
  PushPoses(dt);
  PlaceStatics();
  dynamics_->stepSimulation(dt, 0);
  WriteBack();
  contacts_.Update(*dispatcher_);
}

btTransform Simulation::ToBullet(Vec3 position, Quat rotation) {
  return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                     btVector3(position.x, position.y, position.z));
}

// ---- queries ---------------------------------------------------------------

namespace {

// Keeps every hit with the compound child it came from.
struct AllHits : btCollisionWorld::RayResultCallback {
  struct Hit {
    const btCollisionObject* object;
    int child;
    btScalar fraction;
    btVector3 normal;
  };
  std::vector<Hit> hits;
  LayerMask mask;
  bool hitTriggers;

  AllHits(LayerMask m, bool triggers) : mask(m), hitTriggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* p = ParticipantOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (!p) return false;
    if (!(mask & LayerBit(p->layer))) return false;
    return hitTriggers || !p->trigger;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    btVector3 normal =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    hits.push_back({r.m_collisionObject, child, r.m_hitFraction, normal});
    return m_closestHitFraction;  // keep looking along the whole ray
  }
};

}  // namespace

std::vector<RaycastHit> Simulation::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                               LayerMask mask, bool hitTriggers) {
  std::vector<RaycastHit> result;
  const Vec3 dir = SafeNormalize(direction);
  if (dir == Vec3(0) || !(maxDistance > 0)) return result;
  RefreshBounds();
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + dir * maxDistance);
  AllHits callback(mask, hitTriggers);
  dynamics_->rayTest(from, to, callback);
  std::stable_sort(callback.hits.begin(), callback.hits.end(),
                   [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
  for (const auto& h : callback.hits) {
    const Participant* p = ParticipantOf(h.object);
    const ColliderRecord* c = p ? ColliderAt(*p, h.child) : nullptr;
    if (!c) continue;
    const float distance = h.fraction * maxDistance;
    result.push_back({c->component, &c->component->object(), origin + dir * distance,
                      SafeNormalize(ToVec3(h.normal)), distance});
  }
  return result;
}

}  // namespace rg::detail
