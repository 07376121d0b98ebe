/*
 * Plays two queued shooters through the squad and checks the shot, the walk-off, the block and the
 * foul at set moments of game time. SetUp runs the level until the first shooter's routine has
 * started, so the times in the tests count from there. His release falls between 1.0 s and 1.2 s:
 * a touch before it is a foul that calls the shot off, and a touch on him after it counts for
 * nothing.
 */
#include <gtest/gtest.h>

#include "OpponentWorld.h"
#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "match/GameController.h"
#include "opponents/BallController.h"
#include "opponents/EnemiesController.h"
#include "opponents/RimPoint.h"
#include "opponents/ShooterController.h"
#include "scenes/AttackerTemplates.h"

namespace rg {
namespace {

// Two shooters in the queue; the level is started, so the squad sends them in turn.
class Shooter : public ::testing::Test {
 protected:
  void SetUp() override {
    level.Build([&] {
      for (int i = 0; i < 2; ++i)
        shooters[i] = level.world.Instantiate(ShooterTemplates()[i], &level.squad().object())
                          .GetComponent<ShooterController>();
    });
    level.Frame();
    level.level().isGameStarted = true;
    // The wait is capped at 100 frames, 2 s of game time, so a shooter who never starts cannot
    // hang the run.
    for (int i = 0; i < 100 && !shooters[0]->MovementRoutine.running(); ++i) level.Frame();
  }
  BallController& Ball(int i) const { return *shooters[i]->ball->GetComponent<BallController>(); }
  void Touch(int i) { shooters[i]->OnContactStart(level.TouchBy(level.defenderBody())); }
  // The Animator sits on the shooter's third child, not on the object that carries the controller.
  bool Animating(int i, const char* state) const {
    return shooters[i]->object().child(2)->GetComponent<Animator>()->IsInState(state);
  }

  OpponentWorld level;
  ShooterController* shooters[2] = {};
};

TEST_F(Shooter, ShootsFromHisPlaceScoresAndWalksOffToTheLineOfFinishedShooters) {
  const float front = shooters[0]->Position.x;
  EXPECT_FLOAT_EQ(level.squad().ShooterLocation, front);
  level.Seconds(1.0);
  EXPECT_TRUE(shooters[0]->canFaul);
  EXPECT_EQ(Ball(0).object().parent(), shooters[0]->hand.get());
  level.Seconds(0.2);  // the ball has left his hands: the queue moves on
  EXPECT_FALSE(shooters[0]->canFaul);
  EXPECT_TRUE(Ball(0).isShooting);
  // The shooter leaves the squad's list at the release, while his ball is still in the air.
  EXPECT_EQ(level.squad().allEnemies.size(), 1u);
  EXPECT_EQ(shooters[0]->transform().position().x, front) << "a shooter does not drive";
  level.Seconds(1.8);
  EXPECT_TRUE(Ball(0).isScore);
  EXPECT_EQ(level.level().heartCount, 1);
  level.Seconds(2.6);  // walked off, and his ball went in
  const Vec3 at = shooters[0]->transform().position();
  EXPECT_NEAR(at.x, front, 1e-3f);
  EXPECT_NEAR(at.z, ShooterController::kFinishedLineZ, 1e-3f);
  EXPECT_TRUE(Animating(0, "Win"));
  // The next one takes the place beside him, and sulks when his shot is blocked.
  ASSERT_TRUE(Ball(1).isShooting);
  // The touch goes to the ball, not to the shooter. It must come while that ball is in flight,
  // hence the check just before it, 5.6 s into the test.
  Ball(1).OnContactStart(level.TouchBy(level.defenderHand()));
  EXPECT_TRUE(Ball(1).isBlocked);
  EXPECT_EQ(level.level().BlockCount, 1);
  level.Seconds(4);
  EXPECT_NEAR(shooters[1]->transform().position().x, front - ShooterController::kFinishedSpacing,
              1e-3f);
  EXPECT_NEAR(shooters[1]->transform().position().z, ShooterController::kFinishedLineZ, 1e-3f);
  EXPECT_TRUE(Animating(1, "Lose"));
  EXPECT_EQ(level.level().heartCount, 1);
}

TEST_F(Shooter, FouledBeforeHisReleaseDropsTheBallAndIsSentHomeWithIt) {
  // Taken before the foul, as the reset must bring the ball back to this same place in his hand.
  const Vec3 inHand = Ball(0).transform().localPosition();
  level.Seconds(0.6);
  Touch(0);
  EXPECT_EQ(level.level().FaulCount, 1);
  EXPECT_TRUE(level.squad().faul);
  EXPECT_EQ(Ball(0).object().parent(), nullptr);
  EXPECT_FALSE(Ball(0).rb->isKinematic());
  level.Seconds(1.2);  // past the release time: the shot was called off
  EXPECT_FALSE(Ball(0).isShooting);
  // Unlike a shooter who has released, a fouled one keeps his place in the list and so can be sent
  // again.
  EXPECT_EQ(level.squad().allEnemies.size(), 2u);
  level.Seconds(1);  // reset by the squad
  EXPECT_TRUE(shooters[0]->canFaul);
  EXPECT_FALSE(shooters[0]->isHit);
  EXPECT_EQ(Ball(0).object().parent(), shooters[0]->hand.get());
  EXPECT_LT(glm::distance(Ball(0).transform().localPosition(), inHand), 1e-5f);
  EXPECT_TRUE(Ball(0).sphereCollider->isTrigger());
  EXPECT_EQ(level.level().heartCount, 0);
}

TEST_F(Shooter, ATouchAfterTheReleaseIsNoFoul) {
  // 1.3 s is just past the latest release time, 1.2 s.
  level.Seconds(1.3);
  Touch(0);
  EXPECT_EQ(level.level().FaulCount, 0);
  EXPECT_EQ(level.level().BlockCount, 0);
  EXPECT_FALSE(shooters[0]->isHit);
}

}  // namespace
}  // namespace rg
