/*
 * Checks the attackers who bounce to the basket off a trampoline, the ball's rescaling, and the
 * springboard that gives the defender a higher jump. Spawn puts one attacker in the squad and the
 * tests start him by calling Play themselves, so their times count from that call. The Jumper
 * fixture has the springboard ready after one frame, with its bonus already offered to the
 * defender; a launch or a reset of the defender uses the offer up.
 */
#include <gtest/gtest.h>

#include "OpponentWorld.h"
#include "engine/animation/Animator.h"
#include "engine/core/Contact.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Outline.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/Attacker.h"
#include "opponents/BallController.h"
#include "opponents/EnemiesController.h"
#include "opponents/JumperController.h"
#include "opponents/TrampolinePlayerController.h"
#include "scenes/AttackerTemplates.h"
#include "scenes/KindDressings.h"

namespace rg {
namespace {

// Has to equal the mass BuildDefender gives the body, since the expected launch speeds are worked
// out from it.
constexpr float kMass = 60;

// One attacker of the trampoline squad, queued from the trampoline scene's front slot.
TrampolinePlayerController* Spawn(OpponentWorld& level, int look) {
  // The attacker belongs to the level's world, so the returned pointer is good only while that
  // level lives.
  TrampolinePlayerController* attacker = nullptr;
  level.Build([&] {
    // Set before the attacker is created, so that he already finds the squad in trampoline mode.
    level.squad().TrambolineLevel = true;
    attacker = level.world.Instantiate(TrampolinePlayerTemplates()[look], &level.squad().object())
                   .GetComponent<TrampolinePlayerController>();
  });
  level.Frame();
  return attacker;
}

TEST(TrampolineTouch, IsAFoulUntilTheBounceAndABlockAfterIt) {
  struct Case {
    const char* name;
    float seconds;  // after the play: the hop at 0.75 s, the bounce at 1.25 s, the dunk at 3.5 s
    bool foul;
  };
  const Case cases[] = {{"running", 0.4f, true},
                        {"on the trampoline", 1.1f, true},
                        {"bouncing to the basket", 1.6f, false}};
  for (const Case& c : cases) {
    // A new level for each case keeps the foul, block and heart counts starting from zero.
    OpponentWorld level;
    TrampolinePlayerController* jumper = Spawn(level, 0);
    jumper->Play();
    level.Seconds(c.seconds);
    jumper->OnContactStart(level.TouchBy(level.defenderBody()));
    EXPECT_EQ(level.level().FaulCount, c.foul ? 1 : 0) << c.name;
    EXPECT_EQ(level.level().BlockCount, c.foul ? 0 : 1) << c.name;
    EXPECT_EQ(jumper->ball->parent(), nullptr) << c.name;
    // For the last case this runs to 4.6 s, well past the dunk at 3.5 s, so a heart count of zero
    // shows that the blocked dunk never scored.
    level.Seconds(3);
    EXPECT_EQ(level.level().heartCount, 0) << c.name;
  }
}

TEST(Trampoline, AnUnblockedBounceDunksFromAboveTheRim) {
  OpponentWorld level;
  TrampolinePlayerController* jumper = Spawn(level, 1);
  jumper->Play();
  level.Seconds(1.0);
  // At 1.0 s he is between the hop at 0.75 s and the bounce at 1.25 s, hence the wide tolerance.
  EXPECT_NEAR(jumper->transform().position().x, 4.4f, 0.7f) << "hopping onto the trampoline";
  level.Seconds(1.4);
  EXPECT_GT(jumper->transform().position().y, 5.45f) << "high above the rim";
  // Brings the time to 3.6 s, just after the dunk.
  level.Seconds(1.2);
  EXPECT_EQ(level.level().heartCount, 1);
  EXPECT_TRUE(jumper->ballController->isScore);
}

TEST(Trampoline, IsSentHomeWithItsBallExactlyAsAtTheStartAndKeepsItsJump) {
  OpponentWorld level;
  TrampolinePlayerController* jumper = Spawn(level, 2);
  Transform& ball = jumper->ball->transform();
  // Recorded before the play, while the ball is still in his hand; the checks at the end compare
  // with these values exactly, not within a tolerance.
  const Vec3 position = ball.localPosition(), scale = ball.localScale();
  const Quat rotation = ball.localRotation();
  jumper->Play();
  level.Seconds(1.0);  // on the trampoline
  // The foul takes the ball out of his hand, so that ResetPosition has something to put back.
  jumper->OnContactStart(level.TouchBy(level.defenderBody()));
  Animator& anim = *jumper->object().child(2)->GetComponent<Animator>();
  // Switched on by hand to show that ResetMovement clears Dunk and Run but leaves Jump as it finds
  // it.
  anim.SetBool("Jump", true);
  jumper->ResetMovement();
  EXPECT_TRUE(anim.GetBool("Jump"));
  EXPECT_FALSE(anim.GetBool("Dunk") || anim.GetBool("Run"));
  jumper->ResetPosition();
  EXPECT_EQ(jumper->ball->parent(), jumper->hand.get());
  EXPECT_EQ(ball.localPosition(), position);
  EXPECT_EQ(ball.localScale(), scale);
  EXPECT_EQ(ball.localRotation(), rotation);
  EXPECT_NEAR(ball.lossyScale().x, 3, 1e-4f);
}

TEST(BallRescale, BringsEveryAxisToTheHeldSizeAndLeavesAZeroAxisAlone) {
  struct Case {
    Vec3 worldScale;
    Vec3 factors;
  };
  // Each factor is 3 divided by the axis's world scale: 0.5 gives 6, 2 gives 1.5 and 3 gives 1. A
  // zero axis cannot be scaled up, so its factor is 1 instead of the result of a division by zero.
  const Case cases[] = {
      {{1, 1, 1}, {3, 3, 3}}, {{0.5f, 2, 3}, {6, 1.5f, 1}}, {{0, 1.5f, 0}, {1, 2, 1}}};
  World world;
  for (const Case& c : cases) {
    Object& ball = world.CreateObject("Ball");
    ball.transform().SetLocalScale(c.worldScale);
    const Vec3 factors = Attacker::ScaleFactorsFor(ball, 3);
    EXPECT_EQ(factors, c.factors);
    EXPECT_FALSE(glm::any(glm::isnan(factors)));
  }
}

// The springboard of the trampoline scene under the test level's defender.
class Jumper : public ::testing::Test {
 protected:
  void SetUp() override {
    level.Build([&] {
      jumper = BuildJumper(level.world, {0, 0, 0}).GetComponent<JumperController>();
    });
    level.Frame();
  }
  Outline& outline() const { return *jumper->object().child(2)->child(1)->GetComponent<Outline>(); }
  // The launch's vertical speed, straight up from rest.
  float Launch() {
    // The defender is built kinematic, so the body is freed before the jump force can act. With no
    // gravity and no starting speed, one frame leaves the force times 0.02 s divided by the mass:
    // 6000 upwards would give 6000 * 0.02 / 60 = 2.
    RigidBody& body = *level.defender().bodyRigidBody();
    body.SetKinematic(false);
    body.SetUseGravity(false);
    body.SetVelocity(Vec3(0));
    level.defender().Jump({0, 1, 0});
    level.Frame();
    return body.velocity().y;
  }
  OpponentWorld level;
  JumperController* jumper = nullptr;
};

TEST_F(Jumper, GivesTheDefenderOneBonusLaunch) {
  PlayerController& defender = level.defender();
  ASSERT_EQ(defender.StickedPlayer.get(), &jumper->object()) << "the level's defender stands on it";
  EXPECT_TRUE(outline().enabled());
  const float bonus = Launch();
  EXPECT_NEAR(bonus, PlayerController::kBonusJumpForce.y * OpponentWorld::kFrameSeconds / kMass,
              0.5f);
  EXPECT_FALSE(defender.StickedPlayer);
  EXPECT_FALSE(outline().enabled());
  // The springboard's own flag outlasts the defender's link to it: still set right after the
  // launch, it is cleared within the next half second.
  EXPECT_TRUE(jumper->isPlayerSticked);
  level.Seconds(0.5);
  EXPECT_FALSE(jumper->isPlayerSticked);
  // Launch zeroes the velocity first, so nothing of the bonus jump carries over into this one.
  const float plain = Launch();
  EXPECT_NEAR(plain, PlayerController::kJumpForce.y * OpponentWorld::kFrameSeconds / kMass, 0.5f);
  EXPECT_GT(bonus, plain);
}

TEST_F(Jumper, ADefenderSentHomeKeepsNoBonus) {
  level.defender().Reset();
  EXPECT_FALSE(level.defender().StickedPlayer);
  EXPECT_FALSE(outline().enabled());
  level.Seconds(1);
  EXPECT_FALSE(level.defender().StickedPlayer) << "offered once, at the start";
}

TEST_F(Jumper, SettlesWhereItLandsAndCheersOnceWhenTheLevelIsWon) {
  // Only the tag is filled in, so landing has to be recognised from that alone.
  Contact ground;
  ground.otherTag = "Ground";
  jumper->OnContactStart(ground);
  auto& body = *jumper->object().GetComponent<RigidBody>();
  EXPECT_TRUE(body.isKinematic());
  EXPECT_EQ(body.constraints(), 126);
  EXPECT_TRUE(jumper->object().GetComponent<CapsuleCollider>()->isTrigger());
  EXPECT_EQ(jumper->object().layer(), 0);
  Animator& anim = *jumper->object().child(2)->GetComponent<Animator>();
  level.level().isLevelCompleted = true;
  level.Frame();
  EXPECT_TRUE(jumper->levelCompleted);
  EXPECT_TRUE(anim.IsInState("Win"));
  // Leaving the Win state by hand makes a second cheer visible: the level stays completed for the
  // next 25 frames, yet the animator must remain in Idle.
  anim.Play("Idle");
  level.Seconds(0.5);
  EXPECT_TRUE(anim.IsInState("Idle")) << "cheers once";
}

}  // namespace
}  // namespace rg
