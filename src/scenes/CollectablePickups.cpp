#include "scenes/CollectablePickups.h"

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMesh.h"
#include "opponents/InGameCollectableController.h"
#include "scenes/CosmeticLooks.h"

namespace rg {
namespace {

constexpr float kItemScale = 5.4f;
constexpr float kBagScale = 2.9f;  // a bag is as big as a hat and a shoe together
constexpr float kTouchRadius = 0.85f;
// A gold halo round a soft disc of light standing behind the item, facing the court camera,
// and a warm glow on the item itself: a prize at a glance against the crowd and the floor.
constexpr Color kHalo{1, 0.8f, 0.2f, 0.9f};
constexpr Color kHaloGlow{0.9f, 0.6f, 0.1f, 1};
constexpr float kHaloTube = 0.07f;
constexpr float kHaloSize = 2.2f;
constexpr Color kDisc{1, 0.95f, 0.6f, 0.35f};
constexpr Color kDiscGlow{0.8f, 0.7f, 0.3f, 1};
constexpr Vec3 kDiscScale{2.1f, 0.01f, 2.1f};  // the cylinder mesh is 1 wide and 2 tall
constexpr float kBehind = -0.35f;              // along z, away from the camera
constexpr Color kItemGlow{0.3f, 0.24f, 0.08f, 1};
constexpr Color kSparkle{1, 0.85f, 0.3f, 1};
constexpr float kTookEffectSeconds = 1.5f;

void AddHalo(Object& root) {
  Object& halo = root.world().CreateObject("Halo", &root);
  halo.transform().SetLocalPosition({0, 0, kBehind});
  halo.transform().SetLocalEulerAngles({90, 0, 0});
  halo.transform().SetLocalScale(Vec3(kHaloSize));
  auto ring = Material::Create(kHalo, true);
  ring->emission = kHaloGlow;
  halo.AddComponent<MeshRenderer>(GetTorus(kHaloTube), ring).castShadows = false;
  Object& disc = root.world().CreateObject("Light", &root);
  disc.transform().SetLocalPosition({0, 0, kBehind});
  disc.transform().SetLocalEulerAngles({90, 0, 0});
  disc.transform().SetLocalScale(kDiscScale);
  auto light = Material::Create(kDisc, true);
  light->emission = kDiscGlow;
  light->unlit = true;
  disc.AddComponent<MeshRenderer>(GetMesh(MeshKind::Cylinder), light).castShadows = false;
}

void AddSparkles(Object& root) {
  ParticleSettings sparkles = ParticleSettings::Sparkles(kSparkle);
  sparkles.loop = true;
  sparkles.playOnEnable = true;
  sparkles.burstCount = 6;
  sparkles.emissionRate = 12;
  sparkles.spawnRadius = 0.9f;
  sparkles.sizeMin = 0.2f;
  sparkles.sizeMax = 0.4f;
  sparkles.speedMin = 0.1f;
  sparkles.speedMax = 0.4f;
  root.world().CreateObject("Sparkles", &root).AddComponent<ParticleSystem>(sparkles);
}

// The burst left where the item was taken; it removes itself when spent.
Template TookEffect() {
  return {"Took Effect", [](Object& root) {
            ParticleSettings burst = ParticleSettings::Sparkles(kSparkle);
            burst.burstCount = 30;
            burst.emissionRate = 0;
            burst.speedMin = 2;
            burst.speedMax = 5;
            burst.playOnEnable = true;
            root.AddComponent<ParticleSystem>(burst);
            Ref<Object> alive(&root);
            tween::Delay(root, kTookEffectSeconds, [alive] {
              if (alive) alive->Destroy();
            });
          }};
}

Template Pickup(std::string name, std::string_view tag, std::vector<SkinPiece> (*pieces)(int),
                int look, float scale) {
  return {std::move(name), [tag, pieces, look, scale](Object& root) {
            root.SetTag(std::string(tag));
            AddHalo(root);
            Object& item = root.world().CreateObject("Item", &root);
            BuildItemModel(item, pieces(look), scale, kItemGlow);
            AddSparkles(root);
            root.AddComponent<SphereCollider>(kTouchRadius).SetTrigger(true);
            auto& pickup = root.AddComponent<InGameCollectableController>();
            pickup.model = &item;
            pickup.tookEffect = TookEffect();
          }};
}

// Pick-up i shows shop item i + 1 (item 0 of each category is never collected). For
// sneakers the shop's item number is the look; for the others look i is item i + 1.
std::vector<Template> Pickups(const char* category, std::string_view tag, int count, int firstLook,
                              std::vector<SkinPiece> (*pieces)(int), float scale = kItemScale) {
  std::vector<Template> templates;
  for (int i = 0; i < count; ++i)
    templates.push_back(Pickup("Collectable " + std::string(category) + " " + std::to_string(i + 1),
                               tag, pieces, firstLook + i, scale));
  return templates;
}

}  // namespace

std::vector<Template> SneakerPickups() {
  return Pickups("Sneaker", InGameCollectableController::kSneakerTag, kSneakerLooks - 1, 1,
                 SneakerPieces);
}
std::vector<Template> HatPickups() {
  return Pickups("Hat", InGameCollectableController::kHatTag, kHatLooks, 0, HatPieces);
}
std::vector<Template> SleevePickups() {
  return Pickups("Sleeve", InGameCollectableController::kSleeveTag, kSleeveLooks, 0,
                 OneSleevePieces);
}
std::vector<Template> BagPickups() {
  return Pickups("Bag", InGameCollectableController::kBagTag, kBagLooks, 0, BagPieces, kBagScale);
}

}  // namespace rg
