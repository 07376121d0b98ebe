#include <gtest/gtest.h>

#include "content/GameLayers.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "opponents/BallController.h"
#include "scenes/BallTemplate.h"
#include "scenes/CourtBuilder.h"

namespace rg {
namespace {

struct Knock {
  const char* toward;
  Vec3 velocity;  // metres per second
};

// A ball knocked away hard in any direction, harder than a block throws it, lands in the
// arena and comes to rest on its ground within the fence, however far it flies.
TEST(ArenaBoundsTest, BallKnockedHardComesToRestInsideTheArena) {
  const Knock knocks[] = {
      {"the basket's side", {45, 20, 0}},      {"the queue's side", {-45, 20, 0}},
      {"the backdrop", {0, 20, 45}},           {"the camera", {0, 20, -45}},
      {"a corner, low and fast", {40, 2, 40}}, {"straight up", {0, 60, 0}},
      {"down through the court", {0, -40, 0}},
  };
  for (const Knock& knock : knocks) {
    SCOPED_TRACE(knock.toward);
    World world;
    auto physics = PhysicsWorld::Install(world);
    physics->SetLayerMatrix(GameLayerMatrix());
    BuildCourt(world);
    Object& ball = world.CreateObject("Ball");
    BuildBall(ball);
    ball.transform().SetPosition({3, 1.5f, -0.22f});
    world.StepFrames(1, 0.02f);
    ball.GetComponent<BallController>()->ReleaseFromHand();
    auto& body = *ball.GetComponent<RigidBody>();
    body.SetVelocity(knock.velocity);
    world.StepFrames(2000, 0.02f);  // 40 s
    const Vec3 at = ball.transform().position();
    EXPECT_GT(at.y, -0.1f);
    EXPECT_LT(at.y, 0.3f);  // lying on the ground, not caught somewhere
    EXPECT_GT(at.x, kArenaBounds.minX);
    EXPECT_LT(at.x, kArenaBounds.maxX);
    EXPECT_GT(at.z, kArenaBounds.nearZ);
    EXPECT_LT(at.z, kArenaBounds.farZ);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
  }
}

}  // namespace
}  // namespace rg
