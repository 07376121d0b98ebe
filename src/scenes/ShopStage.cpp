/*
 * Builds the place where the shop shows its goods, and the models shown there. BuildShopStage
 * makes the fixed part at once: a root with a switched-off camera and a podium. The two template
 * functions only pack an index into a build function, so a model's objects come into being when
 * its template is built. Stage and models meet through kShopStageLayer, the one layer the stage's
 * camera draws.
 */
#include "scenes/ShopStage.h"

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "scenes/BallSkins.h"
#include "scenes/CosmeticLooks.h"
#include "scenes/DefenderBuilder.h"
#include "shop/MarketController.h"
#include "shop/MenuPlayerController.h"

namespace rg {

namespace {

constexpr Vec3 kStagePlace{0, -400, 0};
constexpr Vec3 kCameraHeight{0, 1.45f, 0};
constexpr float kCameraFieldOfView = 18;
constexpr float kBallScale = 18;  // a ball about as big on the picture as a player
// The disc the previewed player stands on (the cylinder mesh is 1 wide and 2 tall).
constexpr Vec3 kPodiumPlace{0, 0.45f, -8};
// With that mesh the disc comes out 2.6 wide and 2 × 0.05 = 0.1 thick.
constexpr Vec3 kPodiumScale{2.6f, 0.05f, 2.6f};
constexpr Color kPodiumColor{0.86f, 0.9f, 1, 1};
constexpr Color kBackdropTop{0.36f, 0.55f, 0.96f, 1};
constexpr Color kBackdropBottom{0.78f, 0.88f, 1, 1};

// The wearables, merged once for every preview model of the process.
const std::shared_ptr<const Wardrobe>& PreviewWardrobe() {
  // Built on the first call and kept until the process ends; const, because the models share this
  // one copy.
  static const auto wardrobe = std::make_shared<const Wardrobe>(BuildWardrobe());
  return wardrobe;
}

// Puts an empty object ahead of the groups from SkinVariants, so the list is one longer than what
// that returns and the first real look sits at entry 1.
std::vector<Ref<Object>> Variants(Object& extras, const char* name,
                                  const std::vector<std::vector<SkinPart>>& looks) {
  // Entry 0 wears nothing.
  std::vector<Ref<Object>> variants{
      &extras.world().CreateObject(std::string(name) + " 0", &extras)};
  variants.front()->SetActive(false);
  for (const Ref<Object>& variant : SkinVariants(extras, name, looks)) variants.push_back(variant);
  return variants;
}

// The body comes first because everything wearable hangs from its extras object.
void BuildMenuPlayer(Object& root, int index) {
  const Wardrobe& wardrobe = *PreviewWardrobe();
  const HumanoidLook look = DefenderLook(index);
  HumanoidBody body = BuildHumanoidCharacter(root, look);
  Object& extras = *body.extras;
  auto& menu = root.AddComponent<MenuPlayerController>();
  for (size_t i = 0; i < wardrobe.shoes.size(); ++i) {
    // The shared shoe is copied twice because each foot needs its own bone. Unlike the lists from
    // Variants, this one has no empty entry: allSneakers[0] is wardrobe.shoes[0].
    SkinPart left = wardrobe.shoes[i], right = wardrobe.shoes[i];
    left.bone = HumanoidBone::LeftFoot;
    right.bone = HumanoidBone::RightFoot;
    Object& pair = AddSkinGroup(extras, "Sneakers " + std::to_string(i), {left, right});
    pair.SetActive(false);
    menu.allSneakers.emplace_back(&pair);
  }
  menu.allHats = Variants(extras, "Hat", wardrobe.hats);
  menu.allBags = Variants(extras, "Bag", wardrobe.bags);
  menu.allSleeves = Variants(extras, "Sleeve", wardrobe.sleeves);
  menu.normalHair = body.hair;
  // A look without hair gets no hat hair either. Otherwise a Buzz version in the same hair colour
  // is added, hidden at first.
  if (body.hair) {
    Object& flattened = AddSkinGroup(extras, "Hat Hair", HairPieces(HairStyle::Buzz, look.hair));
    flattened.SetActive(false);
    menu.hatHair = &flattened;
  }
  // Comes last so that the clothes and hair added above get the layer too; a part left on another
  // layer would be missing from the stage camera's picture.
  root.SetLayerRecursively(kShopStageLayer);
}

// The index is used unchecked, so it must be below the length of both the mesh and the material
// list.
void BuildBallModel(Object& root, int index) {
  const BallSkins& skins = GetBallSkins();
  Object& ball = root.world().CreateObject("Ball", &root);
  // The scale sits on the child, which leaves the root's own scale untouched.
  ball.transform().SetLocalScale(Vec3(kBallScale));
  auto& renderer = ball.AddComponent<MeshRenderer>();
  renderer.mesh = skins.meshes[static_cast<size_t>(index)];
  renderer.SetMaterials(skins.materials[static_cast<size_t>(index)]);
  root.SetLayerRecursively(kShopStageLayer);
}

}  // namespace

Object& BuildShopStage(World& world) {
  Object& stage = world.CreateObject("Market Stage");
  stage.transform().SetPosition(kStagePlace);
  Object& eye = world.CreateObject("Market Camera", &stage);
  eye.SetTag(std::string(MarketController::kCameraTag));
  eye.transform().SetLocalPosition(kCameraHeight);
  // Looking down −z: the models face the camera as they face +z.
  eye.transform().SetLocalEulerAngles({0, 180, 0});
  auto& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = kCameraFieldOfView;
  // The mask holds one bit per layer; with only bit 20 set, nothing on another layer is drawn.
  camera.cullingMask = 1u << kShopStageLayer;
  camera.skyTop = kBackdropTop;
  camera.skyBottom = kBackdropBottom;
  camera.SetEnabled(false);
  Object& podium = world.CreateObject("Podium", &stage);
  podium.transform().SetLocalPosition(kPodiumPlace);
  podium.transform().SetLocalScale(kPodiumScale);
  podium.AddComponent<MeshRenderer>(GetMesh(MeshKind::Cylinder), Material::Create(kPodiumColor));
  // Runs once the camera and podium are children, so both are covered. Models built later set the
  // layer themselves.
  stage.SetLayerRecursively(kShopStageLayer);
  return stage;
}

std::vector<Template> MenuPlayerTemplates() {
  std::vector<Template> templates;
  // The index is captured by value, since the build function runs after the loop has ended.
  for (int i = 0; i < kDefenderCount; ++i)
    templates.push_back({DefenderName(i), [i](Object& root) { BuildMenuPlayer(root, i); }});
  return templates;
}

std::vector<Template> BallPreviewTemplates() {
  std::vector<Template> templates;
  for (int i = 0; i < kBallSkinCount; ++i)
    templates.push_back(
        {"Ball " + std::to_string(i), [i](Object& root) { BuildBallModel(root, i); }});
  return templates;
}

}  // namespace rg
