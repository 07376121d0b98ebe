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

// Unity-like contact offset: points closer than this count as touching.
constexpr btScalar kTouchDistance = 0.01f;
// A kinematic body that jumps further than this in one step was placed, not
// moved: it gets no velocity from the jump (a reset must not fling anything).
constexpr btScalar kTeleportDistance = 1.0f;

Participant* ParticipantOf(const btCollisionObject* object) {
  return static_cast<Participant*>(object->getUserPointer());
}

ColliderRecord* ColliderAt(const Participant& p, int childIndex) {
  if (p.collider) return p.collider;
  if (!p.owner) return nullptr;
  const auto& solids = p.owner->solids;
  if (solids.size() == 1) return solids[0];
  if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) return nullptr;
  return solids[static_cast<size_t>(childIndex)];
}

btVector3 FreeAxes(int flags, int xBit) {
  return {(flags & xBit) ? 0.0f : 1.0f, (flags & (xBit << 1)) ? 0.0f : 1.0f,
          (flags & (xBit << 2)) ? 0.0f : 1.0f};
}

Ref<Object> BodyObjectOf(const ColliderRecord& record) {
  if (record.body) return &record.body->component->object();
  return &record.component->object();
}

}  // namespace

struct Simulation::PairPoint {
  Vec3 point;
  Vec3 normal;  // toward the lower-id collider
};

struct Simulation::Pair {
  std::uint64_t a = 0, b = 0;  // collider ids, a < b
  ColliderRecord* ra = nullptr;
  ColliderRecord* rb = nullptr;
  std::vector<PairPoint> points;
  bool trigger = false;
  bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
  bool SameAs(const Pair& o) const { return a == o.a && b == o.b; }
};

// Decides which collision objects may touch: the layer matrix, a puppet's own
// bones, a body's own colliders, and pairs that can never report anything.
class Simulation::Filter : public btOverlapFilterCallback {
 public:
  explicit Filter(const LayerMatrix& layers) : layers_(layers) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = ParticipantOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const auto* b = ParticipantOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    if (a->owner && a->owner == b->owner) return false;
    if (a->group != 0 && a->group == b->group) return false;
    if (!layers_.Collides(a->layer, b->layer)) return false;
    if (!a->dynamic && !b->dynamic) {
      if (!a->trigger && !b->trigger) return false;
      if (!a->owner && !b->owner) return false;  // two static colliders
    }
    return true;
  }

 private:
  const LayerMatrix& layers_;
};

Simulation::Simulation(World& world, const LayerMatrix& layers)
    : world_(world),
      layers_(&layers),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), configuration_.get())),
      filter_(std::make_unique<Filter>(layers)),
      emptyShape_(std::make_unique<btEmptyShape>()) {
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  dynamics_->setGravity(btVector3(0, -9.81f, 0));
  // Static colliders are re-placed only when they move.
  dynamics_->setForceUpdateAllAabbs(false);
  dynamics_->getSolverInfo().m_numIterations = 10;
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
  record->motion = std::make_unique<btDefaultMotionState>();
  btRigidBody::btRigidBodyConstructionInfo info(1, record->motion.get(), emptyShape_.get());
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
    ForgetPairs(c->id, true);
    c->body = nullptr;
    MarkDirty(c);
  }
  for (ColliderRecord* c : record->triggers) {
    ForgetPairs(c->id, true);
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
  ForgetPairs(record->id, true);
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
    const Object& o = b->component->object();
    if (o.layer() != b->participant.layer) MarkDirty(b.get());
  }
  for (auto& c : colliders_) {
    if (!c->object) continue;
    if (c->component->object().layer() != c->participant.layer) MarkDirty(c.get());
  }
}

void Simulation::SettleColliders() {
  for (auto& c : colliders_)
    if (c->dirty) ResolveAttachment(*c);
}

void Simulation::ResolveAttachment(ColliderRecord& record) {
  record.dirty = false;
  ForgetPairs(record.id, true);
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
    PlaceRidingTriggers(*record.body);
  } else {
    record.object->setWorldTransform(ToBullet(frame.TransformPoint(desc.center), frame.rotation));
    record.stamp = ChainStamp(object);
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

  const btTransform pose = ToBullet(frame.position, frame.rotation) * record.centerOffset;
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  record.motion->setWorldTransform(pose);

  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                btCollisionObject::CF_STATIC_OBJECT);
  if (record.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (record.solids.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);

  if (record.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    const btScalar mass = std::max(rb.mass_, 1e-4f);
    body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    if (shape.shape == nullptr) inertia = btVector3(1, 1, 1) * mass * 0.01f;
    body.setMassProps(mass, inertia);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  body.updateInertiaTensor();
  body.setLinearFactor(FreeAxes(rb.constraints_, constraints::kFreezePositionX));
  body.setAngularFactor(FreeAxes(rb.constraints_, constraints::kFreezeRotationX));
  body.setDamping(rb.linearDamping_, rb.angularDamping_);
  if (!record.solids.empty()) {
    const Collider& first = *record.solids.front()->component;
    body.setFriction(first.friction());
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
  dynamics_->addConstraint(record.constraint.get(), true);
  record.child->joints.push_back(&record);
  record.parent->joints.push_back(&record);
}

void Simulation::DestroyConstraint(JointRecord& record) {
  if (record.child) std::erase(record.child->joints, &record);
  if (record.parent) std::erase(record.parent->joints, &record);
  if (record.constraint) dynamics_->removeConstraint(record.constraint.get());
  record.constraint.reset();
  record.child = record.parent = nullptr;
}

// ---- poses -----------------------------------------------------------------

void Simulation::SortBodies() {
  if (!orderDirty_) return;
  orderDirty_ = false;
  writeOrder_.clear();
  for (auto& b : bodies_) {
    b->depth = DepthOf(b->component->object());
    if (!b->kinematic) writeOrder_.push_back(b.get());
  }
  std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                   [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; });
}

void Simulation::PushPoses() {
  for (auto& record : bodies_) {
    const Object& object = record->component->object();
    const std::uint64_t stamp = ChainStamp(object);
    if (stamp == record->stamp) continue;
    record->stamp = stamp;
    const WorldFrame frame = FrameOf(object);
    if (glm::any(glm::greaterThan(glm::abs(frame.scale - record->scale), Vec3(1e-5f)))) {
      BuildBody(*record);  // a new size: new shapes and joints
      SettleJoints();
      continue;
    }
    btRigidBody& body = *record->body;
    const btTransform pose = ToBullet(frame.position, frame.rotation) * record->centerOffset;
    if (record->kinematic) {
      const btScalar jump = (pose.getOrigin() - body.getWorldTransform().getOrigin()).length();
      record->motion->setWorldTransform(pose);
      if (jump > kTeleportDistance) {
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
      }
    } else {
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      record->motion->setWorldTransform(pose);
      body.activate(true);
      orderDirty_ = true;  // perhaps a new parent
    }
    if (!record->triggers.empty()) PlaceRidingTriggers(*record);
  }
}

void Simulation::PlaceRidingTriggers(BodyRecord& record) {
  const Object& bodyObject = record.component->object();
  const WorldFrame bodyFrame = FrameOf(bodyObject);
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
    const Object& object = c->component->object();
    const std::uint64_t stamp = ChainStamp(object);
    if (stamp == c->stamp) continue;
    c->stamp = stamp;
    const WorldFrame frame = FrameOf(object);
    if (glm::any(glm::greaterThan(glm::abs(frame.scale - c->scale), Vec3(1e-5f)))) {
      RemoveStandalone(*c);
      BuildStandalone(*c);
      continue;
    }
    c->object->setWorldTransform(
        ToBullet(frame.TransformPoint(c->component->center()), frame.rotation));
    dynamics_->updateSingleAabb(c->object.get());
  }
}

void Simulation::WriteBack() {
  SortBodies();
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
    const btQuaternion q = pose.getRotation();
    SetWorldPose(record->component->object(), ToVec3(pose.getOrigin()), ToQuat(q));
  }
  for (BodyRecord* record : writeOrder_) {
    record->stamp = ChainStamp(record->component->object());
    if (record->triggers.empty()) continue;
    const WorldFrame frame = FrameOf(record->component->object());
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
  PushPoses();
  PlaceStatics();
  dynamics_->stepSimulation(dt, 0);
  WriteBack();
  DeliverContacts();
}

btTransform Simulation::ToBullet(Vec3 position, Quat rotation) {
  return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                     btVector3(position.x, position.y, position.z));
}

// ---- contacts --------------------------------------------------------------

void Simulation::CollectPairs(std::vector<Pair>& pairs) const {
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const Participant* p0 = ParticipantOf(m->getBody0());
    const Participant* p1 = ParticipantOf(m->getBody1());
    if (!p0 || !p1) continue;
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kTouchDistance) continue;
      ColliderRecord* c0 = ColliderAt(*p0, pt.m_index0);
      ColliderRecord* c1 = ColliderAt(*p1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // Bullet's normal points from body 1 to body 0.
      Vec3 normal = ToVec3(pt.m_normalWorldOnB);
      if (c0->id > c1->id) {
        std::swap(c0, c1);
        normal = -normal;
      }
      Pair pair;
      pair.a = c0->id;
      pair.b = c1->id;
      pair.ra = c0;
      pair.rb = c1;
      pair.trigger = c0->component->isTrigger() || c1->component->isTrigger();
      const Vec3 point =
          (ToVec3(pt.getPositionWorldOnA()) + ToVec3(pt.getPositionWorldOnB())) * 0.5f;
      pair.points.push_back({point, normal});
      pairs.push_back(std::move(pair));
    }
  }
  std::sort(pairs.begin(), pairs.end());
  // Merge the points of one pair (several manifold points, several manifolds).
  std::vector<Pair> merged;
  for (auto& p : pairs) {
    if (!merged.empty() && merged.back().SameAs(p))
      merged.back().points.push_back(p.points.front());
    else
      merged.push_back(std::move(p));
  }
  pairs = std::move(merged);
}

namespace {

enum class EventKind { Start, Stay, End, TriggerStart, TriggerEnd };

struct Event {
  EventKind kind;
  Ref<Collider> self;
  Ref<Object> selfBodyObject;
  Contact contact;
};

Contact MakeContact(const ColliderRecord& other, Vec3 selfVelocity, const std::vector<Vec3>& points,
                    const std::vector<Vec3>& normals) {
  Contact c;
  Object& object = other.component->object();
  c.otherCollider = other.component;
  c.other = &object;
  c.otherBody = BodyObjectOf(other);
  c.otherRoot = &object.root();
  c.otherLayer = object.layer();
  c.otherTag = object.tag();
  for (size_t i = 0; i < points.size(); ++i) c.points.push_back({points[i], normals[i]});
  Vec3 otherVelocity{0};
  if (other.body) otherVelocity = Simulation::ToVec3(other.body->body->getLinearVelocity());
  c.relativeVelocity = selfVelocity - otherVelocity;
  return c;
}

Vec3 VelocityOf(const ColliderRecord& r) {
  return r.body ? Simulation::ToVec3(r.body->body->getLinearVelocity()) : Vec3(0);
}

void Deliver(const Event& e);

}  // namespace

void Simulation::DeliverContacts() {
  std::vector<Pair> current;
  CollectPairs(current);
  std::vector<Event> events;
  auto add = [&](EventKind solid, EventKind trigger, const Pair& p, bool withPoints) {
    const EventKind kind = p.trigger ? trigger : solid;
    std::vector<Vec3> points, normalsA, normalsB;
    if (withPoints)
      for (const auto& pt : p.points) {
        points.push_back(pt.point);
        normalsA.push_back(pt.normal);
        normalsB.push_back(-pt.normal);
      }
    events.push_back({kind, p.ra->component, BodyObjectOf(*p.ra),
                      MakeContact(*p.rb, VelocityOf(*p.ra), points, normalsA)});
    events.push_back({kind, p.rb->component, BodyObjectOf(*p.rb),
                      MakeContact(*p.ra, VelocityOf(*p.rb), points, normalsB)});
  };
  size_t i = 0, j = 0;
  while (i < current.size() || j < pairs_.size()) {
    if (j == pairs_.size() || (i < current.size() && current[i] < pairs_[j])) {
      add(EventKind::Start, EventKind::TriggerStart, current[i++], true);
    } else if (i == current.size() || pairs_[j] < current[i]) {
      add(EventKind::End, EventKind::TriggerEnd, pairs_[j++], false);
    } else {
      if (!current[i].trigger) add(EventKind::Stay, EventKind::Stay, current[i], true);
      ++i;
      ++j;
    }
  }
  pairs_ = std::move(current);
  // Callbacks may add, remove or change anything: records are not touched from here on.
  for (const Event& e : events) Deliver(e);
}

namespace {

template <class Call>
void CallComponents(Object* object, Call&& call) {
  if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return;
  const auto components = object->components();  // a callback may add or remove some
  for (const auto& c : components)
    if (c->isActiveAndEnabled()) call(*c);
}

void Deliver(const Event& e) {
  Collider* self = e.self.get();
  if (!self) return;
  auto call = [&](Component& c) {
    switch (e.kind) {
      case EventKind::Start:
        c.OnContactStart(e.contact);
        break;
      case EventKind::Stay:
        c.OnContactStay(e.contact);
        break;
      case EventKind::End:
        c.OnContactEnd(e.contact);
        break;
      case EventKind::TriggerStart:
        c.OnTriggerStart(e.contact);
        break;
      case EventKind::TriggerEnd:
        c.OnTriggerEnd(e.contact);
        break;
    }
  };
  Object* own = &self->object();
  CallComponents(own, call);
  Object* bodyObject = e.selfBodyObject.get();
  if (bodyObject != own) CallComponents(bodyObject, call);
}

}  // namespace

void Simulation::ForgetPairs(std::uint64_t colliderId, bool wakePartners) {
  for (const Pair& p : pairs_) {
    if (p.a != colliderId && p.b != colliderId) continue;
    if (wakePartners) {
      WakeBodyOf(p.a);
      WakeBodyOf(p.b);
    }
  }
  std::erase_if(pairs_, [&](const Pair& p) { return p.a == colliderId || p.b == colliderId; });
}

void Simulation::WakeBodyOf(std::uint64_t colliderId) {
  for (const Pair& p : pairs_) {
    ColliderRecord* r = p.a == colliderId ? p.ra : p.b == colliderId ? p.rb : nullptr;
    if (r && r->body && r->body->inWorld) {
      r->body->body->activate(true);
      return;
    }
  }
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
                                               LayerMask mask, bool hitTriggers) const {
  std::vector<RaycastHit> result;
  const Vec3 dir = SafeNormalize(direction);
  if (dir == Vec3(0) || !(maxDistance > 0)) return result;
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
