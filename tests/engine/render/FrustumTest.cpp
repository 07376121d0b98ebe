/*
 * Checks the sphere test of a frustum built from a camera's projection and view matrices. Each row
 * of the table at the end runs the test once, with a fresh world and a default camera.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"

namespace rg {
namespace {

struct SphereCase {
  const char* name;
  Vec3 centre;
  float radius;
  bool inside;
};

class FrustumTest : public ::testing::TestWithParam<SphereCase> {};

// A camera at the origin looking along +z with a 60° view, square picture.
TEST_P(FrustumTest, KeepsWhatTheCameraCanSee) {
  World world;
  Camera& camera = world.CreateObject("Camera").AddComponent<Camera>();
  const Frustum frustum(camera.ProjectionMatrix(1) * camera.ViewMatrix());
  EXPECT_EQ(frustum.Intersects(GetParam().centre, GetParam().radius), GetParam().inside);
}

// At z = 10 the view reaches 10·tan 30° ≈ 5.8 to each side. The centre at x = −7 lies 7·cos 30° −
// 10·sin 30° ≈ 1.06 outside the left plane, less than its radius 2, so the sphere still counts as
// inside.
INSTANTIATE_TEST_SUITE_P(Spheres, FrustumTest,
                         ::testing::Values(SphereCase{"Ahead", {0, 0, 10}, 1, true},
                                           SphereCase{"Behind", {0, 0, -5}, 1, false},
                                           SphereCase{"FarLeft", {-20, 0, 10}, 1, false},
                                           SphereCase{"PokingInFromTheLeft", {-7, 0, 10}, 2, true},
                                           SphereCase{"BeyondFarPlane", {0, 0, 600}, 1, false},
                                           SphereCase{
                                               "CloserThanNearPlane", {0, 0, 0.1f}, 0.05f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rg
