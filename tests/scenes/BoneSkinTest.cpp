#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "scenes/BoneSkin.h"
#include "scenes/HumanoidBuilder.h"

namespace rg {
namespace {

struct Character {
  World world;
  std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(world);
  Object& root = world.CreateObject("Character");
  HumanoidBody body = BuildHumanoidCharacter(root, HumanoidLook{});
  BoneSkin& skin = *body.skin->GetComponent<BoneSkin>();
};

void ExpectOnTheirBones(const Character& c, const char* context) {
  const Object& group = *c.body.skin;
  ASSERT_GT(group.childCount(), 1);
  for (int i = 0; i < group.childCount(); ++i) {
    const BoneSkin::Binding& binding = c.skin.bindings[static_cast<size_t>(i)];
    const Transform& bone = c.body.Bone(binding.bone)->transform();
    const Transform& piece = group.child(i)->transform();
    EXPECT_LT(glm::length(piece.position() - bone.TransformPoint(binding.offset)), 1e-4f)
        << context << ", piece " << i;
    EXPECT_NEAR(std::abs(glm::dot(piece.rotation(), bone.rotation() * binding.rotation)), 1.0f,
                1e-5f)
        << context << ", piece " << i;
  }
}

struct Change {
  const char* name;
  std::function<void(Character&)> apply;
};

// A piece whose bone did not move is left alone; every other change must still
// bring the pieces back onto their bones.
TEST(BoneSkin, PiecesFollowEveryChangeOfBoneGroupOrBinding) {
  const Change changes[] = {
      {"bone moved",
       [](Character& c) {
         c.body.Bone(HumanoidBone::Head)->transform().SetPosition({0, 3, 0});
       }},
      {"bone's parent turned",
       [](Character& c) {
         c.body.Bone(HumanoidBone::LeftUpperArm)->transform().SetLocalEulerAngles({0, 0, 70});
       }},
      {"piece moved from outside",
       [](Character& c) {
         c.body.skin->child(0)->transform().SetPosition({5, 5, 5});
       }},
      {"group moved",
       [](Character& c) {
         c.body.skin->transform().SetLocalPosition({1, 0, 0});
       }},
      {"character moved and scaled",
       [](Character& c) {
         c.root.transform().SetPosition({-2, 0, 7});
         c.root.transform().SetLocalScale(Vec3(1.3f));
       }},
      {"binding changed",
       [](Character& c) {
         c.skin.bindings[1].offset = {0, 0.2f, 0};
         c.skin.bindings[1].rotation = EulerToQuat({0, 90, 0});
       }},
      {"first piece taken out", [](Character& c) { c.body.skin->child(0)->SetParent(nullptr); }},
  };
  for (const Change& change : changes) {
    Character c;
    c.root.transform().SetPosition({3, 0, 1});
    c.skin.Follow();
    ExpectOnTheirBones(c, "before");
    change.apply(c);
    c.skin.Follow();
    ExpectOnTheirBones(c, change.name);
  }
}

}  // namespace
}  // namespace rg
