/*
 * Runs tweens on a single object and checks the values they reach, when they report completion,
 * and how they end early. Tweens start when created and move as the world steps, following scaled
 * time. Step sets exact time slices where a midpoint matters, and Advance runs well past the end
 * where only the outcome does.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace rg {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(Tween, JumpArcPeaksAtMidJump) {
  World world;
  Object& o = world.CreateObject("ball");
  o.transform().SetPosition({0, 1, 0});
  tween::Jump(o, {10, 3, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
  world.Step(0.0f);
  ExpectNear(o.transform().position(), {0, 1, 0});
  world.Step(0.25f);
  world.Step(0.25f);
  // Halfway along the line is (5, 2, 0), and the arc adds its full height of 2 there.
  ExpectNear(o.transform().position(), {5, 2 + 2, 0});
  world.Step(0.25f);
  world.Step(0.25f);
  ExpectNear(o.transform().position(), {10, 3, 0});
}

TEST(Tween, KilledTweenNeverCompletes) {
  World world;
  Object& o = world.CreateObject("o");
  bool completed = false;
  TweenHandle h = tween::Move(o, {1, 0, 0}, 0.5f).OnComplete([&] { completed = true; });
  world.Advance(0.2);
  h.Kill();
  // Killing a tween twice, or through an empty handle, must do nothing.
  h.Kill();
  TweenHandle().Kill();
  world.Advance(1.0);
  EXPECT_FALSE(completed);
  EXPECT_LT(o.transform().position().x, 1.0f);
}

TEST(Tween, CompletesOnceWithDefaultOutQuadEasing) {
  World world;
  Object& o = world.CreateObject("o");
  int completions = 0;
  tween::MoveAxis(o, 1, 4.0f, 1.0f).OnComplete([&] { ++completions; });
  world.Step(0.25f);
  world.Step(0.25f);
  EXPECT_NEAR(o.transform().position().y, 3.0f, 1e-4f);  // out-quad at half time is 3/4
  // Goes far beyond the remaining half second, so a second completion report would show in the
  // count.
  world.Advance(1.0);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(o.transform().position().y, 4.0f);
}

TEST(Tween, FollowsScaledTimeAndDiesWithItsTarget) {
  World world;
  Object& o = world.CreateObject("o");
  bool completed = false;
  tween::Scale(o, Vec3(2), 0.5f).OnComplete([&] { completed = true; });
  world.time().timeScale = 0;
  world.Advance(1.0);
  // The tween lasts 0.5 s, yet a whole second at scale zero leaves the object at its initial size.
  EXPECT_EQ(o.transform().localScale(), Vec3(1));
  o.Destroy();
  world.time().timeScale = 1;
  world.Advance(1.0);
  EXPECT_FALSE(completed);
  // The tween is dropped along with its target, without reporting completion.
  EXPECT_EQ(world.tweens().count(), 0u);
}

TEST(Tween, ShakeReturnsToItsStart) {
  World world;
  Object& o = world.CreateObject("o");
  o.transform().SetLocalEulerAngles({0, 30, 0});
  const Quat start = o.transform().localRotation();
  tween::ShakeRotation(o, 0.5f, Vec3(0, 0, 20), 10, 90, true);
  world.Advance(0.25);
  EXPECT_NE(o.transform().localRotation(), start);
  world.Advance(0.5);
  EXPECT_NEAR(std::abs(glm::dot(o.transform().localRotation(), start)), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace rg
