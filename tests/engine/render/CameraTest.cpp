/*
 * Checks how a camera maps world points to pixels and back, and how the main camera of a world is
 * found. The projection tests share one camera at (0, 1, -10) that looks along +z, so their
 * expected pixels follow from its place and the screen size. The parameterised tests each build
 * their own world, look up the main camera, apply one change and look it up again, so that an
 * outdated answer shows as a wrong name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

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
  // The point lies level with the camera and straight ahead, so it lands at half of 540 by 960.
  // The z returned is the depth in front of the camera: from -10 to 0 is 10.
  const Vec3 centre = camera->WorldToScreenPoint({0, 1, 0}, screen);
  EXPECT_NEAR(centre.x, 270, 1e-3);
  EXPECT_NEAR(centre.y, 480, 1e-3);
  EXPECT_NEAR(centre.z, 10, 1e-4);
  EXPECT_GT(camera->WorldToScreenPoint({1, 1, 0}, screen).x, 270);
  EXPECT_GT(camera->WorldToScreenPoint({0, 2, 0}, screen).y, 480);
}

TEST_F(CameraTest, TurningTheCameraRightBringsPlusXIntoTheCentre) {
  camera->transform().SetPosition({0, 0, 0});
  // A yaw of +90 degrees turns the view from +z to +x, so the point at x = 5 is now 5 m straight
  // ahead.
  camera->transform().SetEulerAngles({0, 90, 0});
  const Vec3 p = camera->WorldToScreenPoint({5, 0, 0}, screen);
  EXPECT_NEAR(p.x, 270, 1e-3);
  EXPECT_NEAR(p.z, 5, 1e-4);
}

TEST_F(CameraTest, AHorizontalAngleKeepsTheSameWidthInViewOnEveryAspect) {
  camera->fieldOfView = 20;  // unused once the horizontal angle is set
  camera->horizontalFieldOfView = 40;
  // Half of the 40 degree angle gives 10 × tan 20° ≈ 3.64 m to either side, which must land on the
  // screen's left and right edges whatever its height.
  const float edge = 10 * std::tan(glm::radians(20.0f));  // half the width seen 10 m ahead
  for (const Vec2 size : {Vec2(540, 960), Vec2(540, 1170), Vec2(1080, 2400), Vec2(960, 540)}) {
    EXPECT_NEAR(camera->WorldToScreenPoint({edge, 1, 0}, size).x, size.x, 0.01f) << size.y;
    EXPECT_NEAR(camera->WorldToScreenPoint({-edge, 1, 0}, size).x, 0, 0.01f) << size.y;
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 1, 0}, size).y, size.y / 2, 0.01f) << size.y;
  }
}

TEST_F(CameraTest, RayThroughAPixelHitsWhatShowsThere) {
  const Vec3 target{2, 3, 4};
  const Vec3 pixel = camera->WorldToScreenPoint(target, screen);
  const Ray ray = camera->ScreenPointToRay(Vec2(pixel), screen);
  const Vec3 toTarget = glm::normalize(target - ray.origin);
  // Both vectors have unit length, so a dot product of 1 means the same direction. Measuring from
  // the ray's own origin keeps the check independent of where along the line the ray starts.
  EXPECT_NEAR(glm::dot(ray.direction, toTarget), 1, 1e-5);
}

TEST_F(CameraTest, FindMainSkipsDisabledAndNonMainCameras) {
  // This camera is never flagged as main, so it must not be chosen even when the flagged one is
  // disabled: the answer is then null, not a fallback.
  world.CreateObject("Preview").AddComponent<Camera>();
  EXPECT_EQ(Camera::FindMain(world), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::FindMain(world), nullptr);
}

// The main camera is kept between calls; these are the changes after which it must be found
// again. "Second" is main at first, "First" (earlier in the tree) is not.
struct MainCameraChange {
  const char* name;
  std::function<void(World&, Camera& first, Camera& second)> apply;
  const char* main;  // "": none
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name for a parameter
// instead of its raw bytes.
void PrintTo(const MainCameraChange& change, std::ostream* out) {
  *out << change.name;
}

class MainCameraCache : public ::testing::TestWithParam<MainCameraChange> {};

TEST_P(MainCameraCache, FindMainFollowsTheChange) {
  World world;
  Camera& first = world.CreateObject("First").AddComponent<Camera>();
  Camera& second = world.CreateObject("Second").AddComponent<Camera>();
  second.isMain = true;
  // This lookup also fills the cache with the second camera; without it, the change below would
  // have no kept answer to make outdated.
  ASSERT_EQ(Camera::FindMain(world), &second);
  GetParam().apply(world, first, second);
  const Camera* found = Camera::FindMain(world);
  EXPECT_EQ(found ? found->object().name() : "", GetParam().main);
}

const MainCameraChange kMainCameraChanges[] = {
    {"AnEarlierCameraMadeMain", [](World&, Camera& first, Camera&) { first.isMain = true; },
     "First"},
    {"MainFlagTakenAway", [](World&, Camera&, Camera& second) { second.isMain = false; }, ""},
    {"MainCameraHidden", [](World&, Camera&, Camera& second) { second.object().SetActive(false); },
     ""},
    {"EarlierCameraShown",
     [](World& world, Camera& first, Camera&) {
       first.object().SetActive(false);
       first.isMain = true;
       // Looks up while First is flagged but hidden, so Second is kept again and showing First
       // must by itself cause a new search.
       Camera::FindMain(world);
       first.object().SetActive(true);
     },
     "First"},
    {"MainCameraDestroyed",
     [](World& world, Camera& first, Camera& second) {
       first.isMain = true;
       first.object().Destroy();
       world.Step();
       // Moves the kept answer on to Second after First is gone, so that destroying Second is
       // tested against a cache that points at it.
       Camera::FindMain(world);
       second.object().Destroy();
       world.Step();
     },
     ""},
    {"NewMainCameraEarlierInTheTree",
     [](World& world, Camera& first, Camera&) {
       // Created last, but as a child of First it comes before Second in the tree, and Second is
       // still flagged as main.
       Object& child = world.CreateObject("Child", &first.object());
       child.AddComponent<Camera>().isMain = true;
     },
     "Child"},
    {"AnotherWorldAskedInBetween",
     [](World&, Camera&, Camera&) {
       // The other world is destroyed when the lambda ends, so an answer kept from it must not be
       // returned for the first world.
       World other;
       other.CreateObject("Other").AddComponent<Camera>().isMain = true;
       ASSERT_EQ(Camera::FindMain(other)->object().name(), "Other");
     },
     "Second"},
};

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(Changes, MainCameraCache, ::testing::ValuesIn(kMainCameraChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rg
