/*
 * Builds humanoid characters and checks what other code relies on: the order of the child objects,
 * the pieces placed on the head, and the parts that a look leaves out. Each test installs physics
 * in its world before building, because the character includes a ragdoll.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RagdollController.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/BoneSkin.h"
#include "scenes/HumanoidBuilder.h"

namespace rg {
namespace {

TEST(HumanoidBuilder, LaysTheCharacterOutAsEveryPartExpects) {
  World world;
  auto physics = PhysicsWorld::Install(world);
  Object& root = world.CreateObject("Character");
  HumanoidLook look;
  look.heightScale = 1.1f;
  const HumanoidBody body = BuildHumanoidCharacter(root, look);
  // Child positions are part of the layout: extras at 0, the ragdoll root at 1, the animator's
  // object at 2. A new child inserted ahead of these would shift them.
  EXPECT_EQ(root.child(0), body.extras);
  EXPECT_EQ(root.child(1), body.parts.ragdollRoot);
  EXPECT_TRUE(root.child(1)->GetComponent<RagdollController>());
  EXPECT_EQ(root.child(1)->child(0), body.parts.body);
  EXPECT_EQ(body.parts.body->child(2), body.parts.upperBody);
  EXPECT_EQ(body.parts.upperBody->name(), "UpperBody");
  EXPECT_EQ(root.child(2)->GetComponent<Animator>(), body.animator);
  EXPECT_EQ(body.Bone(HumanoidBone::RightHand)->name(), "RightHand");
  // The height scale of the look ends up on the root, so it applies to the whole character.
  EXPECT_FLOAT_EQ(root.transform().localScale().y, 1.1f);
  EXPECT_TRUE(body.skin->GetComponent<BoneSkin>());
  EXPECT_TRUE(body.face && body.hair);
}

TEST(HumanoidBuilder, SkinPiecesRideOnTheirBones) {
  World world;
  auto physics = PhysicsWorld::Install(world);
  Object& root = world.CreateObject("Character");
  // Away from the origin, so a piece placed in local instead of world coordinates would be caught.
  root.transform().SetPosition({3, 0, 1});
  const HumanoidBody body = BuildHumanoidCharacter(root, HumanoidLook{});
  Object& head = *body.Bone(HumanoidBone::Head);
  world.Step();
  const auto& skin = *body.skin->GetComponent<BoneSkin>();
  int onHead = 0;
  for (int i = 0; i < body.skin->childCount(); ++i) {
    const BoneSkin::Binding& binding = skin.bindings[static_cast<size_t>(i)];
    if (binding.bone != HumanoidBone::Head) continue;
    ++onHead;
    const Vec3 expected = head.transform().TransformPoint(binding.offset);
    EXPECT_LT(glm::length(body.skin->child(i)->transform().position() - expected), 1e-4f);
    EXPECT_TRUE(body.skin->child(i)->GetComponent<MeshRenderer>());
  }
  // Without this the test would pass if no piece were bound to the head, since the loop skips all
  // other bones.
  EXPECT_GT(onHead, 0);
}

TEST(HumanoidBuilder, ABaldLookHasNoHairAndBareFeetNoShoes) {
  World world;
  auto physics = PhysicsWorld::Install(world);
  Object& root = world.CreateObject("Character");
  HumanoidLook look;
  look.hairStyle = HairStyle::Bald;
  look.wearsShoes = false;
  const HumanoidBody body = BuildHumanoidCharacter(root, look);
  EXPECT_EQ(body.hair, nullptr);
  for (const SkinPiece& piece : BodyPieces(look))
    EXPECT_TRUE(piece.bone != HumanoidBone::LeftFoot && piece.bone != HumanoidBone::RightFoot);
  // The same look with only the shoes switched on, so a difference in foot pieces can only come
  // from that flag.
  look.wearsShoes = true;
  int feet = 0;
  // Each comparison adds 0 or 1, so one piece on each foot gives 2.
  for (const SkinPiece& piece : BodyPieces(look))
    feet += piece.bone == HumanoidBone::LeftFoot || piece.bone == HumanoidBone::RightFoot;
  EXPECT_EQ(feet, 2);
}

}  // namespace
}  // namespace rg
