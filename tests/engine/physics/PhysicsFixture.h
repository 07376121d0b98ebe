/*
 * Gives physics tests a world with physics installed, helpers to fill and step it, and a component
 * that counts contact callbacks. Time passes only through Steps, so objects set up between two
 * calls first take part in the next one.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace rg::test {

// Counts the contact callbacks its object receives.
class ContactLog : public Component {
 public:
  std::string_view TypeName() const override { return "ContactLog"; }
  void OnContactStart(const Contact& c) override { ++starts, last = c; }
  void OnContactStay(const Contact& c) override { ++stays, last = c; }
  void OnContactEnd(const Contact& c) override { ++ends, last = c; }
  void OnTriggerStart(const Contact& c) override { ++triggerStarts, last = c; }
  void OnTriggerEnd(const Contact& c) override { ++triggerEnds, last = c; }
  int starts = 0, stays = 0, ends = 0, triggerStarts = 0, triggerEnds = 0;
  // Overwritten by each of the callbacks above, so it shows the latest contact of whatever kind.
  Contact last;
};

// A world with physics, stepped one physics step (0.02 s) per frame.
class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  void Steps(int n) { world.StepFrames(n, kStep); }
  // Adding a half rounds to the nearest step; plain truncation could lose one when the division
  // lands just under a whole number.
  void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }

  // A 40 × 1 × 40 m static floor whose top is y = 0.
  Object& Ground(int layer = 0) {
    Object& ground = world.CreateObject("Ground");
    ground.SetTag("Ground");
    ground.SetLayer(layer);
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>(Vec3(40, 1, 40));
    return ground;
  }

  Object& Box(const char* name, Vec3 position, Vec3 size = Vec3(0.5f), float mass = 1) {
    Object& box = world.CreateObject(name);
    box.transform().SetPosition(position);
    box.AddComponent<BoxCollider>(size);
    box.AddComponent<RigidBody>().SetMass(mass);
    return box;
  }

  // The object must already have a RigidBody, as the result is dereferenced unchecked.
  static RigidBody& Body(Object& o) { return *o.GetComponent<RigidBody>(); }

  World world;
  // Declared after world because it is built from it, and so destroyed before it.
  std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(world);
};

}  // namespace rg::test
