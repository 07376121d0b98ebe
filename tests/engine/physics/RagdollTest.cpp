/*
 * Checks how a physics puppet follows the animated model beside it: exactly when kinematic, by its
 * muscles when active, and collapsing when its pin weight is zero. Character builds a bare rig in
 * the fixture's world, while BuildPuppetDemo adds a court, an animator and an upright force. Tests
 * pose the model, step the world and compare bones of the same name on both sides. Joint errors
 * are measured relative to the parent bone and say nothing of where the whole body is, so height
 * and position are checked separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "PhysicsFixture.h"
#include "PuppetDemoScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/Tween.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/HumanoidRig.h"
#include "engine/physics/RagdollController.h"

namespace rg::test {
namespace {

// The dot product of two unit quaternions is the cosine of half the angle between them: for 90
// degrees it is 0.707, acos gives 45, and doubling gives 90. The absolute value is needed because
// q and -q are the same rotation, and the cap at 1 because rounding could otherwise push acos into
// NaN.
float AngleDegrees(Quat a, Quat b) {
  const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
  return glm::degrees(2 * std::acos(d));
}

class RagdollTest : public PhysicsFixture {
 protected:
  HumanoidParts Character(const HumanoidOptions& options, Vec3 at = Vec3(0)) {
    Object& root = world.CreateObject("Character");
    root.transform().SetPosition(at);
    return BuildHumanoid(root, options);
  }

  static constexpr HumanoidBone kArms[] = {HumanoidBone::LeftUpperArm, HumanoidBone::RightUpperArm,
                                           HumanoidBone::LeftLowerArm, HumanoidBone::RightLowerArm};
  static constexpr HumanoidBone kTrunkAndArms[] = {
      HumanoidBone::Spine,         HumanoidBone::UpperBody,     HumanoidBone::Head,
      HumanoidBone::LeftUpperArm,  HumanoidBone::RightUpperArm, HumanoidBone::LeftLowerArm,
      HumanoidBone::RightLowerArm, HumanoidBone::LeftHand,      HumanoidBone::RightHand};
  static constexpr HumanoidBone kLegs[] = {HumanoidBone::LeftUpperLeg, HumanoidBone::RightUpperLeg,
                                           HumanoidBone::LeftLowerLeg, HumanoidBone::RightLowerLeg,
                                           HumanoidBone::LeftFoot,     HumanoidBone::RightFoot};

  // Model and puppet use the same bone names, so each lookup has to start from its own root. The
  // result is dereferenced unchecked, so the bone must exist.
  static Object& ModelBone(const HumanoidParts& parts, HumanoidBone bone) {
    return *FindBone(*parts.model, BoneDef(bone).name);
  }
  static Object& PuppetBone(const HumanoidParts& parts, HumanoidBone bone) {
    return *FindBone(*parts.ragdollRoot, BoneDef(bone).name);
  }
  // The largest angle between a puppet bone's rotation relative to its parent
  // bone and the model's, over the bones asked for (all but the pelvis by default).
  static float WorstJointErrorDegrees(const HumanoidParts& parts,
                                      std::span<const HumanoidBone> only = {}) {
    float worst = 0;
    for (const auto& def : HumanoidBones()) {
      // The pelvis tops the bone tree, so it has no parent bone to be measured against.
      if (def.bone == HumanoidBone::Pelvis) continue;
      // An empty list means no filter, not no bones.
      if (!only.empty() && std::find(only.begin(), only.end(), def.bone) == only.end()) continue;
      // Taking out the parent's world rotation leaves the bone's rotation in the parent's frame,
      // which is what the model's localRotation holds. A puppet leaning over as a whole therefore
      // shows no joint error. The direct parent bone is used even where the physics joint skips
      // one, as from the upper body past the spine.
      const Quat relative = glm::inverse(PuppetBone(parts, def.parent).transform().rotation()) *
                            PuppetBone(parts, def.bone).transform().rotation();
      const float error =
          AngleDegrees(relative, ModelBone(parts, def.bone).transform().localRotation());
      worst = std::max(worst, error);
    }
    return worst;
  }
};

// Pins the order of children as well as their presence: the puppet is child 1 of the character and
// the model child 2, and the upper body is child 2 of the pelvis. A change in the rig's build
// order fails here.
TEST_F(RagdollTest, LayoutHoldsForEveryCharacter) {
  const auto parts = Character({});
  Object& root = *parts.ragdollRoot->parent();
  EXPECT_EQ(root.child(1), parts.ragdollRoot);
  EXPECT_EQ(root.child(2), parts.model);
  EXPECT_NE(parts.ragdollRoot->GetComponent<RagdollController>(), nullptr);
  EXPECT_EQ(parts.ragdollRoot->child(0)->name(), bones::kPelvis);
  EXPECT_EQ(parts.ragdollRoot->child(0)->child(2)->name(), bones::kUpperBody);
  EXPECT_EQ(parts.body, parts.ragdollRoot->child(0));
  EXPECT_EQ(parts.upperBody, parts.body->child(2));
  int bodies = 0, joints = 0;
  for (const auto& def : HumanoidBones()) {
    EXPECT_NE(FindBone(*parts.model, def.name), nullptr) << def.name;
    const Object& bone = *FindBone(*parts.ragdollRoot, def.name);
    // Hands, feet and the spine ride on the bone below: no body, joint or shape of their own.
    const bool rides = RidesOnParent(def.bone);
    // Compares two truths, so it fails both when a riding bone has a body and when another bone
    // lacks one.
    EXPECT_EQ(bone.GetComponent<RigidBody>() == nullptr, rides) << def.name;
    EXPECT_EQ(bone.GetComponent<Collider>() == nullptr, rides) << def.name;
    bodies += bone.GetComponent<RigidBody>() != nullptr;
    joints += bone.GetComponent<CharacterJoint>() != nullptr;
  }
  EXPECT_EQ(bodies, 11);
  // One fewer than the bodies: the joints link the bodies into a single tree, and its root needs
  // none.
  EXPECT_EQ(joints, 10);
  EXPECT_EQ(JointParent(HumanoidBone::UpperBody), HumanoidBone::Pelvis);  // past the spine
  EXPECT_NEAR(HumanoidMassKilograms(), 60, 3);
}

TEST_F(RagdollTest, PuppetCollidersTakeTheLayerAndTag) {
  HumanoidOptions options;
  options.layer = 15;
  options.tag = "Player";
  const auto parts = Character(options);
  for (auto* c : parts.ragdollRoot->GetComponentsInChildren<Collider>()) {
    EXPECT_EQ(c->object().layer(), 15);
    EXPECT_EQ(c->object().tag(), "Player");
  }
}

// With a pin weight of zero the puppet must fold under its own weight, yet neither sink through
// the floor, with 5 cm of slack, nor come apart at the joints.
TEST_F(RagdollTest, LimpPuppetFallsInAHeap) {
  Ground();
  HumanoidOptions options;
  options.kinematic = false;
  options.pinWeight = 0;
  const auto parts = Character(options);
  auto& ragdoll = *parts.ragdollRoot->GetComponent<RagdollController>();
  EXPECT_EQ(ragdoll.mode(), RagdollController::Mode::Active);
  parts.body->GetComponent<RigidBody>()->SetVelocity({0, 0, 1});  // tip it over
  Seconds(4);
  const Vec3 pelvis = parts.body->transform().position();
  EXPECT_LT(PuppetBone(parts, HumanoidBone::Head).transform().position().y, 0.5f);
  EXPECT_LT(pelvis.y, 0.45f);
  for (const auto& def : HumanoidBones()) {
    const Vec3 p = PuppetBone(parts, def.bone).transform().position();
    EXPECT_GT(p.y, -0.05f) << def.name;
    EXPECT_LT(glm::length(p - pelvis), 1.2f) << def.name;  // in one piece
  }
}

// No animator is added, so the angles set on the model stay put while the character is carried
// along. Positions and rotations are compared in world space, so a puppet lagging behind the move
// would fail too.
TEST_F(RagdollTest, KinematicPuppetMatchesTheAnimatedPoseExactly) {
  Ground();
  const auto parts = Character({});
  ModelBone(parts, HumanoidBone::RightUpperArm).transform().SetLocalEulerAngles({-150, 0, 20});
  ModelBone(parts, HumanoidBone::LeftLowerLeg).transform().SetLocalEulerAngles({70, 0, 0});
  ModelBone(parts, HumanoidBone::Spine).transform().SetLocalEulerAngles({15, 10, 0});
  // Moves the character root, which holds both the model and the puppet, to x = 5 in 1 s; the 1.2
  // s stepped below lets the move finish before the comparison.
  tween::MoveAxis(*parts.model->parent(), 0, 5, 1.0f);
  Seconds(1.2f);
  for (const auto& def : HumanoidBones()) {
    const Object& bone = PuppetBone(parts, def.bone);
    const Object& target = ModelBone(parts, def.bone);
    EXPECT_LT(glm::length(bone.transform().position() - target.transform().position()), 1e-4f)
        << def.name;
    EXPECT_LT(AngleDegrees(bone.transform().rotation(), target.transform().rotation()), 0.05f);
    if (!RidesOnParent(def.bone)) {
      EXPECT_TRUE(bone.GetComponent<RigidBody>()->isKinematic());
    }
  }
  EXPECT_NEAR(parts.body->transform().position().x, 5, 1e-4f);
}

// Standing on the court the muscles hold the whole pose under the body's
// weight: the trunk and arms, the legs, and the pelvis at the animated height.
TEST_F(RagdollTest, ActivePinnedPuppetStaysNearItsPoseUnderGravity) {
  const PuppetDemo demo = BuildPuppetDemo(world);
  Seconds(0.5f);  // set down on the court
  float trunkAndArms = 0, legs = 0, height = 0;
  // Keeps the worst value over 125 steps, 2.5 s, so a puppet that sways and then recovers still
  // fails.
  for (int i = 0; i < 125; ++i) {
    Steps(1);
    trunkAndArms = std::max(trunkAndArms, WorstJointErrorDegrees(demo.parts, kTrunkAndArms));
    legs = std::max(legs, WorstJointErrorDegrees(demo.parts, kLegs));
    const float animated = ModelBone(demo.parts, HumanoidBone::Pelvis).transform().position().y;
    height = std::max(height, std::abs(demo.parts.body->transform().position().y - animated));
  }
  EXPECT_LT(trunkAndArms, 5.0f);
  EXPECT_LT(legs, 6.0f);
  EXPECT_LT(height, 0.03f);
  for (const auto& def : HumanoidBones()) {
    if (!RidesOnParent(def.bone)) {
      EXPECT_FALSE(PuppetBone(demo.parts, def.bone).GetComponent<RigidBody>()->isKinematic());
    }
  }
}

// Knees bend back and elbows forward within their limits, and the muscles
// reach a pose far from the rest one, an arm raised high included.
TEST_F(RagdollTest, MusclesReachABentPose) {
  HumanoidOptions options;
  options.kinematic = false;
  const auto parts = Character(options, {0, 1, 0});
  // No floor is built in this test, so the pelvis gets constraints and loses its gravity, and the
  // limbs can swing without touching anything.
  parts.body->GetComponent<RigidBody>()->SetConstraints(126);
  parts.body->GetComponent<RigidBody>()->SetUseGravity(false);
  // The angles go to the model's bones alone; the puppet's are never set, so matching them is the
  // work of the muscles.
  const std::pair<HumanoidBone, Vec3> pose[] = {
      {HumanoidBone::LeftLowerLeg, {90, 0, 0}},  {HumanoidBone::RightLowerLeg, {60, 0, 0}},
      {HumanoidBone::LeftLowerArm, {-90, 0, 0}}, {HumanoidBone::RightUpperArm, {-120, 0, 15}},
      {HumanoidBone::LeftUpperLeg, {-60, 0, 0}}, {HumanoidBone::Head, {20, 0, 0}},
  };
  for (const auto& [bone, euler] : pose)
    ModelBone(parts, bone).transform().SetLocalEulerAngles(euler);
  // Time for the muscles to settle, as only the final pose is judged.
  Seconds(2);
  EXPECT_LT(WorstJointErrorDegrees(parts), 6.0f);
}

// The defender's block: both arms straight up for the ball, held while the
// puppet stands.
TEST_F(RagdollTest, ActivePinnedPuppetReachesOverheadToBlock) {
  const PuppetDemo demo = BuildPuppetDemo(world);
  Seconds(1);
  auto& animator = *demo.parts.model->GetComponent<Animator>();
  animator.SetTrigger("Block");
  Seconds(0.5f);  // the arms are up from 0.2 s to 1 s of the clip
  // Without this the arms could match an idling model and pass without having been raised.
  ASSERT_EQ(animator.GetCurrentStateName(), "Blocking");
  float arms = 0;
  // Twenty steps are 0.4 s, so the watch ends about 0.9 s after the trigger, while the arms are
  // still up.
  for (int i = 0; i < 20; ++i) {
    Steps(1);
    arms = std::max(arms, WorstJointErrorDegrees(demo.parts, kArms));
  }
  EXPECT_LT(arms, 8.0f);
  // Joint errors only compare the puppet with the model; this checks in world space that the hands
  // really are overhead.
  const float head = PuppetBone(demo.parts, HumanoidBone::Head).transform().position().y;
  for (HumanoidBone hand : {HumanoidBone::LeftHand, HumanoidBone::RightHand})
    EXPECT_GT(PuppetBone(demo.parts, hand).transform().position().y, head + 0.3f);
}

TEST_F(RagdollTest, PinnedPuppetLaunchedByTheDefenderForceRisesAndLands) {
  const PuppetDemo demo = BuildPuppetDemo(world);
  auto& log = demo.court->AddComponent<ContactLog>();
  Seconds(1);
  RigidBody& body = *demo.parts.body->GetComponent<RigidBody>();
  const float start = demo.parts.body->transform().position().y;
  demo.upright->force = Vec3(0);  // the flight goes without it
  // The force acts for one step of 0.02 s, an impulse of 31000 × 0.02 = 620 N s, which gives a 60
  // kg body about 10.3 m/s.
  body.AddForce({0, kLaunchUpNewtons, 0});
  float highest = start;
  int airborneSteps = 0;
  // Standing on the court has already logged starts, so the landing must be counted from here.
  const int startsBefore = log.starts;
  // Five seconds, against a flight of about 2.1 s at that speed, so the puppet has landed before
  // the last checks.
  for (int i = 0; i < 250; ++i) {
    Steps(1);
    const float y = demo.parts.body->transform().position().y;
    highest = std::max(highest, y);
    if (y > start + 0.5f) ++airborneSteps;
  }
  // Free flight: the whole body's momentum carries it nearly as high as a point.
  const float launchSpeed = kLaunchUpNewtons * kStep / HumanoidMassKilograms();
  // At 10.3 m/s a point would rise v² / 2g, about 5.4 m; the pelvis must reach nine tenths of
  // that, since swinging limbs take some of the energy.
  EXPECT_GT(highest - start, 0.9f * launchSpeed * launchSpeed / (2 * 9.81f));
  EXPECT_GT(airborneSteps, 40);
  EXPECT_LT(demo.parts.body->transform().position().y, start + 0.5f);  // back down
  EXPECT_GT(log.starts, startsBefore);                                 // touched the court again
  EXPECT_NEAR(demo.parts.body->transform().position().z, 0, 1e-3f);    // depth frozen
}

TEST_F(RagdollTest, SwitchingModesTogglesTheBones) {
  Ground();
  const auto parts = Character({});
  auto& ragdoll = *parts.ragdollRoot->GetComponent<RagdollController>();
  Steps(2);
  // The pin weight is dropped before the mode changes, so the puppet is limp from its first active
  // step.
  ragdoll.SetPinWeight(0);
  ragdoll.SetMode(RagdollController::Mode::Active);
  parts.body->GetComponent<RigidBody>()->SetVelocity({0, 0, 1});  // tip it over
  Seconds(2);
  EXPECT_LT(parts.body->transform().position().y, 0.6f);
  ragdoll.SetPinWeight(1);
  ragdoll.SetMode(RagdollController::Mode::Kinematic);
  // A single step must bring the fallen puppet back to the animated pose, with no blending in
  // between.
  Steps(1);
  EXPECT_NEAR(parts.body->transform().position().y, kPelvisHeight, 1e-4f);
  EXPECT_FLOAT_EQ(ragdoll.pinWeight(), 1);
  // A weight above 1 is held at 1.
  ragdoll.SetPinWeight(3);
  EXPECT_FLOAT_EQ(ragdoll.pinWeight(), 1);
}

}  // namespace
}  // namespace rg::test
