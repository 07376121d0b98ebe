#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

namespace rg {

class CharacterJoint;
class Collider;
class Object;
class RigidBody;
class World;

namespace detail {
class Simulation;
}

// The world's rigid-body simulation. Each of the world's fixed steps (0.02 s)
// it pushes moved transforms into the simulation, steps it once, writes the
// dynamic bodies' poses back and then delivers the contacts of that step
// (start, stay, end; trigger start, end) to the components on each
// collider's object and on its rigid body's object. Callbacks may change
// anything; the changes take effect from the next step.
//
// Found as a service: world.Get<PhysicsWorld>().
class PhysicsWorld : public WorldSystem {
 public:
  // Registers the simulation with the world (system and service) and takes in
  // the bodies and colliders already enabled. Keep the result while the world
  // runs; destroying it removes the simulation again.
  static std::unique_ptr<PhysicsWorld> Install(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};
  Vec3 gravity() const;
  void SetGravity(Vec3 metresPerSecondSquared);

  const LayerMatrix& layerMatrix() const { return layers_; }
  // Takes effect from the next step for every collider.
  void SetLayerMatrix(const LayerMatrix& matrix);

  // Every collider crossed by the segment from `origin` along `direction`
  // (normalised here) up to `maxDistance`, nearest first.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                     LayerMask mask = kAllLayers, bool hitTriggers = true) const;
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    LayerMask mask = kAllLayers, bool hitTriggers = true) const;

  // Simulated bodies and stand-alone collision objects (static colliders and
  // triggers riding on a body); for tests and statistics.
  int bodyCount() const;
  int collisionObjectCount() const;
  // The Bullet side, for benchmarks that set the same work beside it.
  detail::Simulation& simulation() { return *simulation_; }

  void AfterPhysicsStep(float fixedDeltaTime) override;
  void OnDestroyRequested(Object& object) override;

 private:
  friend class RigidBody;
  friend class Collider;
  friend class CharacterJoint;
  explicit PhysicsWorld(World& world);

  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(CharacterJoint& joint);
  void Remove(CharacterJoint& joint);
  void AdoptExisting();

  World& world_;
  LayerMatrix layers_ = PhysicsLayers::matrix();
  std::unique_ptr<detail::Simulation> simulation_;
};

}  // namespace rg
