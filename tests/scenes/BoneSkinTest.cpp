/*
 * Checks that each skin piece of a humanoid sits where its binding puts it: at the bone's
 * transform applied to the binding's offset, turned by the bone's rotation times the binding's.
 * Pieces are children of one group and are matched to bindings by index. The first test calls
 * Follow directly after each kind of change, the second shows that frames leave the pieces alone
 * until PrepareRender, and the last reads a piece through a driver request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/DriverTestHost.h"
#include "app/ObjectPath.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "scenes/BoneSkin.h"
#include "scenes/HumanoidBuilder.h"

namespace rg {
namespace {

// Members are initialised in declaration order and each needs the ones above it: physics is
// installed in the world before the body is built under root, and skin refers to a component of
// that body. Keep the order when adding fields.
struct Character {
  World world;
  std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(world);
  Object& root = world.CreateObject("Character");
  HumanoidBody body = BuildHumanoidCharacter(root, HumanoidLook{});
  BoneSkin& skin = *body.skin->GetComponent<BoneSkin>();
};

// Compares in world space, so it holds wherever the group or the character stands.
void ExpectOnTheirBones(const Character& c, const char* context) {
  const Object& group = *c.body.skin;
  // Without pieces the loop below would pass while checking nothing.
  ASSERT_GT(group.childCount(), 1);
  for (int i = 0; i < group.childCount(); ++i) {
    // Matched by current child index. Once the first piece is taken out, the former second piece
    // is child 0 and must follow bindings[0].
    const BoneSkin::Binding& binding = c.skin.bindings[static_cast<size_t>(i)];
    const Transform& bone = c.body.Bone(binding.bone)->transform();
    const Transform& piece = group.child(i)->transform();
    EXPECT_LT(glm::length(piece.position() - bone.TransformPoint(binding.offset)), 1e-4f)
        << context << ", piece " << i;
    // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1 when
    // the two agree.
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
         // The bones below the arm move in the world although their own local transforms stay the
         // same.
         c.body.Bone(HumanoidBone::LeftUpperArm)->transform().SetLocalEulerAngles({0, 0, 70});
       }},
      {"piece moved from outside",
       [](Character& c) {
         // No bone moves here, so looking only at bones would leave the piece at {5, 5, 5}.
         c.body.skin->child(0)->transform().SetPosition({5, 5, 5});
       }},
      {"group moved",
       [](Character& c) {
         // The pieces are children of the group and are carried along with it, away from bones
         // that did not move.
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
    // Settles the pieces first. Otherwise the second Follow would be a first placement and could
    // not show that a change is noticed.
    c.skin.Follow();
    ExpectOnTheirBones(c, "before");
    change.apply(c);
    c.skin.Follow();
    ExpectOnTheirBones(c, change.name);
  }
}

// Copies world positions in child order, so two snapshots can be compared as a whole.
std::vector<Vec3> PiecePositions(const Object& group) {
  std::vector<Vec3> positions;
  for (int i = 0; i < group.childCount(); ++i)
    positions.push_back(group.child(i)->transform().position());
  return positions;
}

// Only drawing needs the pieces: frames leave them where they are, and preparing the world
// for drawing puts them back on their bones.
TEST(BoneSkin, PiecesArePlacedWhenTheWorldIsPreparedForDrawing) {
  Character c;
  c.world.Step();
  const std::vector<Vec3> placed = PiecePositions(*c.body.skin);
  c.body.Bone(HumanoidBone::Head)->transform().SetPosition({0, 3, 0});
  c.body.Bone(HumanoidBone::LeftUpperArm)->transform().SetLocalEulerAngles({0, 0, 70});
  c.world.StepFrames(2);
  // Exact equality is right here: untouched pieces keep the very same values.
  EXPECT_EQ(PiecePositions(*c.body.skin), placed);
  c.world.PrepareRender();
  // This only proves that at least one piece moved; the check after it covers each of them.
  EXPECT_NE(PiecePositions(*c.body.skin), placed);
  ExpectOnTheirBones(c, "prepared");
}

// The driver reports the scene as it would be drawn, though a headless run draws nothing.
TEST(BoneSkin, DriverRequestsSeeThePiecesOnTheirBones) {
  test::DriverTestHost run;
  World& world = run.host.world();
  Object& root = world.CreateObject("Character");
  const HumanoidBody body = BuildHumanoidCharacter(root, HumanoidLook{});
  const auto& skin = *body.skin->GetComponent<BoneSkin>();
  const auto onHead = std::find_if(skin.bindings.begin(), skin.bindings.end(),
                                   [](const auto& b) { return b.bone == HumanoidBone::Head; });
  ASSERT_NE(onHead, skin.bindings.end());
  // The binding's distance from the start of the list is also the child index of its piece.
  const Object& piece = *body.skin->child(static_cast<int>(onHead - skin.bindings.begin()));
  run.host.StepFrame();
  const Vec3 before = piece.transform().position();
  Object& head = *body.Bone(HumanoidBone::Head);
  // No frame is stepped between this move and the request, so the request itself has to bring the
  // piece up to date.
  head.transform().SetPosition(before + Vec3(0, 1, 0));  // between frames, as a script sees it
  const Vec3 expected = head.transform().TransformPoint(onHead->offset);
  // Makes sure a stale answer would miss by more than 0.5, far outside the 1e-4 tolerance below.
  ASSERT_GT(glm::length(expected - before), 0.5f);
  const Json find = {{"cmd", "find"}, {"path", CanonicalPath(piece)}};
  const std::vector<Json> replies = run.Run({find.dump()});
  ASSERT_EQ(replies.size(), 1u);
  const Json& at = replies[0]["position"];
  // Checked before indexing, with the whole reply printed in case it is an error instead of a
  // position.
  ASSERT_EQ(at.size(), 3u) << replies[0].dump();
  const Vec3 reported{at[0].get<float>(), at[1].get<float>(), at[2].get<float>()};
  EXPECT_LT(glm::length(reported - expected), 1e-4f);
}

}  // namespace
}  // namespace rg
