#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PhysicsFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/detail/CapsuleBoxCollision.h"

namespace rg::test {
namespace {

using detail::ClosestSegmentBox;

btScalar BoxDistance(const btVector3& p, const btVector3& half) {
  btVector3 q = p;
  q.setMax(-half);
  q.setMin(half);
  return (p - q).length();
}

// The least distance found by walking the segment in fine steps.
btScalar SampledDistance(const btVector3& from, const btVector3& to, const btVector3& half) {
  btScalar least = BT_LARGE_FLOAT;
  for (int i = 0; i <= 20000; ++i)
    least = std::min(least, BoxDistance(from + (to - from) * (i / 20000.0f), half));
  return least;
}

TEST(ClosestSegmentBoxTest, MatchesTheSampledDistanceOrFindsTheSegmentInside) {
  const btVector3 half(1, 0.5f, 2);
  struct Case {
    const char* what;
    btVector3 from, to;
  };
  const Case cases[] = {
      {"flat above the top face", {-0.5f, 0.7f, 0}, {0.5f, 0.7f, 0}},
      {"tilted above the top face", {-0.5f, 0.6f, 0.3f}, {0.5f, 0.9f, -0.2f}},
      {"across an edge", {0.8f, 0.8f, 0}, {1.4f, 0.2f, 0}},
      {"beside a corner", {1.3f, 0.9f, 2.4f}, {1.8f, 1.5f, 2.1f}},
      {"along an edge, outside", {1.2f, 0.6f, -1}, {1.2f, 0.6f, 1}},
      {"end poking in", {0, 0.3f, 0}, {0, 1.5f, 0}},
      {"through the box", {-2, 0, 0}, {2, 0, 0}},
      {"a point", {0.3f, 0.9f, 0.1f}, {0.3f, 0.9f, 0.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const btScalar sampled = SampledDistance(c.from, c.to, half);
    const auto closest = ClosestSegmentBox(c.from, c.to, half);
    if (sampled < 1e-6f) {
      EXPECT_FALSE(closest.has_value());
      continue;
    }
    ASSERT_TRUE(closest.has_value());
    EXPECT_NEAR((closest->onSegment - closest->onBox).length(), sampled, 1e-4f);
    EXPECT_NEAR(BoxDistance(closest->onSegment, half), sampled, 1e-4f);
  }
  Random random(7);
  for (int i = 0; i < 100; ++i) {
    const btVector3 from(random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f),
                         random.Range(-3.0f, 3.0f));
    const btVector3 to(random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f),
                       random.Range(-3.0f, 3.0f));
    const btScalar sampled = SampledDistance(from, to, half);
    const auto closest = ClosestSegmentBox(from, to, half);
    if (!closest) {
      EXPECT_LT(sampled, 1e-3f) << i;
      continue;
    }
    EXPECT_NEAR((closest->onSegment - closest->onBox).length(), sampled, 1e-3f) << i;
  }
}

class CapsuleOnBoxTest : public PhysicsFixture {};

// A capsule on the ground, lying or standing, dropped onto it or starting
// with its axis inside it (a hit too fast for one step), either side of the
// pair, comes to rest on it at its radius (or its half height).
TEST_F(CapsuleOnBoxTest, RestsOnTheGroundAsDropped) {
  struct Case {
    const char* what;
    int direction;
    float startHeight;
    float restingHeight;
  };
  const Case cases[] = {
      {"lying, dropped", 0, 1.5f, 0.2f},
      {"standing, dropped", 1, 1.5f, 0.6f},
      {"lying, axis inside", 0, -0.05f, 0.2f},
      {"standing, axis inside", 1, 0.3f, 0.6f},
  };
  for (const Case& c : cases) {
    for (const bool groundFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (groundFirst ? ", ground first" : ", capsule first"));
      world.Clear();
      if (groundFirst) Ground();
      Object& capsule = world.CreateObject("Capsule");
      capsule.transform().SetPosition({0, c.startHeight, 0});
      capsule.AddComponent<CapsuleCollider>(0.2f, 1.2f, c.direction);
      capsule.AddComponent<RigidBody>();
      if (!groundFirst) Ground();
      Seconds(2);
      EXPECT_NEAR(capsule.transform().position().y, c.restingHeight, 0.02f);
    }
  }
}

// A capsule falling slantwise through a trigger box, its axis wholly inside
// the box on the way, is told once that it went in and once that it came out,
// and falls on as if the box were not there; either side of the pair.
TEST_F(CapsuleOnBoxTest, FallsThroughATriggerBoxAndIsToldInAndOut) {
  for (const bool boxFirst : {true, false}) {
    SCOPED_TRACE(boxFirst ? "box first" : "capsule first");
    world.Clear();
    const auto zone = [&]() -> Object& {
      Object& o = world.CreateObject("Zone");
      o.AddComponent<BoxCollider>(Vec3(2, 2, 2)).SetTrigger(true);
      return o;
    };
    Object* box = boxFirst ? &zone() : nullptr;
    Object& capsule = world.CreateObject("Capsule");
    capsule.transform().SetPosition({-0.6f, 3, 0});
    capsule.AddComponent<CapsuleCollider>(0.1f, 0.6f, 1);
    auto& body = capsule.AddComponent<RigidBody>();
    body.SetDamping(0, 0);
    body.SetVelocity({0.8f, 0, 0});
    auto& log = capsule.AddComponent<ContactLog>();
    if (!box) box = &zone();
    Seconds(1.5f);
    EXPECT_EQ(log.triggerStarts, 1);
    EXPECT_EQ(log.triggerEnds, 1);
    EXPECT_EQ(log.starts, 0);
    EXPECT_NEAR(body.velocity().y, -9.81f * 1.5f, 0.1f);
    EXPECT_NEAR(body.velocity().x, 0.8f, 0.01f);
  }
}

}  // namespace
}  // namespace rg::test
