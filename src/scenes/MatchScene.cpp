/*
 * Puts together the match half of a level scene and wires its parts to each other. The options
 * split two ways: the flags go to the level controller, the framing to the camera rig. The
 * controller is built before the defenders, which are then added to its player list, while the
 * see-through looks of the boards are held back until there is a camera to carry them. All of it
 * runs between BeginCreation and EndCreation, and the returned struct lets the caller finish
 * wiring the controller.
 */
#include "scenes/MatchScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "match/GameController.h"
#include "opponents/MakeTransparent.h"
#include "scenes/ArenaDressings.h"
#include "scenes/CollectablePickups.h"
#include "scenes/CosmeticLooks.h"
#include "scenes/CourtBuilder.h"
#include "scenes/CourtsideBoards.h"
#include "scenes/DefenderBuilder.h"
#include "scenes/WorldLabel.h"

namespace rg {
namespace {

// The controller's local frame is the screen's mirrored left to right, so that the launch
// vector (horizontally from the release toward the press) points the way the finger moved:
// a swipe to the right launches toward the basket (+x), a swipe up launches up.
constexpr Vec3 kControllerEuler{0, 180, 0};

// In the order the level controller binds them to its children 0 to 8.
constexpr SoundId kControllerSounds[] = {
    SoundId::Whistle,   SoundId::Swish,      SoundId::BlockThud,
    SoundId::DunkSlam,  SoundId::Collision,  SoundId::WinFanfare,
    SoundId::LoseSting, SoundId::CrowdCheer, SoundId::CrowdGroan};
// Runs parallel to kControllerSounds: entry i names the child that plays sound i. The building
// loop counts the sounds, so this list must be at least as long.
constexpr const char* kSoundNames[] = {"Faul Sound", "Basket Sound",    "Block Sound",
                                       "Dunk Sound", "Collide Sound",   "Win Sound",
                                       "Lose Sound", "Celebrate Sound", "Disappoint Sound"};

constexpr Vec3 kConfettiSpots[] = {{6, 0, 1.5f}, {13, 0, 1.5f}};

// A soft-edged stroke: opaque along the middle of the line, fading at its two edges.
std::shared_ptr<const Image> SwipeTexture() {
  auto image = std::make_shared<Image>();
  image->width = 4;
  image->height = 32;
  for (int row = 0; row < image->height; ++row) {
    // Distance of the row's centre from the middle line, from 0 to 1. The factor 3 keeps the inner
    // two thirds opaque: row 0 gives 0.97 and an alpha of 23, while rows 5 to 26 reach 255.
    const float across = std::abs((row + 0.5f) / image->height * 2 - 1);
    const auto alpha = static_cast<uint8_t>(255 * std::clamp((1 - across) * 3, 0.0f, 1.0f));
    for (int column = 0; column < image->width; ++column)
      image->rgba.insert(image->rgba.end(), {255, 255, 255, alpha});
  }
  return image;
}

Template BlockTextTemplate() {
  // Only a recipe: the lambda sets up the look on the root it is handed, and leaves the words to
  // whoever shows the text.
  return {"Block Text", [](Object& root) {
            auto& text = root.AddComponent<ui::Text>();
            text.fontSize = 96;
            text.color = {1, 0.86f, 0.2f, 1};
            text.outlineColor = {0.35f, 0.12f, 0, 1};
            text.outlineWidth = 5;
            root.AddComponent<WorldLabel>();
          }};
}

std::vector<Ref<ParticleSystem>> BuildConfetti(World& world) {
  std::vector<Ref<ParticleSystem>> confettis;
  for (Vec3 spot : kConfettiSpots) {
    Object& confetti = world.CreateObject("Confetti");
    confetti.transform().SetPosition(spot);
    confettis.emplace_back(&confetti.AddComponent<ParticleSystem>(ParticleSettings::Confetti()));
  }
  return confettis;
}

GameController& BuildGameController(World& world, const MatchSceneOptions& options) {
  Object& object = world.CreateObject(std::string(GameController::kObjectName));
  object.SetTag(std::string(GameController::kTag));
  object.transform().SetEulerAngles(kControllerEuler);
  // The controller finds its sounds by child position, so no other child may be created on this
  // object before these.
  for (int i = 0; i < static_cast<int>(std::size(kControllerSounds)); ++i)
    world.CreateObject(kSoundNames[i], &object).AddComponent<AudioSource>().clip =
        kControllerSounds[i];
  auto& controller = object.AddComponent<GameController>();
  controller.texture = SwipeTexture();
  controller.BlockText = BlockTextTemplate();
  controller.confettis = BuildConfetti(world);
  controller.inGameSneakers = SneakerPickups();
  controller.inGameHats = HatPickups();
  controller.inGameSleeves = SleevePickups();
  controller.inGameBags = BagPickups();
  controller.isBoss = options.isBoss;
  controller.isRecording = options.isRecording;
  return controller;
}

}  // namespace

MatchScene BuildMatchScene(World& world, const MatchSceneOptions& options) {
  // Nests inside the batch the caller holds open. Without that outer batch, EndCreation below
  // would let the controller decide the level before its squad and templates are set.
  world.BeginCreation();
  MatchScene scene;
  scene.court = &BuildCourt(world);
  SeeThroughLooks boardLooks = BuildCourtsideBoards(world);
  scene.environments = &BuildArenaDressings(world);
  scene.controller = &BuildGameController(world, options);
  scene.controller->environments = scene.environments;
  // One read-only wardrobe serves all the defenders, instead of a copy for each.
  const auto wardrobe = std::make_shared<const Wardrobe>(BuildWardrobe());
  for (int i = 0; i < kDefenderCount; ++i) {
    Object& defender = BuildDefender(world, i, wardrobe);
    scene.defenders.push_back(&defender);
    // Both lists grow in the same order, so an index means the same defender in the scene and in
    // the controller.
    scene.controller->players.emplace_back(&defender);
  }
  const Vec3 body = kDefenderHome + Vec3(0, kPelvisHeight, 0);
  scene.camera = BuildCameraRig(world, body, options.framing);
  auto& seeThrough = scene.camera.mainCamera->AddComponent<MakeTransparent>();
  // The looks are moved out, so boardLooks must not be read after these two lines.
  seeThrough.opaqueMaterials = std::move(boardLooks.opaque);
  seeThrough.transparentMaterials = std::move(boardLooks.transparent);
  world.EndCreation();
  return scene;
}

}  // namespace rg
