#include <gtest/gtest.h>

#include "content/GameLayers.h"

namespace rg {
namespace {

TEST(GameLayers, DownedAttackersAreOutOfTheWay) {
  const LayerMatrix m = GameLayerMatrix();
  EXPECT_FALSE(m.Collides(layers::kRagdollDown, layers::kDefenderBody));
  EXPECT_FALSE(m.Collides(layers::kDefenderBody, layers::kRagdollDown));
  EXPECT_FALSE(m.Collides(layers::kRagdollDown, layers::kRagdollInPlay));
  EXPECT_FALSE(m.Collides(layers::kRagdollDown, layers::kRagdollDown));
  // The defender feels an attacker through his body box only, never through the puppet.
  EXPECT_FALSE(m.Collides(layers::kRagdollInPlay, layers::kDefenderBody));
  EXPECT_TRUE(m.Collides(layers::kRagdollDown, layers::kDefault));
  EXPECT_TRUE(m.Collides(layers::kSeeThrough, layers::kDefenderBody));
  EXPECT_TRUE(m.Collides(layers::kAttackerBody, layers::kDefenderBody));
  EXPECT_TRUE(m.Collides(layers::kAttackerBody, layers::kDefault));
  EXPECT_FALSE(m.Collides(layers::kAttackerBody, layers::kRagdollInPlay));
  EXPECT_FALSE(m.Collides(layers::kAttackerBody, layers::kRagdollDown));
}

TEST(GameLayers, ARegisteredTableIsWhatANewPhysicsWorldTakes) {
  RegisterGameLayers();
  EXPECT_FALSE(PhysicsLayers::matrix().Collides(layers::kRagdollDown, layers::kDefenderBody));
  EXPECT_EQ(PhysicsLayers::Name(layers::kDefenderBody), "Defender Body");
  EXPECT_EQ(PhysicsLayers::Name(3), "");
  EXPECT_EQ(PhysicsLayers::Name(32), "");
}

}  // namespace
}  // namespace rg
