// The ball-machine level while its machine is not built: a squad of dunkers stands in, so the
// level is played and won like a normal one.
#include <gtest/gtest.h>

#include "LevelHost.h"
#include "match/GameController.h"
#include "opponents/EnemiesController.h"
#include "scenes/SceneTable.h"
#include "state/ProgressKeys.h"

namespace rg {
namespace {

TEST(BallMachineLevel, StandInSquadRunsOutAndTheLevelIsWon) {
  LevelHost level({.level = 4, .autoplay = true});
  ASSERT_EQ(level.world().activeSceneIndex(), kBallMachineScene);
  GameController& controller = level.controller();
  EXPECT_EQ(static_cast<int>(level.attackers().size()), controller.enemyCount);
  EXPECT_EQ(level.squad().allEnemies.size(), level.attackers().size());

  level.StartLevel();
  ASSERT_TRUE(
      level.RunUntil([&] { return controller.isLevelCompleted || controller.isGameOver; }, 90));
  EXPECT_TRUE(controller.isLevelCompleted);
  EXPECT_FALSE(controller.isGameOver);
  EXPECT_TRUE(level.squad().allEnemies.empty());
  EXPECT_EQ(level.host().progress().GetInt(keys::kLevel), 5);
}

}  // namespace
}  // namespace rg
