#pragma once

// Internal to the physics layer: the Bullet side of the engine's bodies,
// colliders and joints. Nothing outside src/engine/physics includes this.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Contact.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/CapsuleBoxCollision.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/KinematicReach.h"
#include "engine/physics/detail/MuscleConstraint.h"
#include "engine/physics/detail/WorldFrame.h"

namespace rg {
class CharacterJoint;
class Collider;
class Object;
class RigidBody;
class World;
}  // namespace rg

namespace rg::detail {

struct BodyRecord;
struct ColliderRecord;
struct JointRecord;

// What the pair filter and the contact reader know of one Bullet collision
// object (its user pointer).
struct Participant {
  BodyRecord* owner = nullptr;         // the body it moves with, if any
  ColliderRecord* collider = nullptr;  // set when the object is one collider
  int layer = 0;
  int group = 0;
  bool trigger = false;
  bool dynamic = false;
};

struct ColliderRecord {
  Collider* component = nullptr;
  std::uint64_t id = 0;
  BodyRecord* body = nullptr;  // none: static
  std::unique_ptr<btCollisionShape> shape;
  // Static colliders and triggers riding on a body have their own object.
  std::unique_ptr<btCollisionObject> object;
  btTransform inBody = btTransform::getIdentity();  // riding trigger: its frame in the body frame
  Participant participant;
  std::uint64_t stamp = 0;
  Vec3 scale{1};
  bool dirty = true;
  bool staticMoving = false;  // a static collider awake for the step it moved
  // Whether a component on its object or its body's object may hear its
  // contacts, as of the component count and body it was judged for.
  bool listened = true;
  std::size_t judgedComponents = 0;
  const Object* judgedBody = nullptr;
};

struct BodyRecord {
  RigidBody* component = nullptr;
  std::uint64_t id = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;              // when not exactly one centred solid
  btTransform centerOffset = btTransform::getIdentity();  // body frame in the object frame
  std::vector<ColliderRecord*> solids;
  std::vector<ColliderRecord*> triggers;
  std::vector<JointRecord*> joints;
  std::unique_ptr<MuscleConstraint> muscle;  // turning it toward a pose
  BodyRecord* muscleReference = nullptr;     // the body its muscle reacts on
  std::vector<BodyRecord*> musclesOnIt;      // bodies whose muscles react on it
  Participant participant;
  std::uint64_t stamp = 0;
  Vec3 scale{1};
  btScalar boundingRadius = 0;  // see KinematicReach::BoundingRadius
  int depth = 0;
  // Within one pass over the bodies (parents first) a child composes its pose
  // and stamp from its parent body's instead of walking up the hierarchy.
  BodyRecord* parentBody = nullptr;  // the body on its object's parent, if any
  WorldFrame frame;                  // its object's, when frameMark is the pass
  std::uint64_t frameMark = 0;
  std::uint64_t stampMark = 0;  // the pass that last confirmed `stamp`
  bool kinematic = false;
  bool inWorld = false;
  bool dirty = true;
  // A kinematic body moved out of reach (see KinematicReach): the broadphase
  // still has its bounds from before.
  bool staleBounds = false;
  // Velocities asked for before the body is (re)built.
  std::optional<btVector3> pendingVelocity;
  std::optional<btVector3> pendingAngularVelocity;
};

inline Participant* ParticipantOf(const btCollisionObject* object) {
  return static_cast<Participant*>(object->getUserPointer());
}
// The collider behind a contact or ray hit on child `childIndex` of the object's shape.
ColliderRecord* ColliderAt(const Participant& participant, int childIndex);

struct JointRecord {
  CharacterJoint* component = nullptr;
  BodyRecord* child = nullptr;
  BodyRecord* parent = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  bool dirty = true;
};

class Simulation {
 public:
  Simulation(World& world, const LayerMatrix& layers);
  ~Simulation();

  BodyRecord* AddBody(RigidBody& component);
  void RemoveBody(BodyRecord* record);
  ColliderRecord* AddCollider(Collider& component);
  void RemoveCollider(ColliderRecord* record);
  JointRecord* AddJoint(CharacterJoint& component);
  void RemoveJoint(JointRecord* record);

  // A muscle turning the body toward `target` in `reference`'s frame (see
  // MuscleConstraint); torque 0 relaxes it. Skipped while either is rebuilt.
  void DriveMuscle(BodyRecord& record, BodyRecord& reference, const btQuaternion& target,
                   btScalar maxTorque, btScalar dt);

  void MarkDirty(BodyRecord* record);
  void MarkDirty(ColliderRecord* record);
  void MarkAllDirty();

  // One fixed step: settle changes, push poses, simulate, write back, deliver contacts.
  void Step(float dt);

  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                     bool hitTriggers);

  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
  // Off, kinematic bodies out of reach move like any other (see KinematicReach).
  void SetKinematicReach(bool on) { kinematicReach_ = on; }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int standaloneCount() const;
  const LayerMatrix& layers() const { return *layers_; }

  // The dispatcher's near phase: Bullet's, but a pair of convex shapes whose
  // bounds are apart only drops its points (see Simulation.cpp).
  static void NearPhase(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                        const btDispatcherInfo& info);

  // Bullet's frame of a body ↔ its object's frame.
  static btTransform ToBullet(Vec3 position, Quat rotation);
  // Gives the joint's constraint the iterations its component asks for.
  static void ApplyIterations(JointRecord& record);
  static Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
  static btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
  static Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

 private:
  class Filter;

  void DetectChanges();
  void ChangeLayer(BodyRecord& record, int layer);
  void SettleColliders();
  void SettleBodies();
  void SettleJoints();
  void ResolveAttachment(ColliderRecord& record);
  void DetachFromBody(ColliderRecord& record);
  void BuildStandalone(ColliderRecord& record);
  void RemoveStandalone(ColliderRecord& record);
  void BuildBody(BodyRecord& record);
  void RemoveFromWorld(BodyRecord& record);
  void DropMuscle(BodyRecord& record);
  void BuildJoint(JointRecord& record);
  void DestroyConstraint(JointRecord& record);
  void SortBodies();
  WorldFrame ParentFrameOf(const BodyRecord& record) const;
  std::uint64_t StampOf(const BodyRecord& record) const;
  void PushPoses(float dt);
  void MoveKinematic(const KinematicReach::Move& move);
  void RefreshBounds();
  void Teleport(BodyRecord& record, const btTransform& pose);
  void PlaceRidingTriggers(BodyRecord& record, const WorldFrame& bodyFrame);
  void PlaceStatics();
  bool MoveStatic(ColliderRecord& record, std::uint64_t stamp);
  void WakeAround(const btCollisionObject& object);
  void WriteBack();

  World& world_;
  const LayerMatrix* layers_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  CapsuleBoxAlgorithm::Registration capsuleBox_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<btEmptyShape> emptyShape_;

  std::vector<std::unique_ptr<BodyRecord>> bodies_;  // in registration order
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<std::unique_ptr<JointRecord>> joints_;
  std::vector<BodyRecord*> poseOrder_;                // every body, parents first
  std::vector<BodyRecord*> writeOrder_;               // dynamic write-back: parents first
  std::vector<KinematicReach::Move> kinematicMoves_;  // this step's
  KinematicReach reach_;
  std::uint64_t pass_ = 0;
  bool kinematicReach_ = true;
  bool orderDirty_ = true;
  bool anyDirty_ = true;
  std::uint64_t nextId_ = 1;
  ContactTracker contacts_;
};

}  // namespace rg::detail
