/*
 * Checks two pieces of scenery that react to the defender: the rim, which pushes a hanging
 * defender up and back, and the wall, which flashes and fades when bumped. The rim tests call the
 * callbacks directly and run no frame after the touch, so the force is read just as it was
 * written. The wall tests step frames to follow the fade, and one lets a moving body hit the wall.
 */
#include <gtest/gtest.h>

#include "OpponentWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/RimController.h"
#include "opponents/WallController.h"

namespace rg {
namespace {

struct RimCase {
  const char* name;
  float upperBodyHeight;
  bool tutorial;
  bool hanging;
};

// The limit lies between 5.6 and 6.0 and is measured at the upper body, not at the touching hand.
// The tutorial rules hanging out at a height that would otherwise count.
TEST(Rim, PushesADefenderHangingAboveTheRingUpAndBackUntilItLetsGo) {
  const RimCase cases[] = {{"above the ring", 6.0f, false, true},
                           {"below the hanging height", 5.6f, false, false},
                           {"in the tutorial", 6.0f, true, false}};
  for (const RimCase& c : cases) {
    OpponentWorld level;
    RimController* rim = nullptr;
    level.Build([&] { rim = &level.world.CreateObject("Rim").AddComponent<RimController>(); });
    level.Frame();
    level.level().isTutorial = c.tutorial;
    PlayerController& defender = level.defender();
    defender.upperBody()->transform().SetPosition({13, c.upperBodyHeight, -0.25f});
    ConstantForce& upright = *defender.uprightForce();
    // A starting force unlike either result, so both the push and the zero have to be written by
    // the rim.
    upright.force = {0, 300, 0};
    const int constraintsBefore = defender.bodyRigidBody()->constraints();
    const Contact touch = level.TouchBy(level.defenderHand());

    rim->OnContactStart(touch);
    EXPECT_EQ(defender.isHit, c.hanging) << c.name;
    EXPECT_EQ(defender.bodyRigidBody()->constraints(), c.hanging ? 104 : constraintsBefore)
        << c.name;
    rim->OnContactStay(touch);
    EXPECT_EQ(upright.force, c.hanging ? Vec3(-100, 700, 0) : Vec3(0)) << c.name;
    rim->OnContactEnd(touch);
    EXPECT_EQ(upright.force, Vec3(0)) << c.name;
  }
}

TEST(Rim, IgnoresWhatIsNotTheDefender) {
  OpponentWorld level;
  RimController* rim = nullptr;
  level.Build([&] { rim = &level.world.CreateObject("Rim").AddComponent<RimController>(); });
  level.Frame();
  // High enough to count as hanging, so the touch can only be refused for what the ball is.
  level.defender().upperBody()->transform().SetPosition({13, 6, -0.25f});
  Object& ball = level.world.CreateObject("Ball");
  rim->OnContactStart(level.TouchBy(ball));
  EXPECT_FALSE(level.defender().isHit);
}

class Wall : public ::testing::Test {
 protected:
  void SetUp() override {
    level.Build([&] {
      Object& object = level.world.CreateObject("Wall");
      auto material = Material::Create({0.5f, 0.8f, 1, 1}, true);
      material->SetFloat(Material::kOpacity, 0);
      object.AddComponent<MeshRenderer>(GetMesh(MeshKind::Box), material);
      object.AddComponent<BoxCollider>();
      wall = &object.AddComponent<WallController>();
      wall->collisionOpacity = 0.6f;
    });
    level.Frame();
  }
  float Opacity() const { return wall->meshRenderer->material()->GetFloat(Material::kOpacity); }

  OpponentWorld level;
  WallController* wall = nullptr;
};

TEST_F(Wall, FlashesOnABumpAndFadesLinearlyToInvisible) {
  wall->OnContactStart(level.TouchBy(level.defenderBody()));
  EXPECT_TRUE(wall->fading);
  EXPECT_NEAR(Opacity(), 0.6f, 0.6f * 0.02f / 0.75f + 1e-5f);  // the fade's first frame ran
  level.Seconds(0.36);                                         // about half of the 0.75 s fade
  // By now 19 frames have run, 0.38 s of 0.75 s, which leaves 0.6 * (1 - 0.507), about 0.30.
  EXPECT_NEAR(Opacity(), 0.6f * (1 - 0.38f / 0.75f), 0.03f);
  // 22 more frames make 0.82 s, past the end of the fade.
  level.Seconds(0.44);
  EXPECT_FLOAT_EQ(Opacity(), 0);
  EXPECT_FALSE(wall->fading);
}

TEST_F(Wall, IgnoresBumpsDuringAFadeAndTouchesNotTaggedPlayer) {
  Object& crate = level.world.CreateObject("Crate");
  wall->OnContactStart(level.TouchBy(crate));
  EXPECT_FALSE(wall->fading);
  wall->OnContactStart(level.TouchBy(level.defenderBody()));
  level.Seconds(0.4);
  const float midFade = Opacity();
  // A bump that restarted the fade would lift the opacity back towards 0.6, and the fade would
  // still be running at the last check, 0.8 s after the first bump.
  wall->OnContactStart(level.TouchBy(level.defenderHand()));
  EXPECT_FLOAT_EQ(Opacity(), midFade);
  level.Seconds(0.4);
  EXPECT_FALSE(wall->fading);
}

TEST_F(Wall, ARealBumpByTheDefenderStartsTheFade) {
  RigidBody& body = *level.defender().bodyRigidBody();
  body.SetKinematic(false);
  body.SetUseGravity(false);
  // Starts 1.5 units before the wall at speed 6. The 30 frames are 0.6 s, time for up to 3.6
  // units, and without gravity the body does not drop on the way.
  body.SetPose(wall->transform().position() - Vec3(1.5f, 0, 0), Quat(1, 0, 0, 0));
  body.SetVelocity({6, 0, 0});
  for (int i = 0; i < 30 && !wall->fading; ++i) level.Frame();
  EXPECT_TRUE(wall->fading);
}

}  // namespace
}  // namespace rg
