/*
 * Pins down the maths that poses rest on: the order and direction of Euler rotations, the way
 * through a parent and back, normalising a zero vector, and the ranges of the seeded random
 * generator. Expected values are worked out by hand, so a changed sign or axis order fails here
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace rg {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct EulerCase {
  Vec3 euler;
  Vec3 input;
  Vec3 expected;
};

TEST(Transform, EulerAnglesFollowTheGameConvention) {
  const EulerCase cases[] = {
      {{0, 90, 0}, kForward, kRight},      // +z turns to +x
      {{90, 0, 0}, kForward, {0, -1, 0}},  // pitching down
      {{0, 0, 90}, kRight, kUp},           // rolling
      {{0, 225, 0}, kForward, {-0.7071f, 0, -0.7071f}},
      {{90, 90, 0}, kForward, {0, -1, 0}},  // x applies before y
      {{0, 90, 90}, kRight, kUp},           // z applies before y
  };
  for (const auto& c : cases) ExpectNear(EulerToQuat(c.euler) * c.input, c.expected);
}

TEST(Transform, EulerRoundTrip) {
  for (Vec3 e : {Vec3(175, 0, 0), Vec3(10, 225, 30), Vec3(0, 359, 0), Vec3(350, 20, 5)}) {
    const Quat q = EulerToQuat(e);
    // Compares rotations, not angles, because different angles can describe one rotation: (175, 0,
    // 0) equals (5, 180, 180).
    const Quat back = EulerToQuat(QuatToEuler(q));
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Transform, ChildWorldPoseAndReparentingKeepingIt) {
  World world;
  Object& parent = world.CreateObject("hand");
  parent.transform().SetPosition({1, 2, 3});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale(Vec3(2));
  Object& ball = world.CreateObject("ball", &parent);
  ball.transform().SetLocalPosition({0, 0, 1});
  // Local (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and moves by (1, 2, 3) to (3, 2, 3).
  ExpectNear(ball.transform().position(), {3, 2, 3});
  ExpectNear(parent.transform().InverseTransformPoint({3, 2, 3}), {0, 0, 1});

  ball.SetParent(nullptr, true);
  ExpectNear(ball.transform().position(), {3, 2, 3});
  ExpectNear(ball.transform().lossyScale(), Vec3(2));
  // Keeps the local numbers, so the former world position is now read relative to the parent.
  ball.SetParent(&parent, false);
  ExpectNear(ball.transform().localPosition(), {3, 2, 3});
}

TEST(Transform, ZeroVectorNormalisesToZero) {
  EXPECT_EQ(SafeNormalize(Vec3(0)), Vec3(0));
  ExpectNear(SafeNormalize(Vec3(0, 3, 4)), {0, 0.6f, 0.8f});
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    const int v = a.Range(5, 8);
    EXPECT_EQ(v, b.Range(5, 8));
    EXPECT_GE(v, 5);
    EXPECT_LT(v, 8);
    const float f = a.Range(-1.0f, 1.0f);
    // The result is dropped, but the draw keeps both generators in step for the next round.
    b.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  // An empty integer range returns its bound.
  EXPECT_EQ(a.Range(3, 3), 3);
}

}  // namespace
}  // namespace rg
