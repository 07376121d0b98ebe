// The ball-machine level through the real scene: the machine trims its rack to the configured
// count, fires exactly that many balls, scores the ones nobody blocks without ever losing the
// level, and completes the level once, 3.5 s after the last shot's cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LevelHost.h"
#include "engine/core/Object.h"
#include "flow/GamePlayPanelController.h"
#include "match/GameController.h"
#include "opponents/BallController.h"
#include "opponents/BallMachineController.h"
#include "scenes/SceneTable.h"
#include "state/ProgressKeys.h"

namespace rg {
namespace {

constexpr int kRackBalls = 12;
constexpr double kCycleSeconds = 3;
constexpr double kFinishSeconds = 3.5;

BallMachineController& Machine(LevelHost& level) {
  return *level.world()
              .FindWithTag(BallMachineController::kTag)
              ->GetComponent<BallMachineController>();
}

// The balls fired so far: loose balls that have been on their way to the basket.
int BallsFired(LevelHost& level) {
  int fired = 0;
  for (const auto& root : level.world().roots())
    if (const auto* ball = root->GetComponent<BallController>();
        ball && (ball->isShooting || ball->isScore))
      ++fired;
  return fired;
}

struct CountCase {
  const char* name;
  int configured;
  int fired;
};

class MachineCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(MachineCount, FiresThatManyBallsAndCompletesOnceAfterTheLast) {
  const CountCase& c = GetParam();
  LevelHost level(
      {.level = 4, .config = "\"Ball Machine Ball Count\": " + std::to_string(c.configured)});
  ASSERT_EQ(level.world().activeSceneIndex(), kBallMachineScene);
  BallMachineController& machine = Machine(level);
  level.Frame();
  EXPECT_EQ(machine.balls->childCount(), std::clamp(c.configured, 0, kRackBalls));
  EXPECT_TRUE(level.hud().BonusLevelText->activeSelf());
  EXPECT_FALSE(level.hud().BossLevelText->activeSelf());

  level.StartLevel();
  GameController& controller = level.controller();
  const double finish = kCycleSeconds * c.fired + kFinishSeconds;
  level.Seconds(finish - 0.2);
  EXPECT_FALSE(controller.isLevelCompleted) << "completed before the last ball's cycle";
  ASSERT_TRUE(level.RunUntil([&] { return controller.isLevelCompleted; }, 0.4));
  EXPECT_EQ(BallsFired(level), c.fired);
  EXPECT_EQ(machine.counter, c.fired);
  // Every ball went in unblocked: a heart each, and still no loss.
  EXPECT_EQ(controller.heartCount, c.fired);
  EXPECT_FALSE(controller.isGameOver);
  EXPECT_TRUE(level.failReasons().empty());
  level.Seconds(kFinishSeconds + 1);
  EXPECT_EQ(level.host().progress().GetInt(keys::kLevel), 5) << "the level was completed twice";
}

INSTANTIATE_TEST_SUITE_P(Counts, MachineCount,
                         ::testing::Values(CountCase{"Three", 3, 3},
                                           CountCase{"MoreThanTheRack", 14, 14},
                                           CountCase{"None", 0, 0}, CountCase{"Negative", -2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BallMachineLevel, TheAutoplayPlayerBlocksBallsAndFinishes) {
  LevelHost level({.level = 4, .autoplay = true});
  level.StartLevel();
  GameController& controller = level.controller();
  ASSERT_TRUE(level.RunUntil([&] { return controller.isLevelCompleted; }, 40));
  EXPECT_GT(controller.BlockCount, 0);
  EXPECT_EQ(controller.BlockCount + controller.heartCount, 10);
}

}  // namespace
}  // namespace rg
