#include <gtest/gtest.h>

#include "OpponentWorld.h"
#include "engine/physics/RigidBody.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/AlleyOopDunker.h"
#include "opponents/BallController.h"
#include "opponents/EnemiesController.h"
#include "opponents/PasserController.h"
#include "scenes/AttackerTemplates.h"

namespace rg {
namespace {

// One alley-oop dunker at the front of the queue and the passer beside the basket; the dunker
// is played directly.
class AlleyOop : public ::testing::Test {
 protected:
  void SetUp() override {
    level.Build([&] {
      dunker = level.world.Instantiate(AlleyOopDunkerTemplates()[0], &level.squad().object())
                   .GetComponent<AlleyOopDunker>();
      passer =
          level.world
              .Instantiate(PasserTemplates()[0], {11.25f, 0.09799f, 5.7f}, EulerToQuat({0, 225, 0}))
              .GetComponent<PasserController>();
    });
    level.Frame();
    dunker->Play();
  }
  void Touch() { dunker->OnContactStart(level.TouchBy(level.defenderBody())); }
  BallController* Pass() const { return dunker->ballController.get(); }

  OpponentWorld level;
  AlleyOopDunker* dunker = nullptr;
  PasserController* passer = nullptr;
};

TEST_F(AlleyOop, ThePassIsCaughtInTheAirAndDunkedForABasket) {
  EXPECT_EQ(dunker->Passer.get(), &passer->object());
  level.Seconds(0.6);  // the passer holds the new ball, at world scale 3
  ASSERT_NE(Pass(), nullptr);
  EXPECT_EQ(Pass()->object().parent(), passer->hand.get());
  EXPECT_EQ(Pass()->ballHander.get(), &dunker->object());
  const Vec3 scale = Pass()->transform().lossyScale();
  EXPECT_NEAR(scale.x, 3, 1e-3f);
  EXPECT_NEAR(scale.z, 3, 1e-3f);
  level.Seconds(0.5);  // take-off: the pass is in play and the queue moves up
  EXPECT_FALSE(dunker->canFaul);
  EXPECT_TRUE(Pass()->isShooting);
  EXPECT_TRUE(level.squad().allEnemies.empty());
  level.Seconds(0.9);  // caught at the top of the leap
  EXPECT_EQ(Pass()->object().parent(), dunker->hand.get());
  EXPECT_EQ(level.level().heartCount, 0);
  level.Seconds(0.8);
  EXPECT_TRUE(Pass()->isScore);
  EXPECT_EQ(level.level().heartCount, 1);
}

TEST(AlleyOopTouch, IsAFoulOnTheGroundEvenWithThePassOnItsWayAndABlockInTheAir) {
  struct Case {
    const char* name;
    float seconds;  // after the play: the pass at 0.5 s, take-off at 1 s
    bool foul;
    bool passMade;
  };
  const Case cases[] = {{"before the pass", 0.3f, true, false},
                        {"pass on its way", 0.8f, true, true},
                        {"in the air", 1.4f, false, true}};
  for (const Case& c : cases) {
    OpponentWorld level;
    AlleyOopDunker* dunker = nullptr;
    level.Build([&] {
      dunker = level.world.Instantiate(AlleyOopDunkerTemplates()[1], &level.squad().object())
                   .GetComponent<AlleyOopDunker>();
      level.world.Instantiate(PasserTemplates()[0], {11.25f, 0.09799f, 5.7f}, Quat(1, 0, 0, 0));
    });
    level.Frame();
    dunker->Play();
    level.Seconds(c.seconds);
    dunker->OnContactStart(level.TouchBy(level.defenderBody()));
    EXPECT_EQ(level.level().FaulCount, c.foul ? 1 : 0) << c.name;
    EXPECT_EQ(level.level().BlockCount, c.foul ? 0 : 1) << c.name;
    EXPECT_EQ(static_cast<bool>(dunker->ball), c.passMade) << c.name;
    const Ref<Object> pass = dunker->ball;
    level.Seconds(1.5);
    EXPECT_EQ(level.level().heartCount, 0) << c.name;
    if (!pass) continue;
    // Nobody caught it: it fell free.
    EXPECT_NE(pass->parent(), dunker->hand.get()) << c.name;
    EXPECT_FALSE(pass->GetComponent<RigidBody>()->isKinematic()) << c.name;
  }
}

TEST_F(AlleyOop, APassBlockedInFlightFallsAndIsNotDunked) {
  level.Seconds(1.3);  // in the air, the ball still on its way to him
  ASSERT_NE(Pass(), nullptr);
  ASSERT_EQ(Pass()->object().parent(), nullptr);
  Pass()->OnTriggerStart(level.TouchBy(level.defenderHand()));
  EXPECT_TRUE(Pass()->isBlocked);
  EXPECT_EQ(level.level().BlockCount, 1);
  EXPECT_FALSE(dunker->MovementRoutine.running());
  level.Seconds(2);
  EXPECT_NE(Pass()->object().parent(), dunker->hand.get());
  EXPECT_FALSE(Pass()->isScore);
  EXPECT_EQ(level.level().heartCount, 0);
}

TEST_F(AlleyOop, AResetDunkerCallsForANewPass) {
  level.Seconds(0.8);
  Touch();
  Object* firstPass = dunker->ball.get();
  level.Seconds(2.1);  // the squad's reset after "Faul Wait Time For Fix"
  EXPECT_FALSE(dunker->ball);
  EXPECT_TRUE(dunker->canFaul);
  EXPECT_EQ(dunker->transform().position(), dunker->Position);
  level.Seconds(1.5);  // sent again by the squad, and past the pass
  ASSERT_TRUE(dunker->ball);
  EXPECT_NE(dunker->ball.get(), firstPass);
}

}  // namespace
}  // namespace rg
