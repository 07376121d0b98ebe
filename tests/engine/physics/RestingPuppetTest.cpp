#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/HumanoidRig.h"
#include "engine/physics/RagdollController.h"

namespace rg::test {
namespace {

using Poses = std::array<Vec3, kHumanoidBoneCount>;

class RestingPuppetTest : public PhysicsFixture {
 protected:
  // A limp puppet standing at `at`, tipped over so that it falls in a heap.
  HumanoidParts LimpPuppet(Vec3 at = Vec3(0)) {
    Object& root = world.CreateObject("Character");
    root.transform().SetPosition(at);
    HumanoidOptions options;
    options.kinematic = false;
    options.pinWeight = 0;
    const HumanoidParts parts = BuildHumanoid(root, options);
    parts.body->GetComponent<RigidBody>()->SetVelocity({0, 0, 1});
    return parts;
  }

  static RagdollController& Puppet(const HumanoidParts& parts) {
    return *parts.ragdollRoot->GetComponent<RagdollController>();
  }
  static Object& Bone(const HumanoidParts& parts, HumanoidBone bone) {
    return *FindBone(*parts.ragdollRoot, BoneDef(bone).name);
  }
  static Poses PosesOf(const HumanoidParts& parts) {
    Poses poses{};
    for (const auto& def : HumanoidBones())
      poses[BoneIndex(def.bone)] = Bone(parts, def.bone).transform().position();
    return poses;
  }
  static float LargestMove(const Poses& from, const Poses& to) {
    float largest = 0;
    for (size_t i = 0; i < from.size(); ++i)
      largest = std::max(largest, glm::length(to[i] - from[i]));
    return largest;
  }

  // Steps until the puppet freezes; false if it has not within `seconds`.
  bool FreezesWithin(const HumanoidParts& parts, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      if (Puppet(parts).isFrozen()) return true;
      Steps(1);
    }
    return Puppet(parts).isFrozen();
  }
};

TEST_F(RestingPuppetTest, LimpPuppetAtRestFreezesWhereItLiesAndStaysPut) {
  Ground();
  const HumanoidParts parts = LimpPuppet();
  ASSERT_TRUE(FreezesWithin(parts, 5));
  const Poses frozen = PosesOf(parts);
  for (const auto& def : HumanoidBones()) {
    if (const auto* body = Bone(parts, def.bone).GetComponent<RigidBody>()) {
      EXPECT_TRUE(body->isKinematic()) << def.name;
    }
    EXPECT_GT(frozen[BoneIndex(def.bone)].y, -0.05f) << def.name;  // on the ground, not in it
  }
  EXPECT_LT(Bone(parts, HumanoidBone::Head).transform().position().y, 0.5f);  // lying down
  Seconds(3);
  EXPECT_TRUE(Puppet(parts).isFrozen());
  EXPECT_EQ(LargestMove(frozen, PosesOf(parts)), 0);
}

// Let go standing still, a puppet is at rest but has not come to rest: it
// must fall before it may freeze.
TEST_F(RestingPuppetTest, PuppetLetGoStandingFallsBeforeItFreezes) {
  Ground();
  Object& root = world.CreateObject("Character");
  HumanoidOptions options;
  options.kinematic = false;
  options.pinWeight = 0;
  const HumanoidParts parts = BuildHumanoid(root, options);
  const Object& head = Bone(parts, HumanoidBone::Head);
  for (int i = 0; i < static_cast<int>(6 / kStep) && !Puppet(parts).isFrozen(); ++i) Steps(1);
  EXPECT_LT(head.transform().position().y, 0.5f);
  EXPECT_LT(Bone(parts, HumanoidBone::Pelvis).transform().position().y, 0.5f);
}

struct MovingCase {
  const char* what;
  bool ground;
  std::function<void(const HumanoidParts&)> eachStep;
};

// A downed puppet moves to another layer while it still falls: it goes on
// exactly as it would have on its own layer (same bones, joints and motion;
// only what it may touch changes).
TEST_F(RestingPuppetTest, LayerChangeWhileFallingLeavesTheFallAsItWas) {
  std::array<Poses, 2> after{};
  for (const bool change : {false, true}) {
    world.Clear();
    Ground();
    const HumanoidParts parts = LimpPuppet({0, 2, 0});
    Seconds(0.3f);  // in the air
    if (change) parts.ragdollRoot->SetLayerRecursively(5);
    Seconds(1.5f);
    after[change] = PosesOf(parts);
  }
  EXPECT_EQ(LargestMove(after[0], after[1]), 0);
}

// Only a puppet whose heavier bones stay still for a while is frozen: not one
// that falls, nor one slowly dragged along the ground.
TEST_F(RestingPuppetTest, PuppetStillMovingIsNotFrozen) {
  const MovingCase cases[] = {
      {"falling with nothing below", false, [](const HumanoidParts&) {}},
      {"dragged slowly along the ground", true,
       [](const HumanoidParts& parts) {
         auto& pelvis = *parts.body->GetComponent<RigidBody>();
         pelvis.SetVelocity({0.3f, pelvis.velocity().y, pelvis.velocity().z});
       }},
  };
  for (const MovingCase& c : cases) {
    SCOPED_TRACE(c.what);
    world.Clear();
    if (c.ground) Ground();
    const HumanoidParts parts = LimpPuppet();
    for (int i = 0; i < 200; ++i) {
      c.eachStep(parts);
      Steps(1);
      ASSERT_FALSE(Puppet(parts).isFrozen()) << "step " << i;
    }
  }
}

struct ThawCase {
  const char* what;
  std::function<void(RagdollController&)> act;
  bool kinematic;  // the bones afterwards
  bool moves;      // pulled out of the heap by muscles or the animation
};

// Whatever changes the puppet's mode or pin weight brings it back as before
// it froze: on the animation, pulled by its muscles, or limp again.
TEST_F(RestingPuppetTest, ModeOrPinWeightChangeEndsTheFreeze) {
  using Mode = RagdollController::Mode;
  const ThawCase cases[] = {
      {"pinned to the animation",
       [](RagdollController& r) {
         r.SetPinWeight(1);
         r.SetMode(Mode::Kinematic);
       },
       true, true},
      {"muscles pulling", [](RagdollController& r) { r.SetPinWeight(1); }, false, true},
      {"limp again", [](RagdollController& r) { r.SetMode(Mode::Active); }, false, false},
  };
  for (const ThawCase& c : cases) {
    SCOPED_TRACE(c.what);
    world.Clear();
    Ground();
    const HumanoidParts parts = LimpPuppet();
    ASSERT_TRUE(FreezesWithin(parts, 5));
    const Poses frozen = PosesOf(parts);
    c.act(Puppet(parts));
    EXPECT_FALSE(Puppet(parts).isFrozen());
    Steps(10);
    EXPECT_FALSE(Puppet(parts).isFrozen());
    for (const auto& def : HumanoidBones()) {
      if (const auto* body = Bone(parts, def.bone).GetComponent<RigidBody>()) {
        EXPECT_EQ(body->isKinematic(), c.kinematic) << def.name;
      }
    }
    if (c.moves) {
      EXPECT_GT(LargestMove(frozen, PosesOf(parts)), 0.1f);
    } else {
      EXPECT_TRUE(FreezesWithin(parts, 3));  // still lying there
    }
    if (c.kinematic) {
      EXPECT_NEAR(parts.body->transform().position().y, kPelvisHeight, 1e-4f);
    }
  }
}

// What falls on a frozen puppet rests on it as on the ground and leaves it as
// it lay; a puppet that lands on the heap freezes there in its turn.
TEST_F(RestingPuppetTest, BodyLandingOnAFrozenPuppetRestsOnIt) {
  for (const bool puppet : {false, true}) {
    SCOPED_TRACE(puppet ? "another limp puppet" : "a box");
    world.Clear();
    Ground();
    const HumanoidParts below = LimpPuppet();
    ASSERT_TRUE(FreezesWithin(below, 5));
    const Poses frozen = PosesOf(below);
    // The middle of the pelvis's box (the belly), not the bone's origin.
    const Vec3 trunk = Bone(below, HumanoidBone::Pelvis)
                           .transform()
                           .TransformPoint(BoneDef(HumanoidBone::Pelvis).shape.center);
    const Vec3 above = trunk + Vec3(0, 1.5f, 0);
    // Its highest point, and what that would be lying on the floor beside the heap.
    float highest = 0, onTheFloor = 0;
    if (puppet) {
      const HumanoidParts dropped = LimpPuppet(above - Vec3(0, kPelvisHeight, 0));
      EXPECT_TRUE(FreezesWithin(dropped, 6));
      for (const Vec3& p : PosesOf(dropped)) highest = std::max(highest, p.y);
      onTheFloor = trunk.y;
    } else {
      // A board, so that it comes to lie across the body and not off a sloping bone.
      Object& board = Box("Board", above, Vec3(0.8f, 0.1f, 0.8f), 5);
      Seconds(3);
      EXPECT_LT(glm::length(Body(board).velocity()), 0.05f);
      highest = board.transform().position().y;
      onTheFloor = 0.05f;
    }
    EXPECT_GT(highest, onTheFloor + 0.1f);  // on the heap, not beside it
    EXPECT_TRUE(Puppet(below).isFrozen());
    EXPECT_EQ(LargestMove(frozen, PosesOf(below)), 0);
  }
}

}  // namespace
}  // namespace rg::test
