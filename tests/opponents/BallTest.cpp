/*
 * Checks the ball from the hand to the basket: when it makes the defender take the blocking pose,
 * how a touch knocks it away, which skin it wears, and how shots and passes end. Balls are built
 * on bare objects inside an OpponentWorld, and one frame runs before they are used. Touches are
 * delivered by calling the contact and trigger handlers directly, so position, collider state and
 * flags must be set up first. The flags isShooting, isBlocked and isScore decide what a ball still
 * reacts to. Tests that loop over touches, poses or passes build a new world per case, since a
 * block or a pose would carry over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "OpponentWorld.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/BallController.h"
#include "opponents/EnemiesController.h"
#include "opponents/RimPoint.h"
#include "scenes/BallSkins.h"
#include "scenes/BallTemplate.h"

namespace rg {
namespace {

// A quaternion and its negative describe the same rotation, hence the absolute value. The dot
// product is the cosine of half the angle between the two, so the limit allows a difference of
// about 0.16 degrees.
bool SameRotation(Quat a, Quat b) {
  return std::abs(glm::dot(a, b)) > 1 - 1e-6f;
}

// Holds one idle ball in a level past its first frame. The ball belongs to the level's world, so
// the raw pointer is good for as long as the object lives there.
class Ball : public ::testing::Test {
 protected:
  void SetUp() override {
    level.Build([&] {
      Object& object = level.world.CreateObject("Ball");
      BuildBall(object);
      ball = object.GetComponent<BallController>();
    });
    level.Frame();
  }
  // A ball on its way to the basket at `position`, kinematic as the shot's tween moves it.
  void InFlightAt(Vec3 position) {
    ball->transform().SetPosition(position);
    // A held ball is a trigger and gets its touches through OnTriggerStart; a flying one is solid
    // and gets them through OnContactStart.
    ball->sphereCollider->SetTrigger(false);
    ball->isShooting = true;
  }
  RigidBody& body() const { return *ball->rb; }

  OpponentWorld level;
  BallController* ball = nullptr;
};

struct NearCase {
  Vec3 offsetFromHand;
  bool blocks;
};

TEST_F(Ball, AStandingDefenderTakesTheBlockingPoseOnlyWithItsHandWithinTwoUnits) {
  // The two-unit limit applies to x and y separately, not to the distance: (-1.9, -1.9) is about
  // 2.7 units away and still blocks, while (1.9, -2.1) fails on y alone.
  const NearCase cases[] = {{{1.9f, 0, 0}, true},      {{0, 1.9f, 0}, true},
                            {{-1.9f, -1.9f, 0}, true}, {{2.1f, 0, 0}, false},
                            {{0, 2.1f, 0}, false},     {{1.9f, -2.1f, 0}, false}};
  for (const NearCase& c : cases) {
    OpponentWorld run;
    BallController* near = nullptr;
    run.Build([&] {
      Object& object = run.world.CreateObject("Ball");
      BuildBall(object);
      near = object.GetComponent<BallController>();
    });
    run.Frame();
    near->transform().SetPosition(run.defenderHand().transform().position() + c.offsetFromHand);
    near->isShooting = true;
    for (int i = 0; i < 3; ++i) run.Frame();
    EXPECT_EQ(run.defender().isBlocking, c.blocks)
        << c.offsetFromHand.x << ", " << c.offsetFromHand.y;
    // The pose comes together with a reference to the ball it is meant for, so both must be set or
    // neither.
    EXPECT_EQ(run.defender().ball.get() == &near->object(), c.blocks);
  }
}

TEST_F(Ball, ALaunchedDefenderTakesThePoseAnywhereWithinTenUnitsOfItsBody) {
  // After a launch the range is measured from the body instead of the hand, and grows from 2 to 10
  // units. The far position, 10.5, has to be tried first, because the pose taken at 9.5 would
  // spoil a later check for no pose.
  level.defender().isJump = true;
  const Vec3 body = level.defenderBody().transform().position();
  ball->transform().SetPosition(body + Vec3(10.5f, 0, 0));
  ball->isShooting = true;
  for (int i = 0; i < 3; ++i) level.Frame();
  EXPECT_FALSE(level.defender().isBlocking);
  ball->transform().SetPosition(body + Vec3(9.5f, 0, 0));
  for (int i = 0; i < 3; ++i) level.Frame();
  EXPECT_TRUE(level.defender().isBlocking);
}

TEST_F(Ball, ABallOutOfPlayOrAPendingFoulAsksForNoPose) {
  // Half a unit from the hand is well inside the range, so a missing pose can't be blamed on
  // distance. Each of the three stages has one reason to refuse: the ball isn't shooting, then a
  // foul is pending, then it has already scored. The foul is cleared before the score is set to
  // keep them apart.
  const Vec3 nearHand = level.defenderHand().transform().position() + Vec3(0.5f, 0, 0);
  ball->transform().SetPosition(nearHand);
  for (int i = 0; i < 3; ++i) level.Frame();
  EXPECT_FALSE(level.defender().isBlocking);  // not shooting
  ball->isShooting = true;
  level.level().faulGiven = true;
  for (int i = 0; i < 3; ++i) level.Frame();
  EXPECT_FALSE(level.defender().isBlocking);
  level.level().faulGiven = false;
  ball->isScore = true;
  for (int i = 0; i < 3; ++i) level.Frame();
  EXPECT_FALSE(level.defender().isBlocking);
}

struct PushCase {
  const char* name;
  bool byHand;
  bool handBlocking;
  bool heldInHand;
  float newtons;
};

TEST_F(Ball, ATouchPushesTheBallAwayWithTheForceOfHowItWasTouched) {
  // Force depends on the way of touching: 900 for a blocking hand, 600 for a plain hand or the
  // body in flight, and 500 for the body on a held ball.
  const PushCase cases[] = {{"blocking hand in flight", true, true, false, 900},
                            {"hand without the pose", true, false, false, 600},
                            {"body in flight", false, false, false, 600},
                            {"body on the held ball", false, false, true, 500}};
  for (const PushCase& c : cases) {
    OpponentWorld run;
    BallController* touched = nullptr;
    run.Build([&] {
      Object& object = run.world.CreateObject("Ball");
      BuildBall(object);
      touched = object.GetComponent<BallController>();
    });
    run.Frame();
    Object& part = c.byHand ? run.defenderHand() : run.defenderBody();
    // One unit along x from the touching part, so the whole push shows up in the x velocity.
    touched->transform().SetPosition(part.transform().position() + Vec3(1, 0, 0));
    touched->isShooting = true;
    if (!c.heldInHand) touched->sphereCollider->SetTrigger(false);
    // Set right before the touch with no frame between, so the ball's own pose check can't change
    // it first.
    run.defender().isBlocking = c.handBlocking;
    if (c.heldInHand)
      touched->OnTriggerStart(run.TouchBy(part));
    else
      touched->OnContactStart(run.TouchBy(part));
    // The push becomes velocity in the next physics step of 0.02 s, so 900 should give 18 divided
    // by the mass.
    run.Frame();
    const float mass = touched->rb->mass();
    EXPECT_NEAR(touched->rb->velocity().x, c.newtons * 0.02f / mass, 0.05f) << c.name;
    EXPECT_TRUE(touched->isBlocked) << c.name;
    // A block hands the ball over to physics: it must stop being kinematic to fall, and be solid
    // even if it was a trigger in the hand.
    EXPECT_FALSE(touched->rb->isKinematic()) << c.name;
    EXPECT_FALSE(touched->sphereCollider->isTrigger()) << c.name;
    EXPECT_EQ(run.level().BlockCount, 1) << c.name;
  }
}

// Mixes body and hand, contact and trigger, because the first touch must shut out later ones
// whichever way they arrive.
TEST_F(Ball, IsBlockedOncePerFlight) {
  InFlightAt(level.defenderBody().transform().position() + Vec3(1, 0, 0));
  ball->OnContactStart(level.TouchBy(level.defenderBody()));
  ball->OnContactStart(level.TouchBy(level.defenderHand()));
  ball->OnTriggerStart(level.TouchBy(level.defenderBody()));
  EXPECT_EQ(level.level().BlockCount, 1);
}

// With both positions equal the push direction has no length, and normalising it would divide zero
// by zero and put NaN into the velocity. The touch still counts as a block, just without a push.
TEST_F(Ball, ATouchAtTheBallsOwnCentrePushesNothingAndStaysFinite) {
  InFlightAt(level.defenderBody().transform().position());
  ball->OnContactStart(level.TouchBy(level.defenderBody()));
  level.Frame();
  const Vec3 v = body().velocity();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  EXPECT_NEAR(v.x, 0, 1e-4f);
  EXPECT_TRUE(ball->isBlocked);
}

// Unlike the body touch above, a blocking hand at the ball's centre must still push. The direction
// then comes from the line between the defender's body and its hand, and the ball must leave along
// it at more than 8 units per second, held or in flight.
TEST_F(Ball, ABlockingHandThatReachedTheBallsCentreSwatsItAwayFromTheDefender) {
  for (bool held : {false, true}) {
    OpponentWorld run;
    BallController* touched = nullptr;
    run.Build([&] {
      Object& object = run.world.CreateObject("Ball");
      BuildBall(object);
      touched = object.GetComponent<BallController>();
    });
    run.Frame();
    const Vec3 at = run.defenderHand().transform().position();
    touched->transform().SetPosition(at);
    touched->isShooting = true;
    run.defender().isBlocking = true;
    if (held) {
      touched->OnTriggerStart(run.TouchBy(run.defenderHand()));
    } else {
      touched->sphereCollider->SetTrigger(false);
      touched->OnContactStart(run.TouchBy(run.defenderHand()));
    }
    run.Frame();
    const Vec3 v = touched->rb->velocity();
    const Vec3 away = glm::normalize(at - run.defenderBody().transform().position());
    EXPECT_GT(glm::dot(v, away), 8) << (held ? "held" : "in flight") << " speed " << glm::length(v);
  }
}

// A touch counts when the "Player" tag and layer 15 come together; the stranger has one of them at
// a time.
TEST_F(Ball, TouchesThatAreNotTheDefendersBodyAreIgnored) {
  InFlightAt({0, 3, 0});
  Object& stranger = level.world.CreateObject("Stranger");
  stranger.SetTag("Player");  // right tag, wrong layer
  ball->OnContactStart(level.TouchBy(stranger));
  stranger.SetLayer(15);
  stranger.SetTag("Untagged");  // right layer, wrong tag
  ball->OnContactStart(level.TouchBy(stranger));
  EXPECT_FALSE(ball->isBlocked);
  EXPECT_EQ(level.level().BlockCount, 0);
}

TEST_F(Ball, ATouchOfTheHeldBallStopsItsOwner) {
  FakeAttacker* owner = nullptr;
  level.Build([&] {
    owner = &level.world.CreateObject("Owner").AddComponent<FakeAttacker>();
    ball->object().SetParent(&owner->object());
  });
  // The owner link is separate from the parent link. Through the first the owner hears of the
  // block, once; the second must be cut so that the ball leaves the hand.
  ball->ballHander = &owner->object();
  ball->isShooting = true;
  ball->OnTriggerStart(level.TouchBy(level.defenderBody()));
  EXPECT_EQ(owner->blocks, 1);
  EXPECT_EQ(ball->object().parent(), nullptr);
}

struct SkinCase {
  int selection;
  int worn;
};

TEST_F(Ball, WearsTheSelectedSkinAndSkinZeroForASelectionOutOfRange) {
  const BallSkins& skins = GetBallSkins();
  // Selections 0 to 11 are worn as they are, while 12, -1 and 400 fall back to 0. The skin arrays
  // are indexed by the expected skin, not by the selection, so the bad values never reach them
  // here.
  const SkinCase cases[] = {{0, 0}, {5, 5}, {11, 11}, {12, 0}, {-1, 0}, {400, 0}};
  auto* renderer = ball->object().GetComponent<MeshRenderer>();
  for (const SkinCase& c : cases) {
    ball->ChangeBalls(c.selection);
    EXPECT_EQ(renderer->mesh, skins.meshes[c.worn]) << c.selection;
    EXPECT_EQ(renderer->materials(), skins.materials[c.worn]) << c.selection;
  }
}

TEST_F(Ball, TurnsTheThreeModelledTurnedSkinsInItsOwnersHand) {
  const Vec3 untouched{10, 20, 30};
  // The cases that must leave the rotation alone come first, since a turned skin overwrites this
  // starting value.
  ball->transform().SetLocalEulerAngles(untouched);
  ball->ChangeBalls(6);  // no owner: left as it is
  EXPECT_LT(glm::distance(ball->transform().localEulerAngles(), untouched), 1e-3f);
  FakeAttacker* owner = nullptr;
  level.Build([&] { owner = &level.world.CreateObject("Owner").AddComponent<FakeAttacker>(); });
  ball->ballHander = &owner->object();
  ball->ChangeBalls(3);  // not a turned skin
  EXPECT_LT(glm::distance(ball->transform().localEulerAngles(), untouched), 1e-3f);
  ball->ChangeBalls(7);
  EXPECT_TRUE(SameRotation(ball->transform().localRotation(), EulerToQuat({180, 90, 25})));
  // The owner's way of holding picks between two fixed rotations. The turn is set outright, not
  // added to the last one, so putting on skin 7 again gives exactly the second rotation.
  owner->holdsForShot = true;
  ball->ChangeBalls(7);
  EXPECT_TRUE(SameRotation(ball->transform().localRotation(), EulerToQuat({0, 110, 200})));
}

TEST_F(Ball, AShotUnblockedForItsFlightScoresABasket) {
  FakeAttacker* shooter = nullptr;
  level.Build([&] {
    Object& attacker = level.world.CreateObject("Shooter", &level.squad().object());
    // Placed under the squad so that the release can be seen to take it off the squad's list.
    shooter = &attacker.AddComponent<FakeAttacker>(AttackerKind::Shooter);
    ball->object().SetParent(&attacker);
  });
  level.Frame();
  ball->ballHander = &shooter->object();
  ball->Shooting(shooter->object());
  // The two waits bracket the release: still held at 1.08 s, in play by 1.12 s. A further 1.8 s,
  // 2.92 s in all, is enough for the ball to reach the rim and score.
  level.Seconds(1.08);
  EXPECT_FALSE(ball->isShooting);
  level.Seconds(0.04);
  EXPECT_TRUE(ball->isShooting);
  EXPECT_FALSE(shooter->canFaul);
  EXPECT_TRUE(level.squad().allEnemies.empty());  // the squad moved on
  EXPECT_EQ(ball->object().parent(), nullptr);
  level.Seconds(1.8);
  EXPECT_TRUE(ball->isScore);
  EXPECT_EQ(level.level().heartCount, 1);
  EXPECT_LT(glm::distance(ball->transform().position(), kRimPoint), 0.3f);
}

TEST_F(Ball, AShotBlockedInFlightNeverScores) {
  // The ball stands in as its own shooter, so the shot has to run without an attacker component.
  // At 1.5 s it has been released but hasn't scored, and the 2 s after the block run past the
  // point where a free shot would have.
  ball->Shooting(ball->object());
  level.Seconds(1.5);
  ball->OnContactStart(level.TouchBy(level.defenderBody()));
  level.Seconds(2);
  EXPECT_TRUE(ball->isBlocked);
  EXPECT_FALSE(ball->isScore);
  EXPECT_EQ(level.level().heartCount, 0);
}

TEST_F(Ball, APassIsCaughtUnlessTheDunkerWasHitMeanwhile) {
  for (bool hit : {false, true}) {
    OpponentWorld run;
    BallController* pass = nullptr;
    FakeAttacker* dunker = nullptr;
    run.Build([&] {
      Object& object = run.world.CreateObject("Ball");
      BuildBall(object);
      pass = object.GetComponent<BallController>();
      Object& receiver = run.world.CreateObject("Receiver");
      dunker = &receiver.AddComponent<FakeAttacker>(AttackerKind::AlleyOopDunker);
      dunker->hand = &run.world.CreateObject("Hand", &receiver);
    });
    run.Frame();
    pass->transform().SetPosition({11, 2, 5});
    pass->Passing({9.55f, 7.32f, 0.16f}, dunker->object());
    run.Seconds(0.5);
    // The hit comes while the pass is in the air, so the dunker's state has to be checked on
    // arrival and not at the throw. A caught ball is kinematic in the hand; a missed one is left
    // to physics.
    dunker->isHit = hit;
    run.Seconds(0.5);
    EXPECT_EQ(pass->object().parent() == dunker->hand.get(), !hit) << "hit " << hit;
    EXPECT_EQ(pass->rb->isKinematic(), !hit) << "hit " << hit;
  }
}

}  // namespace
}  // namespace rg
