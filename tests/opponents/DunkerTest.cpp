/*
 * Follows one dunker through run, take-off and dunk, and checks what the defender's touch does at
 * each stage: a foul on the run, a block in the air. Tests start it with Send or Play, step the
 * level by time and mostly call the contact callbacks directly. Counted from the play, take-off is
 * at 1 s and the basket between about 2.6 and 2.8 s. Some 2 s after a basket or a block the
 * ragdoll changes layer, and a reset before that cancels the change.
 */
#include <gtest/gtest.h>

#include "OpponentWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RagdollController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/BallController.h"
#include "opponents/DunkerController.h"
#include "opponents/EnemiesController.h"
#include "opponents/RimPoint.h"
#include "scenes/AttackerTemplates.h"

namespace rg {
namespace {

// One dunker of the scene's templates at the front of the queue, sent as soon as the level
// starts (after the 0.75 s initial pause).
class Dunker : public ::testing::Test {
 protected:
  void SetUp() override {
    level.Build([&] {
      Object& root = level.world.Instantiate(DunkerTemplates()[0], &level.squad().object());
      dunker = root.GetComponent<DunkerController>();
    });
    level.Frame();
    ball = dunker->ballController.get();
  }
  // Starts the level and returns once the dunker has been played.
  void Send() {
    level.level().isGameStarted = true;
    // Waits at most 200 frames, or 4 s, so a dunker that is not sent fails the assertion instead
    // of hanging the test.
    for (int i = 0; i < 200 && !dunker->MovementRoutine.running(); ++i) level.Frame();
    ASSERT_TRUE(dunker->MovementRoutine.running());
  }
  // The layer of the ragdoll's first child stands for the whole ragdoll, which is child 1 of the
  // dunker's root.
  int RagdollLayer() const { return dunker->object().child(1)->child(0)->layer(); }
  RagdollController& ragdoll() const {
    return *dunker->object().child(1)->GetComponent<RagdollController>();
  }
  bool BodyIsTrigger() const { return dunker->object().GetComponent<BoxCollider>()->isTrigger(); }
  void Touch() { dunker->OnContactStart(level.TouchBy(level.defenderBody())); }

  OpponentWorld level;
  DunkerController* dunker = nullptr;
  BallController* ball = nullptr;
};

TEST_F(Dunker, HoldsItsBallAtWorldScaleThreeAndOwnsIt) {
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->ballHander.get(), &dunker->object());
  // lossyScale includes the scales of the parents, so this checks the ball's size in the world and
  // not its local scale.
  const Vec3 scale = ball->transform().lossyScale();
  EXPECT_NEAR(scale.x, 3, 1e-4f);
  EXPECT_NEAR(scale.y, 3, 1e-4f);
  EXPECT_NEAR(scale.z, 3, 1e-4f);
  EXPECT_EQ(ball->object().parent(), dunker->hand.get());
  EXPECT_TRUE(ball->rb->isKinematic());
  EXPECT_TRUE(ball->sphereCollider->isTrigger());
  EXPECT_EQ(RagdollLayer(), 9);
}

TEST_F(Dunker, RunsTakesOffAndDunksAnUnblockedBallForABasket) {
  Send();
  level.Seconds(0.5);
  const float midRun = dunker->transform().position().x;
  EXPECT_GT(midRun, 5.5f);
  EXPECT_LT(midRun, 7.5f);
  EXPECT_TRUE(dunker->canFaul);
  // Brings the total to 1.02 s, one frame past take-off, where a touch stops being a foul.
  level.Seconds(0.52);  // take-off
  EXPECT_FALSE(dunker->canFaul);
  EXPECT_TRUE(ball->isShooting);
  EXPECT_TRUE(level.squad().allEnemies.empty());  // the queue moved up behind it
  level.Seconds(1.6);                             // nearly at the rim
  EXPECT_EQ(ragdoll().pinWeight(), 1);
  EXPECT_EQ(ball->object().parent(), dunker->hand.get());
  level.Seconds(0.2);  // at the rim, and the ball let go through the ring
  EXPECT_EQ(ragdoll().pinWeight(), 0);
  EXPECT_EQ(ragdoll().mode(), RagdollController::Mode::Active);
  EXPECT_TRUE(BodyIsTrigger());
  EXPECT_EQ(ball->object().parent(), nullptr);
  EXPECT_TRUE(ball->isScore);
  EXPECT_EQ(level.level().heartCount, 1);
  EXPECT_FALSE(ball->rb->isKinematic());
  EXPECT_LT(glm::distance(ball->transform().position(), kRimPoint), 0.5f);
  // The basket fell within the last 0.2 s, so 1.8 s more makes at most 2 s and the layer still
  // holds. The further 0.4 s makes at least 2.2 s, and it has changed.
  level.Seconds(1.8);
  EXPECT_EQ(RagdollLayer(), 9);
  level.Seconds(0.4);  // "Faul Wait Time For Fix" after the basket
  EXPECT_EQ(RagdollLayer(), 10);
}

struct TouchCase {
  const char* name;
  int framesAfterPlay;  // take-off is 50 frames (1 s) after the play
  bool foul;
};

TEST(DunkerTouch, IsAFoulOneFrameBeforeTakeOffAndABlockOneFrameAfter) {
  const TouchCase cases[] = {{"on the run", 20, true},
                             {"one frame before take-off", 49, true},
                             {"one frame after take-off", 51, false},
                             {"in the air", 80, false}};
  for (const TouchCase& c : cases) {
    OpponentWorld level;
    DunkerController* dunker = nullptr;
    level.Build([&] {
      dunker = level.world.Instantiate(DunkerTemplates()[0], &level.squad().object())
                   .GetComponent<DunkerController>();
    });
    level.Frame();
    // Played directly instead of through the queue, so frames can be counted exactly from the
    // play.
    dunker->Play();
    for (int i = 0; i < c.framesAfterPlay; ++i) level.Frame();
    dunker->OnContactStart(level.TouchBy(level.defenderBody()));
    PlayerController& defender = level.defender();
    EXPECT_EQ(level.level().FaulCount, c.foul ? 1 : 0) << c.name;
    EXPECT_EQ(level.level().BlockCount, c.foul ? 0 : 1) << c.name;
    EXPECT_EQ(level.squad().faul, c.foul) << c.name;
    EXPECT_EQ(level.level().canDraw, !c.foul) << c.name;
    EXPECT_EQ(dunker->ballController->isBlocked, !c.foul) << c.name;
    EXPECT_TRUE(dunker->isHit && defender.isHit) << c.name;
    EXPECT_EQ(defender.bodyRigidBody()->constraints(), 104) << c.name;
    EXPECT_FALSE(dunker->MovementRoutine.running()) << c.name;
    EXPECT_EQ(dunker->ballController->object().parent(), nullptr) << c.name;
    // In the last case 80 frames are 1.6 s, so this runs on to 3.6 s, well past the time of an
    // undisturbed dunk.
    level.Seconds(2);
    EXPECT_FALSE(dunker->ballController->isScore) << c.name;
    EXPECT_EQ(level.level().heartCount, 0) << c.name;
  }
}

TEST_F(Dunker, CountsOneIncidentOnce) {
  Send();
  // 1.2 s is after take-off, so the incident is a block. Two contacts on the body and one on the
  // ball, with no frame between them, must count once.
  level.Seconds(1.2);
  Touch();
  Touch();
  ball->OnTriggerStart(level.TouchBy(level.defenderHand()));
  EXPECT_EQ(level.level().BlockCount, 1);
  EXPECT_EQ(level.level().FaulCount, 0);
}

TEST_F(Dunker, ATouchOfTheHeldBallInTheAirStopsTheDunk) {
  Send();
  level.Seconds(1.2);
  // The block comes in through the ball, which has to stop the dunker that owns it.
  ball->OnTriggerStart(level.TouchBy(level.defenderHand()));
  EXPECT_FALSE(dunker->MovementRoutine.running());
  EXPECT_EQ(ragdoll().pinWeight(), 0);
  Touch();  // the body contact after the ball's block counts for nothing
  EXPECT_EQ(level.level().BlockCount, 1);
  level.Seconds(2);
  EXPECT_FALSE(ball->isScore);
}

TEST_F(Dunker, GoesToTheDownLayerOnlyAfterTheFixTime) {
  Send();
  level.Seconds(1.2);
  Touch();
  // The layer is unchanged 1.9 s after the touch and changed at 2.1 s, which puts the delay at
  // about 2 s.
  level.Seconds(1.9);
  EXPECT_EQ(RagdollLayer(), 9);
  level.Seconds(0.2);
  EXPECT_EQ(RagdollLayer(), 10);
}

TEST_F(Dunker, AResetBeforeTheFixTimeCancelsTheDownLayer) {
  Send();
  level.Seconds(0.4);
  Touch();  // a foul: the squad resets it after the fix time
  // One second after the touch the change of layer is still pending. The reset has to cancel it,
  // because the 3 s that follow run past its time.
  level.Seconds(1);
  dunker->ResetMovement();
  dunker->ResetPosition();
  EXPECT_EQ(RagdollLayer(), 9);
  level.Seconds(3);
  EXPECT_EQ(RagdollLayer(), 9);
}

TEST_F(Dunker, IsBroughtHomeWithItsBallAfterAFoulAndSentAgain) {
  const Vec3 home = dunker->Position;
  const Vec3 ballInHand = ball->transform().localPosition();
  Send();
  level.Seconds(0.5);
  Touch();
  level.Seconds(2.05);  // "Faul Wait Time For Fix"
  EXPECT_EQ(dunker->transform().position(), home);
  EXPECT_EQ(ball->object().parent(), dunker->hand.get());
  EXPECT_LT(glm::distance(ball->transform().localPosition(), ballInHand), 1e-5f);
  EXPECT_TRUE(ball->rb->isKinematic());
  EXPECT_TRUE(ball->sphereCollider->isTrigger());
  EXPECT_FALSE(ball->isShooting || ball->isBlocked);
  EXPECT_TRUE(dunker->canFaul);
  EXPECT_FALSE(dunker->isHit || BodyIsTrigger());
  EXPECT_EQ(ragdoll().pinWeight(), 1);
  EXPECT_TRUE(level.level().canDraw);
  // The squad has to send the same dunker again within about 0.8 s of bringing it home.
  level.Seconds(0.8);
  EXPECT_TRUE(dunker->MovementRoutine.running());
}

TEST_F(Dunker, RunningIntoTheDefenderIsAFoulThroughThePhysics) {
  // The defender's body is built kinematic and far away. Here it is made dynamic and weightless
  // and floats at x = 6.5, which the dunker reaches after about 0.5 s, so the collision comes
  // before take-off and is a foul.
  RigidBody& body = *level.defender().bodyRigidBody();
  body.SetKinematic(false);
  body.SetUseGravity(false);
  body.SetPose({6.5f, 1, -0.25f}, Quat(1, 0, 0, 0));
  Send();
  level.Seconds(1);
  EXPECT_EQ(level.level().FaulCount, 1);
  EXPECT_TRUE(dunker->isHit);
}

}  // namespace
}  // namespace rg
