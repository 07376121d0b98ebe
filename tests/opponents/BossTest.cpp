// The two bosses against a stand-in defender: what must hold when the scene data or the physics
// report less than the bosses expect.
#include <gtest/gtest.h>

#include <cmath>

#include "OpponentWorld.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/BallController.h"
#include "opponents/BossControllerv1.h"
#include "opponents/BossControllerv2.h"
#include "opponents/EnemiesController.h"
#include "scenes/BallTemplate.h"
#include "scenes/BossTemplates.h"

namespace rg {
namespace {

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(BallScale, FactorsBringTheBallToItsWorldSizeAndLeaveAFlatAxisAlone) {
  struct Case {
    Vec3 scale;
    Vec3 factors;
  };
  OpponentWorld level;
  for (const Case& c :
       {Case{{2, 2, 2}, {2, 2, 2}}, Case{{1, 0, 8}, {4, 1, 0.5f}}, Case{{0, 0, 0}, {1, 1, 1}}}) {
    Object& ball = level.world.CreateObject("Ball");
    ball.transform().SetLocalScale(c.scale);
    EXPECT_EQ(Attacker::ScaleFactorsFor(ball, 4), c.factors);
  }
}

// The boss with health at the front of the queue, sent as the level starts.
TEST(BossWithHealth, AHitReportedWithoutAContactPointCountsAndThrowsTheDefenderSafely) {
  OpponentWorld level(R"({"Use Single Boss": false, "Boss Health": 2})");
  BossControllerv1* boss = nullptr;
  level.Build([&] {
    boss = level.world.Instantiate(BossGroupTemplates()[0], &level.squad().object())
               .GetComponent<BossControllerv1>();
  });
  level.Frame();
  EXPECT_NEAR(boss->ball->transform().lossyScale().x, BossControllerv1::kBallWorldScale, 1e-4f);
  level.level().isGameStarted = true;
  for (int i = 0; i < 200 && boss->canFaul; ++i) level.Frame();
  ASSERT_FALSE(boss->canFaul) << "the boss never took off";

  level.level().drawFinished = true;
  boss->OnContactStart(level.TouchBy(level.defenderBody()));
  EXPECT_EQ(boss->health, 1);
  EXPECT_FALSE(level.level().drawFinished);
  EXPECT_FLOAT_EQ(boss->fill->fillAmount, 0.5f);
  level.Frame();
  EXPECT_TRUE(Finite(level.defender().bodyRigidBody()->velocity()));
  // No new swipe, no second hit.
  boss->OnContactStart(level.TouchBy(level.defenderBody()));
  EXPECT_EQ(boss->health, 1);
}

// A stand that lacks balls is reported; the boss still plays his shots and never reads a
// place the stand does not have.
TEST(SingleBoss, AStandWithoutItsFourBallsIsReportedAndHeStillPlays) {
  for (int standBalls : {0, 2, 5}) {
    LogCapture log;
    OpponentWorld level;
    BossControllerv2* boss = nullptr;
    level.Build([&] {
      Object& stand = level.world.Instantiate(BallStandTemplate());
      Object& holder = *stand.child(2);
      for (int k = standBalls; k < holder.childCount(); ++k) holder.child(k)->Destroy();
      for (int k = holder.childCount(); k < standBalls; ++k)
        level.world.Instantiate(BallTemplate(), &holder);
      boss = level.world.Instantiate(SingleBossTemplates()[0], &level.squad().object())
                 .GetComponent<BossControllerv2>();
    });
    level.Frame();
    EXPECT_EQ(log.Contains("four balls"), standBalls != BossControllerv2::kStandPlaces)
        << standBalls;
    level.level().isGameStarted = true;
    level.Seconds(8);
    EXPECT_LT(boss->remainingBalls, BossControllerv2::kShots) << standBalls;
  }
}

// A touch while he aims his second shot is a foul, never a block: the stand is rebuilt with the
// two shots left and the dunk ball, and the restarted routine plays just those.
TEST(SingleBoss, AFoulWhileHeAimsRebuildsTheStandWithTheShotsLeft) {
  OpponentWorld level(R"({"Activate Heart Counter": false})");
  BossControllerv2* boss = nullptr;
  level.Build([&] {
    level.world.Instantiate(BallStandTemplate());
    boss = level.world.Instantiate(SingleBossTemplates()[0], &level.squad().object())
               .GetComponent<BossControllerv2>();
  });
  level.Frame();
  level.level().isGameStarted = true;
  auto aimingSecond = [&] {
    const BallController* held =
        boss->currentBall ? boss->currentBall->GetComponent<BallController>() : nullptr;
    return boss->remainingBalls == 2 && held && !held->isShooting &&
           boss->currentBall->parent() == boss->lefthand.get();
  };
  for (int i = 0; i < 1000 && !aimingSecond(); ++i) level.Frame();
  ASSERT_TRUE(aimingSecond());

  boss->OnContactStart(level.TouchBy(level.defenderBody()));
  EXPECT_EQ(level.level().FaulCount, 1);
  EXPECT_EQ(level.level().BlockCount, 0);
  EXPECT_TRUE(boss->isHit);
  level.Frame();
  EXPECT_EQ(boss->balls->childCount(), 3);
  // After the foul's freeze he is sent again: two shots, then the dunk ball.
  for (int i = 0; i < 1500 && boss->canFaul; ++i) level.Frame();
  EXPECT_EQ(boss->totalBallCount, 2);
  EXPECT_EQ(boss->remainingBalls, 0);
  EXPECT_EQ(boss->balls->childCount(), 0);
}

}  // namespace
}  // namespace rg
