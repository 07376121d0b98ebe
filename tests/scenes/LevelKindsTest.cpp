// The alley-oop, trampoline and shooter attacks played through the real scenes and the pointer:
// an unblocked attack scores, a swipe of good timing blocks it in the air, a swipe into an
// attacker still on the ground fouls, and the autoplay player wins the level.
#include <gtest/gtest.h>

#include <string>

#include "LevelHost.h"
#include "autoplay/AutoplayController.h"
#include "engine/core/Object.h"
#include "match/GameController.h"
#include "opponents/EnemiesController.h"

namespace rg {
namespace {

struct KindCase {
  const char* name;
  // With the built-in level order: level 1 is a normal level (its squad opens with a shooter),
  // level 2 an alley-oop and level 3 a trampoline level.
  int level;
  // A launch that meets the first attack, 0.3 s after it commits (take-off, release, bounce).
  Vec2 block;
  // A launch into the first attacker while he is still on the ground, this long after PLAY.
  double lungeAfter;
  Vec2 lunge;
};

class LevelKinds : public ::testing::TestWithParam<KindCase> {
 protected:
  // Runs until the front attacker commits to his attack (the queue moves on).
  static void WaitForCommit(LevelHost& level) {
    const size_t queued = level.squad().allEnemies.size();
    ASSERT_TRUE(level.RunUntil([&] { return level.squad().allEnemies.size() < queued; }, 6));
  }
};

TEST_P(LevelKinds, AnUnblockedAttackScores) {
  LevelHost level({.level = GetParam().level});
  level.StartLevel();
  WaitForCommit(level);
  ASSERT_TRUE(level.RunUntil([&] { return level.controller().heartCount > 0; }, 4));
  EXPECT_EQ(level.controller().heartCount, 1);
  EXPECT_EQ(level.controller().BlockCount, 0);
}

TEST_P(LevelKinds, ASwipeOfGoodTimingBlocksInTheAir) {
  LevelHost level({.level = GetParam().level});
  level.StartLevel();
  WaitForCommit(level);
  level.Seconds(0.3);
  level.SwipeToward(GetParam().block);
  ASSERT_TRUE(level.RunUntil([&] { return level.controller().BlockCount > 0; }, 2.5));
  level.Seconds(3);
  EXPECT_EQ(level.controller().BlockCount, 1);
  EXPECT_EQ(level.controller().heartCount, 0);
  EXPECT_EQ(level.controller().FaulCount, 0);
}

TEST_P(LevelKinds, ASwipeIntoAnAttackerOnTheGroundFouls) {
  LevelHost level({.level = GetParam().level});
  level.StartLevel();
  level.Seconds(GetParam().lungeAfter);
  ASSERT_EQ(level.controller().FaulCount, 0);
  level.SwipeToward(GetParam().lunge);
  ASSERT_TRUE(level.RunUntil([&] { return level.controller().FaulCount > 0; }, 2));
  EXPECT_EQ(level.controller().BlockCount, 0);
  EXPECT_TRUE(level.squad().faul);
}

// Good play concedes no foul: not even after the trampoline's bonus launch, whose long flight
// once came down on the runway where the next attacker hops.
TEST_P(LevelKinds, TheAutoplayPlayerWinsAfterTheLastAttackerWithoutAFoul) {
  LevelHost level({.level = GetParam().level, .autoplay = true});
  level.StartLevel();
  GameController& controller = level.controller();
  ASSERT_TRUE(
      level.RunUntil([&] { return controller.isLevelCompleted || controller.isGameOver; }, 60));
  EXPECT_TRUE(controller.isLevelCompleted);
  EXPECT_TRUE(level.squad().allEnemies.empty());
  EXPECT_GE(controller.BlockCount, 3);
  EXPECT_EQ(controller.FaulCount, 0);
}

INSTANTIATE_TEST_SUITE_P(, LevelKinds,
                         ::testing::Values(KindCase{"Shooter", 1, {0.3f, 1}, 1.0, {-1, 0.2f}},
                                           KindCase{"AlleyOop", 2, {0, 1}, 1.2, {-1, 0.2f}},
                                           KindCase{"Tramboline", 3, {0, 1}, 1.3, {-1, 0.3f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rg
