#include "scenes/RewardStage.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "flow/RewardPanelController.h"
#include "scenes/CosmeticLooks.h"
#include "scenes/DefenderBuilder.h"
#include "scenes/HumanoidBuilder.h"

namespace rg {

namespace {

constexpr Vec3 kStagePlace{0, -700, 0};
constexpr float kCameraFieldOfView = 32;
// Clear to nothing: the panel's own rays and glow show around the model.
constexpr Color kClear{0, 0, 0, 0};
// The item a little over life size at the panels' distance, a prize filling its place.
constexpr float kItemScale = 4.2f;
constexpr float kBagScale = 2.4f;
constexpr Color kItemGlow{0.16f, 0.13f, 0.06f, 1};  // a warm light from within, under the rays  //
                                                    // a bag is as big as a hat and a shoe together
// A character stands further back than the items: larger than life and lowered, so that he
// fills the picture from his feet to his head.
constexpr float kCharacterScale = 1.35f;
constexpr Vec3 kCharacterOffset{0, -0.55f, 0};

Camera& AddStageCamera(Object& stage, const char* name) {
  Object& eye = stage.world().CreateObject(name, &stage);
  // Looking down −z: the models face the camera as they face +z.
  eye.transform().SetLocalEulerAngles({0, 180, 0});
  auto& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = kCameraFieldOfView;
  camera.cullingMask = 1u << kRewardStageLayer;
  camera.clear = Camera::Clear::SolidColor;
  camera.backgroundColor = kClear;
  camera.SetEnabled(false);
  return camera;
}

std::vector<Template> ItemVisuals(const char* category, int count, int firstLook,
                                  std::vector<SkinPiece> (*pieces)(int), float scale = kItemScale) {
  std::vector<Template> templates;
  for (int i = 0; i < count; ++i)
    templates.push_back({std::string(category) + " " + std::to_string(i + 1),
                         [pieces, scale, look = firstLook + i](Object& root) {
                           Object& item = root.world().CreateObject("Item", &root);
                           BuildItemModel(item, pieces(look), scale, kItemGlow);
                         }});
  return templates;
}

}  // namespace

RewardStage BuildRewardStage(World& world) {
  Object& stage = world.CreateObject("Reward Stage");
  stage.transform().SetPosition(kStagePlace);
  AddStageCamera(stage, "Reward Camera")
      .object()
      .SetTag(std::string(RewardPanelController::kRewardCameraTag));
  Camera& sneakers = AddStageCamera(stage, "Sneaker Reward Camera");
  stage.SetLayerRecursively(kRewardStageLayer);
  return {&stage, &sneakers};
}

std::vector<Template> SneakerRewardVisuals() {
  return ItemVisuals("Sneaker", kSneakerLooks - 1, 1, SneakerPieces);
}
std::vector<Template> HatRewardVisuals() {
  return ItemVisuals("Hat", kHatLooks, 0, HatPieces);
}
std::vector<Template> SleeveRewardVisuals() {
  return ItemVisuals("Sleeve", kSleeveLooks, 0, OneSleevePieces);
}
std::vector<Template> BagRewardVisuals() {
  return ItemVisuals("Bag", kBagLooks, 0, BagPieces, kBagScale);
}

std::vector<Template> CharacterRewardVisuals() {
  std::vector<Template> templates;
  // Like the items' lists, picture j shows the character after j: the boss's picture is one
  // below the character he stands for.
  for (int j = 0; j < kDefenderCount; ++j) {
    const int character = (j + 1) % kDefenderCount;
    templates.push_back({DefenderName(character), [character](Object& root) {
                           // The character's own root takes his height scale.
                           Object& body = root.world().CreateObject("Body", &root);
                           body.transform().SetLocalPose(kCharacterOffset, Quat(1, 0, 0, 0));
                           body.transform().SetLocalScale(Vec3(kCharacterScale));
                           BuildHumanoidCharacter(root.world().CreateObject("Character", &body),
                                                  DefenderLook(character));
                         }});
  }
  return templates;
}

}  // namespace rg
