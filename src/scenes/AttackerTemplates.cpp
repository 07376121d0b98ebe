#include "scenes/AttackerTemplates.h"

#include <array>
#include <string>
#include <type_traits>

#include "content/GameLayers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "opponents/AlleyOopDunker.h"
#include "opponents/DunkerController.h"
#include "opponents/PasserController.h"
#include "opponents/ShooterController.h"
#include "opponents/TrampolinePlayerController.h"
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

// Shooters wear white with their team's colour on the trim, a headband and dark shorts: a
// shooter in the queue reads apart from the dunkers' coloured kits at a glance.
std::array<AttackerLook, 4> ShooterLooks() {
  auto shooter = [](Color skin, HairStyle hairStyle, Color hair, Color trim, float height) {
    HumanoidLook look = Look(skin, hairStyle, hair, kWhite, trim, height, 0.9f, true);
    look.shorts = {0.12f, 0.12f, 0.16f, 1};
    look.socks = trim;
    return look;
  };
  return {{
      {"Shooter Red",
       shooter(kTanSkin, HairStyle::Short, kBlackHair, {0.85f, 0.12f, 0.12f, 1}, 1.1f)},
      {"Shooter Blue",
       shooter(kDarkSkin, HairStyle::Buzz, kBlackHair, {0.12f, 0.30f, 0.85f, 1}, 1.14f)},
      {"Shooter Green",
       shooter(kLightSkin, HairStyle::Bun, kBrownHair, {0.10f, 0.60f, 0.30f, 1}, 1.06f)},
      {"Shooter Gold",
       shooter(kBrownSkin, HairStyle::Afro, kBlackHair, {0.95f, 0.70f, 0.10f, 1}, 1.12f)},
  }};
}

// The alley-oop squad plays in one black home kit with bright shorts and socks: the players who
// call for the lob, apart from the passer in gold.
std::array<AttackerLook, 4> AlleyOopLooks() {
  auto flyer = [](Color skin, HairStyle hairStyle, Color hair, Color bright, float height) {
    HumanoidLook look = Look(skin, hairStyle, hair, {0.08f, 0.08f, 0.10f, 1}, bright, height, 1);
    look.shorts = bright;
    look.socks = bright;
    return look;
  };
  return {{
      {"Alley-Oop Lime",
       flyer(kDarkSkin, HairStyle::Mohawk, kBlackHair, {0.55f, 0.95f, 0.20f, 1}, 1.1f)},
      {"Alley-Oop Pink",
       flyer(kLightSkin, HairStyle::Short, kBlondHair, {0.95f, 0.35f, 0.65f, 1}, 1.04f)},
      {"Alley-Oop Cyan",
       flyer(kBrownSkin, HairStyle::FlatTop, kBlackHair, {0.20f, 0.85f, 0.95f, 1}, 1.12f)},
      {"Alley-Oop Orange",
       flyer(kTanSkin, HairStyle::Buzz, kBrownHair, {1.0f, 0.55f, 0.10f, 1}, 1.07f)},
  }};
}

std::array<AttackerLook, 2> PasserLooks() {
  return {{
      {"Passer Gold", Look(kBrownSkin, HairStyle::Bald, kBlackHair, {0.95f, 0.75f, 0.15f, 1},
                           {0.08f, 0.08f, 0.10f, 1}, 0.95f, 1.1f, true)},
      {"Passer Silver", Look(kLightSkin, HairStyle::Short, kBrownHair, {0.75f, 0.77f, 0.80f, 1},
                             {0.08f, 0.08f, 0.10f, 1}, 0.93f, 1.05f)},
  }};
}

// Trampoline jumpers wear light vests over long sleeves of one bright colour, no headband.
std::array<AttackerLook, 4> TrampolineLooks() {
  auto jumper = [](Color skin, HairStyle hairStyle, Color hair, Color vest, Color bright) {
    HumanoidLook look = Look(skin, hairStyle, hair, vest, bright, 0.98f, 0.85f);
    look.shorts = bright;
    look.shoes = bright;
    return look;
  };
  constexpr Color kVest{0.92f, 0.92f, 0.80f, 1};
  return {{
      {"Jumper Magenta",
       jumper(kTanSkin, HairStyle::Afro, kBlackHair, kVest, {0.85f, 0.10f, 0.75f, 1})},
      {"Jumper Lime",
       jumper(kLightSkin, HairStyle::Mohawk, kBlondHair, kVest, {0.45f, 0.90f, 0.10f, 1})},
      {"Jumper Violet",
       jumper(kDarkSkin, HairStyle::Bun, kBlackHair, kVest, {0.45f, 0.25f, 0.95f, 1})},
      {"Jumper Coral",
       jumper(kBrownSkin, HairStyle::Short, kBlackHair, kVest, {1.0f, 0.45f, 0.35f, 1})},
  }};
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

namespace {

Object* RightHand(const HumanoidBody& body) {
  return body.parts.model ? FindBelow(*body.parts.model, bones::kRightHand) : nullptr;
}

// The controller comes first so that its start (which hands the ball its owner) runs before
// the ball's start (which turns the skin to suit the owner).
template <class Kind>
void BuildBallCarrier(Object& root, const HumanoidLook& look) {
  auto& kind = root.AddComponent<Kind>();
  kind.ball = BuildAttackerBody(root, look).ballInHand;
  if constexpr (std::is_base_of_v<DunkerController, Kind>)
    kind.blockBallEffect = BlockBallEffectTemplate();
}

void BuildAlleyOopDunker(Object& root, const HumanoidLook& look) {
  auto& dunker = root.AddComponent<AlleyOopDunker>();
  dunker.hand = RightHand(BuildAttackerBody(root, look, false).body);
}

void BuildPasser(Object& root, const HumanoidLook& look) {
  root.SetTag(std::string(PasserController::kTag));
  auto& passer = root.AddComponent<PasserController>();
  HumanoidOptions options;
  // Out of the defender's way; loose balls still bounce off him.
  options.layer = layers::kRagdollDown;
  options.kinematic = true;
  options.pinWeight = 1;
  const HumanoidBody body = BuildHumanoidCharacter(root, look, options);
  passer.hand = RightHand(body);
  passer.ballObject = BallTemplate();
}

template <size_t N>
std::vector<Template> TemplatesOf(const std::array<AttackerLook, N>& looks,
                                  void (*build)(Object&, const HumanoidLook&)) {
  std::vector<Template> templates;
  for (const AttackerLook& entry : looks) {
    const HumanoidLook look = entry.look;
    templates.push_back({entry.name, [look, build](Object& root) { build(root, look); }});
  }
  return templates;
}

}  // namespace

std::vector<Template> DunkerTemplates() {
  return TemplatesOf(AttackerLooks(), BuildBallCarrier<DunkerController>);
}

std::vector<Template> ShooterTemplates() {
  return TemplatesOf(ShooterLooks(), BuildBallCarrier<ShooterController>);
}

std::vector<Template> AlleyOopDunkerTemplates() {
  return TemplatesOf(AlleyOopLooks(), BuildAlleyOopDunker);
}

std::vector<Template> PasserTemplates() {
  return TemplatesOf(PasserLooks(), BuildPasser);
}

std::vector<Template> TrampolinePlayerTemplates() {
  return TemplatesOf(TrampolineLooks(), BuildBallCarrier<TrampolinePlayerController>);
}

}  // namespace rg
