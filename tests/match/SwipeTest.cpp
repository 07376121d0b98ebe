#include <gtest/gtest.h>

#include "MatchWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SwipeLine.h"
#include "match/GameController.h"
#include "match/PlayerController.h"

namespace rg {
namespace {

constexpr float kForceStep = 0.02f;

// The body's speed after one physics step of a launch along `direction`.
Vec3 LaunchVelocity(Vec3 direction, float mass) {
  return Vec3(PlayerController::kJumpForce.x * direction.x, 0, 0) * kForceStep / mass;
}

TEST(LaunchDirection, FollowsTheSwipeHorizontallyBackwardAndVerticallyForward) {
  struct Case {
    Vec2 press, release;
    Vec3 expected;
  };
  const float d = 1 / std::sqrt(2.0f);
  const Case cases[] = {
      {{100, 100}, {200, 100}, {-1, 0, 0}},    // right swipe
      {{200, 100}, {100, 100}, {1, 0, 0}},     // left swipe
      {{100, 100}, {100, 300}, {0, 1, 0}},     // up swipe
      {{100, 100}, {200, 200}, {-d, d, 0}},    // up and right
      {{300, 400}, {0, 0}, {0.6f, -0.8f, 0}},  // a tap: point 1 is still (0, 0)
      {{120, 120}, {120, 120}, {0, 0, 0}},     // no movement: zero, never NaN
  };
  for (const Case& c : cases) {
    const Vec3 got = GameController::LaunchDirection(c.press, c.release);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.press.x << "," << c.press.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.press.x << "," << c.press.y;
    EXPECT_EQ(got.z, 0);
  }
}

TEST(Swipe, FirstPressOnTheGameplayPanelStartsTheLevelAndBeginsTheLine) {
  MatchWorld match;
  match.Frame();
  ASSERT_FALSE(match.controller().isGameStarted);
  match.Press({300, 400});
  EXPECT_TRUE(match.controller().isGameStarted);
  ASSERT_TRUE(match.controller().line);
  const auto& points = match.controller().line->points;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0], Vec2(300, 400));
  EXPECT_EQ(points[1], Vec2(0, 0));
  match.Release({300, 400});
  EXPECT_TRUE(match.defender().isJump);
  EXPECT_TRUE(match.controller().drawFinished);
}

TEST(Swipe, APressWhileTheGameplayPanelIsHiddenDoesNotStartTheLevel) {
  MatchOptions options;
  options.gamePlayPanelShown = false;
  MatchWorld match(options);
  match.Press({300, 400});
  match.Release({300, 400});
  EXPECT_FALSE(match.controller().isGameStarted);
  EXPECT_FALSE(match.defender().isJump);
}

TEST(Swipe, ReleaseLaunchesAlongTheLastHeldPointNotTheReleasePoint) {
  MatchWorld match;
  match.controller().isGameStarted = true;
  match.Press({100, 100});
  match.Move({300, 100});     // held: point 1 follows
  match.Release({100, 500});  // the release position itself is not used
  match.Frame();              // the launch force acts in the next physics step
  const Vec3 v = match.defender().bodyRigidBody()->velocity();
  EXPECT_NEAR(v.x, LaunchVelocity({-1, 0, 0}, 60).x, 0.1f);
  EXPECT_TRUE(match.controller().line->points.empty());
}

TEST(Swipe, ATapLaunchesTowardThePressPointMirroredDown) {
  MatchWorld match;
  match.controller().isGameStarted = true;
  match.Press({300, 400});
  match.Release({300, 400});
  match.Frame();
  const Vec3 v = match.defender().bodyRigidBody()->velocity();
  EXPECT_NEAR(v.x, LaunchVelocity({0.6f, -0.8f, 0}, 60).x, 0.1f);
  EXPECT_LT(v.y, 0);
}

TEST(Swipe, ASwallowedReleaseDoesNotMakeTheNextSwipeFollowTheOldLine) {
  MatchWorld match;
  match.controller().isGameStarted = true;
  match.Press({100, 100});
  match.Move({300, 100});                    // a right swipe is under way
  match.controller().isGameStarted = false;  // paused: the release is not seen
  match.Release({300, 100});
  EXPECT_FALSE(match.defender().isJump);
  match.controller().isGameStarted = true;  // resumed
  match.Press({300, 100});
  ASSERT_EQ(match.controller().line->points.size(), 2u);
  EXPECT_EQ(match.controller().line->points[0], Vec2(300, 100));
  match.Move({100, 100});  // the new swipe goes left
  match.Release({100, 100});
  match.Frame();
  EXPECT_GT(match.defender().bodyRigidBody()->velocity().x, 0);  // launched to the right
}

TEST(Swipe, NoLineIsDrawnOrLaunchedWhileDrawingIsOff) {
  MatchWorld match;
  match.Frame();
  match.controller().isGameStarted = true;
  match.controller().canDraw = false;
  match.Press({100, 100});
  EXPECT_TRUE(match.controller().line->points.empty());
  match.controller().canDraw = true;  // back on mid-swipe: there is no line to release
  match.Move({300, 100});
  match.Release({300, 100});
  EXPECT_FALSE(match.defender().isJump);
}

TEST(Swipe, TheTutorialSceneLeavesSwipesToTheTutorial) {
  MatchOptions options;
  options.sceneIndex = 6;
  options.sceneName = "Tutorial";
  options.level = 0;
  MatchWorld match(options);
  match.Press({100, 100});
  EXPECT_TRUE(match.controller().isGameStarted);
  EXPECT_TRUE(match.controller().line->points.empty());
}

}  // namespace
}  // namespace rg
