/*
 * Checks the scene that the builders put together, first its layout and then its behaviour. The
 * layout tests pin child order, tags, counts and looks that other code finds by index or name. The
 * behaviour tests drive a level by pointer or by direct calls, step fixed frames and read the
 * defender's body, the camera projection or the labels. Each builds its own LevelWorld, so nothing
 * carries over between them.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "LevelWorld.h"
#include "content/GameLayers.h"
#include "content/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/RagdollController.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/SwipeLine.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHandler.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "scenes/DefenderBuilder.h"
#include "scenes/WorldLabel.h"

namespace rg {
namespace {

constexpr Vec2 kPortrait{1080, 1920};

// Starts play through the hub directly, without a tap on a button. One frame runs before the call
// and one after it, so callers go on from a level that has already stepped.
void StartLevel(LevelWorld& level) {
  level.Frame();
  ButtonHandler::instance->StartGame();
  level.Frame();
}

TEST(MatchScene, TheControllerCarriesItsNineSoundsInOrder) {
  LevelWorld level;
  level.Frame();
  Object& object = level.controller().object();
  EXPECT_EQ(object.name(), "Game Controller");
  EXPECT_EQ(object.tag(), "GameController");
  const SoundId expected[] = {SoundId::Whistle,   SoundId::Swish,      SoundId::BlockThud,
                              SoundId::DunkSlam,  SoundId::Collision,  SoundId::WinFanfare,
                              SoundId::LoseSting, SoundId::CrowdCheer, SoundId::CrowdGroan};
  // The index is the contract: swapping two children would leave every sound present but play the
  // wrong one for an event.
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(object.child(i)->GetComponent<AudioSource>()->clip, expected[i]) << i;
  EXPECT_EQ(level.controller().DisappointSound.get(), object.child(8)->GetComponent<AudioSource>());
}

TEST(MatchScene, FiveDressingsWithTheirOwnLightOneShownPerLevel) {
  LevelWorld level(7);  // levels 6-10 show the second dressing
  Object& environments = *level.match.environments;
  ASSERT_EQ(environments.childCount(), 5);
  // Equal colours collapse into one entry, so two dressings sharing a light would leave four
  // entries and fail the size check below.
  std::set<std::tuple<float, float, float>> lights;
  for (int i = 0; i < 5; ++i) {
    Object& dressing = *environments.child(i);
    EXPECT_EQ(dressing.activeSelf(), i == 1) << dressing.name();
    // The `true` includes inactive objects; four of the five dressings are hidden, and their
    // lights are checked too.
    const auto* light = dressing.GetComponentInChildren<Light>(true);
    ASSERT_TRUE(light) << dressing.name();
    lights.insert({light->color.r, light->color.g, light->color.b});
    EXPECT_GT(dressing.childCount(), 10) << dressing.name();
  }
  EXPECT_EQ(lights.size(), 5u);
}

TEST(MatchScene, ThirtyDefendersOfDistinctLooksAndOnlyTheSavedOneShown) {
  // Looks count as distinct by jersey colour alone, so a new defender needs a jersey that no other
  // has, whatever else differs.
  std::set<std::tuple<float, float, float>> kits;
  for (int i = 0; i < kDefenderCount; ++i) {
    const HumanoidLook look = DefenderLook(i);
    kits.insert({look.jersey.r, look.jersey.g, look.jersey.b});
  }
  EXPECT_EQ(kits.size(), static_cast<size_t>(kDefenderCount));

  // Character 17 is saved as the selected player before the match scene is built, so index 17 is
  // the one expected to be active.
  LevelWorld level(6, "{}", 17);
  level.Frame();
  const auto& players = level.controller().players;
  ASSERT_EQ(players.size(), static_cast<size_t>(kDefenderCount));
  for (int i = 0; i < kDefenderCount; ++i) {
    EXPECT_EQ(players[i]->activeSelf(), i == 17);
    // Only a defender that has been shown is dressed.
    EXPECT_EQ(players[i]->child(0)->FindChild("Skin") != nullptr, i == 17) << i;
  }
}

TEST(MatchScene, TheDefenderHasTheLayoutTheGameRelies) {
  LevelWorld level;
  level.Frame();
  Object& root = *level.controller().player;
  PlayerController& d = level.defender();
  EXPECT_EQ(root.tag(), "Basketball Player Root");
  EXPECT_EQ(root.parent(), nullptr);
  // The ragdoll is expected on the root's second child, the same index under which the colliders
  // are checked below.
  EXPECT_EQ(d.ragdollController.get(), root.child(1)->GetComponent<RagdollController>());
  EXPECT_EQ(d.bodyRigidBody()->constraints(), 120);
  EXPECT_EQ(d.uprightForce()->force, PlayerController::kUprightForce);
  EXPECT_TRUE(d.modelAnimator());
  // Each collider under the body needs both the layer and the tag; a part added without them fails
  // here.
  for (Collider* collider : root.child(1)->GetComponentsInChildren<Collider>()) {
    EXPECT_EQ(collider->object().layer(), layers::kDefenderBody);
    EXPECT_EQ(collider->object().tag(), "Player");
  }
  EXPECT_EQ(d.allSneakers.size(), 6u);
  for (auto& sneaker : d.allSneakers) EXPECT_EQ(sneaker->childCount(), 2);
  EXPECT_EQ(d.allHats.size(), 11u);
  EXPECT_EQ(d.allBags.size(), 11u);
  EXPECT_EQ(d.allSleeves.size(), 11u);
  EXPECT_EQ(d.monsterSleeves.size(), 11u);
  EXPECT_TRUE(d.normalPlayerMesh && d.feverPlayerMesh && d.normalFace && d.feverFace);
  // The two meshes are alternatives: a fresh level shows the normal one and keeps the fever one
  // hidden.
  EXPECT_TRUE(d.normalPlayerMesh->activeSelf());
  EXPECT_FALSE(d.feverPlayerMesh->activeSelf());
  EXPECT_TRUE(d.rightHand && d.leftFoot && d.rightFoot && d.CameraFollow && d.rapper);
  EXPECT_TRUE(d.allSneakers[0]->activeSelf());  // the first-run pair
}

TEST(MatchScene, APressOnTheShownGameplayPanelStartsTheLevelAndItsSwipe) {
  LevelWorld level;
  level.Frame();
  // Shows the panel without calling StartGame, so the press below has to start the level by
  // itself.
  ButtonHandler::instance->gamePlayPanel->SetActive(true);
  ASSERT_FALSE(level.controller().isGameStarted);
  level.world.input().PointerDown({270, 480});  // the middle of the screen: no button there
  level.Frame();
  EXPECT_TRUE(level.controller().isGameStarted);
  // The line already has its two points while the finger is down, so the press that starts the
  // level also begins a swipe.
  EXPECT_EQ(level.controller().line->points.size(), 2u);
  // Released where it was pressed: even a swipe of no length launches the defender.
  level.world.input().PointerUp({270, 480});
  level.Frame();
  EXPECT_TRUE(level.defender().isJump);
}

TEST(MatchScene, ASwipeLaunchesTheWayTheFingerMoves) {
  struct Case {
    Vec2 from, to;
    float towardBasket;  // sign of the horizontal launch, 0 for straight up
  };
  // Each case moves the finger 300 pixels along one axis: right, left, then up.
  for (const Case& c : {Case{{400, 800}, {700, 800}, 1}, Case{{700, 800}, {400, 800}, -1},
                        Case{{540, 700}, {540, 1000}, 0}}) {
    // A new level for each case, so that the defender starts from rest and not from the last
    // launch.
    LevelWorld level;
    StartLevel(level);
    level.Swipe(c.from, c.to);
    level.Frame();
    const Vec3 v = level.defender().bodyRigidBody()->velocity();
    if (c.towardBasket == 0) {
      EXPECT_GT(v.y, 5);
      EXPECT_LT(std::abs(v.x), 1);
    } else {
      // Multiplying by the sign lets one check serve both sides: for the leftward swipe, a
      // velocity of -6 times -1 is 6, which passes, while a launch the wrong way comes out
      // negative.
      EXPECT_GT(v.x * c.towardBasket, 3) << c.from.x << " -> " << c.to.x;
    }
  }
}

TEST(MatchScene, ALaunchedDefenderLandsOnTheCourtAndStandsUp) {
  LevelWorld level;
  StartLevel(level);
  PlayerController& d = level.defender();
  // Jumps directly, so the result does not depend on how a swipe is turned into a direction.
  d.Jump({0, 1, 0});
  level.Seconds(0.5);
  EXPECT_TRUE(d.isJump);
  EXPECT_GT(d.body()->transform().position().y, 3);
  // Three seconds after the jump he must have landed, with the upright force back at the value the
  // layout test expects of a standing defender.
  level.Seconds(2.5);
  EXPECT_FALSE(d.isJump);
  EXPECT_EQ(d.uprightForce()->force, PlayerController::kUprightForce);
}

TEST(MatchScene, ThePortraitViewFramesTheQueueTheDefenderAndTheRim) {
  LevelWorld level;
  level.Seconds(0.5);
  const Camera* camera = Camera::FindMain(level.world);
  ASSERT_TRUE(camera);
  for (Vec3 point : {Vec3(4.9f, 1, -0.25f), Vec3(4.9f, 0.1f, -0.25f), Vec3(13.5f, 5.45f, -0.22f),
                     Vec3(14.3f, 6.3f, -0.22f), level.defender().body()->transform().position()}) {
    const Vec3 pixel = camera->WorldToScreenPoint(point, kPortrait);
    // A positive depth means the point is in front of the camera; a point behind it could still
    // project to coordinates inside the screen.
    EXPECT_GT(pixel.z, 0);
    EXPECT_GT(pixel.x, 0) << point.x;
    EXPECT_LT(pixel.x, kPortrait.x) << point.x;
    EXPECT_GT(pixel.y, 0) << point.y;
    EXPECT_LT(pixel.y, kPortrait.y) << point.y;
  }
}

TEST(MatchScene, TheBlockPraiseShowsOnTheScreenWhereTheBallWas) {
  LevelWorld level;
  // The labels are placed for the input's screen size, so it must match the size used for the
  // expected projection below.
  level.world.input().SetScreenSize(kPortrait);
  StartLevel(level);
  // No ball is in play here, so the block position is filled in by hand before Block() is called.
  level.defender().blockPosition = {12, 4, -0.2f};
  level.controller().Block();
  level.Frame();
  Object* labels = level.world.FindByName(WorldLabel::kCanvasName);
  ASSERT_TRUE(labels);
  ASSERT_EQ(labels->childCount(), 1);
  EXPECT_EQ(labels->child(0)->GetComponent<ui::Text>()->text, "+25");
  Object* praise = level.world.FindByName("Block Text");
  ASSERT_TRUE(praise);
  // Projects the praise object itself, so the check compares the label with where that object is
  // now, to within a pixel.
  const Vec3 expected =
      Camera::FindMain(level.world)->WorldToScreenPoint(praise->transform().position(), kPortrait);
  EXPECT_NEAR(labels->child(0)->transform().position().x, expected.x, 1);
  EXPECT_NEAR(labels->child(0)->transform().position().y, expected.y, 1);
  // The praise is short-lived: after 1.6 seconds and one more frame its label must be gone from
  // the canvas.
  level.Seconds(1.6);
  level.Frame();
  EXPECT_EQ(labels->childCount(), 0);
}

}  // namespace
}  // namespace rg
