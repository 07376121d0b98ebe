#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace rg::test {
namespace {

struct MoveCase {
  const char* name;
  float fromX;     // the pusher's place before its last move; it ends 2 cm into the box
  float minSpeed;  // the box's speed along x right after
  float maxSpeed;
};

// A kinematic pusher ends every case 2 cm into a floating box. A small move is
// a motion over the step: the pusher moves at step ÷ 0.02 s (here 1 m/s) and
// shoves the box along at about that. A jump further than a metre is a
// placement: the pusher has no speed from it, and the box is only eased out.
TEST(KinematicMoveTest, AStepIsAMotionAndAJumpIsAPlacement) {
  constexpr float kStep = 0.02f;
  constexpr float kEndX = -0.73f;  // pusher half width 0.5, box half width 0.25 at x = 0
  const MoveCase cases[] = {
      {"step", kEndX - 0.02f, 0.5f, 2.0f},
      {"jump", kEndX - 3.0f, 0, 0.3f},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    auto physics = PhysicsWorld::Install(world);
    Object& pusher = world.CreateObject("Pusher");
    pusher.transform().SetPosition({c.fromX, 0, 0});
    pusher.AddComponent<BoxCollider>(Vec3(1));
    pusher.AddComponent<RigidBody>().SetKinematic(true);
    Object& box = world.CreateObject("Box");
    box.AddComponent<BoxCollider>(Vec3(0.5f));
    auto& body = box.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    world.StepFrames(5, kStep);
    ASSERT_EQ(body.velocity(), Vec3(0));
    pusher.transform().SetPosition({kEndX, 0, 0});
    world.StepFrames(1, kStep);
    EXPECT_GE(body.velocity().x, c.minSpeed);
    EXPECT_LE(body.velocity().x, c.maxSpeed);
  }
}

}  // namespace
}  // namespace rg::test
