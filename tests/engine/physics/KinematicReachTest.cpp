#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/core/Tween.h"

namespace rg::test {
namespace {

// Kinematic bodies far from every dynamic body move without the broadphase
// following them; these are the ways such a body must still be met.
class KinematicReachTest : public PhysicsFixture {
 protected:
  Object& Kinematic(const char* name, Vec3 at, Vec3 size) {
    Object& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>(size);
    o.AddComponent<RigidBody>().SetKinematic(true);
    return o;
  }
};

// Coming from far away at 5 m/s, it shoves a box asleep in its path along at
// about its own speed: neither missed nor flung by the way it came.
TEST_F(KinematicReachTest, RunnerFromAfarPushesASleepingBox) {
  Ground();
  Object& box = Box("Box", {0, 0.25f, 0});
  Seconds(3);
  Object& runner = Kinematic("Runner", {-20, 0.5f, 0}, Vec3(1));
  tween::Move(runner, {5, 0.5f, 0}, 5.0f).SetEase(Ease::Linear);
  float fastest = 0;
  for (int i = 0; i < 250; ++i) {
    Steps(1);
    fastest = std::max(fastest, Body(box).velocity().x);
  }
  EXPECT_GT(box.transform().position().x, 4.0f);
  EXPECT_GT(fastest, 4.0f);
  EXPECT_LT(fastest, 10.0f);
}

// A puppet is judged whole from where its bodies go and how far their shapes
// stretch from there: a blade held 3 m out from its body's origin still shoves
// a box that the origin passes well clear of.
TEST_F(KinematicReachTest, PuppetMeetsWithAShapeFarFromItsOrigin) {
  Ground();
  Object& box = Box("Box", {0, 0.25f, 0});
  Seconds(3);
  Object& pole = world.CreateObject("Pole");
  pole.transform().SetPosition({-3, 0.5f, -10});
  Object& blade = world.CreateObject("Blade", &pole);
  blade.transform().SetLocalPosition({3, 0, 0});
  blade.AddComponent<BoxCollider>(Vec3(1));
  auto& body = pole.AddComponent<RigidBody>();
  body.SetKinematic(true);
  body.SetIgnoreGroup(7);
  tween::Move(pole, {-3, 0.5f, 10}, 4.0f).SetEase(Ease::Linear);
  Seconds(4);
  EXPECT_GT(box.transform().position().z, 1.0f);
}

// Moved while nothing was near, then left standing: a ray finds it where it
// stands, and a box dropped onto it lands on it.
TEST_F(KinematicReachTest, BodyMovedWhileAloneIsFoundWhereItStands) {
  for (const bool byRay : {true, false}) {
    SCOPED_TRACE(byRay ? "ray" : "box");
    world.Clear();
    Object& shelf = Kinematic("Shelf", {0, 0, 0}, Vec3(2, 0.2f, 2));
    Steps(2);
    for (int i = 1; i <= 50; ++i) {
      shelf.transform().SetPosition({0.2f * static_cast<float>(i), 0, 0});
      Steps(1);
    }
    if (byRay) {
      const auto hit = physics->Raycast({10, 5, 0}, {0, -1, 0}, 10);
      ASSERT_TRUE(hit.has_value());
      EXPECT_EQ(hit->object.get(), &shelf);
      EXPECT_NEAR(hit->point.y, 0.1f, 1e-3f);
    } else {
      Object& box = Box("Box", {10, 1, 0});
      Seconds(1.5f);
      EXPECT_NEAR(box.transform().position().y, 0.35f, 0.03f);
    }
  }
}

// A trigger riding on a dynamic body reaches as far as it does, not only as
// far as the body's own shape: a kinematic body carried into it is met.
TEST_F(KinematicReachTest, TriggerRidingOnABodyMeetsWhatComesIntoIt) {
  Object& zone = world.CreateObject("Zone");
  zone.AddComponent<SphereCollider>(2.0f).SetTrigger(true);
  zone.AddComponent<RigidBody>().SetUseGravity(false);
  auto& log = zone.AddComponent<ContactLog>();
  Object& visitor = Kinematic("Visitor", {-10, 0, 0}, Vec3(0.5f));
  Steps(2);
  for (int i = 1; i <= 20; ++i) {
    visitor.transform().SetPosition({-10 + 0.43f * static_cast<float>(i), 0, 0});
    Steps(1);
  }
  EXPECT_EQ(log.triggerStarts, 1);
}

// A box resting on a platform that is pulled far away loses the touch: the
// contact ends and the box falls.
TEST_F(KinematicReachTest, PlatformPulledAwayEndsItsTouch) {
  Kinematic("Platform", {0, 0, 0}, Vec3(2, 0.2f, 2));
  Object& box = Box("Box", {0, 0.5f, 0});
  auto& log = box.AddComponent<ContactLog>();
  Seconds(1);
  ASSERT_EQ(log.starts, 1);
  Object& platform = *world.FindByName("Platform");
  for (int i = 1; i <= 20; ++i) {
    platform.transform().SetPosition({0.5f * static_cast<float>(i), 0, 0});
    Steps(1);
  }
  EXPECT_EQ(log.ends, 1);
  Seconds(0.5f);
  EXPECT_LT(box.transform().position().y, 0);
}

}  // namespace
}  // namespace rg::test
