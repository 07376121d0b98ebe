/*
 * Runs small scenes through the physics simulation and checks how rigid bodies react to contacts,
 * forces, constraints, kinematic moves and changes to the object tree. Each test places objects in
 * the fixture's world, advances time with Steps or Seconds, then reads poses and velocities or the
 * counters of a ContactLog component. The expected numbers rest on a step of 0.02 s and gravity of
 * 9.81 m/s². Where a value is read before the next step, the test is about what takes effect at
 * once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Tween.h"
#include "engine/physics/ConstantForce.h"

namespace rg::test {
namespace {

class RigidBodyTest : public PhysicsFixture {};

TEST_F(RigidBodyTest, DroppedBodyLandsWithOneStartStaysAndOneEndOnLiftOff) {
  Ground();
  Object& box = Box("Box", {0, 1, 0});
  auto& log = box.AddComponent<ContactLog>();
  Seconds(1.5f);
  EXPECT_NEAR(box.transform().position().y, 0.25f, 0.02f);
  EXPECT_EQ(log.starts, 1);
  EXPECT_GT(log.stays, 10);
  EXPECT_EQ(log.ends, 0);
  EXPECT_EQ(log.last.otherTag, "Ground");
  EXPECT_FALSE(log.last.points.empty());

  // At 4 m/s the box flies for about 0.8 s, so after 0.3 s it is still in the air: the touch has
  // ended and no second one has begun.
  Body(box).SetVelocity({0, 4, 0});
  Seconds(0.3f);
  EXPECT_EQ(log.ends, 1);
  EXPECT_EQ(log.starts, 1);
}

// Each constraint value freezes exactly its axes (world axes, bit sum).
TEST_F(RigidBodyTest, ConstraintValuesFreezeExactlyTheirAxes) {
  for (int flags : {0, 2, 4, 8, 16, 32, 64, 104, 120, 122, 126}) {
    SCOPED_TRACE(flags);
    // A cube has the same inertia about every axis, so a free spin about all three at once stays
    // constant.
    Object& box = Box("Box", {0, 5, 0}, Vec3(1));
    RigidBody& body = Body(box);
    body.SetUseGravity(false);
    // Without damping a free axis keeps its speed of 1, which makes 0.2 m in ten steps.
    body.SetDamping(0, 0);
    body.SetConstraints(flags);
    body.SetVelocity({1, 1, 1});
    body.SetAngularVelocity({1, 1, 1});
    Steps(10);
    const Vec3 p = box.transform().position() - Vec3(0, 5, 0);
    const Vec3 w = body.angularVelocity();
    for (int axis = 0; axis < 3; ++axis) {
      // Shifting gives 2, 4, 8 for the positions x, y, z and 16, 32, 64 for the rotations. So 104
      // = 8 + 32 + 64 freezes position z and rotations y and z.
      const bool positionFrozen = flags & (2 << axis);
      const bool rotationFrozen = flags & (16 << axis);
      EXPECT_NEAR(p[axis], positionFrozen ? 0.0f : 0.2f, 1e-3f) << "position axis " << axis;
      EXPECT_NEAR(w[axis], rotationFrozen ? 0.0f : 1.0f, 1e-2f) << "rotation axis " << axis;
    }
    // The next round puts its box at the same spot, where this one would be in the way.
    box.Destroy();
  }
}

TEST_F(RigidBodyTest, ForceOverOneStepEqualsImpulseOfForceTimesStep) {
  Object& pushed = Box("Pushed", {0, 5, 0}, Vec3(0.5f), 2);
  Object& struck = Box("Struck", {3, 5, 0}, Vec3(0.5f), 2);
  Object& twice = Box("Twice", {6, 5, 0}, Vec3(0.5f), 2);
  for (Object* o : {&pushed, &struck, &twice}) Body(*o).SetUseGravity(false);
  Steps(1);

  // 100 N over 0.02 s is an impulse of 2 N s, which gives a mass of 2 kg a speed of 1 m/s. The two
  // forces on the third box add up to the same 100 N.
  Body(pushed).AddForce({100, 0, 0});
  Body(struck).AddImpulse({100 * kStep, 0, 0});
  Body(twice).AddForce({60, 0, 0});
  Body(twice).AddForce({40, 0, 0});
  EXPECT_NEAR(Body(struck).velocity().x, 1.0f, 1e-5f);  // at once
  EXPECT_NEAR(Body(pushed).velocity().x, 0.0f, 1e-5f);  // over the next step
  Steps(1);
  EXPECT_NEAR(Body(pushed).velocity().x, 1.0f, 1e-4f);
  EXPECT_NEAR(Body(twice).velocity().x, 1.0f, 1e-4f);
  EXPECT_NEAR(Body(struck).velocity().x, 1.0f, 1e-4f);
  Steps(1);  // a force acts for one step only
  EXPECT_NEAR(Body(pushed).velocity().x, 1.0f, 1e-4f);
}

TEST_F(RigidBodyTest, SettingOneVelocityComponentKeepsTheOthers) {
  Object& box = Box("Box", {0, 5, 0});
  Body(box).SetUseGravity(false);
  Body(box).SetVelocity({1, 2, 3});
  Body(box).SetVelocityAxis(1, 0);
  EXPECT_EQ(Body(box).velocity(), Vec3(1, 0, 3));
}

TEST_F(RigidBodyTest, ConstantForceHoldsBodyUp) {
  Object& box = Box("Box", {0, 5, 0}, Vec3(0.5f), 3);
  // Cancels the weight of 3 kg. Set once, it acts in each step, unlike AddForce, which lasts for
  // one.
  box.AddComponent<ConstantForce>().force = Vec3(0, 3 * 9.81f, 0);
  Seconds(2);
  EXPECT_NEAR(box.transform().position().y, 5.0f, 1e-3f);
  box.GetComponent<ConstantForce>()->force = Vec3(0);
  Seconds(1);
  EXPECT_LT(box.transform().position().y, 1.0f);
}

// The muscle holds the rotation relative to its reference, however that turns,
// and lets the body spin freely once its torque is 0.
TEST_F(RigidBodyTest, DrivenRotationFollowsTheReferenceAndLetsGo) {
  Object& reference = Box("Reference", {0, 5, 0}, Vec3(0.5f), 10);
  Object& driven = Box("Driven", {2, 5, 0});
  for (Object* o : {&reference, &driven}) Body(*o).SetUseGravity(false);
  Body(reference).SetConstraints(constraints::kFreezePosition);
  Body(reference).SetAngularVelocity({0, 1, 0});
  const Quat relative = EulerToQuat({0, 0, 60});
  for (int i = 0; i < 50; ++i) {
    Body(driven).DriveRotation(Body(reference), relative, 50);
    Steps(1);
  }
  const Quat wanted = reference.transform().rotation() * relative;
  // A quaternion and its negative are the same rotation, hence the absolute value. 0.9999 allows
  // an error of about 1.6 degrees.
  EXPECT_GT(std::abs(glm::dot(driven.transform().rotation(), wanted)), 0.9999f);

  Body(driven).DriveRotation(Body(reference), relative, 0);
  Body(driven).SetAngularVelocity({3, 0, 0});
  Steps(10);
  EXPECT_NEAR(Body(driven).angularVelocity().x, 3, 0.1f);
}

// Colliders without a body rest in the simulation until they move; one moved
// onto a body lying still still meets it.
TEST_F(RigidBodyTest, StaticColliderMovedOntoARestingBodyMeetsIt) {
  Ground();
  Object& box = Box("Box", {0, 0.25f, 0});
  auto& log = box.AddComponent<ContactLog>();
  Object& gate = world.CreateObject("Gate");
  gate.transform().SetPosition({5, 0.5f, 0});
  // Without a RigidBody this is a static collider. As a trigger it reports overlaps without
  // pushing the box.
  gate.AddComponent<BoxCollider>(Vec3(1)).SetTrigger(true);
  Seconds(3);  // long enough for the box to fall asleep
  EXPECT_EQ(log.triggerStarts, 0);
  // Only the transform is moved; the simulation has to notice that and test the gate against a box
  // that hasn't stirred.
  gate.transform().SetPosition({0, 0.5f, 0});
  Steps(2);
  EXPECT_EQ(log.triggerStarts, 1);
}

TEST_F(RigidBodyTest, KinematicBodyFollowsTweenAndPushesDynamicOne) {
  Ground();
  Object& pusher = Box("Pusher", {0, 0.5f, 0}, Vec3(1));
  Body(pusher).SetKinematic(true);
  Object& crate = Box("Crate", {1.5f, 0.25f, 0});
  Seconds(0.2f);
  tween::MoveAxis(pusher, 0, 4, 1.0f);
  Seconds(0.5f);
  EXPECT_NEAR(Body(pusher).position().x, pusher.transform().position().x, 1e-4f);
  Seconds(0.7f);
  EXPECT_NEAR(pusher.transform().position().x, 4, 1e-4f);
  // The pusher's front ends at 4.5 and the crate is 0.25 from centre to side, so a crate shoved
  // all the way lies near 4.75 or beyond.
  EXPECT_GT(crate.transform().position().x, 4.4f);
}

TEST_F(RigidBodyTest, HeldBallReleasedToTheWorldDrops) {
  Ground();
  Object& hand = world.CreateObject("Hand");
  hand.transform().SetPosition({0, 2, 0});
  Object& ball = world.CreateObject("Ball", &hand);
  auto& collider = ball.AddComponent<SphereCollider>(0.12f);
  collider.SetTrigger(true);
  auto& body = ball.AddComponent<RigidBody>();
  body.SetKinematic(true);
  ball.transform().SetLocalPosition({0.2f, 0, 0});
  Seconds(0.5f);
  EXPECT_NEAR(ball.transform().position().y, 2, 1e-5f);
  hand.transform().SetPosition({3, 2.5f, 0});
  Steps(1);
  // The hand's x of 3 plus the ball's local 0.2: a kinematic body follows its parent's move within
  // one step.
  EXPECT_NEAR(body.position().x, 3.2f, 1e-4f);

  // Leaving the hand keeps the ball's world position, so it falls from 2.5 m at x = 3.2. Had the
  // hand's jump of 3 m been taken for a speed, the ball would land elsewhere.
  ball.SetParent(nullptr);
  collider.SetTrigger(false);
  body.SetKinematic(false);
  Seconds(1.5f);
  EXPECT_NEAR(ball.transform().position().y, 0.12f, 0.02f);
  EXPECT_NEAR(ball.transform().position().x, 3.2f, 0.05f);
}

TEST_F(RigidBodyTest, BodyPoseSetFromOutsideTeleportsIt) {
  Ground();
  Object& box = Box("Box", {0, 0.25f, 0});
  Seconds(0.5f);
  Body(box).SetPose({5, 3, 0}, EulerToQuat({0, 90, 0}));
  Steps(1);
  EXPECT_NEAR(box.transform().position().x, 5, 1e-3f);
  EXPECT_GT(box.transform().position().y, 2.9f);
}

TEST_F(RigidBodyTest, DeactivatedObjectStopsCollidingAndComesBack) {
  Object& ground = Ground();
  Object& box = Box("Box", {0, 0.25f, 0});
  auto& log = box.AddComponent<ContactLog>();
  Seconds(0.5f);
  const int before = physics->bodyCount() + physics->collisionObjectCount();
  ground.SetActive(false);
  // No step has run yet: deactivating takes the collider out at once.
  EXPECT_EQ(physics->bodyCount() + physics->collisionObjectCount(), before - 1);
  const int stays = log.stays;
  Seconds(0.5f);
  EXPECT_LT(box.transform().position().y, -0.5f);
  EXPECT_EQ(log.stays, stays);

  // By now the box is below the floor's level, so it is put back above before the floor returns.
  Body(box).SetPose({0, 1, 0}, Quat(1, 0, 0, 0));
  ground.SetActive(true);
  Seconds(1.5f);
  EXPECT_NEAR(box.transform().position().y, 0.25f, 0.02f);
}

TEST_F(RigidBodyTest, DestroyedObjectLeavesTheSimulationAtOnce) {
  Object& ground = Ground();
  Box("Box", {0, 0.25f, 0});
  Seconds(0.2f);
  const int objects = physics->collisionObjectCount();
  struct Destroyer : Component {
    std::string_view TypeName() const override { return "Destroyer"; }
    // Runs in the frame phase, ahead of the probe's late one. The test takes a single step, so
    // target is used only while it exists.
    void OnFrame() override { target->Destroy(); }
    Object* target = nullptr;
  };
  struct Probe : Component {
    std::string_view TypeName() const override { return "Probe"; }
    void OnLateFrame() override { count = world().Get<PhysicsWorld>()->collisionObjectCount(); }
    int count = -1;
  };
  Object& driver = world.CreateObject("Driver");
  driver.AddComponent<Destroyer>().target = &ground;
  auto& probe = driver.AddComponent<Probe>();
  Steps(1);
  EXPECT_EQ(probe.count, objects - 1);  // within the frame, before the deferred destruction
}

TEST_F(RigidBodyTest, ChildCollidersFormOneBodyAndContactsReachBothObjects) {
  Ground();
  Object& body = world.CreateObject("Body");
  body.transform().SetPosition({0, 2, 0});
  body.AddComponent<RigidBody>().SetMass(5);
  Object& left = world.CreateObject("Left", &body);
  left.transform().SetLocalPosition({-0.5f, 0, 0});
  left.AddComponent<BoxCollider>(Vec3(0.4f));
  Object& right = world.CreateObject("Right", &body);
  right.transform().SetLocalPosition({0.5f, 0, 0});
  right.AddComponent<BoxCollider>(Vec3(0.4f));
  auto& bodyLog = body.AddComponent<ContactLog>();
  auto& leftLog = left.AddComponent<ContactLog>();
  Seconds(2);
  // The children's colliders join the body of their parent, and the floor has none, so the count
  // is one.
  EXPECT_EQ(physics->bodyCount(), 1);
  EXPECT_NEAR(left.transform().position().y, 0.2f, 0.03f);
  EXPECT_NEAR(right.transform().position().y, 0.2f, 0.03f);
  EXPECT_EQ(leftLog.starts, 1);
  EXPECT_EQ(bodyLog.starts, 2);  // one per child collider touching the floor
  EXPECT_EQ(leftLog.last.otherRoot.get()->name(), "Ground");
}

}  // namespace
}  // namespace rg::test
