#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"

namespace rg {
namespace {

class CameraRigTest : public ::testing::Test {
 protected:
  CameraRigTest() {
    target = &world.CreateObject("Target");
    Object& rig = world.CreateObject("CM vcam");
    camera = &rig.AddComponent<VirtualCamera>();
    camera->followOffset = Vec3(0, 2, -8);
    camera->damping = Vec3(0.5f);
    noise = &rig.AddComponent<CameraNoise>();
    mainCamera = &world.CreateObject("Main Camera");
    brain = &mainCamera->AddComponent<CameraBrain>();
    camera->SetFollow(target);
  }
  World world;
  Object* target = nullptr;
  Object* mainCamera = nullptr;
  VirtualCamera* camera = nullptr;
  CameraNoise* noise = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, FollowsTheTargetWithDamping) {
  // The first step puts the camera right at its offset with no damping; only later moves of the
  // target are smoothed.
  world.Step();
  EXPECT_NEAR(glm::length(mainCamera->transform().position() - Vec3(0, 2, -8)), 0, 1e-4f);
  target->transform().SetPosition({10, 0, 0});
  world.Step();
  // One damped frame must cover some of the way but less than a fifth of the 10 units. Half a
  // second later at most 0.15 may be left.
  const float afterOneFrame = mainCamera->transform().position().x;
  EXPECT_GT(afterOneFrame, 0.0f);
  EXPECT_LT(afterOneFrame, 2.0f);
  world.Advance(0.5);
  EXPECT_NEAR(mainCamera->transform().position().x, 10, 0.15f);
  EXPECT_NEAR(brain->state().fieldOfViewDegrees, camera->fieldOfViewDegrees, 1e-6f);
}

TEST_F(CameraRigTest, FollowsOnlyAsFarAsItsBoundsAllow) {
  camera->damping = Vec3(0);
  camera->minPosition = {-1, 0, -100};
  camera->maxPosition = {3, 100, 100};
  const Vec3 cases[][2] = {{{1, 0, 0}, {1, 2, -8}},       // inside: followed as ever
                           {{10, 5, 0}, {3, 7, -8}},      // held at the right edge
                           {{-10, -5, 0}, {-1, 0, -8}}};  // and at the left and bottom
  for (const auto& c : cases) {
    target->transform().SetPosition(c[0]);
    world.Step();
    const Vec3 at = mainCamera->transform().position();
    EXPECT_NEAR(glm::length(at - c[1]), 0, 1e-4f) << c[0].x << ", " << c[0].y;
  }
}

TEST_F(CameraRigTest, NoiseShakesOnlyWhileItsGainsAreSet) {
  world.StepFrames(5);
  const Vec3 still = mainCamera->transform().position();
  world.StepFrames(5);
  // Exact equality holds because unset gains add nothing to a camera that has settled.
  EXPECT_EQ(mainCamera->transform().position(), still);
  noise->amplitudeGain = noise->frequencyGain = 1.5f;
  world.time().timeScale = 0;  // it shakes while the game is paused too
  // The largest distance over 15 frames is kept, as the noise may pass close to zero in a single
  // frame.
  float moved = 0;
  for (int i = 0; i < 15; ++i) {
    world.Step();
    moved = std::max(moved, glm::length(mainCamera->transform().position() - still));
  }
  EXPECT_GT(moved, 0.01f);
  EXPECT_LT(moved, 0.5f);
  // Noise must not build up in the followed position: one step with zero gains brings the camera
  // back to where it stood.
  noise->amplitudeGain = noise->frequencyGain = 0;
  world.Step();
  EXPECT_LT(glm::length(mainCamera->transform().position() - still), 1e-5f);
}

TEST_F(CameraRigTest, HighestPriorityLiveCameraWins) {
  Object& other = world.CreateObject("Close-up");
  auto& closeUp = other.AddComponent<VirtualCamera>();
  closeUp.priority = 20;
  other.transform().SetPosition({1, 1, 1});
  world.Step();
  EXPECT_EQ(brain->activeCamera(), &closeUp);
  // This camera follows nothing, so its own position is used, and the brain cuts to it within one
  // step without a blend.
  EXPECT_EQ(mainCamera->transform().position(), Vec3(1, 1, 1));
  // No step follows, so the brain has to notice the deactivated camera when asked.
  other.SetActive(false);
  EXPECT_EQ(brain->activeCamera(), camera);
}

// The brain keeps the cameras it found between frames: newcomers and priority changes count.
TEST_F(CameraRigTest, CamerasAddedOrReprioritisedLaterAreFollowed) {
  world.Step();
  ASSERT_EQ(brain->activeCamera(), camera);
  Object& other = world.CreateObject("Late");
  auto& late = other.AddComponent<VirtualCamera>();
  late.priority = camera->priority + 1;
  world.Step();
  EXPECT_EQ(brain->activeCamera(), &late);
  late.priority = camera->priority - 1;
  EXPECT_EQ(brain->activeCamera(), camera);
  // The brain must drop the destroyed camera from those it keeps, or it would hold a dangling
  // pointer.
  other.Destroy();
  world.Step();
  EXPECT_EQ(brain->activeCamera(), camera);
}

}  // namespace
}  // namespace rg
