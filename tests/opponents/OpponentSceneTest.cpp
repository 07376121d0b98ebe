/*
 * Builds the dunker templates and the arena and checks the layout that other code finds by child
 * index, component, tag and layer. The first two tests only build and inspect, without running a
 * frame. The last one steps the physics with a ball at the basket, to show that the ring lets it
 * through and the board sends it back.
 */
#include <gtest/gtest.h>

#include "OpponentWorld.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RagdollController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "opponents/BallController.h"
#include "opponents/DunkerController.h"
#include "opponents/EnemiesController.h"
#include "opponents/RimController.h"
#include "opponents/RimPoint.h"
#include "opponents/WallController.h"
#include "scenes/AttackerTemplates.h"
#include "scenes/BallSkins.h"
#include "scenes/BallTemplate.h"
#include "scenes/OpponentArena.h"

namespace rg {
namespace {

// Checks top and everything below it, and stops at the first object on another layer. An object
// without children is decided by its own layer.
bool AllOnLayer(const Object& top, int layer) {
  if (top.layer() != layer) return false;
  for (int i = 0; i < top.childCount(); ++i)
    if (!AllOnLayer(*top.child(i), layer)) return false;
  return true;
}

TEST(AttackerTemplates, LayOutEveryLookAsTheSquadAndTheBallExpect) {
  World world;
  const std::vector<Template> templates = DunkerTemplates();
  // Without this an empty list would skip the loop and pass.
  ASSERT_GE(templates.size(), 4u);
  for (const Template& recipe : templates) {
    Object& root = world.Instantiate(recipe);
    auto* dunker = root.GetComponent<DunkerController>();
    ASSERT_NE(dunker, nullptr) << recipe.name;
    EXPECT_NE(root.GetComponent<BoxCollider>(), nullptr) << recipe.name;
    // Parts are found by index, so their order matters: the ragdoll is child 1 and the model with
    // the Animator child 2.
    ASSERT_NE(root.child(1), nullptr) << recipe.name;
    EXPECT_NE(root.child(1)->GetComponent<RagdollController>(), nullptr) << recipe.name;
    EXPECT_TRUE(AllOnLayer(*root.child(1), 9)) << recipe.name;
    EXPECT_NE(root.child(2)->GetComponent<Animator>(), nullptr) << recipe.name;
    ASSERT_TRUE(dunker->ball) << recipe.name;
    auto* ball = dunker->ball->GetComponent<BallController>();
    ASSERT_NE(ball, nullptr) << recipe.name;
    EXPECT_EQ(ball->ballMeshes.size(), static_cast<size_t>(kBallSkinCount)) << recipe.name;
    EXPECT_NEAR(root.transform().forward().x, 1, 1e-4f) << recipe.name;  // facing the basket
  }
}

TEST(OpponentArena, BuildsTheBasketTheWallsAndAnEmptySquad) {
  World world;
  const OpponentArena arena = BuildOpponentArena(world, {.trambolineLevel = true});
  ASSERT_NE(arena.basket.rim, nullptr);
  EXPECT_EQ(arena.basket.rim->transform().position(), kRimPoint);
  EXPECT_NE(arena.basket.rim->GetComponent<RimController>(), nullptr);
  int ringColliders = 0;
  // Each cast that succeeds adds one, so this counts the sphere colliders on the rim.
  for (const auto& component : arena.basket.rim->components())
    ringColliders += dynamic_cast<SphereCollider*>(component.get()) != nullptr;
  EXPECT_GE(ringColliders, 8);
  EXPECT_NE(arena.basket.backboard->GetComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(arena.basket.net->GetComponent<BoxCollider>(), nullptr);
  ASSERT_FALSE(arena.walls.empty());
  for (Object* wall : arena.walls) {
    EXPECT_NE(wall->GetComponent<WallController>(), nullptr) << wall->name();
    // The default of 1 makes a material without an opacity value fail, since a wall has to start
    // invisible.
    EXPECT_EQ(wall->GetComponent<MeshRenderer>()->material()->GetFloat("_Opacity", 1), 0)
        << wall->name();
  }
  EXPECT_EQ(world.FindWithTag("Enemies"), arena.squad);
  EXPECT_EQ(arena.squad->childCount(), 0);
  EXPECT_TRUE(arena.squadController->TrambolineLevel);
}

TEST(OpponentArena, ADunkedBallDropsThroughTheRingAndBouncesOffTheBoard) {
  OpponentWorld level;
  BallController* ball = nullptr;
  level.Build([&] {
    BuildOpponentArena(level.world);
    Object& object = level.world.CreateObject("Ball");
    BuildBall(object);
    ball = object.GetComponent<BallController>();
  });
  level.Frame();
  // From 0.3 above the rim to more than 1 below it, the ball has to drop over 1.3 units in 0.6 s.
  ball->transform().SetPosition(kRimPoint + Vec3(0, 0.3f, 0));
  ball->ReleaseFromHand();
  level.Seconds(0.6);
  EXPECT_LT(ball->transform().position().y, kRimPoint.y - 1);  // through, not resting on it
  ball->transform().SetPosition(kRimPoint + Vec3(-0.5f, 1, 0));
  // At 8 units per second, 0.3 s would carry the ball 2.4 units towards +x if nothing stood in the
  // way. A negative x afterwards means it has bounced.
  ball->rb->SetVelocity({8, 0, 0});
  level.Seconds(0.3);
  EXPECT_LT(ball->rb->velocity().x, 0);  // back off the board
}

}  // namespace
}  // namespace rg
