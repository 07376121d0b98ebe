/*
 * Derives a character's look and name from its index by plain arithmetic, so the same index gives
 * the same character every time, and assembles its body in the scene. The build goes from an
 * inactive root to the physics rig, then the dresser, then the controller, which is handed the
 * rig's parts. Clothes and wearables are left to the dresser, which gets the look and the shared
 * wardrobe.
 */
#include "scenes/DefenderBuilder.h"

#include <array>

#include "content/GameLayers.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/RagdollController.h"
#include "engine/physics/RigidBody.h"
#include "match/PlayerController.h"
#include "scenes/DefenderDresser.h"

namespace rg {
namespace {

using B = HumanoidBone;

constexpr Vec3 kFacingAttackers{0, -90, 0};  // the attackers come from -x
// Leaves movement along x and y free: the body can be launched and fall, but neither drifts out of
// the play's plane nor turns.
constexpr int kPlayConstraints = constraints::kFreezePositionZ | constraints::kFreezeRotation;

// Needs a name for every index: a shorter list still compiles and leaves null pointers at the end,
// which DefenderName would turn into strings.
constexpr std::array<const char*, kDefenderCount> kNames{
    "Ace",  "Blaze", "Cruz", "Dash",   "Echo", "Flint", "Gus",  "Hawk", "Iggy", "Jett",
    "Kai",  "Lenny", "Moss", "Nova",   "Ozzy", "Pike",  "Quin", "Rex",  "Sol",  "Tank",
    "Umar", "Vito",  "Wade", "Xander", "Yuri", "Zane",  "Bo",   "Cato", "Drew", "Finn"};

constexpr std::array<Color, 6> kSkins{{{0.95f, 0.80f, 0.66f, 1},
                                       {0.85f, 0.66f, 0.50f, 1},
                                       {0.72f, 0.52f, 0.36f, 1},
                                       {0.56f, 0.38f, 0.25f, 1},
                                       {0.42f, 0.27f, 0.17f, 1},
                                       {0.30f, 0.19f, 0.12f, 1}}};
constexpr std::array<Color, 6> kHairColours{{{0.06f, 0.05f, 0.04f, 1},
                                             {0.33f, 0.19f, 0.09f, 1},
                                             {0.92f, 0.78f, 0.42f, 1},
                                             {0.72f, 0.28f, 0.10f, 1},
                                             {0.55f, 0.55f, 0.58f, 1},
                                             {0.20f, 0.45f, 0.90f, 1}}};
constexpr std::array<HairStyle, 7> kStyles{HairStyle::Short,  HairStyle::Afro,    HairStyle::Buzz,
                                           HairStyle::Mohawk, HairStyle::FlatTop, HairStyle::Bald,
                                           HairStyle::Bun};
constexpr std::array<Color, 3> kShortsContrast{
    {{0.08f, 0.09f, 0.14f, 1}, {0.96f, 0.96f, 0.96f, 1}, {0.18f, 0.18f, 0.2f, 1}}};

// A saturated kit colour: 30 hues spread so that neighbours in the shop differ most.
Color KitColour(int index) {
  // 11 shares no factor with 30, so the 30 indices take 30 different hues; index 1 lands at 11/30
  // of the colour circle. The index must already be wrapped to 0..29.
  const float hue = static_cast<float>((index * 11) % kDefenderCount) / kDefenderCount;
  const float value = index % 3 == 2 ? 0.7f : 0.92f;
  const float saturation = index % 4 == 3 ? 0.55f : 0.85f;
  // Hue, saturation and value to RGB, one channel per component. Index 0 has hue 0, so k is (5, 3,
  // 1), the clamped term is (0, 1, 1) and the result is a red of (0.92, 0.138, 0.138).
  const Vec3 k = glm::mod(Vec3(5, 3, 1) + hue * 6, Vec3(6));
  const Vec3 rgb = value - value * saturation * glm::clamp(glm::min(k, 4.0f - k), 0.0f, 1.0f);
  return {rgb.r, rgb.g, rgb.b, 1};
}

float Brightness(Color c) {
  return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

}  // namespace

HumanoidLook DefenderLook(int index) {
  // The second modulo brings negative indices into range: -1 gives 29.
  const int i = ((index % kDefenderCount) + kDefenderCount) % kDefenderCount;
  HumanoidLook look;
  look.skin = kSkins[static_cast<size_t>((i * 5) % 6)];
  look.hairStyle = kStyles[static_cast<size_t>((i * 3) % 7)];
  // The i / 6 term shifts the hair colour by one every six characters, so skin and hair do not
  // repeat as fixed pairs: characters 0 and 6 share skin 0 but have hair colours 0 and 1.
  look.hair = kHairColours[static_cast<size_t>((i * 5 + i / 6) % 6)];
  look.jersey = KitColour(i);
  look.shorts = i % 2 == 0 ? look.jersey : kShortsContrast[static_cast<size_t>(i % 3)];
  // Keeps the trim readable on the jersey: character 0's red has a brightness of about 0.37, below
  // 0.6, so its trim is white.
  look.trim = Brightness(look.jersey) > 0.6f ? Color{0.1f, 0.1f, 0.12f, 1} : Color{1, 1, 1, 1};
  look.socks = i % 5 == 4 ? look.jersey : Color{0.97f, 0.97f, 0.97f, 1};
  // Five heights, from 0.96 to 1.08.
  look.heightScale = 0.96f + 0.03f * static_cast<float>((i * 7) % 5);
  look.girth = 0.9f + 0.05f * static_cast<float>((i * 3) % 6);
  look.headband = i % 6 == 1;
  look.wearsShoes = false;  // the worn sneaker pair takes the feet
  return look;
}

std::string DefenderName(int index) {
  return kNames[static_cast<size_t>(((index % kDefenderCount) + kDefenderCount) % kDefenderCount)];
}

Object& BuildDefender(World& world, int index, std::shared_ptr<const Wardrobe> wardrobe) {
  world.BeginCreation();
  Object& root = world.CreateObject(DefenderName(index));
  // Switched off before any component is added, so that the dressing waits until the defender is
  // first shown.
  root.SetActive(false);
  root.SetTag(std::string(PlayerController::kRootTag));
  root.transform().SetPosition(kDefenderHome);
  root.transform().SetEulerAngles(kFacingAttackers);
  const HumanoidLook look = DefenderLook(index);
  HumanoidOptions options;
  options.layer = layers::kDefenderBody;
  options.tag = "Player";
  options.kinematic = false;  // a live puppet the launch forces move
  options.pinWeight = 1;
  // The height is the one part of the look the rig needs; the rest is used when the defender is
  // dressed.
  const HumanoidBody body = BuildHumanoidRig(root, look.heightScale, options);
  body.parts.body->GetComponent<RigidBody>()->SetConstraints(kPlayConstraints);
  body.parts.upperBody->AddComponent<ConstantForce>().force = PlayerController::kUprightForce;

  // Dressed when first shown, before the controller wears the saved selections.
  root.AddComponent<DefenderDresser>(look, std::move(wardrobe));
  // The controller works on the rig through these references, so the rig has to be built first.
  auto& defender = root.AddComponent<PlayerController>();
  defender.ragdollController = body.ragdoll;
  defender.rapper = body.parts.model;
  defender.rightHand = body.Bone(B::RightHand);
  defender.leftFoot = body.Bone(B::LeftFoot);
  defender.rightFoot = body.Bone(B::RightFoot);
  defender.CameraFollow = &world.CreateObject("Camera Follow", body.extras);
  world.EndCreation();
  return root;
}

}  // namespace rg
