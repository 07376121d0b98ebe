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

class StepRulesTest : public PhysicsFixture {};

// A box resting on the floor is lifted (placed) by a gap: just beyond the
// contact distance, far enough that the two bounds are apart though the
// broadphase still pairs them, and far apart. Each way the touch ends in the
// next step, and it starts again when the box has fallen back.
TEST_F(StepRulesTest, ALiftedBodyStopsTouchingAtOnceAndLandsAgain) {
  Ground();
  Object& box = Box("Box", {0, 0.25f, 0});
  auto& log = box.AddComponent<ContactLog>();
  Seconds(0.5f);
  ASSERT_EQ(log.starts, 1);
  for (const float gapMetres : {0.025f, 0.05f, 0.5f}) {
    SCOPED_TRACE(gapMetres);
    const int starts = log.starts, ends = log.ends;
    Body(box).SetPose({0, 0.25f + gapMetres, 0}, Quat(1, 0, 0, 0));
    Steps(1);
    EXPECT_EQ(log.ends, ends + 1);
    Seconds(1.0f);
    EXPECT_EQ(log.starts, starts + 1);
    EXPECT_EQ(log.ends, ends + 1);
    EXPECT_NEAR(box.transform().position().y, 0.25f, 0.02f);
  }
}

}  // namespace
}  // namespace rg::test
