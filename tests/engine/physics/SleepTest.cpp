#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Tween.h"
#include "engine/physics/HumanoidRig.h"
#include "engine/physics/PhysicsLayers.h"

namespace rg::test {
namespace {

constexpr int kPassThroughLayer = 3;  // passes through the ground (layer 0)

// A body asleep is held exactly still; one at rest but awake still carries
// the solver's crumbs of speed.
bool Asleep(const RigidBody& body) {
  return body.velocity() == Vec3(0) && body.angularVelocity() == Vec3(0);
}

class SleepTest : public PhysicsFixture {
 protected:
  SleepTest() {
    LayerMatrix matrix;
    matrix.SetCollides(0, kPassThroughLayer, false);
    physics->SetLayerMatrix(matrix);
  }

  // A box lying on the ground long enough to have fallen asleep.
  Object& SleepingBox(Vec3 at = {0, 0.25f, 0}) {
    Object& box = Box("Box", at);
    Seconds(3);
    EXPECT_TRUE(Asleep(Body(box)));
    return box;
  }
};

struct WakeCase {
  const char* what;
  std::function<void(Object& box)> act;
  Vec3 movesAlong;  // where the woken box goes
};

// Everything game code does to a body, and a body hitting it, wakes it: it
// then moves as asked instead of hanging where it fell asleep.
TEST_F(SleepTest, BodyAtRestSleepsAndWakesForWhateverMovesIt) {
  const WakeCase cases[] = {
      {"force",
       [](Object& b) {
         Body(b).AddForce({0, 200, 0});
       },
       {0, 1, 0}},
      {"impulse",
       [](Object& b) {
         Body(b).AddImpulse({0, 3, 0});
       },
       {0, 1, 0}},
      {"velocity",
       [](Object& b) {
         Body(b).SetVelocity({3, 0, 0});
       },
       {1, 0, 0}},
      {"angular velocity",
       [](Object& b) {
         Body(b).SetAngularVelocity({0, 0, -40});
       },
       {1, 0, 0}},
      {"teleport",
       [](Object& b) {
         Body(b).SetPose(b.transform().position() + Vec3(0, 1, 0), Quat(1, 0, 0, 0));
       },
       {0, -1, 0}},
      {"layer", [](Object& b) { b.SetLayer(kPassThroughLayer); }, {0, -1, 0}},
      {"kinematic and back",
       [](Object& b) {
         Body(b).SetKinematic(true);
         b.transform().SetPosition(b.transform().position() + Vec3(0, 1, 0));
         Body(b).SetKinematic(false);
       },
       {0, -1, 0}},
      {"hit",
       [this](Object& b) {
         Body(Box("Bullet", b.transform().position() - Vec3(0.6f, 0, 0))).SetVelocity({6, 0, 0});
       },
       {1, 0, 0}},
  };
  Ground();
  std::vector<Object*> boxes;
  for (size_t i = 0; i < std::size(cases); ++i)
    boxes.push_back(&Box(cases[i].what, {0, 0.25f, 3.0f * static_cast<float>(i) - 12}));
  Seconds(3);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    Object& box = *boxes[i];
    ASSERT_TRUE(Asleep(Body(box)));
    cases[i].act(box);
    Steps(3);
    EXPECT_FALSE(Asleep(Body(box)));
    const Vec3 woken = box.transform().position();
    Steps(12);
    EXPECT_GT(glm::dot(box.transform().position() - woken, cases[i].movesAlong), 0.1f);
  }
}

// A kinematic body standing still sleeps too; moved again, it wakes and
// sweeps the sleeping box along.
TEST_F(SleepTest, KinematicBodyMovedAgainPushesASleepingBody) {
  Ground();
  Object& pusher = Box("Pusher", {-1, 0.5f, 0}, Vec3(1));
  Body(pusher).SetKinematic(true);
  Object& box = SleepingBox({0.5f, 0.25f, 0});
  tween::Move(pusher, {1, 0.5f, 0}, 1.0f);
  Seconds(1.2f);
  EXPECT_GT(box.transform().position().x, 1.4f);
}

// A static collider that moves meets what sleeps where it arrives and lets
// fall what slept on it.
TEST_F(SleepTest, MovedStaticColliderWakesWhatItLeavesAndMeets) {
  Ground();
  Object& shelf = world.CreateObject("Shelf");
  shelf.transform().SetPosition({0, 0.5f, 0});
  shelf.AddComponent<BoxCollider>(Vec3(1, 0.2f, 1));
  Object& box = SleepingBox({0, 0.85f, 0});
  shelf.transform().SetPosition({3, 0.5f, 0});
  Seconds(1);
  EXPECT_LT(box.transform().position().y, 0.3f) << "it fell";
  Seconds(3);  // and sleeps again
  ASSERT_TRUE(Asleep(Body(box)));
  const float x = box.transform().position().x;
  Object& wall = world.CreateObject("Wall");
  wall.transform().SetPosition({x - 1, 1, 0});
  wall.AddComponent<BoxCollider>(Vec3(0.2f, 2, 2));
  tween::MoveAxis(wall, 0, x + 1, 1.0f);
  Seconds(1.2f);
  EXPECT_GT(box.transform().position().x, x + 0.5f) << "swept along";
}

// A ball with rolling friction rolls to a stop and sleeps; without, it rolls on.
TEST_F(SleepTest, RollingFrictionBringsABallToRest) {
  struct Case {
    float rollingFriction;
    bool stops;
  };
  Ground();
  for (const Case c : {Case{0.01f, true}, Case{0, false}}) {
    SCOPED_TRACE(c.rollingFriction);
    Object& ball = world.CreateObject("Ball");
    ball.transform().SetPosition({-8, 0.1f, c.stops ? 5.0f : -5.0f});
    ball.AddComponent<SphereCollider>(0.1f).SetRollingFriction(c.rollingFriction);
    auto& body = ball.AddComponent<RigidBody>();
    body.SetSleepThresholds(0.3f, 3);
    Steps(1);
    body.SetVelocity({1.4f, 0, 0});
    body.SetAngularVelocity({0, 0, -14});
    Seconds(8);
    EXPECT_EQ(Asleep(body), c.stops);
    if (c.stops) {
      EXPECT_LT(ball.transform().position().x, -4.0f);
    }
  }
}

// A limp puppet that fell comes to rest and sleeps, every bone, though its
// feet lying on the floor go on trembling against their ankles' limits.
TEST_F(SleepTest, FallenLimpPuppetFallsAsleep) {
  Ground();
  Object& root = world.CreateObject("Character");
  HumanoidOptions options;
  options.kinematic = false;
  options.pinWeight = 0;
  const HumanoidParts parts = BuildHumanoid(root, options);
  parts.body->GetComponent<RigidBody>()->SetVelocity({0, 0, 1});  // tip it over
  Seconds(10);
  for (const auto& def : HumanoidBones()) {
    if (const auto* body = FindBone(*parts.ragdollRoot, def.name)->GetComponent<RigidBody>()) {
      EXPECT_TRUE(Asleep(*body)) << def.name;
    }
  }
}

// Contacts of colliders whose objects hear nothing are not delivered, but
// still tracked: a listener added while they touch hears them stay and end.
TEST_F(SleepTest, ListenerAddedDuringATouchHearsItStayAndEnd) {
  Ground();
  Object& box = Box("Box", {0, 0.25f, 0});
  Seconds(0.5f);
  auto& log = box.AddComponent<ContactLog>();
  Steps(3);
  EXPECT_EQ(log.starts, 0);
  EXPECT_GE(log.stays, 2);
  Body(box).SetVelocity({0, 4, 0});
  Seconds(0.3f);
  EXPECT_EQ(log.ends, 1);
}

// Hears when a touch starts, not that it goes on.
class StartsOnly : public Component {
 public:
  std::string_view TypeName() const override { return "StartsOnly"; }
  void OnContactStart(const Contact&) override {}
};

// Stays go only where a component may hear them: listeners that hear none
// learn so at the first, and one that does, added later on the body's object
// while the collider on its child still touches, hears them.
TEST_F(SleepTest, ListenerOfStaysAddedBesideDeafOnesHearsThem) {
  Ground();
  Object& box = world.CreateObject("Box");
  box.transform().SetPosition({0, 0.25f, 0});
  box.AddComponent<RigidBody>();
  box.AddComponent<StartsOnly>();
  Object& shell = world.CreateObject("Shell", &box);
  shell.AddComponent<BoxCollider>(Vec3(0.5f));
  shell.AddComponent<StartsOnly>();
  Seconds(0.5f);
  auto& log = box.AddComponent<ContactLog>();
  Steps(3);
  EXPECT_GE(log.stays, 2);
}

}  // namespace
}  // namespace rg::test
