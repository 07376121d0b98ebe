/*
 * Checks which colliders physics lets meet and what rays report, from the bare layer table up to a
 * stepped world. The fixture tests place objects, step time, then read positions or the counts in
 * a ContactLog. Layer rules reach the simulation as a filled LayerMatrix handed to the physics
 * world, while a ray can carry its own layer mask. Expected heights and distances follow from
 * sizes and start places, so they change together.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsLayers.h"

namespace rg::test {
namespace {

constexpr int kShelfLayer = 10;
constexpr int kThroughShelfLayer = 15;  // passes through the shelf
constexpr int kSeeThroughLayer = 7;

class LayersAndQueriesTest : public PhysicsFixture {};

// One call sets both directions: switching off (5, 3) also switches off (3, 5), and layer 5's mask
// loses just bit 3. The out-of-range layers -1 and 32 answer false.
TEST(LayerMatrix, PairsCollideUntilSwitchedOffBothWays) {
  LayerMatrix m;
  EXPECT_TRUE(m.Collides(3, 5));
  m.SetCollides(5, 3, false);
  EXPECT_FALSE(m.Collides(3, 5));
  EXPECT_FALSE(m.Collides(5, 3));
  EXPECT_TRUE(m.Collides(3, 3));
  EXPECT_EQ(m.CollisionMask(5), kAllLayers & ~LayerBit(3));
  m.SetCollides(3, 5, true);
  EXPECT_TRUE(m.Collides(5, 3));
  EXPECT_FALSE(m.Collides(-1, 0));
  EXPECT_FALSE(m.Collides(0, 32));
}

TEST_F(LayersAndQueriesTest, LayerMatrixFiltersAPair) {
  LayerMatrix matrix;
  matrix.SetCollides(kShelfLayer, kThroughShelfLayer, false);
  physics->SetLayerMatrix(matrix);
  Object& shelf = world.CreateObject("Shelf");
  shelf.SetLayer(kShelfLayer);
  shelf.transform().SetPosition({0, 1, 0});
  shelf.AddComponent<BoxCollider>(Vec3(4, 0.2f, 4));
  Object& defender = Box("Defender", {-1, 2, 0});
  defender.SetLayer(kThroughShelfLayer);
  Object& ball = Box("Ball", {1, 2, 0});
  // With no ground here, the defender falls about 11 m in 1.5 s. The ball stops on the shelf at 1
  // + 0.1 (half the shelf's thickness) + 0.25 (half the ball's box) = 1.35.
  Seconds(1.5f);
  EXPECT_LT(defender.transform().position().y, 0.0f);  // fell through
  EXPECT_NEAR(ball.transform().position().y, 1.35f, 0.03f);

  // A layer change takes effect from the next step.
  ball.SetLayer(kThroughShelfLayer);
  // Half a second of free fall is about 1.2 m, which takes the ball from 1.35 to near 0.1.
  Seconds(0.5f);
  EXPECT_LT(ball.transform().position().y, 1.0f);
}

TEST_F(LayersAndQueriesTest, TriggerReportsItsStartOnceAndDoesNotPush) {
  Object& zone = world.CreateObject("Zone");
  zone.transform().SetPosition({0, 2, 0});
  zone.AddComponent<BoxCollider>(Vec3(2)).SetTrigger(true);
  auto& zoneLog = zone.AddComponent<ContactLog>();
  Object& ball = world.CreateObject("Ball");
  ball.SetTag("Player");
  ball.transform().SetPosition({0, 4, 0});
  ball.AddComponent<SphereCollider>(0.2f);
  ball.AddComponent<RigidBody>();
  auto& ballLog = ball.AddComponent<ContactLog>();
  // The zone spans y = 1 to 3, so the ball of radius 0.2 enters at 3.2 and leaves at 0.8, after
  // about 0.8 s of falling; 1.5 s covers both events.
  Seconds(1.5f);
  EXPECT_EQ(zoneLog.triggerStarts, 1);
  EXPECT_EQ(zoneLog.triggerEnds, 1);
  EXPECT_EQ(ballLog.triggerStarts, 1);
  EXPECT_EQ(zoneLog.starts + zoneLog.stays + ballLog.starts, 0);
  EXPECT_EQ(zoneLog.last.otherTag, "Player");
  // Free fall untouched: y = 4 − g t² / 2.
  EXPECT_LT(ball.transform().position().y, 4 - 0.5f * 9.81f * 1.4f * 1.4f);
}

// A trigger hears bodies that physics moves; a kinematic body carried through it (a ball held
// in a running hand) meets neither triggers nor static colliders.
TEST_F(LayersAndQueriesTest, OnlyADynamicBodyMeetsATrigger) {
  struct Case {
    const char* what;
    bool bodyKinematic;
    bool bodyTrigger;
    int triggerStarts;
  };
  const Case cases[] = {
      {"dynamic body", false, false, 1},
      {"dynamic trigger", false, true, 1},
      {"kinematic body", true, false, 0},
      {"kinematic trigger", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.Clear();
    // The zone has no RigidBody, so the ball's body alone decides whether the pair counts.
    Object& zone = world.CreateObject("Zone");
    zone.AddComponent<BoxCollider>(Vec3(2)).SetTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    Object& ball = world.CreateObject("Ball");
    ball.transform().SetPosition({-3, 0, 0});
    ball.AddComponent<SphereCollider>(0.2f).SetTrigger(c.bodyTrigger);
    auto& body = ball.AddComponent<RigidBody>();
    body.SetKinematic(c.bodyKinematic);
    body.SetUseGravity(false);
    auto& ballLog = ball.AddComponent<ContactLog>();
    // The ball's centre goes from -3 to 2.9, and the shapes overlap between about -1.2 and 1.2
    // (half width 1 plus radius 0.2), so it passes right through.
    for (int i = 0; i < 60; ++i) {
      ball.transform().SetPosition({-3 + 0.1f * static_cast<float>(i), 0, 0});
      if (!c.bodyKinematic) body.SetVelocity({0, 0, 0});
      Steps(1);
    }
    EXPECT_EQ(zoneLog.triggerStarts, c.triggerStarts);
    EXPECT_EQ(ballLog.triggerStarts, c.triggerStarts);
    EXPECT_EQ(zoneLog.starts + ballLog.starts, 0);
  }
}

TEST_F(LayersAndQueriesTest, RayCastReturnsEveryHitInOrder) {
  const int layersOf[] = {kSeeThroughLayer, kDefaultLayer, kSeeThroughLayer};
  for (int i = 0; i < 3; ++i) {
    Object& wall = world.CreateObject("Wall" + std::to_string(i));
    wall.SetLayer(layersOf[i]);
    wall.transform().SetPosition({2.0f + 3.0f * static_cast<float>(i), 0, 0});
    wall.AddComponent<BoxCollider>(Vec3(1));
  }
  Object& ghost = world.CreateObject("Ghost");
  ghost.transform().SetPosition({6.5f, 0, 0});
  ghost.AddComponent<BoxCollider>(Vec3(0.5f)).SetTrigger(true);
  Steps(1);

  // The near faces lie at x = 1.5, 4.5, 6.25 and 7.5. Ghost was created last yet comes third, so
  // hits are ordered by distance, not by creation.
  auto hits = physics->RaycastAll({0, 0, 0}, {1, 0, 0}, 10);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].object.get()->name(), "Wall0");
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-3f);
  EXPECT_EQ(hits[1].object.get()->name(), "Wall1");
  EXPECT_EQ(hits[2].object.get()->name(), "Ghost");
  EXPECT_EQ(hits[3].object.get()->name(), "Wall2");
  EXPECT_NEAR(hits[3].point.x, 7.5f, 1e-3f);

  // From the far end back, limited, only see-through scenery, no triggers.
  hits = physics->RaycastAll({10, 0, 0}, {-1, 0, 0}, 9, LayerBit(kSeeThroughLayer), false);
  // Nine metres back from x = 10 reach x = 1, past the faces met at 8.5 and 2.5; Wall1's layer is
  // not in the mask.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object.get()->name(), "Wall2");
  EXPECT_EQ(hits[1].object.get()->name(), "Wall0");
  // A ray of 1.4 m stops short of the first face at 1.5 m, and a zero direction gives an empty
  // list.
  EXPECT_TRUE(physics->RaycastAll({0, 0, 0}, {1, 0, 0}, 1.4f).empty());
  EXPECT_TRUE(physics->RaycastAll({0, 0, 0}, {0, 0, 0}, 10).empty());
}

}  // namespace
}  // namespace rg::test
