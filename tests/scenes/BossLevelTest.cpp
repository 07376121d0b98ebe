// Boss levels through the real scene and the pointer, in both forms: the single boss who shoots
// from his ball stand and then dunks, and the boss with health behind his four supporters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelHost.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "flow/GamePlayPanelController.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/BallController.h"
#include "opponents/BossControllerv1.h"
#include "opponents/BossControllerv2.h"
#include "opponents/EnemiesController.h"
#include "scenes/SceneTable.h"
#include "state/ProgressKeys.h"

namespace rg {
namespace {

// TheSceneIsABossSceneWithItsBanner checks that this level opens the boss scene in both forms; the
// other tests rely on it.
constexpr int kBossLevel = 5;
constexpr double kWholeLevel = 60;
// Compared whole with the constraints of the defender's body, so any other combination does not
// count as thrown back.
constexpr int kThrownBack = 120;
constexpr Vec2 kStraightUp{0, 1};

// Builds the config text with the heart counter off, so unblocked shots cannot end the level
// before the boss has his turn. The comma is added only when more settings follow: an empty
// argument leaves the single setting with nothing trailing.
std::string Tuning(const std::string& more) {
  return "\"Activate Heart Counter\": false" + (more.empty() ? "" : ", " + more);
}

// Relies on the boss being last in the squad. The type must match the configured form:
// BossControllerv2 for the single boss, BossControllerv1 for the one with health.
template <class Boss>
Boss& TheBoss(LevelHost& level) {
  std::vector<Object*> squad = level.attackers();
  return *squad.back()->GetComponent<Boss>();
}

// Read from the stored progress, so the tests take it before play and compare the difference, not
// a fixed number.
int BossesBeaten(LevelHost& level) {
  return level.host().progress().GetInt(keys::kCurrentBossIndex);
}

// True for either outcome, so a wait also ends on the wrong one and the expectations after it tell
// which it was.
bool LevelOver(LevelHost& level) {
  return level.controller().isLevelCompleted || level.controller().isGameOver;
}

TEST(BossLevel, TheSceneIsABossSceneWithItsBanner) {
  for (bool single : {true, false}) {
    LevelHost level({.level = kBossLevel,
                     .config = std::string("\"Use Single Boss\": ") + (single ? "true" : "false")});
    ASSERT_EQ(level.world().activeSceneIndex(), kBossScene);
    EXPECT_TRUE(level.controller().isBoss);
    EXPECT_TRUE(level.hud().BossLevelText->activeSelf());
    EXPECT_FALSE(level.hud().BonusLevelText->activeSelf());
    // The boss comes last, alone or behind four supporters; his stand stands only beside the
    // single boss.
    EXPECT_EQ(level.attackers().size(), single ? 1u : 5u);
    EXPECT_EQ(level.world().FindWithTag(BossControllerv2::kStandTag) != nullptr, single);
  }
}

// The single boss.

struct ShotsCase {
  const char* name;
  bool hearts;
  const char* failReason;
  // Compared with heartCount, which counts up from zero as balls go in.
  int heartsLost;
  bool dunked;
};

class BossShots : public ::testing::TestWithParam<ShotsCase> {};

// Nobody swipes and autoplay is off, so every shot goes unblocked. With hearts the third one ends
// the level; without them the boss empties his stand and his dunk ends it.
TEST_P(BossShots, CostHeartsAndAnUnstoppedBossLosesTheLevel) {
  const ShotsCase& c = GetParam();
  LevelHost level(
      {.level = kBossLevel,
       .config = std::string("\"Activate Heart Counter\": ") + (c.hearts ? "true" : "false")});
  auto& boss = TheBoss<BossControllerv2>(level);
  ASSERT_EQ(boss.balls->childCount(), BossControllerv2::kStandPlaces);
  const int beaten = BossesBeaten(level);
  level.StartLevel();
  ASSERT_TRUE(level.RunUntil([&] { return LevelOver(level); }, kWholeLevel));
  level.Seconds(5);  // a boss stopped by the hearts never dunks
  EXPECT_TRUE(level.controller().isGameOver);
  // Comparing the whole list also shows that no second reason was reported in the extra seconds.
  EXPECT_EQ(level.failReasons(), std::vector<std::string>{c.failReason});
  EXPECT_EQ(level.controller().heartCount, c.heartsLost);
  EXPECT_EQ(boss.heartFinished, c.hearts);
  EXPECT_EQ(boss.remainingBalls, 0);
  // canFaul turning false marks the start of his dunk run, so it must still be true when the
  // hearts stopped him.
  EXPECT_EQ(!boss.canFaul, c.dunked) << "the boss ran in to dunk";
  EXPECT_EQ(BossesBeaten(level), beaten);
}

INSTANTIATE_TEST_SUITE_P(
    Hearts, BossShots,
    ::testing::Values(ShotsCase{"HeartsRunOut", true, "Hearth Ended", 3, false},
                      ShotsCase{"TheDunkGoesIn", false, "Boss Dunked", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BossLevel, BlockingTheSingleBossDunkWinsAndCountsTheBossOnce) {
  LevelHost level({.level = kBossLevel, .config = Tuning("")});
  auto& boss = TheBoss<BossControllerv2>(level);
  const int beaten = BossesBeaten(level);
  level.StartLevel();
  // Two waits in this order: first the run-in, then the dunk ball leaving on its way. Swiping
  // during the run-in would be too early.
  ASSERT_TRUE(level.RunUntil([&] { return !boss.canFaul; }, kWholeLevel));
  ASSERT_TRUE(level.RunUntil(
      [&] { return boss.currentBall->GetComponent<BallController>()->isShooting; }, 2));
  level.Seconds(0.3);  // a person reacting to the take-off
  level.SwipeToward(kStraightUp);
  ASSERT_TRUE(level.RunUntil([&] { return LevelOver(level); }, 5));
  EXPECT_TRUE(level.controller().isLevelCompleted);
  EXPECT_EQ(level.controller().BlockCount, 1);
  EXPECT_EQ(boss.balls->childCount(), 0);
  // Playing on gives a second count of the same boss time to show up.
  level.Seconds(3);
  EXPECT_EQ(BossesBeaten(level), beaten + 1);
  EXPECT_TRUE(level.failReasons().empty());
}

// The boss with health, played by the autoplay player through the pointer.

struct HealthCase {
  const char* name;
  int configured;
  // The health he really starts with: configured values below 1 are raised to 1, so 0 and -4 both
  // take one hit.
  int hits;
};

class BossHealth : public ::testing::TestWithParam<HealthCase> {};

TEST_P(BossHealth, TheLastHitKnocksHimOutAndTheOthersThrowTheDefenderBack) {
  const HealthCase& c = GetParam();
  LevelHost level({.level = kBossLevel,
                   .config = Tuning("\"Use Single Boss\": false, \"Boss Health\": " +
                                    std::to_string(c.configured)),
                   .autoplay = true});
  auto& boss = TheBoss<BossControllerv1>(level);
  const int beaten = BossesBeaten(level);
  level.StartLevel();
  EXPECT_EQ(boss.health, c.hits);
  int thrownBack = 0;
  // Waits out every hit but the last. With two hits the body runs once, until health drops below
  // 2; with one hit it is skipped and no throw is expected.
  for (int health = c.hits; health > 1; --health) {
    ASSERT_TRUE(level.RunUntil([&] { return boss.health < health; }, kWholeLevel)) << health;
    // Sampled as soon as the health drops; the comparison adds 1 or 0.
    thrownBack += level.defender().bodyRigidBody()->constraints() == kThrownBack;
  }
  EXPECT_EQ(thrownBack, c.hits - 1);
  ASSERT_TRUE(level.RunUntil([&] { return LevelOver(level); }, kWholeLevel));
  // The message is evaluated only when the check fails, so front() is not called on the empty list
  // of a won level.
  EXPECT_TRUE(level.controller().isLevelCompleted) << level.failReasons().front();
  EXPECT_EQ(boss.health, 0);
  EXPECT_FALSE(boss.healthBar->activeSelf());
  EXPECT_FLOAT_EQ(boss.fill->fillAmount, 0);
  EXPECT_EQ(BossesBeaten(level), beaten + 1);
}

INSTANTIATE_TEST_SUITE_P(Healths, BossHealth,
                         ::testing::Values(HealthCase{"Two", 2, 2}, HealthCase{"One", 1, 1},
                                           HealthCase{"ZeroPlaysAsOne", 0, 1},
                                           HealthCase{"NegativePlaysAsOne", -4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no input nobody hits the boss, so he keeps his full default health of 3 and the bar stays
// at 1.
TEST(BossLevel, ABossWithHealthLeftAfterHisJumpLosesTheLevel) {
  LevelHost level({.level = kBossLevel, .config = Tuning("\"Use Single Boss\": false")});
  auto& boss = TheBoss<BossControllerv1>(level);
  level.StartLevel();
  ASSERT_TRUE(level.RunUntil([&] { return LevelOver(level); }, kWholeLevel));
  EXPECT_EQ(level.failReasons(), std::vector<std::string>{"Boss Didn't Die"});
  EXPECT_EQ(boss.health, 3);
  EXPECT_FLOAT_EQ(boss.fill->fillAmount, 1);
}

}  // namespace
}  // namespace rg
