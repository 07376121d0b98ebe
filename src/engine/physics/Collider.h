#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg {

namespace detail {
struct ColliderRecord;
class Simulation;
}  // namespace detail
class PhysicsWorld;
class RigidBody;

// The shape description a collider hands to the physics world, in its
// object's local frame before scaling.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 center{0};
  Vec3 size{1};         // box: full extents
  float radius = 0.5f;  // sphere and capsule
  float height = 2;     // capsule: end to end, caps included
  int direction = 1;    // capsule axis: 0, 1, 2 = x, y, z
};

// A collision volume on its object. It belongs to the nearest rigid body at
// or above its object; without one it is static (it still follows its
// transform when moved). A trigger reports overlaps but does not push.
class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other);

  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center);
  float friction() const { return friction_; }
  float bounciness() const { return bounciness_; }
  void SetMaterial(float friction, float bounciness);
  // Resistance to rolling and spinning on whatever it touches, in metres (how
  // far from a rolling body's lowest point the push of the floor acts; the
  // pair's is each side's times the other's friction). A sphere without it
  // never stops rolling.
  float rollingFriction() const { return rollingFriction_; }
  void SetRollingFriction(float metres);

  // The body this collider belongs to while simulated, or none (static).
  RigidBody* attachedRigidBody() const;
  bool isSimulated() const { return record_ != nullptr; }

  virtual ColliderShape Shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Subclasses call this when their size changes.
  void MarkShapeDirty();

 private:
  friend class PhysicsWorld;
  friend class detail::Simulation;
  PhysicsWorld* physics() const;

  bool trigger_ = false;
  Vec3 center_{0};
  float friction_ = 0.6f;
  float bounciness_ = 0;
  float rollingFriction_ = 0;
  detail::ColliderRecord* record_ = nullptr;
};

}  // namespace rg
