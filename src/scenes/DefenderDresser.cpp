/*
 * Gives a defender everything visible when it is created: the normal body, the wearables, the
 * fever body and face, and the hair worn under a hat. Each is built under the rig's extras or on
 * the body and then handed to the PlayerController on the same object, which needs them to switch
 * looks. The alternatives made here start hidden, so the defender first appears in its normal
 * form.
 */
#include "scenes/DefenderDresser.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMesh.h"
#include "match/PlayerController.h"
#include "scenes/CosmeticLooks.h"

namespace rg {
namespace {

using B = HumanoidBone;

// ---- Fever mode: a green-skinned, horned monster in the same kit ----

HumanoidLook MonsterLook(HumanoidLook look) {
  // The look is a copy, so the normal body keeps its own skin and girth. Kit colours, height and
  // hair carry over, and a girth of 0.9 becomes 1.08.
  look.skin = {0.35f, 0.78f, 0.28f, 1};
  look.girth *= 1.2f;
  return look;
}

// Horns and spikes are added to the body's own pieces, so they belong to the one fever skin and
// show or hide with it.
std::vector<SkinPiece> FeverBodyPieces(const HumanoidLook& look) {
  std::vector<SkinPiece> pieces = BodyPieces(MonsterLook(look));
  const auto horn = LookMaterial({0.95f, 0.92f, 0.80f, 1});
  const auto spike = LookMaterial({0.20f, 0.50f, 0.15f, 1});
  // The tilt changes sign with the side, 25 degrees at x = -0.08 and -25 at x = 0.08, so the horns
  // mirror each other and lean outwards.
  for (float side : {-1.0f, 1.0f})
    pieces.push_back(SkinPiece{B::Head,
                               MeshKind::Cone,
                               {side * 0.08f, 0.23f, 0.02f},
                               {0.05f, 0.12f, 0.05f},
                               {0, 0, side * -25},
                               horn,
                               "Horn"});
  // Three spikes up the back, at heights 0.05, 0.15 and 0.25; the -70 degree tilt points them
  // backwards, away from the face's +z side.
  for (int i = 0; i < 3; ++i)
    pieces.push_back(SkinPiece{B::UpperBody,
                               MeshKind::Cone,
                               {0, 0.05f + 0.1f * static_cast<float>(i), -0.13f},
                               {0.06f, 0.09f, 0.06f},
                               {-70, 0, 0},
                               spike,
                               "Spike"});
  return pieces;
}

std::vector<SkinPiece> FeverFacePieces() {
  auto glow = Material::Create({1, 0.2f, 0.1f, 1});
  glow->emission = {1, 0.3f, 0.1f, 1};
  const auto teeth = LookMaterial({0.98f, 0.98f, 0.92f, 1});
  const auto mouth = LookMaterial({0.15f, 0.02f, 0.02f, 1});
  std::vector<SkinPiece> face;
  for (float side : {-1.0f, 1.0f}) {
    face.push_back(SkinPiece{B::Head,
                             MeshKind::Sphere,
                             {side * 0.045f, 0.13f, 0.1f},
                             {0.05f, 0.035f, 0.03f},
                             {0, 0, side * 15},
                             glow,
                             "Eye"});
    // Turned by 180 degrees so the tip points down, and centred slightly further forward than the
    // mouth (0.112 against 0.106) so the fangs show in front of it.
    face.push_back(SkinPiece{B::Head,
                             MeshKind::Cone,
                             {side * 0.025f, 0.045f, 0.112f},
                             {0.02f, 0.03f, 0.01f},
                             {180, 0, 0},
                             teeth,
                             "Fang"});
  }
  face.push_back(SkinPiece{B::Head,
                           MeshKind::Box,
                           {0, 0.055f, 0.106f},
                           {0.08f, 0.025f, 0.01f},
                           {0, 0, 0},
                           mouth,
                           "Mouth"});
  return face;
}

// Returns a recipe, not an object: the materials, rings and particles are made when the function
// inside is run on a root.
Template FeverEffect() {
  return {"Fever Effect", [](Object& root) {
            World& world = root.world();
            auto glow = Material::Create({0.45f, 1, 0.35f, 0.6f}, true);
            glow->emission = {0.3f, 0.8f, 0.2f, 1};
            root.AddComponent<MeshRenderer>(GetMesh(MeshKind::Sphere), glow).castShadows = false;
            // The rings sit at heights -0.3, 0 and 0.3 and narrow upwards, with scales 1.2, 1 and
            // 0.8.
            for (int i = 0; i < 3; ++i) {
              Object& ring = world.CreateObject("Ring " + std::to_string(i), &root);
              ring.transform().SetLocalPosition({0, -0.3f + 0.3f * static_cast<float>(i), 0});
              ring.transform().SetLocalScale(Vec3(1.2f - 0.2f * static_cast<float>(i)));
              auto material = Material::Create({0.7f, 1, 0.3f, 0.8f}, true);
              material->emission = {0.5f, 0.9f, 0.2f, 1};
              ring.AddComponent<MeshRenderer>(GetTorus(0.05f), material).castShadows = false;
            }
            auto sparkles = ParticleSettings::Sparkles({0.6f, 1, 0.3f, 1});
            sparkles.playOnEnable = true;
            root.AddComponent<ParticleSystem>(sparkles);
          }};
}

void Dress(PlayerController& defender, HumanoidBody& body, const HumanoidLook& look,
           const Wardrobe& wardrobe) {
  // Comes first because the skin, face and hair handed to the controller below are read from the
  // body afterwards.
  DressHumanoid(body, look);
  Object& extras = *body.extras;
  // Pairs are added in wardrobe order, which is the shop's numbering, with the default pair first.
  for (int i = 0; i < static_cast<int>(wardrobe.shoes.size()); ++i) {
    Object& pair = BuildSneakerPair(extras, i, wardrobe.shoes[static_cast<size_t>(i)]);
    pair.SetActive(false);
    defender.allSneakers.emplace_back(&pair);
  }
  // These lists have no entry for "none", so entry i is shop item i + 1, unlike the sneakers.
  defender.allHats = SkinVariants(extras, "Hat", wardrobe.hats);
  defender.allBags = SkinVariants(extras, "Bag", wardrobe.bags);
  defender.allSleeves = SkinVariants(extras, "Sleeve", wardrobe.sleeves);
  defender.monsterSleeves = wardrobe.monsterSleeves;

  defender.normalPlayerMesh = body.skin;
  defender.normalFace = body.face;
  Object& feverSkin = AddSkinGroup(extras, "Fever Skin", FeverBodyPieces(look));
  Object& feverFace = AddSkinGroup(extras, "Fever Face", FeverFacePieces());
  feverSkin.SetActive(false);
  feverFace.SetActive(false);
  defender.feverPlayerMesh = &feverSkin;
  defender.feverFace = &feverFace;
  defender.feverParticle = FeverEffect();

  // Under a hat only a short crop shows; a bald character has no hair to swap.
  defender.normalHair = body.hair;
  // For a bald character hatHair is left unset, so code using it has to allow for that.
  if (body.hair) {
    Object& flattened = AddSkinGroup(extras, "Hat Hair", HairPieces(HairStyle::Buzz, look.hair));
    flattened.SetActive(false);
    defender.hatHair = &flattened;
  }
}

}  // namespace

// Must run after BuildDefender has added the controller, which it does after adding this
// component; without a controller, a wardrobe or the rig's extras the defender stays undressed.
void DefenderDresser::OnCreate() {
  auto* defender = object().GetComponent<PlayerController>();
  if (!defender || !wardrobe_) return;
  HumanoidBody body = HumanoidBodyOf(object());
  if (!body.extras) return;
  World& world = object().world();
  // Opened after the last early return, so each BeginCreation meets its EndCreation.
  world.BeginCreation();
  Dress(*defender, body, look_, *wardrobe_);
  world.EndCreation();
}

}  // namespace rg
