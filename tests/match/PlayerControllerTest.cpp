/*
 * Checks the defender's jumps, landings, reset, blocking pose, wearables, fever transformation and
 * follow camera. Most tests build a Defender, which runs one frame of a MatchWorld, then set state
 * by hand, call PlayerController methods and read the body, the upright force, the animator and
 * the level controller's flags. A jump removes the upright force, and landing, getting up or Reset
 * brings the defender back to standing. Effects that go through physics or the animator show only
 * after a further frame, while flags and Reset are checked at once.
 */
#include <gtest/gtest.h>

#include "MatchWorld.h"
#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Find.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "state/ProgressStore.h"

namespace rg {
namespace {

// One frame is one physics step, so a force acting for a frame changes the speed by force * kStep
// / kMass.
constexpr float kStep = MatchWorld::kFrameSeconds;
// Must equal the mass of the test defender's body, or the expected launch speeds are wrong.
constexpr float kMass = 60;

// A match after its first frame, with isGameStarted left as the scene set it. The accessors look
// the parts up on each call, and upright() returns a copy of the current force, so call it again
// after a change.
struct Defender {
  explicit Defender(MatchOptions options = {}) : match(std::move(options)) { match.Frame(); }
  PlayerController& d() { return match.defender(); }
  RigidBody& body() { return *d().bodyRigidBody(); }
  Vec3 upright() { return d().uprightForce()->force; }
  MatchWorld match;
};

// Index of the worn variant, or -1 when none is active. Two active variants fail the test and the
// later index is returned: with 2 and 5 active, the check fails at 5 and the result is 5.
int ActiveIndex(const std::vector<Ref<Object>>& variants) {
  int active = -1;
  for (int i = 0; i < static_cast<int>(variants.size()); ++i)
    if (variants[i]->activeSelf()) {
      EXPECT_EQ(active, -1) << "two variants worn";
      active = i;
    }
  return active;
}

TEST(Jump, PushesTheBodyOnceAlongTheSwipeAndDropsTheUprightForce) {
  struct Case {
    Vec3 direction;
    bool bonus;
  };
  for (const Case& c : {Case{{1, 0, 0}, false}, Case{{-0.6f, 0.8f, 0}, false},
                        Case{{0, 0, 0}, false}, Case{{1, 0, 0}, true}}) {
    Defender defender;
    // Starts from a value other than 120, so that the change made by the bonus jump can be seen.
    defender.body().SetConstraints(104);
    // Having a StickedPlayer is what selects the bonus jump, with its own force and animator flag.
    // Jump must also let go of that player.
    if (c.bonus) defender.d().StickedPlayer = &defender.match.world.CreateObject("Jumper");
    const Vec3 force = c.bonus ? PlayerController::kBonusJumpForce : PlayerController::kJumpForce;
    defender.d().Jump(c.direction);
    EXPECT_TRUE(defender.d().isJump);
    EXPECT_EQ(defender.upright(), Vec3(0));
    Animator& launch = *defender.d().rapper->GetComponent<Animator>();
    EXPECT_TRUE(launch.GetBool(c.bonus ? "BonusJump" : "Jumping"));
    EXPECT_FALSE(defender.d().StickedPlayer);
    if (c.bonus) {
      EXPECT_EQ(defender.body().constraints(), 120);
    }
    // The push acts in the next physics step, so the velocity can be read only after a frame.
    defender.match.Frame();
    const Vec3 v = defender.body().velocity();
    // For a direction x of -0.6 the expected speed is force.x * -0.6 * 0.02 / 60, or force.x *
    // -0.0002. The vertical check below is looser because gravity acts during the same step.
    EXPECT_NEAR(v.x, force.x * c.direction.x * kStep / kMass, 0.1f) << c.direction.x;
    if (c.direction.y > 0) {
      EXPECT_NEAR(v.y, force.y * c.direction.y * kStep / kMass, 0.4f);
    }
    if (c.direction == Vec3(0)) {
      EXPECT_LE(v.y, 0.01f);  // no push, only gravity
    }
  }
}

TEST(Landing, OnlyAFallingLaunchedOrKnockedDownDefenderWithNoFoulPendingGetsUp) {
  struct Case {
    bool isJump, isHit, faulGiven;
    float verticalSpeed;
    bool getsUp;
  };
  // The limit for a landing lies between a fall of 0.5, which is ignored, and one of 2, which
  // counts. A pending foul blocks getting up even at 2.
  const Case cases[] = {
      {true, false, false, -2, true},     {false, true, false, -2, true},
      {true, false, false, -0.5f, false},  // not falling fast enough: a touch, not a landing
      {false, false, false, -2, false},    // standing
      {false, true, true, -2, false},      // down after a foul: stays until the reset
  };
  for (const Case& c : cases) {
    Defender defender;
    defender.d().isJump = c.isJump;
    defender.d().isHit = c.isHit;
    defender.match.controller().faulGiven = c.faulGiven;
    defender.body().SetConstraints(104);
    // Without this the upright force would already be in place and the check below could not tell
    // who restored it.
    defender.d().uprightForce()->force = Vec3(0);
    defender.body().SetVelocity({0, c.verticalSpeed, 0});
    // Called with no frame after SetVelocity, so gravity cannot alter the speed that the case asks
    // for.
    defender.d().CollidedWithGround();
    EXPECT_EQ(defender.upright() == PlayerController::kUprightForce, c.getsUp);
    EXPECT_EQ(defender.d().isJump, c.isJump && !c.getsUp);
    EXPECT_EQ(defender.d().isHit, c.isHit && !c.getsUp);
    // Only getting up from a knock-down sets the constraints to 120; landing from a jump restores
    // the upright force but leaves them at 104.
    EXPECT_EQ(defender.body().constraints(), c.getsUp && c.isHit ? 120 : 104);
  }
}

TEST(Landing, AKnockedDownDefenderRisesToTheStandingPose) {
  Defender defender;
  defender.d().isHit = true;
  defender.d().body()->transform().SetLocalEulerAngles({80, 0, 0});
  defender.d().GetUp();
  // 30 frames of 0.02 s, by which time the body must have turned from 80 degrees to the standing
  // pitch.
  defender.match.Seconds(0.6);
  const Vec3 euler = defender.d().body()->transform().localEulerAngles();
  EXPECT_NEAR(euler.x, PlayerController::kStandingBodyEuler.x, 0.5f);
  EXPECT_FALSE(defender.d().isHit);
}

TEST(Reset, PutsTheDefenderBackAndClearsTheFoul) {
  Defender defender;
  // This is the home of the body, not of the root: it is compared with the body's world position
  // after the reset.
  const Vec3 home = defender.d().initialPosition;
  defender.d().Jump({-0.6f, 0.8f, 0});
  // Lets the launch carry the body away from home for 20 steps, so that the reset has a real
  // distance to undo.
  defender.match.Seconds(0.4);
  defender.d().isHit = true;
  defender.body().SetConstraints(104);
  defender.match.controller().faulGiven = true;
  defender.match.controller().canDraw = false;
  defender.d().Reset();
  // Everything is read without another frame, so Reset has to move the body, stop it and clear the
  // flags before it returns.
  EXPECT_NEAR(glm::length(defender.d().body()->transform().position() - home), 0, 1e-4f);
  EXPECT_EQ(defender.body().velocity(), Vec3(0));
  EXPECT_FALSE(defender.d().isHit || defender.d().isJump);
  EXPECT_EQ(defender.body().constraints(), 120);
  EXPECT_EQ(defender.upright(), PlayerController::kUprightForce);
  EXPECT_TRUE(defender.match.controller().canDraw);
  EXPECT_FALSE(defender.match.controller().faulGiven);
  EXPECT_TRUE(defender.d().modelAnimator()->GetBool("Reset"));
}

TEST(Blocking, ThePoseFollowsTheBlockingStateAndRecordsTheBall) {
  Defender defender;
  Object& ball = defender.match.world.CreateObject("Ball");
  ball.transform().SetPosition({11, 4, 0});
  defender.d().BlockAnimation(ball);
  // The animator has not entered the state yet: the first call ends at once.
  EXPECT_FALSE(defender.d().isBlocking);
  // The first call asked the animator for the pose; this frame lets it enter the state, so the
  // second call can take hold and keep the ball.
  defender.match.Frame();
  defender.d().BlockAnimation(ball);
  EXPECT_TRUE(defender.d().isBlocking);
  EXPECT_EQ(defender.d().ball.get(), &ball);
  // blockPosition must follow the ball while the pose runs, not keep the point where the pose
  // began.
  ball.transform().SetPosition({11.5f, 4.5f, 0});
  defender.match.Frame();
  EXPECT_EQ(defender.d().blockPosition, Vec3(11.5f, 4.5f, 0));
  defender.d().BlockAnimation(ball);  // ignored while the pose runs
  defender.match.Seconds(3);          // the state ends
  EXPECT_FALSE(defender.d().isBlocking);
  EXPECT_FALSE(defender.d().ball);
}

TEST(Blocking, BlockedReportsTheBlockAndEndsThePose) {
  Defender defender;
  defender.d().Blocked();  // no pose running: still a block
  EXPECT_EQ(defender.match.controller().BlockCount, 1);
  Object& ball = defender.match.world.CreateObject("Ball");
  // The pose needs the same two calls with frames between them as in the test above.
  defender.match.Frame();
  defender.d().BlockAnimation(ball);
  defender.match.Frame();
  defender.d().BlockAnimation(ball);
  ASSERT_TRUE(defender.d().isBlocking);
  defender.d().Blocked();
  // One block from the call without a pose and one from this call.
  EXPECT_EQ(defender.match.controller().BlockCount, 2);
  EXPECT_FALSE(defender.d().isBlocking);
  EXPECT_FALSE(defender.d().ball);
  // The routine itself has to stop too, not only the flag and the ball reference be cleared.
  EXPECT_FALSE(defender.d().BlockingRoutine.running());
}

TEST(Cosmetics, SelectionsOutsideTheirRangesChangeNothing) {
  Defender defender;
  PlayerController& d = defender.d();
  // The member function pointer lets one table drive all four Change methods.
  struct Case {
    void (PlayerController::*change)(int);
    const std::vector<Ref<Object>>* variants;
    int selection, worn;  // worn: the active variant afterwards, -1 none
  };
  // The rows run in order on one defender, so an ignored selection expects the variant left by the
  // row before. Sneakers count from 0, so 0 to 5 are valid. For hats, bags and sleeves 0 means
  // none and n wears index n - 1: hat 11 shows index 10, and 12 is out of range.
  const Case cases[] = {
      {&PlayerController::ChangeShoes, &d.allSneakers, 3, 3},
      {&PlayerController::ChangeShoes, &d.allSneakers, 6, 3},  // one past the end: ignored
      {&PlayerController::ChangeShoes, &d.allSneakers, -1, 3},
      {&PlayerController::ChangeShoes, &d.allSneakers, 0, 0},
      {&PlayerController::ChangeHat, &d.allHats, 11, 10},  // the last hat
      {&PlayerController::ChangeHat, &d.allHats, 12, 10},
      {&PlayerController::ChangeHat, &d.allHats, 0, -1},  // no hat
      {&PlayerController::ChangeBag, &d.allBags, 1, 0},
      {&PlayerController::ChangeBag, &d.allBags, -2, 0},
      {&PlayerController::ChangeSleeve, &d.allSleeves, 5, 4},
      {&PlayerController::ChangeSleeve, &d.allSleeves, 0, -1},
  };
  for (const Case& c : cases) {
    (d.*c.change)(c.selection);
    EXPECT_EQ(ActiveIndex(*c.variants), c.worn) << c.selection;
  }
}

TEST(Cosmetics, HatsSwapTheHairForTheFlattenedOne) {
  Defender defender;
  PlayerController& d = defender.d();
  // Exactly one of the two hair objects may show: the flattened one under a hat, the normal one
  // without.
  d.ChangeHat(4);
  EXPECT_FALSE(d.normalHair->activeSelf());
  EXPECT_TRUE(d.hatHair->activeSelf());
  d.ChangeHat(0);
  EXPECT_TRUE(d.normalHair->activeSelf());
  EXPECT_FALSE(d.hatHair->activeSelf());
}

TEST(Cosmetics, TheSavedWearablesAreWornAndBadOnesShowTheDefaults) {
  for (int bad : {0, 1}) {
    MatchOptions options;
    // Saved before the scene is built, so the defender finds the values at its creation. Good
    // values follow the same numbering as the Change methods: sneaker 2 is index 2, but hat 3 is
    // index 2. Bad ones fall back to sneaker 0 and to no hat, sleeve or bag; bag 12 is just one
    // past the last.
    options.progress = [bad](ProgressStore& p) {
      p.SetInt("lastSelectedOwnedSneaker", bad ? 40 : 2);
      p.SetInt("lastSelectedOwnedHat", bad ? -5 : 3);
      p.SetInt("lastSelectedOwnedSleeve", bad ? 99 : 1);
      p.SetInt("lastSelectedOwnedBag", bad ? 12 : 11);
    };
    Defender defender(options);
    PlayerController& d = defender.d();
    EXPECT_EQ(ActiveIndex(d.allSneakers), bad ? 0 : 2);
    EXPECT_EQ(ActiveIndex(d.allHats), bad ? -1 : 2);
    EXPECT_EQ(ActiveIndex(d.allSleeves), bad ? -1 : 0);
    EXPECT_EQ(ActiveIndex(d.allBags), bad ? -1 : 10);
  }
}

TEST(Cosmetics, TheWornSneakersFollowTheFeet) {
  Defender defender;
  PlayerController& d = defender.d();
  d.ChangeShoes(1);
  // Moves one foot away from where the sneaker was placed. The checks read the foot again after
  // the frame, as the physics step may move it further. Child 0 of a pair is the left sneaker,
  // child 1 the right.
  d.leftFoot->transform().SetPosition({8.9f, 0.1f, -0.2f});
  defender.match.Frame();
  EXPECT_EQ(d.allSneakers[1]->child(0)->transform().position(), d.leftFoot->transform().position());
  EXPECT_EQ(d.allSneakers[1]->child(1)->transform().position(),
            d.rightFoot->transform().position());
}

TEST(Fever, WithoutASleeveTheTransformationStillRunsToItsEnd) {
  Defender defender;
  PlayerController& d = defender.d();
  // Kept from before the transformation, since the final size is checked as 1.5 times this one.
  const Vec3 scale = d.transform().localScale();
  // Leaves no sleeve to turn monstrous, which must not stop the rest of the sequence.
  d.ChangeSleeve(0);
  d.ActivateFeverMode();
  EXPECT_TRUE(d.isFever);
  EXPECT_TRUE(d.feverTransitionStarted);
  EXPECT_TRUE(d.feverParticleObject);
  EXPECT_TRUE(d.feverPlayerMesh->activeSelf() && d.feverFace->activeSelf());
  EXPECT_FALSE(d.normalPlayerMesh->activeSelf() || d.normalFace->activeSelf());
  // 130 frames, enough for the transition to finish and its particle object to be removed from the
  // world.
  defender.match.Seconds(2.6);
  EXPECT_FALSE(d.feverTransitionStarted);
  EXPECT_FALSE(d.feverParticleObject);
  EXPECT_TRUE(defender.match.RootsNamed("Fever Effect").empty());
  EXPECT_NEAR(d.transform().localScale().x, scale.x * 1.5f, 1e-4f);
  d.ActivateFeverMode();  // once per level
  EXPECT_FALSE(d.feverTransitionStarted);
}

TEST(Fever, TheWornSleeveAndLaterSleevesTurnMonstrous) {
  Defender defender;
  PlayerController& d = defender.d();
  // The fixture's monster sleeve mesh. The comparisons need GetMesh to return an equal handle each
  // time it is asked for the same kind.
  const auto monster = GetMesh(MeshKind::Cone);
  d.ChangeSleeve(3);
  d.ActivateFeverMode();
  EXPECT_EQ(d.allSleeves[2]->GetComponent<MeshRenderer>()->mesh, monster);
  // Only the worn sleeve (selection 3, index 2) changes at activation. Index 6 keeps its mesh
  // until selection 7 puts it on during fever.
  EXPECT_NE(d.allSleeves[6]->GetComponent<MeshRenderer>()->mesh, monster);
  d.ChangeSleeve(7);
  EXPECT_EQ(d.allSleeves[6]->GetComponent<MeshRenderer>()->mesh, monster);
}

TEST(Camera, TheFollowCameraTracksTheActiveDefendersBody) {
  Defender defender;
  auto* camera = FindComponentWithName<VirtualCamera>(defender.match.world,
                                                      PlayerController::kVirtualCameraName);
  // Stops here if no camera has that name, since the next checks dereference it.
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->follow(), defender.d().CameraFollow.get());
  EXPECT_NEAR(defender.d().CameraFollow->transform().position().y, 0.98f, 0.05f);
  EXPECT_TRUE(defender.d().isCameraFollow);
  defender.d().Jump({0, 1, 0});
  // Ten steps into the flight. The limit of 0.25 below allows a lag of one 0.02 s step at speeds
  // up to 12.5 units per second.
  defender.match.Seconds(0.2);
  // Placed before each step is simulated: at most one step behind the flying body.
  EXPECT_LT(glm::length(defender.d().CameraFollow->transform().position() -
                        defender.d().body()->transform().position()),
            0.25f);
}

TEST(Creation, WithoutALevelControllerTheDefenderLogsItOnceAndStillWorks) {
  // A bare world with no MatchWorld around it, so there is no level controller to find.
  World world;
  LogCapture log;
  Object& root = BuildTestDefender(world, 0);
  // BuildTestDefender returns an inactive root, so it has to be switched on before stepping the
  // world.
  root.SetActive(true);
  world.Step();
  world.Step();
  auto& d = *root.GetComponent<PlayerController>();
  EXPECT_FALSE(d.gameController);
  // Each of these calls normally involves the level controller and must get by with gameController
  // empty.
  d.CollidedWithGround();
  d.Reset();
  d.Blocked();
  EXPECT_TRUE(log.Contains("GameController"));
  EXPECT_TRUE(log.Contains("Game Controller"));
}

}  // namespace
}  // namespace rg
