#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "autoplay/AutoplayController.h"
#include "autoplay/AutoplayFinger.h"
#include "engine/core/World.h"

namespace rg {
namespace {

constexpr Vec2 kSpeed{7, 10};  // launch speed per unit of direction, as the defender's
constexpr float kGravity = -9.81f;
constexpr float kStep = 1.0f / 60;

Vec2 Flight(Vec2 from, Vec2 direction, float t) {
  return from + direction * kSpeed * t + Vec2(0, 0.5f * kGravity * t * t);
}

struct InterceptCase {
  const char* what;
  Vec2 targetStart;
  Vec2 targetVelocity;
  float targetPull;  // downward acceleration of the target
};

class PlanIntercept : public ::testing::TestWithParam<InterceptCase> {};

TEST_P(PlanIntercept, TheLaunchMeetsTheTargetAtTheEarliestMoment) {
  const InterceptCase& c = GetParam();
  const Vec2 from{10, 1};
  const std::function<Vec2(float)> target = [&](float t) {
    return c.targetStart + c.targetVelocity * t + Vec2(0, -0.5f * c.targetPull * t * t);
  };
  const auto plan = AutoplayController::PlanIntercept(from, kSpeed, kGravity, target, 1.5f, kStep);
  ASSERT_TRUE(plan);
  EXPECT_NEAR(glm::length(plan->direction), 1, 1e-4f);
  EXPECT_LT(glm::length(Flight(from, plan->direction, plan->seconds) - target(plan->seconds)),
            0.05f);
  // A step earlier no launch gets there.
  const float earlier = plan->seconds - kStep;
  for (int degrees = 0; degrees < 360; degrees += 2) {
    const float a = glm::radians(static_cast<float>(degrees));
    EXPECT_GT(glm::length(Flight(from, {std::cos(a), std::sin(a)}, earlier) - target(earlier)),
              0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, PlanIntercept,
                         ::testing::Values(InterceptCase{"standing above", {10, 4}, {0, 0}, 0},
                                           InterceptCase{"dunker rising past", {8, 2}, {3, 4}, 7},
                                           InterceptCase{
                                               "falling toward the rim", {12, 6}, {2, -1}, 7}),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

TEST(PlanIntercept, ATargetOutOfReachGivesNoLaunch) {
  const auto plan = AutoplayController::PlanIntercept(
      {10, 1}, kSpeed, kGravity, [](float) { return Vec2(30, 1); }, 1.5f, kStep);
  EXPECT_FALSE(plan);
}

// What the level's components see of the pointer, frame by frame.
class PointerLog : public Component {
 public:
  std::string_view TypeName() const override { return "PointerLog"; }
  void OnFrame() override {
    const Input& input = world().input();
    frames.push_back({input.pointerPressed(), input.pointerHeld(), input.pointerReleased(),
                      input.pointerPosition()});
  }
  struct Frame {
    bool pressed, held, released;
    Vec2 position;
  };
  std::vector<Frame> frames;
};

TEST(AutoplayFinger, FeedsAFrameEachOfPressDragAndReleaseBeforeTheFrameRuns) {
  World world;
  auto& log = world.CreateObject("Log").AddComponent<PointerLog>();
  AutoplayFinger finger(world);
  world.Step();
  log.frames.clear();
  finger.Swipe({100, 100}, {100, 300}, 2);
  EXPECT_TRUE(finger.busy());
  world.StepFrames(AutoplayFinger::FramesToRelease(2));
  EXPECT_FALSE(finger.busy());
  world.Step();
  ASSERT_EQ(log.frames.size(), 5u);
  EXPECT_TRUE(log.frames[0].pressed);
  EXPECT_EQ(log.frames[0].position, Vec2(100, 100));
  EXPECT_TRUE(log.frames[1].held && !log.frames[1].pressed);
  EXPECT_EQ(log.frames[1].position, Vec2(100, 200));
  EXPECT_EQ(log.frames[2].position, Vec2(100, 300));
  EXPECT_TRUE(log.frames[3].released);
  EXPECT_EQ(log.frames[3].position, Vec2(100, 300));
  EXPECT_FALSE(log.frames[4].held || log.frames[4].pressed || log.frames[4].released);
}

TEST(AutoplayFinger, TakenAwayMidSwipeLetsGo) {
  World world;
  auto finger = std::make_unique<AutoplayFinger>(world);
  finger->Swipe({100, 100}, {100, 300}, 2);
  world.StepFrames(2);
  ASSERT_TRUE(world.input().pointerHeld());
  finger.reset();
  EXPECT_FALSE(world.input().pointerHeld());
  EXPECT_EQ(world.input().pointerPosition(), Vec2(100, 200));
}

}  // namespace
}  // namespace rg
