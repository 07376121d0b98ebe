#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace rg {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Object& o = world.CreateObject("Main Camera");
    o.transform().SetPosition({0, 1, -10});
    camera = &o.AddComponent<Camera>();
    camera->isMain = true;
  }
  World world;
  Camera* camera = nullptr;
  const Vec2 screen{540, 960};
};

TEST_F(CameraTest, PlusXShowsOnTheRightAndPlusYAtTheTop) {
  const Vec3 centre = camera->WorldToScreenPoint({0, 1, 0}, screen);
  EXPECT_NEAR(centre.x, 270, 1e-3);
  EXPECT_NEAR(centre.y, 480, 1e-3);
  EXPECT_NEAR(centre.z, 10, 1e-4);
  EXPECT_GT(camera->WorldToScreenPoint({1, 1, 0}, screen).x, 270);
  EXPECT_GT(camera->WorldToScreenPoint({0, 2, 0}, screen).y, 480);
}

TEST_F(CameraTest, TurningTheCameraRightBringsPlusXIntoTheCentre) {
  camera->transform().SetPosition({0, 0, 0});
  camera->transform().SetEulerAngles({0, 90, 0});
  const Vec3 p = camera->WorldToScreenPoint({5, 0, 0}, screen);
  EXPECT_NEAR(p.x, 270, 1e-3);
  EXPECT_NEAR(p.z, 5, 1e-4);
}

TEST_F(CameraTest, RayThroughAPixelHitsWhatShowsThere) {
  const Vec3 target{2, 3, 4};
  const Vec3 pixel = camera->WorldToScreenPoint(target, screen);
  const Ray ray = camera->ScreenPointToRay(Vec2(pixel), screen);
  const Vec3 toTarget = glm::normalize(target - ray.origin);
  EXPECT_NEAR(glm::dot(ray.direction, toTarget), 1, 1e-5);
}

TEST_F(CameraTest, FindMainSkipsDisabledAndNonMainCameras) {
  world.CreateObject("Preview").AddComponent<Camera>();
  EXPECT_EQ(Camera::FindMain(world), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::FindMain(world), nullptr);
}

}  // namespace
}  // namespace rg
