#include "scenes/AttackerTemplates.h"

#include <array>
#include <string>

#include "content/GameLayers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "opponents/DunkerController.h"
#include "scenes/BallTemplate.h"
#include "scenes/HumanoidBuilder.h"

namespace rg {

namespace {

// The body volume the defender touches: a standing player, feet at the root.
constexpr Vec3 kBodySize{0.7f, 1.9f, 0.7f};
constexpr Vec3 kBodyCentre{0, 0.95f, 0};
// The ball sits in front of the palm, at the hand's scale before the dunker's start rescales it.
constexpr Vec3 kBallInHand{0, -0.12f, 0.08f};
constexpr Vec3 kFacingBasket{0, 90, 0};

struct AttackerLook {
  const char* name;
  HumanoidLook look;
};

HumanoidLook Look(Color skin, HairStyle hairStyle, Color hair, Color jersey, Color trim,
                  float heightScale, float girth, bool headband = false) {
  HumanoidLook look;
  look.skin = skin;
  look.hairStyle = hairStyle;
  look.hair = hair;
  look.jersey = jersey;
  look.shorts = jersey;
  look.trim = trim;
  look.heightScale = heightScale;
  look.girth = girth;
  look.headband = headband;
  return look;
}

constexpr Color kDarkSkin{0.36f, 0.23f, 0.15f, 1};
constexpr Color kBrownSkin{0.58f, 0.39f, 0.26f, 1};
constexpr Color kLightSkin{0.93f, 0.76f, 0.62f, 1};
constexpr Color kTanSkin{0.78f, 0.57f, 0.42f, 1};
constexpr Color kBlackHair{0.06f, 0.05f, 0.04f, 1};
constexpr Color kBrownHair{0.35f, 0.20f, 0.10f, 1};
constexpr Color kBlondHair{0.90f, 0.76f, 0.40f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Away kits in colours well apart from one another, so the queue reads as separate players.
std::array<AttackerLook, 8> AttackerLooks() {
  return {{
      {"Dunker Purple", Look(kDarkSkin, HairStyle::Buzz, kBlackHair, {0.45f, 0.15f, 0.65f, 1},
                             {0.98f, 0.80f, 0.15f, 1}, 1.08f, 1.0f)},
      {"Dunker Green", Look(kBrownSkin, HairStyle::Afro, kBlackHair, {0.10f, 0.55f, 0.25f, 1},
                            kWhite, 1.02f, 1.05f)},
      {"Dunker Black", Look(kLightSkin, HairStyle::Short, kBrownHair, {0.10f, 0.10f, 0.12f, 1},
                            {0.95f, 0.25f, 0.20f, 1}, 1.0f, 0.95f, true)},
      {"Dunker Teal", Look(kTanSkin, HairStyle::Mohawk, kBlackHair, {0.05f, 0.60f, 0.65f, 1},
                           {0.10f, 0.10f, 0.12f, 1}, 1.12f, 0.9f)},
      {"Dunker Orange", Look(kDarkSkin, HairStyle::FlatTop, kBlackHair, {0.95f, 0.50f, 0.10f, 1},
                             {0.10f, 0.15f, 0.40f, 1}, 1.05f, 1.15f)},
      {"Dunker Sky", Look(kLightSkin, HairStyle::Bun, kBlondHair, {0.45f, 0.70f, 0.95f, 1}, kWhite,
                          0.98f, 0.95f)},
      {"Dunker Maroon", Look(kBrownSkin, HairStyle::Bald, kBlackHair, {0.50f, 0.08f, 0.15f, 1},
                             {0.85f, 0.85f, 0.85f, 1}, 1.1f, 1.1f, true)},
      {"Dunker Yellow", Look(kTanSkin, HairStyle::Short, kBlackHair, {0.98f, 0.85f, 0.15f, 1},
                             {0.15f, 0.35f, 0.80f, 1}, 1.0f, 1.0f)},
  }};
}

void BuildDunker(Object& root, const HumanoidLook& look) {
  // The controller comes first so that its start (which hands the ball its owner) runs
  // before the ball's start (which turns the skin to suit the owner).
  auto& dunker = root.AddComponent<DunkerController>();
  dunker.ball = BuildAttackerBody(root, look).ballInHand;
  dunker.blockBallEffect = BlockBallEffectTemplate();
}

}  // namespace

Object* FindBelow(Object& top, std::string_view name) {
  if (top.name() == name) return &top;
  for (int i = 0; i < top.childCount(); ++i)
    if (Object* found = FindBelow(*top.child(i), name)) return found;
  return nullptr;
}

AttackerBody BuildAttackerBody(Object& root, const HumanoidLook& look, bool holdsBall) {
  root.AddComponent<BoxCollider>(kBodySize, kBodyCentre);
  root.SetLayer(layers::kAttackerBody);
  HumanoidOptions options;
  options.layer = layers::kRagdollInPlay;
  options.kinematic = true;
  options.pinWeight = 1;
  const HumanoidBody body = BuildHumanoidCharacter(root, look, options);
  // The whole puppet, not only its colliders, so that it reads as the layer it is moved between.
  body.parts.ragdollRoot->SetLayerRecursively(layers::kRagdollInPlay);
  root.transform().SetLocalEulerAngles(kFacingBasket);
  if (!holdsBall) return {body, nullptr};
  Object* hand = body.parts.model ? FindBelow(*body.parts.model, bones::kRightHand) : nullptr;
  Object& ball = root.world().CreateObject("Ball", hand ? hand : &root);
  ball.transform().SetLocalPosition(kBallInHand);
  BuildBall(ball);
  return {body, &ball};
}

std::vector<Template> DunkerTemplates() {
  std::vector<Template> templates;
  for (const AttackerLook& entry : AttackerLooks()) {
    const HumanoidLook look = entry.look;
    templates.push_back({entry.name, [look](Object& root) { BuildDunker(root, look); }});
  }
  return templates;
}

}  // namespace rg
